#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>
#include <utility>

class QButtonGroup;
class QToolButton;

// The strip under a side list of the preferences window: a light fill and a line along its top; it
// holds the list's buttons and takes no focus.
class BarreListe : public QWidget {
    Q_OBJECT
public:
    explicit BarreListe(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The rows of a side list (profiles, column settings): a dark column, the selected row blue in both
// appearances, the heading row (a row tag in Qt::UserRole) grey and bold, the names white and cut
// with an ellipsis 30 pixels short of the list's width.
// A name edited in its row is a field named `nomEditeur`.
class DelegueListeLaterale : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegueListeLaterale(QObject* parent, QString nomEditeur)
        : QStyledItemDelegate(parent), nomEditeur_(std::move(nomEditeur)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    QString nomEditeur_;
};

// Makes `liste` a dark side list drawn by DelegueListeLaterale, its names edited only on request, in a field
// named `nomEditeur`.
void PreparerListeLaterale(QTableWidget* liste, const QString& nomEditeur);

// A list whose rows the user reorders by dragging: a dropped row moves whole, above or below the row
// under the pointer (the table's own move would overwrite the cells there). From the keyboard, Ctrl+Up and
// Ctrl+Down move the current row one place, Space on any cell of a row toggles the row's tick as a click on
// it does, and typed letters find a row by its text, whichever cell of the row is current.
class ListeChamps : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    void keyboardSearch(const QString& recherche) override;
    // Moves row `de` so that it stands before the row now at `avant` (rowCount(): at the end).
    void DeplacerLigne(int de, int avant);
    // Where a row dropped at `pos` of the viewport goes: before the row under it, or after that row in
    // its lower half; rowCount() below the last row.
    int LigneDeDepot(const QPoint& pos) const;

protected:
    // The view would clear the dragged cells after a move that it did not make itself.
    void startDrag(Qt::DropActions actions) override;
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The first column of `ligne` whose cell has a tick, or whose cell has text; -1 for none.
    int colonneCoche(int ligne) const;
    int colonneTexte(int ligne) const;
};

// A row of segments, each showing a picture, of which at most one is selected.
class ControleSegments : public QWidget {
    Q_OBJECT
public:
    explicit ControleSegments(QWidget* parent = nullptr);
    // Adds a segment `largeur` wide showing the picture of the resources named `image`, which a screen
    // reader names `nom`.
    void AjouterSegment(const QString& image, int largeur, const QString& nom);
    int NombreSegments() const;
    // The selected segment, -1 for none.
    int Selection() const;
    void Selectionner(int segment);
    // Sizes the control to hold its segments.
    void Ajuster();

protected:
    void changeEvent(QEvent* e) override;

private:
    // The light or dark picture of each segment, from the appearance in force.
    void majImages();
    void suivreSelection();

    QButtonGroup* groupe_;
    QStringList images_;
    QList<QToolButton*> segments_;
};
