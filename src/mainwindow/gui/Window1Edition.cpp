// The main window's side of the film editor: opening it (Add and Edit commands, a double click on
// the list), and what the editor asks of the window once a film is saved.
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtStatusBar.h"
#include "core/Commun.h"
#include "editor/EditeurHote.h"
#include "editor/gui/WEdition.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/Window1.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

namespace {

constexpr int kLigneDerniersAjouts = 4;

class HoteWindow1 : public EditeurHote {
public:
    explicit HoteWindow1(Window1& fenetre) : fenetre_(fenetre) {}

    int LigneFilm(qint64 id) override { return fenetre_.ModeleListe()->RowOfFilm(id); }
    // The film's row is rewritten in place: it keeps its place and its selection.
    void LBListeMettreAJourFilm(const mrtDBRecord& film, int ligne) override {
        fenetre_.LBListeMettreAJourFilm(film, ligne);
    }
    void AfficherDerniersAjouts() override {
        fenetre_.LBLibrarie()->selectRow(kLigneDerniersAjouts);
        fenetre_.LBListe()->setFocus();
        fenetre_.EFRechercheListe()->clear();
        fenetre_.LBListeMiseAJour(fenetre_.RechercheLigne(kLigneDerniersAjouts));
    }
    void MaJCompteurs() override { fenetre_.MaJCompteurs(); }
    void MessageBarreEtat(const QString& message) override { fenetre_.StatusBar()->setLeftMessage(message); }

private:
    Window1& fenetre_;
};

} // namespace

void Window1::OuvrirEditeur(const QString& action, const QString& id) {
    HoteWindow1 hote(*this);
    ServicesEdition services;
    services.hote = &hote;
    services.parent = this;
    WEdition::EditerFilm(action, id, services);
}

void Window1::editerFilm(const QString& action, const QString& id) {
    if (commandes_.EditerFilm)
        commandes_.EditerFilm(action, id);
    else
        OuvrirEditeur(action, id);
}
