#pragma once

#include "db/ProfilFixture.h"
#include "support/HoteNeutre.h"

#include <QStringList>
#include <QTimer>

// The main window as the loans windows see it, recording what it is asked.
class HotePrets : public HoteNeutre {
public:
    QList<qint64> lignes; // film IDs shown by the "list"
    QList<qint64> selection;
    QStringList appels;
    bool impression = false; // a print window is registered

    bool FenetreDisponible(const QString&) const override { return impression; }
    bool OuvrirFenetre(const QString& nom, DemandeFenetre&) override {
        appels << QStringLiteral("ouvrir ") + nom;
        return impression;
    }
    QList<qint64> FilmsSelectionnes() const override { return selection; }
    void MettreAJourSelection() override { appels << QStringLiteral("selection"); }
    void AfficherDetail() override { appels << QStringLiteral("detail"); }
    int LigneFilm(qint64 id) override { return int(lignes.indexOf(id)); }
    // "ligne <row> <PretEnCours> [<borrower>]"
    void LBListeMettreAJourFilm(const mrtDBRecord& film, int ligne) override;
    void MaJCompteurs() override { appels << QStringLiteral("compteurs"); }
    void MessageBarreEtat(const QString& message) override { appels << QStringLiteral("message ") + message; }
};

// A collection on either engine, the active profile pointing at it (its own connections reach it
// too), the shared connection, and every modal dialog closed at once and recorded.
class PretsTest : public ProfilTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A film with its reference and title, lent (open loan) or not.
    qint64 Film(const QString& reference, const QString& titre = QStringLiteral("Film"), bool sortie = false);
    qint64 Prete(qint64 film, const QString& emprunteur, const QString& date);
    QString Valeur(const QString& sql, const QVariantList& valeurs = {});
    // Makes every write of the loan rows of `film` fail.
    void RefuserEcritures(qint64 film);

    HotePrets hote;
    QStringList dialogues; // "code|title|detail" of each error dialog

private:
    QTimer fermeur_;
};
