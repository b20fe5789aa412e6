/*
 * Exercises the website theme editor on real theme folders created in a temporary directory. The
 * editor is modal: a test first hands pendant() the actions to carry out, then calls editer(),
 * which shows the editor, lets those actions run and returns the resulting theme once it closes.
 * The fixture's fields stand for the user's answers to the editor's questions and collect its
 * alerts, and the lambdas may change them while the editor is open. Results are checked on the
 * returned theme, on the alerts and on the files left in the folder. Failed writes are provoked
 * with file-size limits and unreadable files.
 */
#include "support/FichierLimite.h"
#include "support/MenuEssai.h"
#include "support/QuandModale.h"
#include "support/TestSupport.h"

#include "core/EcritureAtomique.h"
#include "core/LectureBornee.h"
#include "core/TexteMenu.h"
#include "publication/TextesSiteWeb.h"
#include "publication/ThemesSite.h"
#include "publication/gui/WSiteWeb.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// Runs `action` on the theme editor once it shows, modal.
void pendant(std::function<void(WSiteWeb&)> action) {
    // Only arms the action and returns at once, so it must come before the call that opens the
    // editor. The action also has to close the editor, or that call never returns.
    testsupport::QuandModale<WSiteWeb>([action](WSiteWeb* w) { action(*w); });
}

// Holds the answers that the editor would otherwise ask of the user. The services read these
// fields when the question comes, not when services() is called, so a test can change an answer
// while the editor is open.
class EditeurTheme : public ::testing::Test {
protected:
    WSiteWeb::Services services() {
        WSiteWeb::Services s;
        s.dossierThemes = themes.path();
        s.alerte = [this](QWidget*, const QString& m) { alertes << m; };
        s.enregistrerModifications = [this](QWidget*) { return enregistrer; };
        // The name proposed by the editor is ignored here; a test that checks the proposal
        // replaces this function.
        s.choisirNom = [this](QWidget*, const QString&) { return nom; };
        s.confirmerEcrasement = [this](QWidget*, const QString&) { return remplacer; };
        s.choisirImage = [this](QWidget*) { return image; };
        return s;
    }
    // Blocks until the editor closes and returns the theme then in force. The two flags are passed
    // through as given; no test here sets them.
    SiteWebClass editer(const QString& theme, bool sansGestion = false, bool verrouille = false) {
        return WSiteWeb::EditerSite(services(), nullptr, theme, sansGestion, verrouille);
    }

    // Alerts, menu entries and captions are compared with their English texts, so the language is
    // fixed whatever the machine's.
    testsupport::ForcedLanguage anglais{QStringLiteral("en")};
    QTemporaryDir themes;
    QStringList alertes;
    // By default a changed theme is saved at OK under "My theme", and an existing theme is not
    // replaced.
    bool enregistrer = true;
    bool remplacer = false;
    QString nom = QStringLiteral("My theme");
    QString image; // the file the picture dialog gives
};

} // namespace

TEST_F(EditeurTheme, UnThemeEnregistreDonneSonDossierEstListeEtCoche) {
    pendant([](WSiteWeb& w) {
        EXPECT_EQ(w.PMThemes()->text(), QStringLiteral("Default"));
        EXPECT_FALSE(w.Modifie());
        w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("Mes films"));
        EXPECT_TRUE(w.Modifie());
        // "Default" is the built-in theme, so saving its changes needs a name: the fixture answers
        // yes to the save, then gives "My theme".
        w.Controle<QPushButton>("PBOK")->click();
    });
    const SiteWebClass t = editer(QStringLiteral("Default"));
    EXPECT_EQ(t.NomModele, QStringLiteral("My theme"));
    EXPECT_EQ(t.TitreFenetre, QStringLiteral("Mes films"));
    const QDir dossier(themes.filePath(QStringLiteral("My theme")));
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("My theme.xml"))));
    // The picture is written even though none was chosen, so a saved theme's folder holds both
    // files.
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("top.png"))));

    QList<std::pair<QString, QString>> lignes;
    QString legende;
    // The second opening reads the theme back from disk, which shows that the title was stored and
    // not merely returned by the first editor.
    pendant([&](WSiteWeb& w) {
        lignes = w.LignesMenuThemes();
        legende = w.PMThemes()->text();
        EXPECT_EQ(w.Controle<QLineEdit>("EFTitreFenetre")->text(), QStringLiteral("Mes films"));
        w.Controle<QPushButton>("PBOK")->click();
    });
    EXPECT_EQ(editer(QStringLiteral("My theme")).NomModele, QStringLiteral("My theme"));
    EXPECT_EQ(legende, QStringLiteral("My theme"));
    EXPECT_TRUE(lignes.contains(std::pair<QString, QString>{QStringLiteral("My theme"), QString()}));
}

// The footer's two "Show" boxes tell a screen reader what each shows.
TEST_F(EditeurTheme, LesCasesAfficherDisentCeQuEllesMontrent) {
    pendant([](WSiteWeb& w) {
        for (const auto& [nom, dit] :
             {std::pair{"CBCopyright", "Show Copyright"}, std::pair{"CBMail", "Show Mail"}}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.Controle<QCheckBox>(nom));
            ASSERT_TRUE(a) << nom;
            EXPECT_EQ(a->text(QAccessible::Name), QLatin1String(dit)) << nom;
        }
        w.Controle<QPushButton>("PBAnnuler")->click();
    });
    editer(QStringLiteral("Default"));
}

// With no saved theme the menu shows its two separators in a row; only a theme's row carries a tick box.
TEST_F(EditeurTheme, LeMenuSansThemeMontreSesDeuxSeparateursEtSesCommandesSansCase) {
    QStringList lignes; // the rows shown: "-" a separator, "[x] " or "[ ] " before a row with a box
    pendant([&](WSiteWeb& w) {
        // The callback is offered the menu's actions and answers false to each one, so the menu is
        // looked at without choosing anything.
        testsupport::ChoisirActionDuMenu(w.PMThemes(), [&lignes](const QAction*) {
            const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The callback may be called once per action. The list is filled at the first call
            // only, or the rows would be repeated.
            if (!lignes.isEmpty() || !menu)
                return false;
            for (QAction* a : menu->actions()) {
                // A row that the menu does not draw has an empty rectangle. Skipping those keeps
                // only what the user sees, which matters for two separators in a row, since a menu
                // may merge them.
                if (menu->actionGeometry(a).isEmpty())
                    continue;
                const QString caseCochee = !a->isCheckable() ? QString() : a->isChecked() ? "[x] " : "[ ] ";
                lignes << (a->isSeparator() ? QStringLiteral("-") : caseCochee + a->text());
            }
            return false;
        });
        // The editor is still open after the menu closes, so it has to be cancelled for editer()
        // to return.
        QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
    });
    editer(QStringLiteral("Default"));
    EXPECT_EQ(lignes, QStringList({"[x] Default", "-", "-", "Save this template"}));
}

// The editor is 701 x 750; its labels list, shown by its tab, holds two columns of equal width that
// take the list's whole width and that the user cannot resize.
TEST_F(EditeurTheme, TailleEtColonnesDesDeuxListes) {
    QSize taille;
    int gauche = -1, droite = -1, largeur = -1;
    int poignee = -1, nom = -1, url = -1, largeurLiens = -1;
    bool figees = false;
    pendant([&](WSiteWeb& w) {
        taille = w.size();
        QTabBar* onglets = w.TabPanel1()->tabBar();
        // The second tab's page is laid out when it is shown, so the widths are measured only
        // after this click and the wait that follows.
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        QTableWidget* libelles = w.LBLibelles();
        EXPECT_TRUE(QTest::qWaitFor([&] { return libelles->isVisible() && libelles->columnWidth(0) > 0; }));
        gauche = libelles->columnWidth(0);
        droite = libelles->columnWidth(1);
        largeur = libelles->viewport()->width();
        // A mode other than Interactive is one in which the user cannot drag the column's edge.
        figees = libelles->horizontalHeader()->sectionResizeMode(0) != QHeaderView::Interactive &&
                 libelles->horizontalHeader()->sectionResizeMode(1) != QHeaderView::Interactive;
        // The links: a handle column 30 wide, then name and address sharing the rest.
        QTableWidget* liens = w.LBLiens();
        poignee = liens->columnWidth(0);
        nom = liens->columnWidth(1);
        url = liens->columnWidth(2);
        largeurLiens = liens->viewport()->width();
        for (int c = 0; c < 3; ++c)
            figees = figees && liens->horizontalHeader()->sectionResizeMode(c) != QHeaderView::Interactive;
        QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
    });
    editer(QStringLiteral("Default"));
    EXPECT_EQ(taille, QSize(701, 750));
    // An odd width cannot be halved exactly: 601 pixels give 300 and 301, hence a difference of 1
    // allowed. The sum checked next must still be the full width.
    EXPECT_LE(std::abs(gauche - droite), 1) << gauche << " and " << droite;
    EXPECT_EQ(gauche + droite, largeur);
    EXPECT_EQ(poignee, 30);
    EXPECT_LE(std::abs(nom - url), 1) << nom << " and " << url;
    EXPECT_EQ(poignee + nom + url, largeurLiens);
    EXPECT_TRUE(figees);
}

TEST_F(EditeurTheme, DeuxLiensHomeEtHomeSontRefusesParOK) {
    bool resteOuvert = false;
    int onglet = -1;
    pendant([&](WSiteWeb& w) {
        w.PBAjouterLien_Action();
        // Column 1 of the links list holds the label and column 2 the address. "Home" and "home"
        // differ only in case and still count as the same label.
        w.LBLiens()->item(0, 1)->setText(QStringLiteral("Home"));
        w.PBAjouterLien_Action();
        w.LBLiens()->item(1, 1)->setText(QStringLiteral("home"));
        w.Controle<QPushButton>("PBOK")->click();
        resteOuvert = w.isVisible();
        // The first tab is shown when the editor opens, so index 1 here means that the refusal
        // itself brought the links page forward.
        onglet = w.TabPanel1()->currentIndex();
        // The editor refused OK and is still open; Cancel closes it without raising a second
        // alert.
        w.Controle<QPushButton>("PBAnnuler")->click();
    });
    editer(QStringLiteral("Default"));
    EXPECT_TRUE(resteOuvert);
    EXPECT_EQ(onglet, 1);
    EXPECT_EQ(alertes, QStringList{QStringLiteral("This label is already used")});
}

TEST_F(EditeurTheme, AnnulerRendLeThemeDOrigine) {
    SiteWebClass original;
    original.TitreFenetre = QStringLiteral("Origine");
    original.LiensURL.Definir(QStringLiteral("A"), QStringLiteral("https://a.example.test/"));
    ASSERT_TRUE(original.EnregistrerModele(themes.filePath(QStringLiteral("Bleu")), QStringLiteral("Bleu")));
    bool modifieParLien = false;
    pendant([&](WSiteWeb& w) {
        w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("Change"));
        // Clears the mark left by the title, so that what is read after the next edit can only
        // come from the link.
        w.DefinirModifie(false);
        // Editing a link is a change.
        w.LBLiens()->item(0, 2)->setText(QStringLiteral("https://b.example.test/"));
        modifieParLien = w.Modifie();
        w.reject(); // Escape
    });
    const SiteWebClass t = editer(QStringLiteral("Bleu"));
    EXPECT_TRUE(modifieParLien);
    // The title and the link were both changed in the editor, yet the theme returned is the one
    // saved before it opened.
    EXPECT_EQ(t.TitreFenetre, QStringLiteral("Origine"));
    EXPECT_EQ(t.LiensURL.Valeur(QStringLiteral("A")), QStringLiteral("https://a.example.test/"));
    EXPECT_EQ(t.NomModele, QStringLiteral("Bleu"));
}

// Ctrl+Up and Ctrl+Down move the current link one place, as a drop does: the row whole, still current and
// selected, the theme changed; nothing at either end. The site lists the links in that order.
TEST_F(EditeurTheme, CtrlHautEtBasDeplacentLeLienCourant) {
    SiteWebClass original;
    // The letter is used both as the label and in the address, so a row whose cells were separated
    // during a move would be noticed.
    for (const char* nom : {"A", "B", "C"})
        original.LiensURL.Definir(QLatin1String(nom), QStringLiteral("https://%1.example.test/").arg(nom));
    ASSERT_TRUE(original.EnregistrerModele(themes.filePath(QStringLiteral("Bleu")), QStringLiteral("Bleu")));
    QStringList auBas, apres, enHaut;
    int courantBas = -1, courant = -1, colonne = -1, courantHaut = -1;
    QList<int> choisies;
    bool modifieBas = true, modifie = false;
    pendant([&](WSiteWeb& w) {
        QTabBar* onglets = w.TabPanel1()->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        QTableWidget* liens = w.LBLiens();
        EXPECT_TRUE(QTest::qWaitFor([&] { return liens->isVisible(); }));
        const auto lignes = [liens] {
            QStringList l;
            for (int r = 0; r < liens->rowCount(); ++r) {
                QString ligne;
                for (int c = 0; c < liens->columnCount(); ++c)
                    ligne += (liens->item(r, c) ? liens->item(r, c)->text() : QStringLiteral("-")) + u'|';
                l << ligne;
            }
            return l;
        };
        const auto cliquer = [liens](int r) {
            // Clicks in the label column, which is why the current column is expected to be 1
            // after the move.
            QTest::mouseClick(liens->viewport(), Qt::LeftButton, {},
                              liens->visualItemRect(liens->item(r, 1)).center());
        };
        // First the lower end: row 2 is the last, so Ctrl+Down must change neither the order nor
        // the theme's modified mark.
        cliquer(2);
        QTest::keyClick(liens, Qt::Key_Down, Qt::ControlModifier);
        auBas = lignes();
        courantBas = liens->currentRow();
        modifieBas = w.Modifie();
        // Then a real move: B goes from row 1 to row 0 and A takes its place. The current cell and
        // the selection must follow B.
        cliquer(1);
        QTest::keyClick(liens, Qt::Key_Up, Qt::ControlModifier);
        apres = lignes();
        courant = liens->currentRow();
        colonne = liens->currentColumn();
        for (const QModelIndex& i : liens->selectionModel()->selectedRows())
            choisies << i.row();
        modifie = w.Modifie();
        // B is now at the top, so the same key again must do nothing.
        QTest::keyClick(liens, Qt::Key_Up, Qt::ControlModifier);
        enHaut = lignes();
        courantHaut = liens->currentRow();
        w.Controle<QPushButton>("PBOK")->click();
    });
    const SiteWebClass t = editer(QStringLiteral("Bleu"));
    const QStringList depart{"|A|https://A.example.test/|", "|B|https://B.example.test/|",
                             "|C|https://C.example.test/|"};
    EXPECT_EQ(auBas, depart);
    EXPECT_EQ(courantBas, 2);
    EXPECT_FALSE(modifieBas);
    const QStringList deplace{depart[1], depart[0], depart[2]};
    EXPECT_EQ(apres, deplace);
    EXPECT_EQ(courant, 0);
    EXPECT_EQ(colonne, 1);
    EXPECT_EQ(choisies, QList<int>{0});
    EXPECT_TRUE(modifie);
    EXPECT_EQ(enHaut, deplace);
    EXPECT_EQ(courantHaut, 0);
    QStringList noms;
    for (const auto& [nom, url] : t.LiensURL.Entrees())
        noms << nom;
    // The order reached in the list is the order of the links in the theme returned, B, A, C.
    EXPECT_EQ(noms, (QStringList{"B", "A", "C"}));
}

namespace {

// A theme's settings as text, all but its name, links and picture.
QStringList Reglages(const SiteWebClass& t) {
    // Flattens the settings into one list so that two themes are compared at once. A setting added
    // to the theme class must be added here too, or these comparisons will not cover it.
    QStringList r{t.TitreFenetre,
                  t.NomPageIndex,
                  t.HautDePageFormat,
                  t.HautDePageTitre,
                  t.ListeSecondeColonne,
                  t.PiedCopyrightLibelle,
                  t.PiedMailNom,
                  t.PiedMailAdresse,
                  t.LiensTitre,
                  t.CodePerso1Titre,
                  t.CodePerso1Valeur,
                  t.CodePerso2Titre,
                  t.CodePerso2Valeur,
                  QString::number(t.ListeDernieresEntreesNombre),
                  QString::number(t.ListePaginerNombre)};
    for (bool b : {t.ListeDernieresEntrees, t.ListePaginer, t.ListeDatePublication, t.ListePretsEnCours,
                   t.ListeNonVus, t.ListeLiens, t.ListeCodePerso1, t.ListeCodePerso2, t.DetailBonus,
                   t.DetailCommentaires, t.DetailInformationsSupport, t.DetailLiens, t.DetailCodePerso1,
                   t.DetailCodePerso2, t.PiedCopyright, t.PiedMail})
        r << (b ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto& [cle, texte] : t.Libelles.Entrees())
        r << cle + u'=' + texte;
    return r;
}

} // namespace

// Cancel, or Escape, after another theme was chosen in the menu gives back what the editor opened on, also
// when the theme it opened on has no file that reads: the built-in settings under that name, no links, the
// built-in logo.
TEST_F(EditeurTheme, AnnulerApresUnAutreThemeRendCeluiOuvertSansFichierLisible) {
    // Gives this theme a title, switches, an address, custom code, a label, a link and a picture
    // of its own, so that anything left over from it after Cancel would be seen.
    SiteWebClass famille;
    famille.TitreFenetre = QStringLiteral("Famille");
    famille.HautDePageTitre = QStringLiteral("Chez nous");
    famille.ListePaginer = false;
    famille.DetailBonus = false;
    famille.PiedMailAdresse = QStringLiteral("me@x.org");
    famille.CodePerso1Valeur = QStringLiteral("<b>1</b>");
    famille.Libelles.Definir(QStringLiteral("navbar_go"), QStringLiteral("Vas-y"));
    famille.LiensURL.Definir(QStringLiteral("A"), QStringLiteral("https://a.example.test/"));
    QImage rouge(12, 12, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    famille.HautDePageImage = rouge;
    ASSERT_TRUE(
        famille.EnregistrerModele(themes.filePath(QStringLiteral("Famille")), QStringLiteral("Famille")));
    // "Vide" is a folder without a theme file and "Abime" one whose file is not XML. "Absent" has
    // no folder at all.
    ASSERT_TRUE(QDir(themes.path()).mkdir(QStringLiteral("Vide")));
    ASSERT_TRUE(QDir(themes.path()).mkdir(QStringLiteral("Abime")));
    ASSERT_TRUE(EcritureAtomique::EcrireFichier(themes.filePath(QStringLiteral("Abime/Abime.xml")),
                                                QByteArray("\x01garbage<<")));
    // A theme as constructed holds the built-in settings, which are what the three unreadable
    // themes must give back.
    const SiteWebClass integre;

    struct Cas {
        const char* ouvert; // the theme the editor opens on
        bool echap;         // Escape instead of Cancel
    };
    for (const Cas& c : {Cas{"Absent", false}, Cas{"Vide", false}, Cas{"Abime", false}, Cas{"Absent", true},
                         Cas{"Vide", true}, Cas{"Abime", true}}) {
        SCOPED_TRACE(testing::Message() << c.ouvert << (c.echap ? ", Escape" : ", Cancel"));
        bool choisi = false;
        QString titre;
        pendant([&](WSiteWeb& w) {
            choisi = testsupport::ChoisirDansMenuParTexte(w.PMThemes(), QStringLiteral("Famille"));
            titre = w.Controle<QLineEdit>("EFTitreFenetre")->text();
            // Escape goes to the control that has the focus, as a real key press would, and to the
            // editor itself when none has it.
            if (c.echap)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                                Qt::Key_Escape);
            else
                QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        const SiteWebClass t = editer(QString::fromLatin1(c.ouvert));
        ASSERT_TRUE(choisi);
        // Proves that "Famille" was really shown before leaving; without this the comparisons
        // below could pass with nothing to undo.
        EXPECT_EQ(titre, QStringLiteral("Famille"));
        // Joined into one text so that a failure prints both lists in full.
        EXPECT_EQ(Reglages(t).join(u'|').toStdString(), Reglages(integre).join(u'|').toStdString());
        EXPECT_EQ(t.LiensURL.Nombre(), 0);
        EXPECT_TRUE(t.HautDePageImage == SiteWebClass::LogoIntegre());
        // The name stays the one asked for, even though no file stands behind it.
        EXPECT_EQ(t.NomModele, QString::fromLatin1(c.ouvert));
    }
}

// A theme loaded over another shows its own values, never those of the theme shown before: its empty texts
// empty, and a count or a column that its menu lacks (a file edited by hand) on the menu's first choice.
// Whether chosen in the themes menu (then OK) or given back by Cancel.
TEST_F(EditeurTheme, UnThemeChargeSurUnAutreNEnGardeAucuneValeur) {
    SiteWebClass famille;
    famille.TitreFenetre = QStringLiteral("Famille");
    famille.PiedMailAdresse = QStringLiteral("me@x.org");
    famille.PiedCopyrightLibelle = QStringLiteral("ACME");
    famille.CodePerso1Valeur = QStringLiteral("1");
    famille.ListeDernieresEntreesNombre = 5;
    famille.ListePaginerNombre = 25;
    famille.ListeSecondeColonne = QStringLiteral("Annee");
    ASSERT_TRUE(
        famille.EnregistrerModele(themes.filePath(QStringLiteral("Famille")), QStringLiteral("Famille")));
    SiteWebClass public_;
    public_.TitreFenetre.clear();
    // 7, 60 and "Inconnue" are values the editor's menus do not offer. They are stored as they
    // are, in the way a file edited by hand would hold them.
    public_.ListeDernieresEntreesNombre = 7;
    public_.ListePaginerNombre = 60;
    public_.ListeSecondeColonne = QStringLiteral("Inconnue");
    ASSERT_TRUE(
        public_.EnregistrerModele(themes.filePath(QStringLiteral("Public")), QStringLiteral("Public")));

    struct Cas {
        const char* ouvert; // the theme the editor opens on
        const char* choisi; // then chosen in the themes menu
        const char* bouton; // then pressed
    };
    // The pair runs both ways: "Public" over "Famille" shows whether empty texts clear the fields,
    // and "Famille" over "Public" whether Cancel brings the empty values back.
    for (const Cas& c : {Cas{"Famille", "Public", "PBOK"}, Cas{"Public", "Famille", "PBAnnuler"}}) {
        SCOPED_TRACE(c.bouton);
        bool choisi = false;
        QStringList textes;
        QList<QVariant> menus;
        pendant([&](WSiteWeb& w) {
            choisi = testsupport::ChoisirDansMenuParTexte(w.PMThemes(), QString::fromLatin1(c.choisi));
            for (const char* champ : {"EFTitreFenetre", "EFMailAdresse", "EFCopyright"})
                textes << w.Controle<QLineEdit>(champ)->text();
            textes << w.Controle<QPlainTextEdit>("EFCodePerso1")->toPlainText();
            // The menus are read by their data, the value stored in the theme, and not by the
            // caption shown.
            for (const char* menu : {"PMDernieresEntrees", "PMNbFilmsParPage", "PMSecondeColonne"})
                menus << w.Controle<QComboBox>(menu)->currentData();
            QTest::mouseClick(w.Controle<QPushButton>(c.bouton), Qt::LeftButton);
        });
        const SiteWebClass t = editer(QString::fromLatin1(c.ouvert));
        ASSERT_TRUE(choisi);
        if (QByteArray(c.choisi) == "Public") {
            EXPECT_EQ(textes, QStringList({"", "", "", ""}));
            // With "Public" on screen the menus cannot show 7, 60 or "Inconnue", so they stand on
            // their first choices: 15, 50 and "Genre".
            EXPECT_EQ(menus, QList<QVariant>({15, 50, QStringLiteral("Genre")}));
        } else {
            EXPECT_EQ(textes, QStringList({"Famille", "me@x.org", "ACME", "1"}));
            EXPECT_EQ(menus, QList<QVariant>({5, 25, QStringLiteral("Annee")}));
        }
        // OK takes Public as shown; Cancel gives Public back as stored.
        EXPECT_EQ(t.NomModele, QStringLiteral("Public"));
        EXPECT_EQ(t.TitreFenetre, QString());
        EXPECT_EQ(t.PiedMailAdresse, QString());
        EXPECT_EQ(t.PiedCopyrightLibelle, QString());
        EXPECT_EQ(t.CodePerso1Valeur, QString());
        // OK takes what the menus show, so the stored 7 becomes 15 and 60 becomes 50.
        if (QByteArray(c.bouton) == "PBOK") {
            EXPECT_EQ(t.ListeDernieresEntreesNombre, 15);
            EXPECT_EQ(t.ListePaginerNombre, 50);
            EXPECT_EQ(t.ListeSecondeColonne, QStringLiteral("Genre"));
        }
    }
}

// A theme named with "&" shows its name as typed on the themes button and its menu row; chosen there, it is
// the one read, its row the one ticked, its name the one proposed for a save and the one saved to.
TEST_F(EditeurTheme, UnThemeNommeAvecEsperluetteSeMontreEtSeLitTelQuel) {
    // In Qt a single "&" in a caption marks a shortcut and "&&" stands for the character itself.
    // The three names cover an ampersand between spaces, one between letters, and a name made of
    // nothing else.
    for (const char* brut : {"Rock & Roll", "A&B", "&&"}) {
        SCOPED_TRACE(brut);
        const QString theme = QString::fromUtf8(brut);
        QTemporaryDir dossier;
        // Gives each case an empty themes folder. The former one goes into the local object, which
        // removes it at the end of the pass; after the loop the fixture keeps the folder of the
        // last case, "&&".
        themes.swap(dossier);
        SiteWebClass site;
        site.TitreFenetre = QStringLiteral("Titre ") + theme;
        ASSERT_TRUE(site.EnregistrerModele(themes.filePath(theme), theme));
        QString propose;
        auto s = services();
        // Records the name proposed and returns an empty one, which gives up the save. The menu's
        // save therefore only shows its proposal and writes nothing.
        s.choisirNom = [&propose](QWidget*, const QString& p) {
            propose = p;
            return QString();
        };
        bool choisi = false;
        QString titre, legende, nomModele;
        QStringList cochees;
        pendant([&](WSiteWeb& w) {
            // The menu row carries the name prepared for a menu, so the search uses the same
            // conversion. The theme's real name is compared separately, through NomModele.
            choisi = testsupport::ChoisirDansMenuParTexte(w.PMThemes(), Commun::TexteMenu(theme));
            titre = w.Controle<QLineEdit>("EFTitreFenetre")->text();
            legende = Commun::TexteSansMarque(w.PMThemes()->text());
            nomModele = w.NomModele;
            // The menu again: the rows ticked, none chosen.
            testsupport::ChoisirActionDuMenu(w.PMThemes(), [&cochees](const QAction* a) {
                if (a->isChecked())
                    cochees << a->text();
                return false;
            });
            testsupport::ChoisirDansMenuParTexte(w.PMThemes(), QStringLiteral("Save this template"));
            // Changed after the abandoned save, so that OK is what writes "Nouveau" into the
            // theme.
            w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("Nouveau"));
            QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
            // Reached only if OK was refused; without it the editor would stay open and the test
            // would hang instead of failing.
            if (w.isVisible())
                QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        const SiteWebClass t = WSiteWeb::EditerSite(s, nullptr, QStringLiteral("Default"), false, false);
        ASSERT_TRUE(choisi);
        EXPECT_EQ(titre, site.TitreFenetre);
        EXPECT_EQ(legende, theme);
        EXPECT_EQ(nomModele, theme);
        // One entry is expected: "Default", ticked when the editor opened, must have lost its
        // tick.
        EXPECT_EQ(cochees, QStringList{Commun::TexteMenu(theme)});
        EXPECT_EQ(propose, theme);
        EXPECT_EQ(t.NomModele, theme);
        EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
        SiteWebClass lu;
        EXPECT_TRUE(lu.LireModele(themes.path(), theme));
        EXPECT_EQ(lu.TitreFenetre, QStringLiteral("Nouveau"));
        // The theme's folder is still alone, so no second one was made under a name with its
        // ampersands doubled or removed.
        EXPECT_EQ(QDir(themes.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{theme});
    }

    // Opened on such a theme, the button shows its name as typed.
    QString legende;
    // Relies on the folder left by the last pass of the loop, which holds the theme "&&".
    pendant([&legende](WSiteWeb& w) {
        legende = Commun::TexteSansMarque(w.PMThemes()->text());
        QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
    });
    EXPECT_EQ(editer(QStringLiteral("&&")).NomModele, QStringLiteral("&&"));
    EXPECT_EQ(legende, QStringLiteral("&&"));
}

TEST_F(EditeurTheme, UnEnregistrementImpossibleEstSignaleEtLeThemeResteModifie) {
    // A plain file placed where a folder would be needed makes it impossible to create the themes
    // folder beneath it.
    QFile bouchon(themes.filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    auto s = services();
    s.dossierThemes = themes.filePath(QStringLiteral("fichier/themes")); // under a file: no folder
    bool resteOuvert = false, modifie = false;
    pendant([&](WSiteWeb& w) {
        w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("X"));
        w.Controle<QPushButton>("PBOK")->click();
        resteOuvert = w.isVisible();
        // The theme must keep its modified mark after the failure, otherwise the user could leave
        // believing that the change had been saved.
        modifie = w.Modifie();
        w.Controle<QPushButton>("PBAnnuler")->click();
    });
    WSiteWeb::EditerSite(s, nullptr, QStringLiteral("Default"), false, false);
    EXPECT_TRUE(resteOuvert);
    EXPECT_TRUE(modifie);
    ASSERT_EQ(alertes.size(), 1);
    EXPECT_TRUE(alertes.first().startsWith(QStringLiteral("Unable to save")));
}

// A folder made by hand under a name no theme may have is listed; choosing it says it reads nothing, and
// saving it says why nothing is written.
TEST_F(EditeurTheme, UnDossierAuNomRefuseEstDitALaLectureEtALEnregistrement) {
    const QString nomRefuse = QStringLiteral("col:on");
    // Made directly on disk, because the editor itself would refuse this name.
    ASSERT_TRUE(QDir(themes.path()).mkdir(nomRefuse));
    bool choisi = false, resteOuvert = false;
    QStringList alertesLues;
    pendant([&](WSiteWeb& w) {
        choisi = testsupport::ChoisirDansMenuParTexte(w.PMThemes(), nomRefuse);
        // Turns the event loop until the refusal has been reported, so that it is in the list
        // copied on the next line.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !alertes.isEmpty(); }));
        alertesLues = alertes;
        w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("X"));
        // The refused name is still the theme in force here, so saving the changed title aims at
        // it and is refused for the same reason.
        QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
        resteOuvert = w.isVisible();
        QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
    });
    editer(QStringLiteral("Default"));
    EXPECT_TRUE(choisi);
    const QString refus = QStringLiteral("You cannot name a template 'col:on'");
    EXPECT_EQ(alertesLues, QStringList{refus});
    // The same sentence twice: once on choosing the theme, once on saving it.
    EXPECT_EQ(alertes, (QStringList{refus, refus}));
    EXPECT_TRUE(resteOuvert);
    EXPECT_TRUE(QDir(themes.filePath(nomRefuse)).isEmpty());
}

// A theme cut by the file-size limit: the alert names the file and why, and the old theme stays.
// A save cut short, in the theme file or in its picture, is said with the file and why, and leaves both
// files of the theme as they were.
TEST_F(EditeurTheme, UnThemeEcritEnPartieDitLequelEtPourquoi) {
    // In the first case the title of 20000 characters exceeds the 4096 bytes of margin, while the
    // 20 x 20 picture stays small. In the second the title is short and the picture of 200 x 200
    // noise, which compresses badly, goes over the limit.
    struct Cas {
        const char* nom;
        int titre;      // the window title's length
        QSize image;    // the picture chosen
        bool parLImage; // the picture outgrows the limit, not the file
    };
    for (const Cas& c :
         {Cas{"the file", 20000, QSize(20, 20), false}, Cas{"the picture", 10, QSize(200, 200), true}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossierThemes;
        themes.swap(dossierThemes);
        alertes.clear();
        SiteWebClass original;
        original.TitreFenetre = QStringLiteral("Origine");
        original.HautDePageImage = testsupport::ImageBruit(30, 10);
        const QString dossier = themes.filePath(QStringLiteral("Bleu"));
        ASSERT_TRUE(original.EnregistrerModele(dossier, QStringLiteral("Bleu")));
        const QString fichier = QDir(dossier).filePath(QStringLiteral("Bleu.xml"));
        const QString fichierImage = QDir(dossier).filePath(QStringLiteral("top.png"));
        // The bytes are read before the editor opens; both files must be identical to them after
        // the failed save.
        const QByteArray avant = testsupport::Lire(fichier);
        const QByteArray imageAvant = testsupport::Lire(fichierImage);
        ASSERT_FALSE(avant.isEmpty());
        ASSERT_FALSE(imageAvant.isEmpty());
        QTemporaryDir choix;
        image = choix.filePath(QStringLiteral("autre.png"));
        ASSERT_TRUE(testsupport::ImageBruit(c.image.width(), c.image.height()).save(image, "PNG"));
        bool resteOuvert = false;
        pendant([&](WSiteWeb& w) {
            // The page holding the button is brought forward first, as a click is meant for a
            // control that is visible.
            QWidget* bouton = w.Controle("PBModifierImage");
            for (int i = 0; i < w.TabPanel1()->count(); ++i)
                if (w.TabPanel1()->widget(i)->isAncestorOf(bouton))
                    w.TabPanel1()->setCurrentIndex(i);
            QTest::mouseClick(w.Controle<QRadioButton>("RBHautDePageImage"), Qt::LeftButton);
            QTest::mouseClick(bouton, Qt::LeftButton);
            w.Controle<QLineEdit>("EFTitreFenetre")->setText(QString(c.titre, u'x'));
            {
                // The limit applies only inside these braces. It allows the size of the old theme
                // file plus 4096 bytes, and it is lifted before the files are read again.
                testsupport::LimiteTailleFichier limite(avant.size() + 4096);
                ASSERT_TRUE(limite.Active());
                QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
            }
            resteOuvert = w.isVisible();
            w.Controle<QPushButton>("PBAnnuler")->click();
        });
        WSiteWeb::EditerSite(services(), nullptr, QStringLiteral("Bleu"), false, false);
        EXPECT_TRUE(resteOuvert);
        ASSERT_EQ(alertes.size(), 1);
        // The alert must name the file that failed: the picture in one case, the theme file in the
        // other.
        EXPECT_EQ(alertes.first(),
                  EcritureAtomique::TexteEchec(QStringLiteral("Bleu"), c.parLImage ? fichierImage : fichier,
                                               EcritureAtomique::CauseEcritureIncomplete()));
        EXPECT_TRUE(testsupport::Lire(fichier) == avant) << "the theme file was written";
        EXPECT_TRUE(testsupport::Lire(fichierImage) == imageAvant) << "the picture was written";
        // Hidden files are listed as well, so a temporary file left by the interrupted write would
        // be found.
        EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("Bleu.xml"), QStringLiteral("top.png")}));
    }
}

// After "Save this template" under a new name could not be written, the theme in force is still the one the
// editor opened on: the button names it, OK hands it back, and the changes saved at OK go into it. No
// folder is left under the name typed.
TEST_F(EditeurTheme, UnNouveauThemeQuiNAPasPuEtreEcritLaisseLeThemeEnCours) {
    struct Cas {
        const char* nom;
        bool enregistrerAOK; // the answer to the save-changes question at OK
    };
    for (const Cas& c : {Cas{"not saved at OK", false}, Cas{"saved at OK", true}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        themes.swap(dossier);
        SiteWebClass bleu;
        bleu.TitreFenetre = QStringLiteral("Bleu");
        ASSERT_TRUE(bleu.EnregistrerModele(themes.filePath(QStringLiteral("Bleu")), QStringLiteral("Bleu")));
        // The name that the menu's save will be given; no theme "Vert" exists yet.
        nom = QStringLiteral("Vert");
        alertes.clear();
        bool choisi = false;
        QString legende, nomModele;
        pendant([&](WSiteWeb& w) {
            w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("Nouveau"));
            {
                // 64 bytes are too few for a theme file, so the save under the new name fails. The
                // limit ends with the braces and OK can then write normally.
                testsupport::LimiteTailleFichier limite(64);
                ASSERT_TRUE(limite.Active());
                choisi =
                    testsupport::ChoisirDansMenuParTexte(w.PMThemes(), QStringLiteral("Save this template"));
            }
            legende = w.PMThemes()->text();
            nomModele = w.NomModele;
            // The answer is changed only now, between the menu's save and OK, because only the
            // question at OK is being varied.
            enregistrer = c.enregistrerAOK;
            QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
        });
        // Restores the answer that the previous pass may have changed. This comes before the
        // editor opens, since the action armed above runs inside the next call.
        enregistrer = true;
        const SiteWebClass t = editer(QStringLiteral("Bleu"));
        EXPECT_TRUE(choisi);
        ASSERT_EQ(alertes.size(), 1) << alertes.join(u'\n').toStdString();
        EXPECT_TRUE(alertes.first().startsWith(QStringLiteral("Unable to save Vert")))
            << alertes.first().toStdString();
        EXPECT_EQ(legende, QStringLiteral("Bleu"));
        EXPECT_EQ(nomModele, QStringLiteral("Bleu"));
        EXPECT_EQ(t.NomModele, QStringLiteral("Bleu"));
        // OK hands back the theme as edited in both cases; the answer to the question only decides
        // whether the file on disk follows.
        EXPECT_EQ(t.TitreFenetre, QStringLiteral("Nouveau"));
        // "Vert" must not be there: a folder left empty would be listed as a theme the next time.
        EXPECT_EQ(QDir(themes.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Bleu")});
        SiteWebClass lu;
        EXPECT_TRUE(lu.LireModele(themes.path(), QStringLiteral("Bleu")));
        // Without a save at OK the file still says "Bleu", although the theme returned has the new
        // title.
        EXPECT_EQ(lu.TitreFenetre, c.enregistrerAOK ? QStringLiteral("Nouveau") : QStringLiteral("Bleu"));
    }
}

TEST_F(EditeurTheme, LesNomsDeThemeRefusesOuAcceptes) {
    struct Cas {
        QString nom;
        bool accepte;
    };
    // RefusNom returns the reason, so an empty text means that the name is accepted. Refused are
    // an empty name, the built-in theme's in either case, the menu's own entries, names with a
    // slash or a colon, and the two relative folder names. Spaces around "Bleu" do not make it
    // invalid.
    for (const Cas& c : {Cas{"", false}, Cas{"Default", false}, Cas{"default", false}, Cas{"-", false},
                         Cas{"Save this template", false}, Cas{"a/b", false}, Cas{"a:b", false},
                         Cas{".", false}, Cas{"..", false}, Cas{"  Bleu ", true}, Cas{"Vert", true}})
        EXPECT_EQ(ThemesSite::RefusNom(c.nom).isEmpty(), c.accepte) << c.nom.toStdString();
    // The result is the position of the label that repeats an earlier one, whatever its case:
    // "home" at 2 repeats "Home" at 0. Two empty labels count as a repetition too, and -1 means
    // there is none.
    EXPECT_EQ(ThemesSite::LibelleEnDouble({"Home", "x", "home"}), 2);
    EXPECT_EQ(ThemesSite::LibelleEnDouble({"", ""}), 1);
    EXPECT_EQ(ThemesSite::LibelleEnDouble({""}), -1);
}

TEST(ThemesSite, LeMenuListeLesDossiersParNom) {
    QTemporaryDir dossier;
    // Created out of order, with accents and two names that differ only in case. The list must
    // come out alphabetical, with "été" between "cyan" and "Zoé" and "Azur" before "azur".
    for (const char* nom : {"Zoé", "bleu", "été", "azur", "Azur", "cyan"})
        ASSERT_TRUE(QDir(dossier.path()).mkdir(QString::fromUtf8(nom)));
    // A plain file beside the folders must not be taken for a theme.
    QFile fichier(dossier.filePath(QStringLiteral("aaa.txt")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    EXPECT_EQ(
        ThemesSite::Liste(dossier.path()),
        QStringList({"Azur", "azur", "bleu", "cyan", QString::fromUtf8("été"), QString::fromUtf8("Zoé")}));
}

TEST_F(EditeurTheme, LaQuestionDeRemplacementNeRemplacePasSurEchap) {
    SiteWebClass existant;
    existant.TitreFenetre = QStringLiteral("Existant");
    ASSERT_TRUE(
        existant.EnregistrerModele(themes.filePath(QStringLiteral("My theme")), QStringLiteral("My theme")));
    auto s = services();
    // With no function supplied, the editor asks with its own message box.
    s.confirmerEcrasement = nullptr; // the program's question
    QString question;
    pendant([&](WSiteWeb& w) {
        w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("Nouveau"));
        // Queued before OK is pressed, as the click does not return while the question is open.
        QTimer::singleShot(0, [&question] {
            std::function<void()> echap = [&echap, &question] {
                auto* q = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!q)
                    return QTimer::singleShot(5, echap);
                question = q->text() + u'|' + q->informativeText();
                // Rejecting the box is what Escape does to a dialog.
                q->reject();
            };
            echap();
        });
        w.Controle<QPushButton>("PBOK")->click();
        // The refused replacement leaves the editor open, so Cancel is needed to end it.
        w.Controle<QPushButton>("PBAnnuler")->click();
    });
    WSiteWeb::EditerSite(s, nullptr, QStringLiteral("Default"), false, false);
    EXPECT_EQ(question,
              QStringLiteral("This template already exists.|Do you want to replace template 'My theme' ?"));
    SiteWebClass lu;
    lu.LireModele(themes.path(), QStringLiteral("My theme"));
    EXPECT_EQ(lu.TitreFenetre, QStringLiteral("Existant"));
}

// A theme saved under a listed theme's name in other letters, replace confirmed, is written in that theme's
// folder, which is then the only one: by OK and by the menu's save.
TEST_F(EditeurTheme, UnThemeRemplaceSousSonNomEnAutresLettresGardeSonDossier) {
    struct Cas {
        const char* nom;
        bool parLeMenu;
    };
    for (const Cas& c : {Cas{"OK", false}, Cas{"Save this template", true}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        themes.swap(dossier);
        SiteWebClass existant;
        existant.TitreFenetre = QStringLiteral("Ancien");
        ASSERT_TRUE(existant.EnregistrerModele(themes.filePath(QStringLiteral("MyTheme")),
                                               QStringLiteral("MyTheme")));
        auto s = services();
        // The real dialogs are used here, because the way from the name typed to the folder
        // written goes through both of them.
        s.choisirNom = nullptr;          // the program's name dialog
        s.confirmerEcrasement = nullptr; // and its question
        alertes.clear();
        QString question, legende;
        // Already true for OK, which goes through no menu, so that the check after the editor
        // closes fits both cases.
        bool choisi = !c.parLeMenu;
        pendant([&](WSiteWeb& w) {
            auto* titre = w.Controle<QLineEdit>("EFTitreFenetre");
            // Selects the whole title so that the keys typed next replace it.
            QTest::keyClick(titre, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(titre, QStringLiteral("Nouveau"));
            // Armed before the save is requested, from OK or from the menu, since either one then
            // waits on the name dialog.
            testsupport::QuandModale<wAjouterTemplate>([&question](wAjouterTemplate* d) {
                QTest::keyClick(d->EFNomModele(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(d->EFNomModele(), QStringLiteral("mytheme"));
                // The question appears on top of the name dialog, so its answer is armed inside,
                // before the button that triggers it is pressed.
                testsupport::QuandModale<QMessageBox>([&question](QMessageBox* q) {
                    question = q->informativeText();
                    // The button is found by its caption. If there is none, the box is rejected so
                    // that the test fails on its checks instead of hanging.
                    for (QAbstractButton* b : q->buttons()) {
                        if (b->text() == u"Replace")
                            return QTest::mouseClick(b, Qt::LeftButton);
                    }
                    q->reject();
                });
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("PBEnregistrer")),
                                  Qt::LeftButton);
            });
            if (c.parLeMenu) {
                choisi =
                    testsupport::ChoisirDansMenuParTexte(w.PMThemes(), QStringLiteral("Save this template"));
                legende = w.PMThemes()->text();
                QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
            } else {
                QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
            }
        });
        const SiteWebClass t = WSiteWeb::EditerSite(s, nullptr, QStringLiteral("Default"), false, false);
        EXPECT_TRUE(choisi);
        // The question repeats the name as typed, "mytheme", although the folder concerned is
        // "MyTheme".
        EXPECT_EQ(question, QStringLiteral("Do you want to replace template 'mytheme' ?"));
        EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
        // The folder keeps its own spelling. On a file system that tells the two cases apart, a
        // second folder "mytheme" would show up here.
        EXPECT_EQ(QDir(themes.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("MyTheme")});
        SiteWebClass lu;
        EXPECT_TRUE(lu.LireModele(themes.path(), QStringLiteral("MyTheme")));
        EXPECT_EQ(lu.TitreFenetre, QStringLiteral("Nouveau"));
        // From the menu the editor stays open, so its button tells the name in force; by OK the
        // name is read from the theme returned.
        if (c.parLeMenu)
            EXPECT_EQ(legende, QStringLiteral("MyTheme"));
        else
            EXPECT_EQ(t.NomModele, QStringLiteral("MyTheme"));
    }
}

TEST_F(EditeurTheme, Capture) {
    // Nothing is checked here: the test only takes pictures of the two tabs, and is skipped unless
    // MRT_CAPTURES names a folder.
    const QString dossier = qEnvironmentVariable("MRT_CAPTURES");
    if (dossier.isEmpty())
        GTEST_SKIP() << "MRT_CAPTURES not set";
    pendant([dossier](WSiteWeb& w) {
        w.PBAjouterLien_Action();
        // Lets the pending layout and painting finish, so that the picture shows the page
        // complete.
        QApplication::processEvents();
        w.grab().save(QDir(dossier).filePath(QStringLiteral("theme_onglet1.png")));
        w.TabPanel1()->setCurrentIndex(1);
        QApplication::processEvents();
        w.grab().save(QDir(dossier).filePath(QStringLiteral("theme_onglet2.png")));
        w.Controle<QPushButton>("PBAnnuler")->click();
    });
    editer(QStringLiteral("Default"));
}

// In the two custom-code areas of Additional settings, Tab moves the focus on and Shift+Tab back, typing
// nothing; OK saves what was typed, without a tab.
TEST_F(EditeurTheme, TabSortDesZonesDeCodePerso) {
    // Problems are gathered while the editor is open and reported once it has closed, so the
    // actions always run through to OK.
    QStringList problemes;
    pendant([&problemes](WSiteWeb& w) {
        // Moving the focus by keyboard depends on the window being active, so a failure here
        // explains the ones that would follow.
        if (!QTest::qWaitForWindowActive(&w))
            problemes << QStringLiteral("never active");
        QTabBar* onglets = w.TabPanel1()->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        for (const char* nom : {"EFCodePerso1", "EFCodePerso2"}) {
            auto* zone = w.Controle<QPlainTextEdit>(nom);
            zone->clear();
            QTest::mouseClick(zone->viewport(), Qt::LeftButton);
            QTest::keyClicks(zone, QStringLiteral("<b>"));
            QTest::keyClick(zone, Qt::Key_Tab);
            if (QApplication::focusWidget() == zone)
                problemes << QStringLiteral("Tab stays in %1").arg(QLatin1String(nom));
            // Sent to the control that Tab reached, so it checks the way back from there and not
            // from the area itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            if (QApplication::focusWidget() != zone)
                problemes << QStringLiteral("Shift+Tab does not come back to %1").arg(QLatin1String(nom));
            // The focus is in the code area again; this second press checks that Shift+Tab also
            // leaves it backwards.
            QTest::keyClick(zone, Qt::Key_Backtab, Qt::ShiftModifier);
            if (QApplication::focusWidget() == zone)
                problemes << QStringLiteral("Shift+Tab stays in %1").arg(QLatin1String(nom));
        }
        QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
    });
    const SiteWebClass t = editer(QStringLiteral("Default"));
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"; ").toStdString();
    // The exact text shows that neither Tab nor Shift+Tab left a character in the area.
    EXPECT_EQ(t.CodePerso1Valeur, QStringLiteral("<b>"));
    EXPECT_EQ(t.CodePerso2Valeur, QStringLiteral("<b>"));
}

// Every row of the labels list is named in its first column: a label with no default text (the site's
// navigation title) by a caption of its own, in both languages; its text stays the theme's, empty.
TEST_F(EditeurTheme, ChaqueLigneDesLibellesEstNommee) {
    struct Cas {
        const char* langue;
        QString legende;
    };
    for (const Cas& c : {Cas{"en", QStringLiteral("Navigation bar title")},
                         Cas{"fr", QStringLiteral("Titre de la barre de navigation")}}) {
        // Takes over from the fixture's English for the length of this pass and has to be in place
        // before the editor builds its list.
        testsupport::ForcedLanguage langue{QString::fromLatin1(c.langue)};
        QStringList noms;
        // Starts with a text that is not empty, so the check for an empty one passes only if the
        // cell was really read.
        QString premierTexte = QStringLiteral("?");
        QString premiereCle;
        pendant([&](WSiteWeb& w) {
            QTableWidget* libelles = w.LBLibelles();
            for (int r = 0; r < libelles->rowCount(); ++r)
                noms << libelles->item(r, 0)->text();
            premierTexte = libelles->item(0, 1)->text();
            // Each row keeps its label's key as data of its first cell, apart from the caption,
            // which changes with the language.
            premiereCle = libelles->item(0, 0)->data(Qt::UserRole).toString();
            QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        editer(QStringLiteral("Default"));
        // Sixteen labels are expected; adding one to the theme means changing this number.
        ASSERT_EQ(noms.size(), 16) << c.langue;
        EXPECT_EQ(premiereCle, QStringLiteral("navbar_title"));
        EXPECT_EQ(noms.first(), c.legende) << c.langue;
        EXPECT_TRUE(premierTexte.isEmpty()) << c.langue;
        for (const QString& n : noms)
            EXPECT_FALSE(n.isEmpty()) << c.langue;
    }
    testsupport::ExpectTranslated(TextesSiteWeb::Entrees());
}

namespace {
// The controls Tab stops on from `depart`, in order, until it comes back there (at most `stops` of them).
QStringList ArretsTab(QWidget* depart, int stops = 60) {
    // Sends each Tab to the control that currently has the focus and notes where it lands. The
    // starting control is not in the list, and the limit on the number of stops ends a chain that
    // never comes back to it.
    QStringList arrets;
    for (int i = 0; i < stops; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        // Back at the start, the whole round has been seen; a null focus means that no control
        // took it and there is nowhere to send the next key.
        if (!f || f == depart)
            break;
        arrets << f->objectName();
    }
    return arrets;
}
} // namespace

// Tab follows each page from the top: the second tab's links block, each custom-code block's title before
// its code area, then the labels; the first tab's groups one under the other.
TEST_F(EditeurTheme, TabSuitLaPageDeHautEnBas) {
    QStringList premier, second;
    pendant([&](WSiteWeb& w) {
        // Without an active window there is no focus widget, and ArretsTab would have nowhere to
        // send its first key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QWidget* titre = w.Controle<QWidget>("EFTitreFenetre");
        QTest::mouseClick(titre, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), titre);
        premier = ArretsTab(titre);
        QTabBar* onglets = w.TabPanel1()->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        QWidget* liens = w.Controle<QWidget>("EFTitreSiteFavoris");
        // The page appears after the click on its tab; clicking the field before it is visible
        // would not give it the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return liens->isVisible(); }));
        QTest::mouseClick(liens, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), liens);
        second = ArretsTab(liens);
        // Escape closes the editor from whichever control Tab ended on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    editer(QStringLiteral("Default"));
    const QStringList attendu{"LBLiens",           "PBAjouterLien", "EFTitreCodePerso1", "EFCodePerso1",
                              "EFTitreCodePerso2", "EFCodePerso2",  "LBLibelles"};
    // Only the first seven stops are compared. The round then goes on through the controls outside
    // the page, which this test does not fix.
    EXPECT_EQ(second.mid(0, attendu.size()), attendu) << second.join(u' ').toStdString();
    // The groups of the first tab, in the order they stand.
    QList<qsizetype> places;
    // One or two controls stand for each group. Their positions in the list must rise, and other
    // stops may lie in between.
    for (const char* nom :
         {"RBPHPIndex", "RBHautDePageImage", "CBDernieresEntrees", "PMDernieresEntrees", "CBAfficherPrets",
          "CBPaginer", "CBAfficherBonus", "CBCopyright", "EFMailAdresse"})
        places << premier.indexOf(QLatin1String(nom));
    // A position of -1 is a control that Tab never reached. It is checked separately, since a -1
    // in first place would still pass as sorted.
    EXPECT_FALSE(places.contains(-1)) << premier.join(u' ').toStdString();
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << premier.join(u' ').toStdString();
}

// The new theme's name dialog, which places its controls itself, names its field after its caption.
TEST_F(EditeurTheme, LeNomDuNouveauThemeSeLitAvecSaLegende) {
    // The dialog is never shown: the name and the relation are read from its accessible interface
    // alone.
    wAjouterTemplate d;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(d.EFNomModele());
    ASSERT_TRUE(i);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Template"));
    // A screen reader also follows the link from the field to its caption, so there must be
    // exactly one such label and it must carry the same text.
    const auto etiquettes = i->relations(QAccessible::Label);
    ASSERT_EQ(etiquettes.size(), 1);
    EXPECT_EQ(etiquettes.first().first->text(QAccessible::Name), QStringLiteral("Template"));
}

// The page top's picture is a PNG file the user chooses: one that reads replaces the picture; another kind of
// picture, or a PNG file that does not read, is refused with its name (and for the latter the reader's
// words), and the theme keeps the picture it had.
TEST_F(EditeurTheme, LImageDuHautDePageEstUnFichierPNGQuiSeLit) {
    QTemporaryDir dossier;
    const QString png = dossier.filePath(QStringLiteral("haut.png"));
    QImage rouge(60, 20, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    ASSERT_TRUE(rouge.save(png, "PNG"));
    const QString jpeg = dossier.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(rouge.save(jpeg, "JPG"));
    const QString abime = dossier.filePath(QStringLiteral("abime.png"));
    // The content starts like a PNG file and goes on with 500 filler bytes, so it passes for a PNG
    // by its beginning and fails when it is read.
    ASSERT_TRUE(
        EcritureAtomique::EcrireFichier(abime, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, 'x')));
    struct Cas {
        QString fichier;
        bool lue;
        QString raison; // the end of the refusal, when known
    };
    // The damaged file has no expected reason, because the words come from the picture reader.
    // Every text ends with an empty one, so for that case only the file name is really checked.
    for (const Cas& c : {Cas{png, true, {}}, Cas{jpeg, false, QStringLiteral(": it is not a PNG picture")},
                         Cas{abime, false, {}}}) {
        SCOPED_TRACE(c.fichier.toStdString());
        alertes.clear();
        image = c.fichier;
        pendant([](WSiteWeb& w) {
            QWidget* bouton = w.Controle("PBModifierImage");
            // Finds the page that contains the button and brings it forward, so the test does not
            // depend on the tab's position.
            for (int i = 0; i < w.TabPanel1()->count(); ++i)
                if (w.TabPanel1()->widget(i)->isAncestorOf(bouton))
                    w.TabPanel1()->setCurrentIndex(i);
            QTest::mouseClick(w.Controle<QRadioButton>("RBHautDePageImage"), Qt::LeftButton);
            QTest::mouseClick(bouton, Qt::LeftButton);
            w.Controle<QPushButton>("PBOK")->click();
        });
        const SiteWebClass t = editer(QStringLiteral("Default"));
        if (c.lue) {
            EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
            EXPECT_EQ(t.HautDePageImage.size(), QSize(60, 20));
        } else {
            ASSERT_EQ(alertes.size(), 1);
            EXPECT_TRUE(alertes.first().contains(QFileInfo(c.fichier).fileName()))
                << alertes.first().toStdString();
            EXPECT_TRUE(alertes.first().endsWith(c.raison)) << alertes.first().toStdString();
            // The rejected pictures are derived from a 60 x 20 image, so that size in the theme
            // would mean that one had been accepted.
            EXPECT_NE(t.HautDePageImage.size(), QSize(60, 20));
        }
    }
}

namespace {

// A theme "Bleu" whose file holds `contenu`; the file's path.
QString ThemeAbime(const QTemporaryDir& themes, const QByteArray& contenu) {
    // A valid theme is saved first, so the folder and its picture exist, and only then is the
    // theme file overwritten.
    SiteWebClass bleu;
    bleu.TitreFenetre = QStringLiteral("Bleu");
    const QString dossier = themes.filePath(QStringLiteral("Bleu"));
    // These checks do not stop the function: Google Test's fatal ones can only be used where
    // nothing is returned.
    EXPECT_TRUE(bleu.EnregistrerModele(dossier, QStringLiteral("Bleu")));
    const QString fichier = SiteWebClass::FichierModele(dossier, QStringLiteral("Bleu"));
    EXPECT_TRUE(EcritureAtomique::EcrireFichier(fichier, contenu));
    return fichier;
}

QByteArray Contenu(const QString& fichier) {
    // A file that cannot be opened gives empty bytes, just like an empty file, so callers that
    // compare contents first make sure they are not empty.
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Two links under one label are refused by every save the themes menu makes, as by OK: said, and the theme
// file left as it was.
TEST_F(EditeurTheme, DeuxLiensDeMemeLibelleSontRefusesParLeMenuDesThemes) {
    struct Cas {
        const char* entree; // the menu's entry; the changes are to be saved before another theme
    };
    // "Save this template" saves directly; "Default" leaves the changed theme, so the save comes
    // from the question about its changes.
    for (const Cas& c : {Cas{"Save this template"}, Cas{"Default"}}) {
        SCOPED_TRACE(c.entree);
        QTemporaryDir dossier;
        themes.swap(dossier);
        SiteWebClass bleu;
        bleu.TitreFenetre = QStringLiteral("Bleu");
        ASSERT_TRUE(bleu.EnregistrerModele(themes.filePath(QStringLiteral("Bleu")), QStringLiteral("Bleu")));
        const QString fichier =
            SiteWebClass::FichierModele(themes.filePath(QStringLiteral("Bleu")), QStringLiteral("Bleu"));
        const QByteArray avant = Contenu(fichier);
        ASSERT_FALSE(avant.isEmpty());
        // The answers all lead to a save over "Bleu": its own name, replacement allowed, changes
        // kept. Only the repeated label can then stop it.
        nom = QStringLiteral("Bleu");
        remplacer = true;
        enregistrer = true;
        alertes.clear();
        bool choisi = false, resteOuvert = false;
        int onglet = -1;
        QString theme;
        pendant([&](WSiteWeb& w) {
            QTabBar* onglets = w.TabPanel1()->tabBar();
            QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
            auto* plus = w.Controle<QPushButton>("PBAjouterLien");
            // Only the addresses are filled in. Both rows keep the label they were added with,
            // which makes the duplicate.
            for (const char* adresse : {"https://un.example.test/", "https://deux.example.test/"}) {
                QTest::mouseClick(plus, Qt::LeftButton);
                QTableWidget* liens = w.LBLiens();
                liens->item(liens->rowCount() - 1, 2)->setText(QString::fromLatin1(adresse));
            }
            // Goes back to the first tab so that finding the second one shown afterwards is the
            // editor's doing.
            w.TabPanel1()->setCurrentIndex(0);
            choisi = testsupport::ChoisirDansMenuParTexte(w.PMThemes(), QString::fromLatin1(c.entree));
            resteOuvert = w.isVisible();
            onglet = w.TabPanel1()->currentIndex();
            // For the "Default" entry this shows that the refused save also stopped the change of
            // theme.
            theme = w.PMThemes()->text();
            // From here on a question about saving would be answered no, so that closing the
            // editor cannot write the file.
            enregistrer = false;
            QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        editer(QStringLiteral("Bleu"));
        EXPECT_TRUE(choisi);
        EXPECT_TRUE(resteOuvert);
        EXPECT_EQ(onglet, 1);
        EXPECT_EQ(theme, QStringLiteral("Bleu"));
        EXPECT_EQ(alertes, QStringList{QStringLiteral("This label is already used")});
        EXPECT_TRUE(Contenu(fichier) == avant) << "the theme file was written";
    }
}

// A theme file that does not read, opened with the editor or chosen in its menu, is said with its name and
// why: not well-formed XML (with the line), larger than the program reads, not a file.
TEST_F(EditeurTheme, UnFichierDeThemeIllisibleEstSignaleAvecSaCause) {
    enum class Abime { MalForme, TropGrand, Dossier };
    struct Cas {
        const char* nom;
        Abime abime;
        bool parLeMenu;
    };
    const QString debut = QStringLiteral("The theme file 'Bleu.xml' could not be read: ");
    for (const Cas& c : {Cas{"malformed, opened", Abime::MalForme, false},
                         Cas{"malformed, from the menu", Abime::MalForme, true},
                         Cas{"too large, opened", Abime::TropGrand, false},
                         Cas{"a folder, from the menu", Abime::Dossier, true}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        themes.swap(dossier);
        // In the malformed text TitreFenetre is still open when SiteWeb closes, an error on the
        // first line. The other text is well-formed, so that only its size or the folder put in
        // its place can cause the failure.
        const QString fichier =
            ThemeAbime(themes, c.abime == Abime::MalForme ? QByteArray("<SiteWeb><TitreFenetre>x</SiteWeb>\n")
                                                          : QByteArray("<SiteWeb></SiteWeb>\n"));
        if (c.abime == Abime::Dossier) {
            // The file has to go before a folder can take its name.
            ASSERT_TRUE(QFile::remove(fichier));
            ASSERT_TRUE(QDir().mkpath(fichier));
        }
        // Held in an optional so that the read limit is lowered for one case only, until the end
        // of the pass. It is set after the theme has been written: the file has 20 bytes and the
        // limit becomes 8.
        std::optional<LectureBornee::TailleMaxReduite> reduite;
        if (c.abime == Abime::TropGrand)
            reduite.emplace(8);
        alertes.clear();
        QStringList alertesOuvertes;
        bool choisi = true;
        pendant([&](WSiteWeb& w) {
            if (c.parLeMenu)
                choisi = testsupport::ChoisirDansMenuParTexte(w.PMThemes(), QStringLiteral("Bleu"));
            // Reading the alerts only after this wait covers both ways in, the opening and the
            // choice in the menu.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !alertes.isEmpty(); }));
            alertesOuvertes = alertes;
            QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        // From the menu the editor must open on another theme, so that the one alert comes from
        // the choice and not from the opening.
        editer(c.parLeMenu ? QStringLiteral("Default") : QStringLiteral("Bleu"));
        EXPECT_TRUE(choisi);
        ASSERT_EQ(alertesOuvertes.size(), 1) << alertesOuvertes.join(u'\n').toStdString();
        const QString alerte = alertesOuvertes.first();
        switch (c.abime) {
        case Abime::MalForme:
            EXPECT_TRUE(alerte.startsWith(debut + QStringLiteral("line 1: "))) << alerte.toStdString();
            EXPECT_GT(alerte.size(), debut.size() + 8) << alerte.toStdString();
            break;
        case Abime::TropGrand:
            EXPECT_EQ(alerte, LectureBornee::TexteTropGrand(fichier, 8));
            break;
        case Abime::Dossier:
            // The system's words for a folder are not compared, only that there are some after the
            // prefix.
            EXPECT_TRUE(alerte.startsWith(debut)) << alerte.toStdString();
            EXPECT_GT(alerte.size(), debut.size()) << alerte.toStdString();
            break;
        }
    }
}

// Saving over a theme file that did not read keeps a copy of it first and says where; when no copy can be
// made the theme is not written, the editor says which file and why, and stays open with the theme changed.
TEST_F(EditeurTheme, UnFichierDeThemeIllisibleEstGardeAvantDEtreRemplace) {
    struct Cas {
        const char* nom;
        bool copiePossible;
    };
    // Cut before its end, and longer than the file-size limit below, which the new theme is not.
    const QByteArray abime = "<SiteWeb><CodePerso1Valeur>" + QByteArray(64 * 1024, 'x');
    for (const Cas& c : {Cas{"copy kept", true}, Cas{"no copy", false}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        themes.swap(dossier);
        const QString fichier = ThemeAbime(themes, abime);
        const QString copie = fichier + QStringLiteral(".bak");
        alertes.clear();
        QStringList alertesOK;
        bool resteOuvert = false, modifie = false;
        pendant([&](WSiteWeb& w) {
            // The first alert is the one raised on opening, about the file that does not read. It
            // must be in before OK, as it is left out of the alerts read afterwards.
            EXPECT_TRUE(QTest::qWaitFor([&] { return alertes.size() == 1; }));
            w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("Nouveau"));
            {
                // No copy: no file grows past 16 KB while the limit holds.
                std::optional<testsupport::LimiteTailleFichier> limite;
                if (!c.copiePossible) {
                    limite.emplace(16 * 1024);
                    EXPECT_TRUE(limite->Active());
                }
                QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
            }
            // Skips the opening alert and keeps what OK added.
            alertesOK = alertes.mid(1);
            resteOuvert = w.isVisible();
            modifie = w.Modifie();
            // When the copy succeeds OK has already closed the editor, and there is nothing left
            // to cancel.
            if (resteOuvert)
                QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        editer(QStringLiteral("Bleu"));
        SiteWebClass lu;
        if (c.copiePossible) {
            EXPECT_EQ(alertesOK.join(u'\n').toStdString(),
                      "The file 'Bleu.xml' could not be read. A copy was kept as 'Bleu.xml.bak'.");
            // The copy must match the old file byte for byte, since the original has just been
            // replaced.
            EXPECT_TRUE(Contenu(copie) == abime);
            EXPECT_TRUE(lu.LireModele(themes.path(), QStringLiteral("Bleu")));
            EXPECT_EQ(lu.TitreFenetre, QStringLiteral("Nouveau"));
            EXPECT_FALSE(resteOuvert);
        } else {
            EXPECT_EQ(alertesOK.join(u'\n').toStdString(),
                      QString(QStringLiteral("Unable to save Bleu. The file 'Bleu.xml' could not be read: it "
                                             "was to be copied aside before being replaced, and the copy "
                                             "failed.\n") +
                              QDir::toNativeSeparators(copie) +
                              QStringLiteral(": the file could not be written whole (disk full or file too "
                                             "large)"))
                          .toStdString());
            EXPECT_TRUE(Contenu(fichier) == abime) << "the unreadable file was replaced";
            // A copy begun and then cut short must not remain, or it could be taken for a complete
            // one.
            EXPECT_FALSE(QFileInfo::exists(copie));
            EXPECT_TRUE(resteOuvert);
            EXPECT_TRUE(modifie);
        }
    }
}

// A header picture that is there and does not read (not a picture, a named pipe, which is never opened) is
// said when the theme opens, the built-in logo standing for it; a save keeps a copy before it writes over
// it, and writes nothing over a pipe.
TEST_F(EditeurTheme, UneImageDuHautDePageIllisibleEstDiteEtGardee) {
    struct Cas {
        const char* nom;
        bool tube;
    };
    for (const Cas& c : {Cas{"not a picture", false}, Cas{"a named pipe", true}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        themes.swap(dossier);
        // The theme file itself is valid here, so the only alert at opening is about the picture.
        ThemeAbime(themes, QByteArray("<SiteWeb><TitreFenetre>Bleu</TitreFenetre></SiteWeb>\n"));
        // This local path hides the fixture's field of the same name; the picture dialog is not
        // used in this test.
        const QString image = SiteWebClass::FichierImage(themes.filePath(QStringLiteral("Bleu")));
        const QByteArray texte = "pas une image\n";
        // The picture saved with the theme must be removed first, because mkfifo fails on a name
        // that exists.
        ASSERT_TRUE(QFile::remove(image));
        if (c.tube)
            ASSERT_EQ(::mkfifo(QFile::encodeName(image).constData(), 0600), 0);
        else
            ASSERT_TRUE(EcritureAtomique::EcrireFichier(image, texte));
        alertes.clear();
        QStringList alertesOuvertes, alertesOK;
        bool resteOuvert = false;
        pendant([&](WSiteWeb& w) {
            // The alert has to be there before the title is changed and OK pressed, so that the
            // two lists can be separated.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !alertes.isEmpty(); }));
            alertesOuvertes = alertes;
            w.Controle<QLineEdit>("EFTitreFenetre")->setText(QStringLiteral("Nouveau"));
            QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
            // Only the alerts added by OK, whatever number the opening raised.
            alertesOK = alertes.mid(alertesOuvertes.size());
            resteOuvert = w.isVisible();
            if (resteOuvert)
                QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        editer(QStringLiteral("Bleu"));
        ASSERT_EQ(alertesOuvertes.size(), 1) << alertesOuvertes.join(u'\n').toStdString();
        EXPECT_TRUE(
            alertesOuvertes.first().startsWith(QStringLiteral("The picture file top.png cannot be read: ")))
            << alertesOuvertes.first().toStdString();
        if (c.tube) {
            EXPECT_TRUE(alertesOuvertes.first().endsWith(QStringLiteral("it is not a regular file (a pipe, a "
                                                                        "device or a link to one)")));
            EXPECT_EQ(alertesOK.join(u'\n').toStdString(),
                      "The file 'top.png' could not be read: it is not a regular file (a pipe, a device or a "
                      "link to one). Nothing was written over it.");
            // No copy of a pipe can be kept, so the save is refused and the editor stays open with
            // its changes.
            EXPECT_TRUE(resteOuvert);
            // The pipe is still in place: a picture written over it would have made a regular
            // file.
            EXPECT_FALSE(QFileInfo(image).isFile());
        } else {
            EXPECT_EQ(alertesOK.join(u'\n').toStdString(),
                      "The file 'top.png' could not be read. A copy was kept as 'top.png.bak'.");
            // The unreadable content is found whole in the copy, under the picture's name with
            // ".bak" added.
            EXPECT_TRUE(Contenu(image + QStringLiteral(".bak")) == texte);
            // The name now holds a picture that reads, which means that the save went on after the
            // copy was made.
            EXPECT_FALSE(QImage(image).isNull());
            EXPECT_FALSE(resteOuvert);
        }
    }
}
