#pragma once

#include "db/ProfilFixture.h"
#include "support/HoteNeutre.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

// The main window as the take-out window and the multi-film editor see it: a selection, and a
// record of what they ask.
class HoteSortie : public HoteNeutre {
public:
    QList<qint64> selection;
    QStringList appels;
    const mrtDBSearch* recherche = nullptr; // the view the list shows
    QList<qint64> sortis;                   // the films asked to leave the view
    QHash<qint64, QString> titres;          // the titles the list shows

    QList<qint64> FilmsSelectionnes() const override { return selection; }
    const mrtDBSearch* RechercheCourante() const override { return recherche; }
    bool RafraichirListe() override {
        appels << QStringLiteral("liste");
        return true;
    }
    bool RetirerSortisDeLaVue(const QList<qint64>& ids, bool supprimes) override {
        appels << (supprimes ? QStringLiteral("supprimes") : QStringLiteral("vue"));
        sortis << ids;
        return true;
    }
    void MettreAJourSelection() override { appels << QStringLiteral("selection"); }
    void MaJCompteurs() override { appels << QStringLiteral("compteurs"); }
    void MessageBarreEtat(const QString& message) override { appels << message; }
    QString TitreFilm(qint64 id) override { return titres.value(id); }
};

// One error dialog closed by the test.
struct DialogueVu {
    QString titre;
    QString detail;
};

// A collection on either engine, the active profile on it (dates "JJ/MM/AAAA", "," decimals),
// the preferences folder in a temporary folder, and every dialog closed at once and recorded.
class SortieTest : public ProfilTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A film with a poster and a returned loan, as the take-out and multi-edit tests use them.
    qint64 FilmComplet(const QString& titre, const QString& sortie = QStringLiteral("NON"));
    // More films than one slice of a job takes at most, each as FilmComplet makes it, in one transaction.
    QList<qint64> PlusQuUneTranche();
    QString Valeur(qint64 id, const QString& colonne);
    QByteArray Affiche(qint64 id);
    // Runs the event loop until `fini` or five seconds.
    static bool Attendre(const std::function<bool()>& fini);

    HoteSortie hote;
    QList<DialogueVu> dialogues;

private:
    QTemporaryDir prefs_;
    QTimer fermeur_;
};
