#pragma once

#include "process/FileProcess.h"

#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>

class ModeleMessagesProcess;

// The pictures of the message kinds (ProcessAlert, ProcessInfo, ProcessError, ProcessOK), loaded on
// first use and kept; a null picture for any other kind.
QPixmap ImageProcess(int icone);

// Paints a message row: its picture at the cell's top-left corner, its text 20 pixels in, coloured by
// kind (Info blue, Error red, made readable on a dark list; others the ordinary colour or white on a selected
// row), and a line under the row.
class LBProcessDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor CouleurTexte(int icone, bool selectionnee, const QColor& fond);
    static QColor CouleurLigne();
    static int HauteurLigne(const QFontMetrics& metriques);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Over a row whose text the cell cuts, a tooltip with the whole text; none over a row shown whole.
    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// The message list of a process window: appends, paints and ignores clicks. A click never selects a
// row and clears any selection; the newest message is scrolled into view. A table of one column with
// rows of one fixed height, so that appending costs nothing per row already shown.
class LBProcess : public QTableView {
    Q_OBJECT
public:
    explicit LBProcess(QWidget* parent = nullptr);

    ModeleMessagesProcess* Modele() const { return mModele; }

    void AddLine(const QString& texte, int icone);
    // Appends the messages as one batch of rows, then shows the last.
    void AjouterLignes(QList<MessageProcess> lignes);
    // Rewrites the newest message's text, keeping its kind, and repaints at once.
    void UpdateLastLine(const QString& texte);
    void RemoveAll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ModeleMessagesProcess* mModele = nullptr;
};
