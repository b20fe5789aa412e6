#include "TcpRelay.h"
#include "db/DbTestUtil.h"
#include "db/LienRefuse.h"
#include "db/ProfilFixture.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/TestSupport.h"

#include "controls/gui/PolitiquesApplication.h"
#include "core/Commun.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/gui/MErreurs.h"
#include "core/gui/RapportProgramme.h"
#include "db/lsDB.h"
#include "hote/Fenetres.h"
#include "hote/UneInstance.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesPreferences.h"
#include "stats/gui/ControlesStatistiques.h"
#include "stats/gui/WStatistiques.h"
#include "stats/lsStats.h"
#include "support/HoteNeutre.h"
#include "support/PoliceAppliquee.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// A legend's text as it reads: its label's direction marks (first strong isolate, pop) left out.
QString lu(const QString& texte) {
    QString t = texte;
    return t.remove(QChar(0x2068)).remove(QChar(0x2069));
}

class HoteStatistiques : public HoteNeutre {
public:
    QWidget fenetre;
    QWidget* FenetreHote() override { return &fenetre; }
};

} // namespace

// The window opened by the main window's command, on a profile of either engine; every error dialog
// is closed as soon as it shows and recorded.
class FenetreStatistiques : public ProfilTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("preferences_generales/separateur_decimal"), QStringLiteral(","));
        profil.set(QStringLiteral("preferences_generales/monnaie"), QStringLiteral("€"));
        ActiverProfil(QStringLiteral("Stats"), profil);

        fermeur_.setInterval(5);
        QObject::connect(&fermeur_, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal->isVisible() && modal->objectName() == QLatin1String("WMessageErreur")) {
                dialogues << MErreurs::ErreurTitre;
                modal->accept();
            }
        });
        fermeur_.start();
    }
    void TearDown() override {
        delete fenetre.data();
        fermeur_.stop();
        ProfilTest::TearDown();
    }

    // The request as the program's registry hands it: the profile's settings and the error dialog.
    DemandeFenetre demande() {
        DemandeFenetre d;
        d.contexte = &contexte;
        return d;
    }
    WStatistiques* ouvrir() {
        DemandeFenetre d = demande();
        ouvreur(hote, d);
        fenetre = hote.fenetre.findChild<WStatistiques*>();
        return fenetre;
    }
    // Lets the jobs and their timers run until the window is idle, and the dialogs they posted show.
    void attendre() {
        QDeadlineTimer limite(20000);
        while (fenetre && fenetre->Occupee() && !limite.hasExpired())
            QTest::qWait(10);
        QTest::qWait(30);
        ASSERT_FALSE(fenetre->Occupee());
    }
    void choisir(int ligne) {
        fenetre->Liste()->selectRow(ligne);
        attendre();
    }
    QStringList legende() const {
        QStringList l;
        for (int i = 0; i <= 10; ++i)
            if (!fenetre->STLegende(i)->isHidden())
                l << lu(fenetre->STLegende(i)->text());
        return l;
    }

    HoteStatistiques hote;
    ReglagesPreferences reglages;
    ContexteFenetre contexte{.reglages = &reglages, .erreurs = &RapportProgramme(), .liste = {}};
    // The opener as the program registers it.
    const RegistreFenetres::Ouvreur ouvreur = UneInstance<WStatistiques>(&WStatistiques::Ouvrir);
    QPointer<WStatistiques> fenetre;
    QStringList dialogues;

private:
    QTimer fermeur_;
};

INSTANTIATE_TEST_SUITE_P(Moteurs, FenetreStatistiques, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

TEST_P(FenetreStatistiques, SOuvreSurLaTailleDeLaBase) {
    AddPoster(AddFilm({}), QByteArray(38798, 'x'));
    Reglage(QStringLiteral("preferences_generales/separateur_decimal"), QStringLiteral("."));
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), QSize(886, 521));
    EXPECT_EQ(w->Liste()->rowCount(), 21);
    EXPECT_EQ(w->Liste()->LigneSelectionnee(), 1);
    EXPECT_EQ(w->Pages()->currentIndex(), 2);
    EXPECT_EQ(w->TextesVolumetrie().first(), QStringLiteral("1 movie(s)"));
    // Sizes are decimal, with a comma whatever the profile's decimal sign.
    EXPECT_EQ(w->TextesVolumetrie().at(3), QStringLiteral("37,88 Kb"));
    EXPECT_EQ(w->FormatBase(), mysql() ? QStringLiteral("MySQL") : QStringLiteral("SQLite"));
    // What a screen reader hears with the row: the figures, each with its caption; the information, which
    // reads alone, not again.
    const QString lu = w->Liste()->model()->index(1, 0).data(Qt::AccessibleDescriptionRole).toString();
    for (const QString& texte :
         {w->TextesVolumetrie().first(), w->TextesVolumetrie().at(3), lsStats::kNombreFilmsBase(QString())})
        EXPECT_TRUE(lu.contains(texte)) << lu.toStdString();
    EXPECT_FALSE(lu.contains(w->TextesVolumetrie().at(4))) << lu.toStdString();
    EXPECT_FALSE(w->Occupee());
    EXPECT_EQ(w->TachesDemarrees(), 0);
    // The row of the exit type reads as the column label is built.
    EXPECT_EQ(w->Liste()->item(15, 0)->text(), lsDB::kDBSortieType());
    EXPECT_EQ(w->Liste()->item(20, 0)->text(), QStringLiteral("Purchases/Sells"));
    // Asking again shows the same window.
    DemandeFenetre d = demande();
    ouvreur(hote, d);
    EXPECT_EQ(hote.fenetre.findChildren<WStatistiques*>().size(), 1);
}

// Each figure of the size page reads once: a caption reads with the figure it faces ("Number of records in
// the table movies: 1 movie(s)"), but the additional information, which names what it gives ("File size =
// ..."), reads alone, its caption with its own text only (a screen reader reads both texts of the window).
TEST_P(FenetreStatistiques, LaTailleDuFichierNeSeLitQuUneFois) {
    AddFilm({});
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w);
    const QString information = w->TextesVolumetrie().at(4);
    ASSERT_FALSE(information.isEmpty());
    int lue = 0;
    QString chiffreLu;
    for (QLabel* l : w->Pages()->currentWidget()->findChildren<QLabel*>()) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l);
        ASSERT_TRUE(i);
        const QString nom = i->text(QAccessible::Name);
        lue += int(nom.count(information));
        if (nom.endsWith(w->TextesVolumetrie().first()) && nom != w->TextesVolumetrie().first())
            chiffreLu = nom;
    }
    EXPECT_EQ(lue, 1);
    EXPECT_FALSE(chiffreLu.isEmpty()) << "the number of films reads with its caption";
}

// Opened on a MySQL profile whose server has stopped, the database size page shows no figure (never "0
// movie(s)"): it says that the server cannot be reached, and why.
TEST_P(FenetreStatistiques, UnServeurArreteNeDonneAucunChiffre) {
    if (!mysql())
        GTEST_SKIP() << "a server to stop";
    AddFilm({});
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    auto relais = std::make_unique<TcpRelay>(serveur.host, serveur.port);
    db->SetMySQLTimeouts({2, 2, 2});
    ASSERT_EQ(db->ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), relais->port(),
                                  QSqlDatabase::database(db->ConnectionName(), false).databaseName(),
                                  serveur.user, serveur.password, prefix),
              mrtDatabase::NoError);
    Reglage(QStringLiteral("database/host"), QStringLiteral("127.0.0.1"));
    Reglage(QStringLiteral("database/port"), qint64(relais->port()));
    relais.reset();
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w);
    w->show();
    ASSERT_NO_FATAL_FAILURE(attendre());
    EXPECT_EQ(w->Pages()->currentIndex(), 2);
    const QStringList textes = w->TextesVolumetrie();
    ASSERT_EQ(textes.size(), 5);
    EXPECT_EQ(textes.mid(0, 4), QStringList({"", "", "", ""}));
    EXPECT_TRUE(textes[4].startsWith(
        "The database could not be counted: the MySQL server '127.0.0.1' cannot be reached.\n\n"))
        << textes[4].toStdString();
    // The engine's words follow.
    EXPECT_FALSE(textes[4].endsWith("\n\n")) << textes[4].toStdString();
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join(u'\n').toStdString();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PBOK")), Qt::LeftButton);
    EXPECT_TRUE(!fenetre || fenetre->isHidden());
    // The fixture's own connection back, for its end.
    Reconnect();
}

// The collection is lost before the window opens (a MySQL server that turns the program away, an SQLite
// file that is no database any more): the database size page tries to connect once, when its first count
// finds the link gone, and tells that failure once, with the engine's words, and no figure.
TEST_P(FenetreStatistiques, UneBasePerdueNEssaieQuUneFoisEtLeDitUneFois) {
    AddFilm({});
    std::unique_ptr<LienRefuse> lien;
    if (mysql()) {
        lien = std::make_unique<LienRefuse>(*db, prefix);
        ASSERT_TRUE(lien->Pret());
        lien->Refuser();
    } else {
        ASSERT_NO_FATAL_FAILURE(dbtest::overwriteWithNoDatabase(
            QSqlDatabase::database(db->ConnectionName(), false).databaseName()));
    }
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w);
    ASSERT_NO_FATAL_FAILURE(attendre());
    EXPECT_EQ(w->Pages()->currentIndex(), 2);
    if (lien) {
        EXPECT_LE(lien->Essais(), 1);
    }
    const QStringList textes = w->TextesVolumetrie();
    ASSERT_EQ(textes.size(), 5);
    EXPECT_EQ(textes.mid(0, 4), QStringList({"", "", "", ""}));
    EXPECT_TRUE(textes[4].startsWith("The database could not be counted: ")) << textes[4].toStdString();
    EXPECT_EQ(textes[4].count("could not be counted"), 1) << textes[4].toStdString();
    EXPECT_TRUE(textes[4].contains(mysql() ? "locked" : "not a database")) << textes[4].toStdString();
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join(u'\n').toStdString();
    delete fenetre.data();
}

TEST_P(FenetreStatistiques, LEnteteNeSeChoisitNiALaSourisNiAuClavier) {
    WStatistiques* w = ouvrir();
    const QRect entete = w->Liste()->visualRect(w->Liste()->model()->index(0, 0));
    QTest::mouseClick(w->Liste()->viewport(), Qt::LeftButton, {}, entete.center());
    QTest::keyClick(w->Liste(), Qt::Key_Up);
    QTest::keyClick(w->Liste(), Qt::Key_Home);
    EXPECT_EQ(w->Liste()->LigneSelectionnee(), 1);
    EXPECT_EQ(w->TachesDemarrees(), 0);
}

// From the keyboard alone: Tab goes from Close to the list, and the arrows walk the list down and back up,
// each row's computation over before the next key; the list has the focus back after each one.
TEST_P(FenetreStatistiques, LesFlechesMenentLaListeApresChaqueCalcul) {
    AddFilm({{"Genre", "Drame"}, {"Annee", "1963"}});
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w && testsupport::MontrerActive(*w));
    EXPECT_EQ(testsupport::TourParTab().join(u", ").toStdString(), "PBOK, LBSelectionStatistiques, PBOK");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->Liste());
    const Qt::Key touches[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up};
    const int lignes[] = {2, 3, 4, 3, 2, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), touches[i]);
        ASSERT_NO_FATAL_FAILURE(attendre());
        EXPECT_EQ(w->Liste()->LigneSelectionnee(), lignes[i]);
        EXPECT_EQ(QApplication::focusWidget(), w->Liste());
    }
    EXPECT_EQ(w->Pages()->currentIndex(), 2);
    EXPECT_EQ(w->TachesDemarrees(), 5);
}

// The size page's counts are read at once, on this thread: the busy state shows before them, as a slow
// server would keep it on the screen.
TEST_P(FenetreStatistiques, LaTailleDeLaBaseMontreQuElleSeCalcule) {
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w && testsupport::MontrerActive(*w));
    choisir(2);
    // The texts the status line shows each time it is drawn.
    struct Peintures : QObject {
        QStringList textes;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                textes << static_cast<QLabel*>(o)->text();
            return false;
        }
    } peints;
    w->STEtat()->installEventFilter(&peints);
    QTest::keyClick(w->Liste(), Qt::Key_Up);
    ASSERT_NO_FATAL_FAILURE(attendre());
    EXPECT_EQ(w->Pages()->currentIndex(), 2);
    w->STEtat()->removeEventFilter(&peints);
    EXPECT_TRUE(peints.textes.contains(lsStats::kCalculEnCours())) << peints.textes.join(u'|').toStdString();
}

// The list reads as a list of one column: End and Home go to its last and first rows, Left and Right leave
// the row and the column as they are, and a click on the margin at the right keeps the current cell on the
// names; a screen reader never stands on the empty margin.
TEST_P(FenetreStatistiques, LaListeSeParcourtCommeUneColonne) {
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w && testsupport::MontrerActive(*w));
    LBSelectionStatistiques* liste = w->Liste();
    liste->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == liste; }));
    ASSERT_NO_FATAL_FAILURE(attendre());
    const int derniere = liste->rowCount() - 1;
    const struct {
        const char* nom;
        Qt::Key touche;
        int ligne;
    } cas[] = {{"End", Qt::Key_End, derniere},   {"Right", Qt::Key_Right, derniere},
               {"Left", Qt::Key_Left, derniere}, {"Home", Qt::Key_Home, 1},
               {"Right", Qt::Key_Right, 1},      {"End again", Qt::Key_End, derniere},
               {"Home again", Qt::Key_Home, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTest::keyClick(liste, c.touche);
        ASSERT_NO_FATAL_FAILURE(attendre());
        EXPECT_EQ(liste->currentIndex().row(), c.ligne);
        EXPECT_EQ(liste->currentIndex().column(), 0);
        EXPECT_EQ(liste->LigneSelectionnee(), c.ligne);
    }
    const QRect marge = liste->visualRect(liste->model()->index(4, 1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, marge.center());
    ASSERT_NO_FATAL_FAILURE(attendre());
    EXPECT_EQ(liste->LigneSelectionnee(), 4);
    EXPECT_EQ(liste->currentIndex(), liste->model()->index(4, 0));
}

namespace {
// Counts the focus losses of the widget it watches.
struct PertesDeFocus : QObject {
    int pertes = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        pertes += e->type() == QEvent::FocusOut;
        return false;
    }
};
} // namespace

// While a row is counted the list keeps the focus, so that a screen reader stays on it, and what the user
// presses in it meanwhile (an arrow, a click on another row) changes nothing.
TEST_P(FenetreStatistiques, LaListeGardeLeFocusPendantLeCalculEtNeChangePasDeLigne) {
    AddFilm({{"Genre", "Drame"}});
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w && testsupport::MontrerActive(*w));
    w->Liste()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->Liste(); }));
    attendre();
    const int avant = w->TachesDemarrees();
    PertesDeFocus suivi;
    w->Liste()->installEventFilter(&suivi);
    // No event loop turns between the keys: the count started by the first is still running at the next.
    QTest::keyClick(w->Liste(), Qt::Key_Down);
    ASSERT_TRUE(w->Occupee());
    EXPECT_EQ(QApplication::focusWidget(), w->Liste());
    EXPECT_TRUE(w->Liste()->isEnabled());
    QTest::keyClick(w->Liste(), Qt::Key_Down);
    const QRect autre = w->Liste()->visualRect(w->Liste()->model()->index(6, 0));
    QTest::mouseClick(w->Liste()->viewport(), Qt::LeftButton, {}, autre.center());
    EXPECT_EQ(w->Liste()->LigneSelectionnee(), 2);
    ASSERT_NO_FATAL_FAILURE(attendre());
    EXPECT_EQ(w->Liste()->LigneSelectionnee(), 2);
    EXPECT_EQ(w->Liste()->currentIndex().row(), 2);
    EXPECT_EQ(w->TachesDemarrees(), avant + 1);
    EXPECT_EQ(QApplication::focusWidget(), w->Liste());
    EXPECT_EQ(suivi.pertes, 0);
    // Once the count is over the keys move the list again.
    QTest::keyClick(w->Liste(), Qt::Key_Down);
    ASSERT_NO_FATAL_FAILURE(attendre());
    EXPECT_EQ(w->Liste()->LigneSelectionnee(), 3);
    w->Liste()->removeEventFilter(&suivi);
}

TEST_P(FenetreStatistiques, GenresEnPourcentsPuisEnValeursSansNouveauCalcul) {
    for (int k = 0; k < 20; ++k)
        AddFilm({{"Genre", k < 10 ? "Drame" : k < 16 ? "Comédie" : "Policier"}});
    WStatistiques* w = ouvrir();
    choisir(5);
    EXPECT_EQ(w->Pages()->currentIndex(), 1);
    EXPECT_EQ(legende(), QStringList({"Drame (50.0%)", "Comédie (30.0%)", "Policier (20.0%)"}));
    const int demarrees = w->TachesDemarrees();
    w->RBAfficherValeurs()->click();
    EXPECT_EQ(legende(), QStringList({"Drame (10)", "Comédie (6)", "Policier (4)"}));
    EXPECT_EQ(w->TachesDemarrees(), demarrees);

    // Slice 0 starts at twelve o'clock.
    const QImage image = w->Canvas1()->grab().toImage();
    EXPECT_EQ(image.pixelColor(127, 12), QColor(255, 245, 235));  // just right of the seam
    EXPECT_EQ(image.pixelColor(200, 125), QColor(255, 245, 235)); // half the pie: through three o'clock
    EXPECT_EQ(image.pixelColor(50, 125), CouleurTranche(1));
}

// A label too wide for its line of the legend even at the least size of the form's letters (wide letters, a
// large font) is cut before its figure, which shows whole; the whole line is the label's tooltip.
TEST_P(FenetreStatistiques, UnLibelleTropLargeEstCoupeAvantSonChiffre) {
    AddFilm({{"Genre", QString(50, u'W')}});
    WStatistiques* w = ouvrir();
    choisir(5);
    ASSERT_EQ(w->Etat().nombreElement, 1);
    QLabel* ligne = w->STLegende(0);
    const QString entier = QString(30, u'W') + QStringLiteral("... (100.0%)");
    QFont petite = ligne->font();
    petite.setPointSizeF(7);
    ASSERT_GT(QFontMetrics(petite).horizontalAdvance(entier), ligne->contentsRect().width());
    MRT_ATTENDRE_VRAI(ligne->fontMetrics().horizontalAdvance(ligne->text()) <= ligne->contentsRect().width());
    EXPECT_TRUE(lu(ligne->text()).endsWith(QStringLiteral(" (100.0%)"))) << ligne->text().toStdString();
    EXPECT_TRUE(lu(ligne->text()).startsWith(QStringLiteral("WW"))) << ligne->text().toStdString();
    EXPECT_EQ(lu(ligne->toolTip()), entier);
}

// A genre holding a right-to-left override or what looks like a page: its legend line shows its characters,
// and the override stops before the figure, which reads as it is.
TEST_P(FenetreStatistiques, UnLibelleGardeSaDirectionEtSesCaracteresPourLui) {
    AddFilm({{"Genre", QString(QStringLiteral("A") + QChar(0x202E) + QStringLiteral("droite"))}});
    AddFilm({{"Genre", "<b>gras</b>"}});
    WStatistiques* w = ouvrir();
    choisir(5);
    ASSERT_EQ(w->Etat().nombreElement, 2);
    QStringList lignes;
    for (int k = 0; k < 2; ++k) {
        const QLabel* l = w->STLegende(k);
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        const QString texte = l->text();
        EXPECT_TRUE(texte.startsWith(QChar(0x2068))) << texte.toStdString();
        EXPECT_TRUE(texte.endsWith(QChar(0x2069) + QStringLiteral(" (50.0%)"))) << texte.toStdString();
        lignes << lu(texte);
    }
    lignes.sort();
    EXPECT_EQ(lignes, (QStringList{"<b>gras</b> (50.0%)", "A" + QString(QChar(0x202E)) + "droite (50.0%)"}));
}

TEST_P(FenetreStatistiques, UneBaseVideNAffichePasDeDonnees) {
    WStatistiques* w = ouvrir();
    choisir(2);
    EXPECT_TRUE(legende().isEmpty());
    EXPECT_EQ(w->Etat().nombreElement, 0);
    EXPECT_TRUE(w->Canvas1()->isVisible());
    // What a screen reader hears on the row.
    const QModelIndex annee = w->Liste()->model()->index(2, 0);
    EXPECT_EQ(annee.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("No data to display"));
    // Only the text across the middle: no slice, no ring.
    const QImage image = w->Canvas1()->grab().toImage();
    const QColor fond = image.pixelColor(0, 0);
    int encre = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != fond) {
                ++encre;
                EXPECT_GT(y, 125 - 20);
                EXPECT_LT(y, 125 + 10);
            }
    EXPECT_GT(encre, 50);
}

TEST_P(FenetreStatistiques, UnTypeDeSortieCocheLesSortisEtNeLanceQuUnCalcul) {
    AddFilm({{"SortieType", "Vente"}, {"Sortie", "OUI"}});
    WStatistiques* w = ouvrir();
    choisir(5);
    const int avant = w->TachesDemarrees();
    choisir(15);
    EXPECT_EQ(w->TachesDemarrees(), avant + 1);
    EXPECT_TRUE(w->CBFilmsSortis()->isChecked());
    EXPECT_TRUE(w->CBFilmsSortis()->isHidden());
    EXPECT_EQ(legende(), QStringList{"Vente (100.0%)"});
    choisir(17); // "Date de la sortie" can be ranked by label
    EXPECT_FALSE(w->CBTriLibelles()->isHidden());
    choisir(2);
    EXPECT_FALSE(w->CBFilmsSortis()->isChecked());
    EXPECT_FALSE(w->CBFilmsSortis()->isHidden());
    // Ticked by hand on a chart statistic: one new count with the films taken out.
    const int coche = w->TachesDemarrees();
    w->CBFilmsSortis()->click();
    attendre();
    EXPECT_EQ(w->TachesDemarrees(), coche + 1);
}

TEST_P(FenetreStatistiques, TotauxPuisTotauxEnEchec) {
    AddFilm({{"EntreePrix", 30}, {"NombreSupport", 3}});
    WStatistiques* w = ouvrir();
    choisir(20);
    EXPECT_EQ(w->Pages()->currentIndex(), 0);
    const TextesAchatVente t = w->TextesTotaux();
    EXPECT_EQ(t.sTotalAchat, QStringLiteral("30,00 €"));
    EXPECT_EQ(t.sTotalDVDAchetes, QStringLiteral("3"));
    EXPECT_EQ(t.sPrixMoyenAchat, QStringLiteral("10,00 €"));
    EXPECT_TRUE(dialogues.isEmpty());
    // What a screen reader hears with the row: the figures, each with its caption.
    const QString lu = w->Liste()->model()->index(20, 0).data(Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(lu.contains(QStringLiteral("30,00 €"))) << lu.toStdString();
    EXPECT_TRUE(lu.contains(lsStats::kPrixTotalAchats(QString()))) << lu.toStdString();

    // The job's own connection can no longer be opened: the figures of the last run are not shown.
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/type"), QStringLiteral("LocalSQL"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/filename"),
                                      QStringLiteral("/nonexistent/x.data"));
    delete fenetre.data();
    w = ouvrir();
    choisir(20);
    EXPECT_EQ(w->TextesTotaux(), TextesAchatVente::Indisponibles());
    EXPECT_EQ(dialogues, QStringList{"Error connecting to the database"});
}

// A text in a price column, which only an SQLite file can hold.
class FenetreStatistiquesSQLite : public FenetreStatistiques {};
INSTANTIATE_TEST_SUITE_P(Moteurs, FenetreStatistiquesSQLite, ::testing::Values(Engine::SQLite),
                         [](const auto& i) { return EngineName(i).toStdString(); });

TEST_P(FenetreStatistiquesSQLite, UnFilmIllisibleUnSeulDialogue) {
    for (int k = 0; k < 9; ++k)
        AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}});
    AddFilm({{"EntreePrix", "douze"}, {"NombreSupport", 1}});
    WStatistiques* w = ouvrir();
    choisir(20);
    EXPECT_EQ(w->TextesTotaux().sTotalDVDAchetes, QStringLiteral("9"));
    EXPECT_EQ(dialogues, QStringList{"SQL error"});
}

TEST_P(FenetreStatistiquesSQLite, QuatreFilmsIllisiblesUnSeulDialogue) {
    for (int k = 0; k < 2; ++k)
        AddFilm({{"EntreePrix", 10}, {"NombreSupport", 1}});
    for (const char* prix : {"douze", "", "abc", "1,5"})
        AddFilm({{"EntreePrix", QString::fromLatin1(prix)}, {"NombreSupport", 1}});
    WStatistiques* w = ouvrir();
    choisir(20);
    EXPECT_EQ(w->TextesTotaux().sTotalDVDAchetes, QStringLiteral("2"));
    EXPECT_EQ(dialogues, QStringList{"SQL error"});
}

// The window's jobs keep their connection from one chart to the next, and each sees the films as
// they are when it runs.
TEST_P(FenetreStatistiques, UnNouveauCalculVoitLesFilmsAjoutesEntreTemps) {
    AddFilm({{"Genre", "Drame"}});
    ASSERT_TRUE(ouvrir());
    choisir(5);
    EXPECT_EQ(legende(), QStringList{"Drame (100.0%)"});
    AddFilm({{"Genre", "Western"}});
    choisir(2);
    choisir(5);
    EXPECT_EQ(legende(), QStringList({"Drame (50.0%)", "Western (50.0%)"}));
}

// The chart takes no focus: the list's row whose page it shows describes its figures as the legend gives
// them, and no other row does, through a recount, a relabelling, another chart and another page. The rows of
// the totals and of the database's size describe their figures, each with its caption.
TEST_P(FenetreStatistiquesSQLite, LaLigneDuGraphiqueDecritSesChiffres) {
    AddFilm({{"Genre", "Drame"}, {"Annee", "1963"}});
    AddFilm({{"Genre", "Drame"}, {"Annee", "1963"}});
    AddFilm({{"Genre", "Western"}, {"Annee", "1963"}});
    AddFilm({{"Genre", "Western"}, {"Annee", "1970"}, {"Sortie", "OUI"}});
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w && testsupport::MontrerActive(*w));
    LBSelectionStatistiques* liste = w->Liste();
    // What a screen reader reads of each row's description.
    const auto decrites = [liste] {
        QStringList l;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(liste);
        for (int r = 0; r < liste->rowCount(); ++r) {
            QAccessibleInterface* cellule = table->tableInterface()->cellAt(r, 0);
            const QString d = cellule ? cellule->text(QAccessible::Description) : QString();
            if (!d.isEmpty())
                l << QStringLiteral("%1: %2").arg(r).arg(d);
        }
        return l.join(u" | ").toStdString();
    };
    const auto presser = [&](QWidget* controle, Qt::Key touche) {
        controle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(controle, touche);
        attendre();
    };
    const std::string taille =
        "1: Database format SQLite, Number of records in the table movies: 4 movie(s), Number of records in "
        "the "
        "table posters: 0 poster(s), Number of records in the table lent: 0 lent(s), Estimated weight of "
        "posters: 0 byte(s)";
    EXPECT_EQ(decrites(), taille);
    const struct {
        const char* quoi;
        QWidget* controle;
        Qt::Key touche;
        const char* attendu;
    } cas[] = {
        {"Down to the year", liste, Qt::Key_Down, "2: 1963 (100.0%)"},
        {"the films taken out counted", w->CBFilmsSortis(), Qt::Key_Space, "2: 1963 (75.0%), 1970 (25.0%)"},
        {"the values shown", w->RBAfficherValeurs(), Qt::Key_Space, "2: 1963 (3), 1970 (1)"},
        {"Down to the duration", liste, Qt::Key_Down,
         "3: Less than 30mn (3), >= 30mn and < 60mn (0), >= 60mn and < 90mn (0), >= 90mn and < 120mn (0), "
         ">= 120mn and < 150mn (0), More than 150mn (0)"},
        {"Down to the edition", liste, Qt::Key_Down, "4: (undefined) (3)"},
        {"Down to the genre", liste, Qt::Key_Down, "5: Drame (2), Western (1)"},
        {"End: the totals", liste, Qt::Key_End,
         "20: Total cost 0,00 €, Movie count 0, Average price of a movie (Not available), Total price "
         "purchases "
         "0,00 €, Number of movies purchased 0, Average purchase price (Not available), Total sales Price "
         "0,00 €, "
         "Number of movies sold 0, Average sale price (Not available)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ASSERT_NO_FATAL_FAILURE(presser(c.controle, c.touche));
        EXPECT_EQ(decrites(), c.attendu);
    }
    ASSERT_NO_FATAL_FAILURE(presser(liste, Qt::Key_Home));
    EXPECT_EQ(decrites(), taille);
}

// With a larger system font, in either language, no caption of the form is cut.
TEST_P(FenetreStatistiquesSQLite, LesLibellesTiennentDansLeursPlaces) {
    const QFont avant = QApplication::font();
    for (const char* langue : {"en", "fr"}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        QFont f = avant;
        f.setPointSizeF(14);
        QApplication::setFont(f);
        WStatistiques* w = ouvrir();
        ASSERT_TRUE(w);
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || l->wordWrap())
                continue;
            EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
        }
        delete fenetre.data();
    }
    QApplication::setFont(avant);
}

// The extra information, on several lines, keeps its whole height when the form places itself again for a
// font changed while the window is open.
TEST_P(FenetreStatistiquesSQLite, LInformationSurPlusieursLignesGardeSaHauteurAUneAutrePolice) {
    testsupport::PoliceAppliquee police(10);
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w);
    QLabel* information = nullptr;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->wordWrap() && (l->alignment() & Qt::AlignTop))
            information = l;
    ASSERT_TRUE(information);
    // Placed edge by edge, as the form places it.
    const auto hauteur = [] { return AEchelle(QRect(313, 265, 470, 102)).height(); };
    EXPECT_EQ(information->height(), hauteur());
    police.Changer(13);
    MRT_ATTENDRE_EGAL(EchelleFormulaires::Facteur() > 1.2, true);
    MRT_ATTENDRE_EGAL(information->height(), hauteur());
    EXPECT_GT(information->height(), 102);
}

// The legend's small letters follow a font changed while the window is open, and a label that its place
// made shrink (a long genre) takes them back with the next chart's shorter text.
TEST_P(FenetreStatistiquesSQLite, LesPetitesLettresDeLaLegendeSuiventLaPoliceEtReviennentApresUnLongLibelle) {
    testsupport::PoliceAppliquee police(10);
    const PolitiquesApplication politiques;
    AddFilm({{"Genre", QString(30, u'W')}, {"Annee", "1963"}});
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w && testsupport::MontrerActive(*w));
    choisir(2);
    const qreal petite = w->STLegende(0)->font().pointSizeF();
    EXPECT_LT(petite, QApplication::font().pointSizeF());
    police.Changer(16);
    MRT_ATTENDRE_EGAL(qRound(w->STLegende(0)->font().pointSizeF() * 10), qRound(petite * 16));
    const qreal grande = w->STLegende(0)->font().pointSizeF();
    choisir(5);
    ASSERT_TRUE(lu(w->STLegende(0)->text()).startsWith(u'W'));
    EXPECT_LT(w->STLegende(0)->font().pointSizeF(), grande) << "the long genre shrinks to its place";
    choisir(2);
    EXPECT_EQ(w->STLegende(0)->font().pointSizeF(), grande);
}

// The type list's rows keep their design height, and its letters their design size, at a font changed while
// the window is open.
TEST_P(FenetreStatistiquesSQLite, LesLignesDeLaListeSuiventUneAutrePolice) {
    testsupport::PoliceAppliquee police(13);
    const PolitiquesApplication politiques;
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w);
    QTableWidget* liste = w->Liste();
    EXPECT_EQ(liste->rowHeight(1), AEchelle(20));
    police.Changer(16);
    MRT_ATTENDRE_EGAL(liste->rowHeight(1), AEchelle(20));
    EXPECT_EQ(liste->rowHeight(1), 32);
    EXPECT_NEAR(liste->font().pointSizeF(), EchelleFormulaires::PointsDesPixels(12) * 1.6, 0.01);
}

// The type list's margin keeps its width at a font changed while the window is open, and a caption wider
// than its cell is shortened inside the cell, not drawn past it where the margin paints over it.
TEST_P(FenetreStatistiquesSQLite, LesLibellesDeLaListeSeCoupentDansLeurCellule) {
    testsupport::ForcedLanguage forcee(QStringLiteral("fr"));
    testsupport::PoliceAppliquee police(14);
    const PolitiquesApplication politiques;
    WStatistiques* w = ouvrir();
    ASSERT_TRUE(w && testsupport::MontrerActive(*w));
    QTableWidget* liste = w->Liste();
    // The margin is the design's ten pixels, whatever the font.
    EXPECT_EQ(liste->columnWidth(1), 10);
    for (const int points : {20, 10}) {
        police.Changer(points);
        MRT_ATTENDRE_EGAL(liste->columnWidth(0) + liste->columnWidth(1), liste->viewport()->width());
        EXPECT_EQ(liste->columnWidth(1), 10) << points << " points";
    }
    // The longest caption in a cell half as wide as it.
    QModelIndex ligne;
    for (int i = 1; i < liste->rowCount(); ++i)
        if (liste->model()->index(i, 0).data().toString().size() > ligne.data().toString().size())
            ligne = liste->model()->index(i, 0);
    ASSERT_TRUE(ligne.isValid());
    QStyleOptionViewItem option;
    option.initFrom(liste);
    option.font = liste->font();
    option.rect = QRect(0, 0, liste->fontMetrics().horizontalAdvance(ligne.data().toString()) / 2,
                        liste->rowHeight(ligne.row()));
    QImage image(liste->viewport()->width() + 100, option.rect.height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        liste->itemDelegate()->paint(&p, option, ligne);
    }
    int dehors = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = option.rect.width(); x < image.width(); ++x)
            dehors += qAlpha(image.pixel(x, y)) != 0;
    EXPECT_EQ(dehors, 0) << "the caption is drawn past its cell";
}
