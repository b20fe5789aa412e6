#include "support/TestSupport.h"

#include "detailview/lsImpression.h"
#include "core/lsPrincipal.h"
#include "core/lsSiteWeb.h"
#include "mainwindow/gui/Window1.h"
#include "core/lsImportExport.h"
#include "mainwindow/lsMenus.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

TEST(MenuBar, NamedEntriesCaptionsAndShortcuts) {
    Window1 f{Window1::Services{}};
    QStringList noms;
    const std::function<void(QMenu*)> parcourir = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            noms << a->objectName();
            if (a->menu())
                parcourir(a->menu());
        }
    };
    for (QAction* m : f.menuBar()->actions()) {
        noms << m->objectName();
        parcourir(m->menu());
    }
    EXPECT_EQ(noms.size(), 49);
    EXPECT_EQ(noms.mid(0, 5), (QStringList{"FileMenu", "FilePreferences", "FichierSauvegarder",
                                           "FichierMigrerLesBases", "UntitledMenu5"}));
    EXPECT_EQ(f.ItemMenu(QStringLiteral("FichierImprimer"))->text(), QStringLiteral("Print"));
    EXPECT_EQ(f.ItemMenu(QStringLiteral("FilmsSortir"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));
    EXPECT_EQ(f.ItemMenu(QStringLiteral("ModeEditionEntreeSortie"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    EXPECT_TRUE(f.ItemMenu(QStringLiteral("UntitledMenu0"))->isSeparator());
    EXPECT_EQ(f.ItemMenu(QStringLiteral("FilePreferences"))->menuRole(), QAction::PreferencesRole);
    EXPECT_FALSE(f.ItemMenu(QStringLiteral("ModeEditionFilm"))->isEnabled());
}

TEST(MenuBar, HelpPagesFollowTheInterfaceLanguage) {
    Window1 f{Window1::Services{}};
    QList<QUrl> ouvertes;
    Window1::Commandes c;
    c.siteFrancais = QStringLiteral("https://fr.example");
    c.siteAnglais = QStringLiteral("https://en.example");
    c.OuvrirUrl = [&](const QUrl& u) { ouvertes << u; };
    f.DefinirCommandes(c);
    f._AideAideenligne_Action();
    f._AideFAQ_Action();
    f._AideFaireUnDon_Action();
    EXPECT_EQ(ouvertes, (QList<QUrl>{QUrl("https://en.example"), QUrl("https://en.example/forums/"),
                                     QUrl("https://en.example/make-a-donation/")}));
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    ouvertes.clear();
    f._AideFaireUnDon_Action();
    f._AideFAQ_Action();
    EXPECT_EQ(ouvertes,
              (QList<QUrl>{QUrl("https://fr.example/faire-un-don/"), QUrl("https://fr.example/forums/")}));
}

TEST(MenuBar, FrenchTexts) {
    testsupport::ExpectTranslated(lsMenus::Entrees());
    testsupport::ExpectTranslated(lsPrincipal::Entrees());
    testsupport::ExpectTranslated(lsImpression::Entrees());
    testsupport::ExpectTranslated(lsSiteWeb::Entrees());
    testsupport::ExpectTranslated(lsImportExport::Entrees());
}

TEST(ProfileSelector, MenuAndSwitch) {
    QHash<QString, QVariant> globales{{QStringLiteral("profil_defaut"), QStringLiteral("maison")}};
    QStringList appels;
    Window1::Services s;
    s.GlobalValue = [&](const QString& cle) { return globales.value(cle); };
    s.AffectePreferences = [&](bool lancement) { appels << (lancement ? "launch" : "switch"); };
    s.EnregistrerReglagesListe = [&](const QString&, double, const QString&) { appels << "list settings"; };
    Window1 f(s);
    Window1::Commandes c;
    c.ProfilList = [] { return QStringList{QStringLiteral("Bureau"), QStringLiteral("Maison")}; };
    c.SetGlobalValue = [&](const QString& cle, const QVariant& v) { globales[cle] = v; };
    c.PreferencesWrite = [&] { appels << "write"; };
    f.DefinirCommandes(c);
    std::unique_ptr<QMenu> menu(f.MenuProfils());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Select a profile:"));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_TRUE(items[2]->isChecked()); // letter case ignored
    f.ChoisirProfil(QStringLiteral("Bureau"));
    EXPECT_EQ(f.PBSelectionProfil()->text(), QStringLiteral("Bureau"));
    EXPECT_EQ(globales.value(QStringLiteral("profil_defaut")).toString(), QStringLiteral("Bureau"));
    EXPECT_EQ(appels, (QStringList{"list settings", "write", "switch"}));
}

TEST(QuickSearch, FieldMenuSortedByLabelWithOneCheck) {
    Window1 f{Window1::Services{}};
    std::unique_ptr<QMenu> menu(f.MenuChampsRecherche());
    QStringList libelles;
    int coches = 0;
    for (QAction* a : menu->actions()) {
        libelles << a->text();
        coches += a->isChecked();
    }
    EXPECT_EQ(libelles, (QStringList{"Actors", "Audio", "Comments", "Countries", "Directors", "Edition",
                                     "Features", "Genre", "Languages", "Medias", "Original title",
                                     "Reference", "Subtitles", "Synopsis", "Title", "Year"}));
    EXPECT_EQ(coches, 1);
    EXPECT_TRUE(menu->actions()[14]->isChecked());
    f.ChoisirChampRecherche(QStringLiteral("Genre"));
    EXPECT_EQ(f.EFRechercheListe()->placeholderText(), QStringLiteral("Search by Genre"));
}
