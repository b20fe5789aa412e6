#pragma once

#include <QPushButton>

class QAction;
class QMenu;

// What the library-view button reads of the main window's source list: the text of column 0 of a
// row, the number of rows, the selected row, and the rows of "Last search" and of the "SEARCHES"
// heading after which the saved searches follow. The main window gives its list through this.
class SourceListe {
public:
    virtual ~SourceListe() = default;
    virtual QString TexteLigne(int row) const = 0;
    virtual int NombreLignes() const = 0;
    virtual int LigneSelectionnee() const = 0;
    virtual int IndiceDerniereRecherche() const = 0;
    virtual int IndiceRecherche() const = 0;
};

// A push button that picks one of the views of the main window's source list (a fixed view or a
// saved search) from the pop-up menu it opens. The caption shows the view; indiceLibrairie is its row.
class PBRechercheLibrairie : public QPushButton {
    Q_OBJECT
public:
    explicit PBRechercheLibrairie(QWidget* parent = nullptr, const SourceListe* source = nullptr);

    void setSourceListe(const SourceListe* source) { mSource = source; }

    // The view's name as typed; the caption shows it so, an "&" in it included.
    void DefinirNom(const QString& nom);
    const QString& Nom() const { return mNom; }

    qint64 indiceLibrairie = 0;

    // Takes the caption and index of the source list's selected row now (else the first show does);
    // a window that sets the caption afterwards opens the button first.
    void Ouvrir();
    // Fills `menu` from the source list's rows at this moment.
    void ConstruireMenu(QMenu* menu) const;
    // Applies a choice from that menu (null: dismissed).
    void Choisir(const QAction* choisi);

Q_SIGNALS:
    // At the end of the button's opening, caption and index already set.
    void Open();
    // After each choice in the menu.
    void Popup();

protected:
    void showEvent(QShowEvent* e) override;

private:
    const SourceListe* mSource = nullptr;
    QString mNom;
    bool mOuvert = false;
};
