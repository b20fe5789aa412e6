#include "SortieFixture.h"

#include "controls/gui/LigneEtat.h"
#include "controls/gui/mrtTextField.h"
#include "db/LienRefuse.h"
#include "sortie/gui/WEditionMultiple.h"
#include "sortie/gui/WSortirFilm.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The server's session killed: MySQL only.
using OuvertureSansServeurTest = SortieTest;

// The job windows as the main window opens them, at `cadence`, and what fills their form.
struct FenetreDeTravail {
    const char* fenetre;
    bool suppression;
    std::function<FenetreTravail*(HoteSortie&, TravailFilms::Cadence)> ouvrir;
    std::function<void(FenetreTravail*)> remplir;
};

QList<FenetreDeTravail> FenetresDeTravail() {
    return {
        {"take-out, marking", false,
         [](HoteSortie& h, TravailFilms::Cadence cadence) {
             ServicesSortie s;
             s.hote = &h;
             s.cadence = cadence;
             return new WSortirFilm(h.selection, s);
         },
         [](FenetreTravail* w) {
             static_cast<WSortirFilm*>(w)->EFDateVente()->setText(QStringLiteral("15/03/2024"));
         }},
        {"take-out, deletion", true,
         [](HoteSortie& h, TravailFilms::Cadence cadence) {
             ServicesSortie s;
             s.hote = &h;
             s.cadence = cadence;
             s.confirmer = [](const QString&) { return true; };
             return new WSortirFilm(h.selection, s);
         },
         [](FenetreTravail* w) {
             QRadioButton* supprimer = static_cast<WSortirFilm*>(w)->RBSupprimerDefinitivement();
             QTest::mouseClick(supprimer, Qt::LeftButton, {}, QPoint(8, supprimer->height() / 2));
         }},
        {"multi-film editor", false,
         [](HoteSortie& h, TravailFilms::Cadence cadence) {
             ServicesEditionMultiple s;
             s.hote = &h;
             s.cadence = cadence;
             return new WEditionMultiple(h.selection, s);
         },
         [](FenetreTravail* w) { QTest::keyClicks(static_cast<WEditionMultiple*>(w)->EFReference(), "R9"); }},
    };
}

// The server turns the program away once the link is lost: opening the take-out window or the multi-film
// editor tries to connect once, when its first value list finds the link gone, and reads neither the
// other lists nor the film's title after that.
TEST_P(OuvertureSansServeurTest, UnSeulEssaiDeConnexion) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bravo"));
    const struct {
        const char* fenetre;
        QList<qint64> films;
        std::function<std::unique_ptr<QWidget>(HoteSortie&)> ouvrir;
        std::function<QString(QWidget*)> titre; // the film's title, when the window reads it
        QString attendu;
    } cas[] = {
        {"take-out",
         {a},
         [](HoteSortie& h) {
             ServicesSortie s;
             s.hote = &h;
             return std::make_unique<WSortirFilm>(h.selection, s);
         },
         [](QWidget* w) { return static_cast<WSortirFilm*>(w)->STTitre()->text(); },
         QStringLiteral("Removing 1 movie(s)")},
        {"multi-film editor",
         {a, b},
         [](HoteSortie& h) {
             ServicesEditionMultiple s;
             s.hote = &h;
             return std::make_unique<WEditionMultiple>(h.selection, s);
         },
         nullptr,
         QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fenetre);
        LienRefuse lien(*db, prefix);
        ASSERT_TRUE(lien.Pret());
        lien.Refuser();
        hote.selection = c.films;
        const std::unique_ptr<QWidget> w = c.ouvrir(hote);
        EXPECT_EQ(lien.Essais(), 1);
        if (c.titre)
            EXPECT_EQ(c.titre(w.get()), c.attendu);
        EXPECT_TRUE(dialogues.isEmpty());
    }
}

// The server turns the program away once the link is lost: OK in the take-out window or the multi-film
// editor tries to connect once more, when the job's first slice finds the link gone, and stops there with one
// report of that failure that names the films left; no film is changed and the main window reads none of them
// again.
TEST_P(OuvertureSansServeurTest, UnTravailSansServeurSArreteAuPremierEssai) {
    for (const FenetreDeTravail& c : FenetresDeTravail()) {
        SCOPED_TRACE(c.fenetre);
        for (const char* table : {"films", "affiches", "emprunteurs"})
            Exec(QStringLiteral("DELETE FROM ") + T(QString::fromLatin1(table)));
        hote.selection = {FilmComplet(QStringLiteral("Alpha")), FilmComplet(QStringLiteral("Bravo")),
                          FilmComplet(QStringLiteral("Charlie"))};
        hote.appels.clear();
        dialogues.clear();
        int essais = -1;
        {
            LienRefuse lien(*db, prefix);
            ASSERT_TRUE(lien.Pret());
            lien.Refuser();
            QPointer<FenetreTravail> w = c.ouvrir(hote, {});
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            c.remplir(w);
            const int avant = lien.Essais();
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
            ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
            essais = lien.Essais() - avant;
        }
        EXPECT_EQ(essais, 1);
        EXPECT_EQ(hote.appels.join(u'|').toStdString(), "0 movie(s) updated");
        ASSERT_EQ(dialogues.size(), 1);
        EXPECT_EQ(dialogues[0].titre.toStdString(), "SQL error");
        const std::string detail = dialogues[0].detail.toStdString();
        EXPECT_TRUE(dialogues[0].detail.startsWith(QStringLiteral("0 movie(s) updated\r\rSQL message : ")))
            << detail;
        QString laisses = QStringLiteral("\r\rThese 3 movie(s) were left unchanged:");
        for (const qint64 id : std::as_const(hote.selection))
            laisses += u'\r' + QString::number(id);
        EXPECT_TRUE(dialogues[0].detail.endsWith(laisses)) << detail;
        EXPECT_TRUE(dialogues[0].detail.contains(QStringLiteral("locked"))) << detail;
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Sortie = 'NON' AND Reference = ''")), 3);
    }
}

// The link lost for good amid a job, after some films were written: the report comes, and the main window's
// list is not read again over the dead link (each read would wait for the server, and leave it empty).
TEST_P(OuvertureSansServeurTest, UnLienPerduEnCoursDeTravailNeRelitPasLaListe) {
    for (const FenetreDeTravail& c : FenetresDeTravail()) {
        if (c.suppression)
            continue;
        SCOPED_TRACE(c.fenetre);
        for (const char* table : {"films", "affiches", "emprunteurs"})
            Exec(QStringLiteral("DELETE FROM ") + T(QString::fromLatin1(table)));
        hote.selection.clear();
        for (int i = 0; i < 5; ++i)
            hote.selection << FilmComplet(QStringLiteral("Film %1").arg(i));
        hote.appels.clear();
        dialogues.clear();
        {
            LienRefuse lien(*db, prefix);
            ASSERT_TRUE(lien.Pret());
            // One film a slice: the link is refused once the first slice seen is written.
            TravailFilms::Cadence cadence;
            cadence.filmsMax = 1;
            cadence.dureeMs = 600000;
            QPointer<FenetreTravail> w = c.ouvrir(hote, cadence);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            c.remplir(w);
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
            ASSERT_TRUE(w && w->Travail());
            bool refuse = false;
            QObject::connect(w->Travail(), &TravailFilms::Progression, w, [&] {
                if (!std::exchange(refuse, true))
                    lien.Refuser();
            });
            ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
            ASSERT_TRUE(refuse);
        }
        const qsizetype faits =
            CountRows(QStringLiteral("films"), QStringLiteral("Sortie = 'OUI' OR Reference = 'R9'"));
        EXPECT_GE(faits, 1);
        EXPECT_LT(faits, hote.selection.size());
        EXPECT_EQ(hote.appels.join(u'|').toStdString(),
                  QStringLiteral("%1 movie(s) updated").arg(faits).toStdString());
        ASSERT_EQ(dialogues.size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, OuvertureSansServeurTest, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

} // namespace
