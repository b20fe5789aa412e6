// The main window open on a profile with films as qt6ct's font goes from 13 to 16, then to 12 points: at each
// size it shows what it opens with at that font, control by control (its tool bar, its side panel's rows and
// columns, its film list's columns, its panes, its status bar), and at 16 points on a 1440 x 900 screen it
// holds its content whole, with no sideways scroll. CTest runs it on an offscreen screen of that size with
// qt6ct's font at 13 points (tests/app/CMakeLists.txt); run otherwise, it fails.
#include "RegistreEssai.h"

#include "core/gui/EchelleFormulaires.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "prefs/MPref2.h"
#include "support/ThemeBureau.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

using namespace registre;

namespace {

QString texte(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the main window shows of its layout at its present size: the places of its controls (a bar's place
// along the panes is the user's, only its thickness is told), the rows and columns of its lists, the sizes
// of its texts.
QStringList disposition(Window1& f) {
    QStringList d;
    const auto place = [&d](const QWidget* w) { d << w->objectName() + u' ' + texte(w->geometry()); };
    const QWidget* controles[] = {f.Rectangle1(),          f.CPaypal(),
                                  f.CPreferences(),        f.SCOrientation(),
                                  f.PBSelectionProfil(),   f.StatusBar(),
                                  f.LBLibrarie(),          f.CSmartSearch(),
                                  f.PBAddSmartSearch(),    f.PBRemoveSmartSearch(),
                                  f.CSelectionRecherche(), f.CEffacerRecherche(),
                                  f.EFRechercheListe()};
    for (const QWidget* w : controles)
        place(w);
    for (const mrtButton* b :
         {f.mrtButtonAjouter(), f.mrtButtonImprimer(), f.mrtButtonSupprimer(), f.mrtButtonEditer(),
          f.mrtButtonInternet(), f.mrtButtonJaquette(), f.mrtButtonStats(), f.mrtButtonEmprunts(),
          f.mrtButtonImporter(), f.mrtButton1Publier(), f.mrtButtonExporter(), f.mrtButton1Mobile()})
        place(b);
    const QRect zone = f.CZoneRecherche()->geometry();
    const QRect liste = f.LBListe()->geometry();
    d << QStringLiteral("CZoneRecherche at %1,%2 height %3").arg(zone.x()).arg(zone.y()).arg(zone.height());
    d << QStringLiteral("LBListe at %1,%2").arg(liste.x()).arg(liste.y());
    for (const imSplitter* barre : {f.imSplitterH(), f.imSplitterV()})
        if (barre->isVisibleTo(&f))
            d << barre->objectName() +
                     QStringLiteral(" %1 thick").arg(std::min(barre->width(), barre->height()));
    d << QStringLiteral("HTMLViewerDetail left %1").arg(f.HTMLViewerDetail()->x());

    const QTableWidget* sources = f.LBLibrarie();
    d << QStringLiteral("LBLibrarie rows %1, columns %2 and %3")
             .arg(sources->rowHeight(0))
             .arg(sources->columnWidth(0))
             .arg(sources->columnWidth(1));
    QStringList colonnes;
    for (int c = 0; c < f.LBListe()->model()->columnCount(); ++c)
        colonnes << QString::number(f.LBListe()->columnWidth(c));
    d << QStringLiteral("LBListe rows %1, columns %2")
             .arg(f.LBListe()->verticalHeader()->defaultSectionSize())
             .arg(colonnes.join(u','));
    const QWidget* textes[] = {f.PBSelectionProfil(), f.StatusBar(), f.EFRechercheListe(), f.LBListe()};
    for (const QWidget* w : textes)
        d << QStringLiteral("%1 at %2 points")
                 .arg(w->objectName())
                 .arg(EchelleFormulaires::Points(w->font()));
    return d;
}

// Line by line, what the followed window shows against what the window opened at that font shows.
QStringList ecarts(const QStringList& suivie, const QStringList& ouverte) {
    QStringList e;
    for (qsizetype i = 0; i < std::max(suivie.size(), ouverte.size()); ++i)
        if (suivie.value(i) != ouverte.value(i))
            e << QStringLiteral("%1 (opened with %2)").arg(suivie.value(i), ouverte.value(i));
    return e;
}

class PolicesSuiviesPrincipale : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QStringLiteral("fr"); }

    void SetUp() override {
        ASSERT_EQ(QStringLiteral("%1x%2")
                      .arg(QGuiApplication::primaryScreen()->size().width())
                      .arg(QGuiApplication::primaryScreen()->size().height()),
                  QLatin1String(GetParam()))
            << "this case runs on a screen of its own size only";
        ASSERT_EQ(themebureau::Courant(), (themebureau::Theme{QStringLiteral("qt6ct"), 13}))
            << "run through CTest, which sets MRT_THEME_BUREAU=qt6ct:13";
        const QString cause = themebureau::PoliceNonRecue();
        ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        RegistreEssai::SetUp();
    }
    void TearDown() override {
        RegistreEssai::TearDown();
        // The next case of the program starts at the theme's own size.
        (void)themebureau::ReecrireQt6ct(13);
    }

    // The program finds the screen's available area itself, as it does outside the tests.
    App::Options options() override {
        App::Options o = RegistreEssai::options();
        o.zoneDisponible = {};
        return o;
    }

    // qt6ct hands `points` while the program runs, and the main window has laid itself out at that font (its
    // first tool bar button at its design's place at the new factor).
    void changerPolice(int points) {
        ASSERT_TRUE(themebureau::ReecrireQt6ct(points));
        ASSERT_TRUE(
            QTest::qWaitFor([points] { return EchelleFormulaires::Points(QApplication::font()) == points; },
                            attente::Delai(0)))
            << "qt6ct did not hand " << points << " points";
        MRT_ATTENDRE_EGAL(fenetre().mrtButtonAjouter()->geometry(), AEchelle(QRect(292, 5, 32, 21)));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The main window of a new start, at the font of the moment, its content brought to `taille`.
    void redemarrer(const QSize& taille) {
        fenetre().close();
        app_.reset();
        Commun::currentDB.reset();
        ASSERT_NO_FATAL_FAILURE(demarrer());
        Window1& f = fenetre();
        MRT_ATTENDRE_VRAI(f.isVisible() && f.ModeleListe()->rowCount() > 0);
        f.resize(f.size() - f.Contenu()->size() + taille);
        MRT_ATTENDRE_EGAL(f.Contenu()->size(), taille);
        QCoreApplication::processEvents();
    }

    // The window's content holds in its view: no scroll bar across it, no control past its right edge.
    void sansDefilementLateral(const char* cas) {
        SCOPED_TRACE(cas);
        Window1& f = fenetre();
        auto* defilant = qobject_cast<QScrollArea*>(f.centralWidget());
        ASSERT_TRUE(defilant);
        EXPECT_FALSE(defilant->horizontalScrollBar()->isVisible());
        EXPECT_LE(f.Contenu()->width(), defilant->viewport()->width());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(f.frameGeometry()))
            << texte(f.frameGeometry()).toStdString();
        EXPECT_GT(f.PBSelectionProfil()->x(), f.mrtButton1Publier()->geometry().right());
        EXPECT_GT(f.SCOrientation()->x(), f.PBSelectionProfil()->geometry().right());
        EXPECT_LE(f.SCOrientation()->geometry().right(), f.Contenu()->width() - 1);
    }
};

} // namespace

TEST_P(PolicesSuiviesPrincipale, LaFenetrePrincipaleSuitLaPoliceCommeElleSOuvre) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    // The starts after this one show no backup reminder.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    const QStringList a13 = disposition(fenetre());

    ASSERT_NO_FATAL_FAILURE(changerPolice(16));
    const QSize taille16 = fenetre().Contenu()->size();
    const QStringList a16 = disposition(fenetre());
    EXPECT_NE(a16, a13);
    sansDefilementLateral("followed at 16 points");

    // The menu bar follows the font too: the window keeps its size, its content takes what the bar leaves.
    ASSERT_NO_FATAL_FAILURE(changerPolice(12));
    const QSize taille12 = fenetre().Contenu()->size();
    const QStringList a12 = disposition(fenetre());

    // The same window opened at each of those fonts, its content at the same size.
    ASSERT_NO_FATAL_FAILURE(redemarrer(taille12));
    EXPECT_TRUE(ecarts(a12, disposition(fenetre())).isEmpty())
        << "at 12 points: " << ecarts(a12, disposition(fenetre())).join(u"; ").toStdString();

    ASSERT_NO_FATAL_FAILURE(changerPolice(16));
    ASSERT_NO_FATAL_FAILURE(redemarrer(taille16));
    EXPECT_TRUE(ecarts(a16, disposition(fenetre())).isEmpty())
        << "at 16 points: " << ecarts(a16, disposition(fenetre())).join(u"; ").toStdString();
    sansDefilementLateral("opened at 16 points");
}

INSTANTIATE_TEST_SUITE_P(Ecrans, PolicesSuiviesPrincipale, ::testing::Values("1440x900"),
                         [](const auto& info) { return std::string(info.param); });
