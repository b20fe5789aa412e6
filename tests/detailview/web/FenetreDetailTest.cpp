/*
 * Fills a test database with one film, its poster and two loans, then opens the main window on it.
 * The window reads its settings and the global database pointer, so both are in place before it is
 * built. The detail page is then loaded once in the light palette and once in the dark one, and
 * the media flags are checked each time. The palette and the database pointer outlive the window's
 * scope, so the test puts them back at the end.
 */
#include "StorageFixture.h"
#include "XvfbDisplay.h"

#include "core/Commun.h"
#include "core/CommunImages.h"
#include "detailview/gui/VueDetail.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"
#include "support/ReglagesEssai.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

class FenetreDetail : public StorageTest {};

QByteArray affiche() {
    QImage image(400, 600, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient degrade(0, 0, 0, 600);
    degrade.setColorAt(0, QColor(0x1d, 0x35, 0x57));
    degrade.setColorAt(1, QColor(0xe6, 0x39, 0x46));
    p.fillRect(image.rect(), degrade);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 40, QFont::Bold));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("LA BÊTE\nHUMAINE"));
    // Painting must be finished before the image is read for encoding.
    p.end();
    return Commun::EncoderImage(image, "JPEG");
}

} // namespace

// The main window showing a film's page; with MRT_SCREENSHOT_DIR set, pictures of it in the light
// and the dark appearance are written there.
TEST_P(FenetreDetail, PageOfTheSelectedFilmInBothAppearances) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    // The title holds characters that mean something in HTML. A media path is given but no trailer
    // path, which the two flags checked below depend on.
    const qint64 id =
        AddFilm({{"TitreVF", "La Bête humaine <&\">"},
                 {"TitreVO", "The Human Beast"},
                 {"Genre", "Drama"},
                 {"Annee", "1938"},
                 {"Duree", 100},
                 {"Pays", "France"},
                 {"Note", 8},
                 {"PretEnCours", "OUI"},
                 {"MediaChemin", "/films/bete.mkv"},
                 {"Realisateurs", "Jean Renoir"},
                 {"Acteurs", "Jean Gabin (Jacques Lantier)\rSimone Simon (Séverine)\rFernand Ledoux"},
                 {"Synopsis", "A train driver falls for the wife of a stationmaster.\rBased on Zola."},
                 {"Langues", "French"},
                 {"Reference", "BH-1938"}});
    AddPoster(id, affiche());
    AddLoan(id, "Paul", "2024-01-03", "2024-02-01");
    AddLoan(id, "Anne", "2025-05-06", "0000-00-00");
    Reconnect();
    // The empty deleter leaves ownership with `db`: the shared pointer lends the database and
    // never frees it.
    Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
    ReglagesEssai reglages;
    for (const char* cle :
         {"infos_support", "langues", "sous_titres", "audio", "entree", "sortie", "sorties"})
        reglages.Profil(QStringLiteral("preferences_generales/afficher_") + QLatin1String(cle), true);
    reglages.liste["colonnes"] = QStringList{QStringLiteral("TitreVF"), QStringLiteral("Annee")};
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    Window1 f(Window1::Services{}, reglages, erreurs, fenetres);
    f.InitialiseLBListe();
    f.LBLibrarie()->selectRow(1);
    f.LBListeMiseAJour(f.RechercheLigne(1));
    f.MaJCompteurs();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, attente::Delai(5000)));

    const QString dossier = qEnvironmentVariable("MRT_SCREENSHOT_DIR");
    for (const bool sombre : {false, true}) {
        // Taken from the style, not from the application, so the dark pass does not start from a
        // palette set earlier.
        const QPalette standard = QApplication::style()->standardPalette();
        const QPalette palette = sombre ? testsupport::PaletteSombre(standard) : standard;
        // The spy exists before the selection and the display call, so a load that either starts
        // is counted.
        QSignalSpy chargee(f.VueHTML(), &VueDetail::PageChargee);
        QApplication::setPalette(palette);
        f.LBListe()->selectRow(0);
        f.AfficherDetail();
        ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
        // More loads may follow the first: the loop ends once 1500 ms pass without one.
        while (chargee.wait(1500)) {
        }
        EXPECT_TRUE(f.bMedia);
        EXPECT_FALSE(f.bBandeAnnonce);
        // A loaded page may not be drawn yet, and the grab takes what is on screen.
        QTest::qWait(800);
        if (!dossier.isEmpty())
            f.grab().save(QDir(dossier).filePath(sombre ? QStringLiteral("main-dark.png")
                                                        : QStringLiteral("main-light.png")));
    }
    // The palette belongs to the whole application and would otherwise stay dark for later tests.
    QApplication::setPalette(QApplication::style()->standardPalette());
    Commun::currentDB.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, FenetreDetail, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });
