// Ctrl+Tab and Ctrl+Shift+Tab in the program's tabbed windows, opened as the program opens them: pressed on a
// drop-down list of a page, they show the next and the previous page, as they do from the page's fields, and
// the list keeps its value. The preferences' own keys for their toolbar's pages still turn those.
#include "RegistreEssai.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

using namespace registre;

namespace {

class OngletsAuClavier : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }
};

// The radio buttons the registry's table says the window `nom` only reads.
QStringList luesDe(const QString& nom) {
    for (const FenetreDuProgramme& f : FenetresDuProgramme())
        if (f.nom == nom)
            return f.lues;
    return {};
}

// The tabbed panel nearest around `w`, and the page of it that holds `w`.
std::pair<QTabWidget*, int> pageDe(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* panel = qobject_cast<QTabWidget*>(p)) {
            for (int i = 0; i < panel->count(); ++i)
                if (panel->widget(i)->isAncestorOf(w))
                    return {panel, i};
            return {panel, -1};
        }
    return {nullptr, -1};
}

// Shows the page of `menu` by a click on its tab and brings the focus there by Tab; what went wrong, if
// anything.
QString atteindre(QComboBox* menu) {
    const auto [panel, page] = pageDe(menu);
    QTabBar* barre = panel->tabBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(page).center());
    if (panel->currentIndex() != page)
        return menu->objectName() + QStringLiteral(": a click on its tab shows '%1'")
                                        .arg(panel->tabText(panel->currentIndex()).remove(u'&'));
    if (!testsupport::AllerParTab(menu->objectName()))
        return menu->objectName() + QStringLiteral(": Tab never reaches it, from %1")
                                        .arg(testsupport::NomControle(QApplication::focusWidget()));
    return {};
}

// What is wrong with Ctrl+Tab and Ctrl+Shift+Tab on the list `nom` of `fenetre`, its page shown by a click on
// its tab and the focus brought there by Tab.
QStringList pagesDepuisLeMenu(QWidget& fenetre, const QString& nom) {
    auto* menu = fenetre.findChild<QComboBox*>(nom);
    if (!menu)
        return {nom + QStringLiteral(": not found")};
    const auto [panel, page] = pageDe(menu);
    if (!panel || page < 0)
        return {nom + QStringLiteral(": on no tabbed page")};
    QStringList problemes;
    const int n = panel->count();
    const struct {
        const char* touches;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int attendue;
    } cas[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, (page + 1) % n},
        // As a keyboard sends it.
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, (page + n - 1) % n},
    };
    for (const auto& c : cas) {
        if (const QString p = atteindre(menu); !p.isEmpty()) {
            problemes << p;
            continue;
        }
        const QString valeur = menu->currentText();
        QTest::keyClick(menu, c.touche, c.modificateurs);
        if (panel->currentIndex() != c.attendue)
            problemes << QStringLiteral("%1 on %2 shows '%3', not '%4'")
                             .arg(QLatin1String(c.touches), nom,
                                  panel->tabText(panel->currentIndex()).remove(u'&'),
                                  panel->tabText(c.attendue).remove(u'&'));
        if (menu->currentText() != valeur)
            problemes << QStringLiteral("%1 on %2 changed it to '%3'")
                             .arg(QLatin1String(c.touches), nom, menu->currentText());
    }
    return problemes;
}

// What is wrong with the preferences' own keys for their pages, Ctrl+Page Down and Ctrl+Page Up, on the list
// `nom` of `fenetre`: each shows the next, the previous page of the toolbar, once, the tabbed panel as it
// was.
QStringList pagesDeLaBarre(QWidget& fenetre, const QString& nom) {
    auto* barre = fenetre.findChild<QToolBar*>();
    auto* menu = fenetre.findChild<QComboBox*>(nom);
    if (!barre || !menu)
        return {QStringLiteral("no toolbar, or no ") + nom};
    if (const QString p = atteindre(menu); !p.isEmpty())
        return {p};
    const QTabWidget* panel = pageDe(menu).first;
    const int onglet = panel->currentIndex();
    const auto pressee = [barre] {
        const QList<QAction*> boutons = barre->actions();
        for (qsizetype i = 0; i < boutons.size(); ++i)
            if (boutons[i]->isChecked())
                return i;
        return qsizetype(-1);
    };
    const qsizetype avant = pressee();
    QStringList problemes;
    QTest::keyClick(menu, Qt::Key_PageDown, Qt::ControlModifier);
    if (pressee() != avant + 1)
        problemes << QStringLiteral("Ctrl+Page Down on %1 shows page %2, not %3")
                         .arg(nom)
                         .arg(pressee())
                         .arg(avant + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    if (pressee() != avant)
        problemes << QStringLiteral("Ctrl+Page Up shows page %1, not %2").arg(pressee()).arg(avant);
    if (panel->currentIndex() != onglet)
        problemes << QStringLiteral("the tabbed panel turned to '%1'")
                         .arg(panel->tabText(panel->currentIndex()).remove(u'&'));
    return problemes;
}

} // namespace

// The film editor opens on its title, above the pages: Ctrl+Tab there shows the next page, Ctrl+Shift+Tab
// the page before, and the title keeps the focus.
TEST_F(OngletsAuClavier, CtrlTabTourneLaPageDepuisLeTitreDeLEditeur) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    lireLaFenetre(
        Fenetres::kEditeurFilm, remplir(Fenetres::kEditeurFilm), luesDe(Fenetres::kEditeurFilm),
        [](QWidget& fenetre) {
            return lireActive(fenetre, {}, [](QWidget& w) {
                auto* titre = w.findChild<QLineEdit*>(QStringLiteral("EFTitreVF"));
                auto* pages = w.findChild<QTabWidget*>(QStringLiteral("TabPanel1"));
                if (!titre || !pages)
                    return QStringList{QStringLiteral("no title or no pages")};
                if (!QTest::qWaitFor([titre] { return titre->hasFocus(); }))
                    return QStringList{QStringLiteral("the title has not the focus")};
                const int avant = pages->currentIndex();
                QStringList problemes;
                QTest::keyClick(titre, Qt::Key_Tab, Qt::ControlModifier);
                if (pages->currentIndex() != avant + 1)
                    problemes << QStringLiteral("Ctrl+Tab shows page %1").arg(pages->currentIndex());
                QTest::keyClick(titre, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                if (pages->currentIndex() != avant)
                    problemes << QStringLiteral("Ctrl+Shift+Tab shows page %1").arg(pages->currentIndex());
                if (!titre->hasFocus())
                    problemes << QStringLiteral("the title lost the focus");
                return problemes;
            });
        });
}

TEST_F(OngletsAuClavier, CtrlTabTourneLaPageDepuisUnMenu) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    const struct {
        QString fenetre;
        QStringList menus;
    } cas[] = {
        {Fenetres::kJaquette,
         {"PMGeneralFonte", "PMGeneralTaillePolice", "PMTranchePolice", "PMTrancheTaillePolice"}},
        {Fenetres::kImporter,
         {"PMCSVEncodage", "PMCSVSeparateur", "PMListeTitresEncodage", "PMAMCFormatDate", "PMAMCSeparateur"}},
        {Fenetres::kExporter, {"PMEncodageCSV", "PMSeparateurCSV"}},
        {Fenetres::kEditeurFilm, {"PMNote"}},
        {Fenetres::kPreferences, {"PMNote"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fenetre.toStdString());
        lireLaFenetre(c.fenetre, remplir(c.fenetre), luesDe(c.fenetre), [&c](QWidget& fenetre) {
            return lireActive(fenetre, {}, [&c](QWidget& w) {
                QStringList problemes;
                for (const QString& menu : c.menus)
                    problemes << pagesDepuisLeMenu(w, menu);
                if (c.fenetre == Fenetres::kPreferences)
                    problemes << pagesDeLaBarre(w, c.menus.first());
                return problemes;
            });
        });
    }
}
