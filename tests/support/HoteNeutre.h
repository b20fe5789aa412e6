#pragma once
// The main window as a window under test sees it when it matters little: no window over which to open,
// no commands, no other windows, an empty selection and list. Fixtures override what they record.
#include "hote/HotePrincipal.h"

class HoteNeutre : public HotePrincipal {
public:
    QWidget* FenetreHote() override { return nullptr; }
    TableCommandes* Commandes() override { return nullptr; }
    bool OuvrirFenetre(const QString&, DemandeFenetre&) override { return false; }
    bool FenetreDisponible(const QString&) const override { return false; }
    QList<qint64> FilmsSelectionnes() const override { return {}; }
    const mrtDBSearch* RechercheCourante() const override { return nullptr; }
    bool RafraichirListe() override { return true; }
    bool RetirerSortisDeLaVue(const QList<qint64>&, bool) override { return true; }
    void MettreAJourSelection() override {}
    int LigneFilm(qint64) override { return -1; }
    QString TitreFilm(qint64) override { return {}; }
    void LBListeMettreAJourFilm(const mrtDBRecord&, int) override {}
    void AfficherDerniersAjouts() override {}
    void MaJCompteurs() override {}
    void MessageBarreEtat(const QString&) override {}
    void AfficherDetail() override {}
};
