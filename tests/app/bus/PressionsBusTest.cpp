// What a screen reader does through the accessibility bus, in English and in French: a press of a drawn
// button returns before the window it opens runs its own loop; a press or a toggle of the orientation
// segments and of the preferences' page bar does what their click does; the About window's and the set-up
// wizard's links are followed; the statistics chart is heard with its figures; the detail page is a
// document named by the film, its links named by their captions.
#include "EssaiBus.h"
#include "support/ChienDeGarde.h"

#include "controls/gui/mrtButton.h"
#include "core/lsPrincipal.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "preferences/gui/TBPrefs.h"
#include "preferences/gui/WPrefs3.h"
#include "stats/gui/ControlesStatistiques.h"
#include "stats/gui/WStatistiques.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

using namespace registre;

namespace {

using BusPressions = EssaiBus;

// The longest a reply the bus already carries may take to reach the test, with every core busy.
constexpr int kDelaiReponse = bus::kJusquALaBorne;

} // namespace

// Each toolbar button that opens a modal window, pressed through the bus: the call returns while that
// window shows (a window that a press opens on the press itself holds the call until it closes), and the
// window is the one its click opens.
TEST_P(BusPressions, UnePressionDuBusRevientAvantLaFenetreQuElleOuvre) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    struct Cas {
        mrtButton* bouton;
        const char* fenetre;
    };
    Window1& f = fenetre();
    publierVers(site_.Adresse());
    const Cas cas[] = {{f.mrtButtonAjouter(), "WEdition"},   {f.mrtButtonSupprimer(), "WSortirFilm"},
                       {f.mrtButtonEditer(), "WEdition"},    {f.mrtButtonInternet(), "WRechercheInternet"},
                       {f.mrtButtonEmprunts(), "WEmprunts"}, {f.mrtButton1Publier(), "WPublier"}};
    for (const Cas& c : cas) {
        garde::Borner(std::chrono::seconds(90));
        const std::string quoi = c.bouton->accessibleName().toStdString();
        SCOPED_TRACE(quoi);
        f.LBListe()->selectRow(0);
        const std::optional<bus::Noeud> n = Objet(c.bouton, QStringLiteral("push button"));
        ASSERT_TRUE(n) << quoi << ": not on the bus";
        ASSERT_TRUE(n->actions.contains(u"Press")) << quoi;
        QString ouverte;
        bool renduPendant = false;
        bool vue = false;
        QTimer veille;
        QObject::connect(&veille, &QTimer::timeout, [&] {
            QWidget* modale = QApplication::activeModalWidget();
            if (vue || !modale || modale == &f || !modale->isVisible())
                return;
            vue = true;
            veille.stop();
            ouverte = QString::fromLatin1(modale->metaObject()->className());
            // While the window runs its loop, the call that opened it has returned.
            renduPendant = QTest::qWaitFor([&] { return lecteur_.Rendu(); }, kDelaiReponse);
            if (auto* d = qobject_cast<QDialog*>(modale))
                d->reject();
            else
                modale->close();
        });
        veille.start(20);
        lecteur_.Envoyer(n->chemin, QStringLiteral("Press"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return vue; }, kDelaiReponse)) << quoi << ": nothing opened";
        const bus::Lecteur::Appel appel = lecteur_.Attendre(kDelaiReponse);
        veille.stop();
        EXPECT_TRUE(appel.rendu && appel.fait) << quoi << ": " << appel.erreur.toStdString();
        EXPECT_TRUE(renduPendant) << quoi
                                  << ": the press through the bus returned only once " +
                                         ouverte.toStdString() + " closed";
        EXPECT_EQ(ouverte.toStdString(), c.fenetre) << quoi;
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, kDelaiReponse));
        principaleRepond(quoi);
    }
}

// The orientation segments read as the two choices they are; a press or a toggle through the bus lays the
// detail beside or below the list, as a click does.
TEST_P(BusPressions, LesSegmentsDOrientationChangentLaDispositionParLeBus) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    Window1& f = fenetre();
    SegmentsOrientation* segments = f.SCOrientation();
    const int depart = segments->SelectedSegmentIndex();
    ASSERT_TRUE(depart == 0 || depart == 1);
    struct Pas {
        int segment;
        const char* action;
    };
    const int autre = 1 - depart;
    for (const Pas pas :
         {Pas{autre, "Toggle"}, Pas{depart, "Press"}, Pas{autre, "Press"}, Pas{depart, "Toggle"}}) {
        const std::string quoi = std::string(pas.action) + " on segment " + std::to_string(pas.segment);
        const std::optional<bus::Noeud> n =
            Objet(segments->Segment(pas.segment), QStringLiteral("radio button"));
        ASSERT_TRUE(n) << quoi << ": not on the bus as a choice";
        lecteur_.Envoyer(n->chemin, QString::fromLatin1(pas.action));
        const bus::Lecteur::Appel appel = lecteur_.Attendre(kDelaiReponse);
        ASSERT_TRUE(appel.rendu && appel.fait) << quoi << ": " << appel.erreur.toStdString();
        // Beside the list: the vertical bar between them; below it: the horizontal one.
        imSplitter* attendu = pas.segment == 1 ? f.imSplitterV() : f.imSplitterH();
        imSplitter* autre = pas.segment == 1 ? f.imSplitterH() : f.imSplitterV();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return attendu->isVisible() && !autre->isVisible(); }, kDelaiReponse))
            << quoi << ": the layout did not change";
        EXPECT_EQ(segments->SelectedSegmentIndex(), pas.segment) << quoi;
        EXPECT_TRUE(segments->Segment(pas.segment)->isChecked() &&
                    !segments->Segment(1 - pas.segment)->isChecked())
            << quoi;
    }
}

// The preferences' page bar: each page's button, toggled or pressed through the bus, shows its page and is
// the only one pressed, as a click does.
TEST_P(BusPressions, LaBarreDesPagesDesPreferencesChangeDePageParLeBus) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    QStringList problemes;
    const Issue issue = passer(
        {ouvrir(Fenetres::kPreferences),
         {},
         Sortie::Echap,
         [&](QWidget& w) {
             auto* prefs = qobject_cast<WPrefs3*>(&w);
             ASSERT_TRUE(prefs);
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, kDelaiReponse));
             const QList<QAction*> pages = prefs->TBPrefs1()->actions();
             for (qsizetype i = pages.size() - 1; i >= 0; --i) {
                 QAction* a = pages.at(i);
                 QWidget* b = prefs->TBPrefs1()->widgetForAction(a);
                 if (!a->isCheckable() || a->isChecked() || !b || !b->isVisible())
                     continue;
                 const QString action = i % 2 ? QStringLiteral("Toggle") : QStringLiteral("Press");
                 const std::optional<bus::Noeud> n = Objet(b, QStringLiteral("radio button"));
                 if (!n) {
                     problemes << a->text() + QStringLiteral(": not on the bus as a choice");
                     continue;
                 }
                 const QWidget* avant = prefs->PPPrefs()->currentWidget();
                 lecteur_.Envoyer(n->chemin, action);
                 const bus::Lecteur::Appel appel = lecteur_.Attendre(kDelaiReponse);
                 if (!appel.rendu || !appel.fait)
                     problemes << a->text() + QStringLiteral(": ") + appel.erreur;
                 if (!QTest::qWaitFor([&] { return prefs->PPPrefs()->currentWidget() != avant; },
                                      kDelaiReponse))
                     problemes << action + u' ' + a->text() + QStringLiteral(": the page stayed");
                 int presses = 0;
                 for (QAction* autre : pages)
                     presses += autre->isChecked() ? 1 : 0;
                 if (presses != 1 || !a->isChecked())
                     problemes << action + u' ' + a->text() +
                                      QStringLiteral(": %1 buttons pressed").arg(presses);
             }
         },
         {}});
    EXPECT_EQ(issue.classe, QStringLiteral("WPrefs3"));
    EXPECT_TRUE(issue.partie);
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"; ").toStdString();
}

// The About window's copyright line is a link: the bus reads it so and its press opens what a click opens.
TEST_P(BusPressions, LeLienDeLAProposSeSuitParLeBus) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    QString probleme;
    const Issue issue =
        passer({ouvrir(Fenetres::kAPropos),
                {},
                Sortie::Echap,
                [&](QWidget& w) {
                    auto* lien = w.findChild<QLabel*>(QStringLiteral("StaticText3"));
                    const std::optional<bus::Noeud> n =
                        lien ? Objet(lien, QStringLiteral("link")) : std::nullopt;
                    if (!n || n->nom.trimmed().isEmpty() || !n->actions.contains(u"Press")) {
                        probleme = QStringLiteral("no link to press on the bus");
                        return;
                    }
                    QTest::mouseClick(lien, Qt::LeftButton);
                    if (ouvertes_.size() != 1) {
                        probleme = QStringLiteral("a click opens nothing");
                        return;
                    }
                    lecteur_.Envoyer(n->chemin, QStringLiteral("Press"));
                    const bus::Lecteur::Appel appel = lecteur_.Attendre(kDelaiReponse);
                    if (!appel.rendu || !appel.fait)
                        probleme = QStringLiteral("the press failed: ") + appel.erreur;
                    else if (!QTest::qWaitFor([&] { return ouvertes_.size() == 2; }, kDelaiReponse))
                        probleme = QStringLiteral("the press opened nothing");
                },
                {}});
    EXPECT_EQ(issue.classe, QStringLiteral("WAPropos"));
    EXPECT_TRUE(probleme.isEmpty()) << probleme.toStdString();
    ASSERT_EQ(ouvertes_.size(), 2);
    EXPECT_EQ(ouvertes_.at(1), ouvertes_.at(0));
}

// The statistics' chart, once a statistic is chosen, reads as a chart named with the legend's figures, and
// each swatch of the legend as a picture named by its line.
TEST_P(BusPressions, LeGraphiqueDesStatistiquesSeLitAvecSesChiffres) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    QStringList problemes;
    bool vue = false;
    const Issue issue = passer(
        {ouvrir(Fenetres::kStatistiques),
         {},
         Sortie::Echap,
         [&](QWidget& w) {
             auto* stats = dynamic_cast<WStatistiques*>(&w);
             ASSERT_TRUE(stats);
             vue = true;
             // The genres, as a user picks them in the list.
             LBSelectionStatistiques* liste = stats->Liste();
             int ligne = -1;
             for (int r = 1; r < liste->rowCount() && ligne < 0; ++r)
                 if (liste->Cle(r) == QStringLiteral("Genre"))
                     ligne = r;
             ASSERT_GT(ligne, 0);
             QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                               liste->visualRect(liste->model()->index(ligne, 0)).center());
             ASSERT_TRUE(QTest::qWaitFor([&] { return stats->Canvas1()->isVisible() && !stats->Occupee(); },
                                         kDelaiReponse));
             // Each legend line as a screen reader is given it: its name (without the direction marks its
             // text holds).
             QStringList legende;
             for (QLabel* l : w.findChildren<QLabel*>())
                 if (l->isVisible() && l->text().contains(u'%') && l->text().contains(u'('))
                     legende << (l->accessibleName().isEmpty() ? l->text() : l->accessibleName());
             ASSERT_FALSE(legende.isEmpty());
             const std::optional<bus::Noeud> graphique = Objet(stats->Canvas1(), QStringLiteral("chart"));
             if (!graphique)
                 problemes << QStringLiteral("no chart on the bus");
             else
                 for (const QString& l : legende)
                     if (!graphique->nom.contains(l))
                         problemes
                             << QStringLiteral("the chart '%1' does not read '%2'").arg(graphique->nom, l);
             for (QWidget* enfant : w.findChildren<QWidget*>()) {
                 auto* t = dynamic_cast<CTranche*>(enfant);
                 if (!t || !t->isVisible())
                     continue;
                 const std::optional<bus::Noeud> n = Objet(t, QStringLiteral("image"));
                 if (!n || n->nom.trimmed().isEmpty() || !legende.contains(n->nom))
                     problemes << QStringLiteral("swatch %1 reads '%2'")
                                      .arg(t->Index())
                                      .arg(n ? n->nom : QString());
             }
         },
         {}});
    EXPECT_TRUE(vue) << issue.classe.toStdString();
    EXPECT_TRUE(issue.partie);
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"; ").toStdString();
}

// The detail page on the bus: a document named by the selected film ("No selection" without one), whose
// links are named by their captions, with no space before them.
TEST_P(BusPressions, LaPageDeDetailEstUnDocumentNommeParLeFilm) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    Window1& f = fenetre();
    const auto document = [&](const QString& attendu) -> std::optional<bus::Noeud> {
        std::optional<bus::Noeud> trouve;
        (void)QTest::qWaitFor(
            [&] {
                const bus::Noeud racine = lecteur_.Fenetre();
                for (const bus::Noeud* n : bus::Tous(racine))
                    if (n->role == u"document web" && n->nom == attendu)
                        trouve = *n;
                return trouve.has_value();
            },
            kDelaiReponse);
        return trouve;
    };
    const QString titre = f.ModeleListe()->data(f.ModeleListe()->index(0, 1)).toString();
    f.LBListe()->selectRow(0);
    const std::optional<bus::Noeud> page = document(titre);
    ASSERT_TRUE(page) << "no document named '" << titre.toStdString() << "'";
    int liens = 0;
    for (const bus::Noeud* n : bus::Tous(*page)) {
        if (n->role != u"link")
            continue;
        ++liens;
        EXPECT_FALSE(n->nom.isEmpty());
        EXPECT_EQ(n->nom, n->nom.trimmed()) << "link '" << n->nom.toStdString() << "'";
    }
    EXPECT_GT(liens, 1);
    f.LBListe()->clearSelection();
    EXPECT_TRUE(document(lsPrincipal::kAucuneSelection())) << "no document named 'No selection'";
}

INSTANTIATE_TEST_SUITE_P(Langues, BusPressions, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });
