#pragma once

#include "db/ProfilFixture.h"
#include "support/HoteNeutre.h"

#include <QSqlRecord>
#include <QStringList>
#include <QTimer>
#include <memory>

// The main window as the editor sees it, recording what it is asked.
class HoteEssai : public HoteNeutre {
public:
    QList<qint64> lignes; // film IDs shown by the "list"
    QStringList appels;

    bool RafraichirListe() override {
        appels << QStringLiteral("liste");
        return true;
    }
    void MettreAJourSelection() override { appels << QStringLiteral("selection"); }
    void AfficherDetail() override { appels << QStringLiteral("detail"); }

    int LigneFilm(qint64 id) override { return int(lignes.indexOf(id)); }
    void LBListeMettreAJourFilm(const mrtDBRecord&, int ligne) override {
        appels << QStringLiteral("ligne %1").arg(ligne);
    }
    void AfficherDerniersAjouts() override { appels << QStringLiteral("derniers ajouts"); }
    void MaJCompteurs() override { appels << QStringLiteral("compteurs"); }
    void MessageBarreEtat(const QString& message) override { appels << message; }
};

// One error dialog or alert closed by the test.
struct DialogueVu {
    QString titre;
    QString texte;
};

// A collection on either engine, the active profile pointing at it, the editor's shared connection,
// and every dialog that opens closed at once and recorded.
class EditeurTest : public ProfilTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every column of the film's row but its update time, and its poster and loan rows.
    QStringList Ligne(qint64 id);

    HoteEssai hote;
    QList<DialogueVu> dialogues;

private:
    QTimer fermeur_;
};
