// The main window's menu bar: its items by name, their binding to the window's commands and the
// enabling pass.
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2Textes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QWebEngineView>

namespace {

enum class Genre { Simple, Preferences, Quitter, APropos, Separateur, SousMenu };

struct Item {
    const char* nom;
    Genre genre;
    QString (*libelle)(const QString&);
    const char* raccourci;
};

constexpr Item kFichier[] = {
    {"FilePreferences", Genre::Preferences, &lsMenus::kMenuPreferences, ""},
    {"FichierSauvegarder", Genre::Simple, &lsMenus::kMenuSauvegarder, ""},
    {"FichierMigrerLesBases", Genre::Simple, &lsPrincipal::kMigrerLesBases, ""},
    {"UntitledMenu5", Genre::Separateur, nullptr, ""},
    {"FichierImporter", Genre::Simple, &lsMenus::kMenuImporter, ""},
    {"FichierExporter", Genre::Simple, &lsMenus::kMenuExporter, ""},
    {"FichierPublier", Genre::Simple, &lsMenus::kMenuPublier, ""},
    {"UntitledMenu4", Genre::Separateur, nullptr, ""},
    {"FichierImprimer", Genre::Simple, &lsCommuns::kImprimer, "Cmd+P"},
    {"UntitledMenu3", Genre::Separateur, nullptr, ""},
    {"FileQuit", Genre::Quitter, &lsMenus::kMenuQuitter, "Cmd+Q"},
};

constexpr Item kEdition[] = {
    {"EditCut", Genre::Simple, &lsMenus::kMenuCouper, "Cmd+X"},
    {"EditCopy", Genre::Simple, &lsMenus::kMenuCopier, "Cmd+C"},
    {"EditPaste", Genre::Simple, &lsMenus::kMenuColler, "Cmd+V"},
    {"EditClear", Genre::Simple, &lsMenus::kMenuEffacer, ""},
    {"UntitledSeparator", Genre::Separateur, nullptr, ""},
    {"EditSelectAll", Genre::Simple, &lsMenus::kMenuToutSelectionner, "Cmd+A"},
};

constexpr Item kFilms[] = {
    {"FilmsAjouter", Genre::Simple, &lsMenus::kMenuAjouter, "Cmd+N"},
    {"FilmsSortir", Genre::Simple, &lsMenus::kMenuSortir, "Cmd+-"},
    {"FilmsInternet", Genre::Simple, &lsMenus::kMenuInternet, "Cmd+I"},
    {"FilmsJaquette", Genre::Simple, &lsMenus::kMenuJaquette, "Cmd+J"},
    {"UntitledMenu1", Genre::Separateur, nullptr, ""},
    {"FilmsRechercher", Genre::Simple, &lsMenus::kMenuRecherche, "Cmd+F"},
    {"UntitledSeparator2", Genre::Separateur, nullptr, ""},
    {"FilmsEmprunts", Genre::Simple, &lsMenus::kMenuEmprunts, "Cmd+E"},
    {"FilmsRenommerEmprunteur", Genre::Simple, &lsMenus::kMenuRenommerUnEmprunteur, ""},
    {"UntitledSeparator3", Genre::Separateur, nullptr, ""},
    {"FilmsMAJLiens", Genre::Simple, &lsMenus::kMenuMAJLiens, "Cmd+L"},
    {"UntitledMenu0", Genre::Separateur, nullptr, ""},
    {"FilmsStatistiques", Genre::Simple, &lsMenus::kMenuStatistiques, ""},
    {"UntitledSeparator1", Genre::Separateur, nullptr, ""},
    {"FilmsVoirlefilm", Genre::Simple, &lsMenus::kMenuVoirLeFilm, "Cmd+M"},
    {"FilmsVoirlabandeannonce", Genre::Simple, &lsMenus::kMenuVoirLaBA, "Cmd+T"},
    {"UntitledSeparator0", Genre::Separateur, nullptr, ""},
    {"FilmsModeEdition", Genre::SousMenu, &MPref2::kModeEdition, ""},
};

constexpr Item kModeEdition[] = {
    {"ModeEditionFilm", Genre::Simple, &lsCommuns::kFilm, "Cmd+Shift+A"},
    {"ModeEditionAffiche", Genre::Simple, &lsCommuns::kAffiche, "Cmd+Shift+B"},
    {"ModeEditionInformationSupport", Genre::Simple, &lsPrincipal::kInformationsSupport, "Cmd+Shift+C"},
    {"ModeEditionEntreeSortie", Genre::Simple, &lsImportExport::kEntreeSortie, "Cmd+Shift+D"},
};

constexpr Item kAide[] = {
    {"AideAideenligne", Genre::Simple, &lsMenus::kMenuSiteWeb, ""},
    {"AideFAQ", Genre::Simple, &lsMenus::kMenuForum, ""},
    {"AideVerifierMisesAJour", Genre::Simple, &lsMenus::kMenuVerifierMisesAJour, ""},
    {"AideFaireUnDon", Genre::Simple, &lsMenus::kMenuFaireUnDon, ""},
    {"UntitledItem", Genre::Separateur, nullptr, ""},
    {"AppleAbout", Genre::APropos, &lsMenus::kMenuAProposDe, ""},
};

// The menu's items: the table's shared actions for commands, the window's own for the rest.
template <size_t N> void remplir(QMenu* menu, const Item (&items)[N], TableCommandes& table) {
    for (const Item& it : items) {
        QAction* a = nullptr;
        if (it.genre == Genre::Separateur) {
            a = menu->addSeparator();
        } else if (it.genre == Genre::SousMenu) {
            QMenu* sous = menu->addMenu(it.libelle(QString()));
            a = sous->menuAction();
            remplir(sous, kModeEdition, table);
        } else if (QAction* commande = table.Action(QString::fromLatin1(it.nom))) {
            menu->addAction(commande);
            continue;
        } else {
            a = menu->addAction(it.libelle(QString()));
            a->setShortcut(TableCommandes::Raccourci(it.raccourci));
            a->setMenuRole(QAction::NoRole);
        }
        a->setObjectName(QString::fromLatin1(it.nom));
    }
}

// One edit command on a text control; `effacer` removes the selection.
template <typename Texte, typename Effacer>
void editerTexte(Texte* texte, const QString& nom, Effacer effacer) {
    if (nom == QStringLiteral("EditCut"))
        texte->cut();
    else if (nom == QStringLiteral("EditCopy"))
        texte->copy();
    else if (nom == QStringLiteral("EditPaste"))
        texte->paste();
    else if (nom == QStringLiteral("EditClear"))
        effacer();
    else
        texte->selectAll();
}

// The edit commands act on the focused text field or detail page.
void commandeEdition(const QString& nom) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (auto* l = qobject_cast<QLineEdit*>(focus))
        return editerTexte(l, nom, [l] { l->del(); });
    if (auto* t = qobject_cast<QTextEdit*>(focus))
        return editerTexte(t, nom, [t] { t->textCursor().removeSelectedText(); });
    if (auto* t = qobject_cast<QPlainTextEdit*>(focus))
        return editerTexte(t, nom, [t] { t->textCursor().removeSelectedText(); });
    QWidget* w = focus;
    while (w && !qobject_cast<QWebEngineView*>(w))
        w = w->parentWidget();
    if (auto* vue = qobject_cast<QWebEngineView*>(w)) {
        if (nom == QStringLiteral("EditCopy"))
            vue->triggerPageAction(QWebEnginePage::Copy);
        else if (nom == QStringLiteral("EditSelectAll"))
            vue->triggerPageAction(QWebEnginePage::SelectAll);
        return;
    }
    // Any other control (the film list, for instance) gets the standard key of the command.
    const QKeySequence touches = nom == QStringLiteral("EditCut")     ? QKeySequence(QKeySequence::Cut)
                                 : nom == QStringLiteral("EditCopy")  ? QKeySequence(QKeySequence::Copy)
                                 : nom == QStringLiteral("EditPaste") ? QKeySequence(QKeySequence::Paste)
                                 : nom == QStringLiteral("EditClear") ? QKeySequence(QKeySequence::Delete)
                                                                      : QKeySequence(QKeySequence::SelectAll);
    if (touches.isEmpty())
        return;
    const QKeyCombination combinaison = touches[0];
    QKeyEvent appui(QEvent::KeyPress, combinaison.key(), combinaison.keyboardModifiers());
    // Straight to the control: through the application the key would find this command's shortcut again.
    static_cast<QObject*>(focus)->event(&appui);
}

} // namespace

void Window1::creerMenus() {
    creerBarreMenus();
}

void Window1::creerBarreMenus() {
    QMenuBar* barre = menuBar();
    barre->setObjectName(QStringLiteral("MenuBar1"));
    const struct {
        const char* nom;
        QString (*libelle)(const QString&);
    } menus[] = {{"FileMenu", &lsMenus::kMenuFichier},
                 {"EditMenu", &lsMenus::kMenuEdition},
                 {"FilmsMenu", &lsMenus::kMenuFilms},
                 {"AideMenu", &lsCommuns::kAide}};
    for (const auto& m : menus) {
        QMenu* menu = barre->addMenu(m.libelle(QString()));
        menu->setObjectName(QString::fromLatin1(m.nom));
        menu->menuAction()->setObjectName(QString::fromLatin1(m.nom));
        const QString nom = QString::fromLatin1(m.nom);
        if (nom == QStringLiteral("FileMenu"))
            remplir(menu, kFichier, *commandes_);
        else if (nom == QStringLiteral("EditMenu"))
            remplir(menu, kEdition, *commandes_);
        else if (nom == QStringLiteral("FilmsMenu"))
            remplir(menu, kFilms, *commandes_);
        else
            remplir(menu, kAide, *commandes_);
        // The enabling pass runs before the user can choose an item.
        connect(menu, &QMenu::aboutToShow, this, &Window1::Event_EnableMenuItems);
    }
    for (const char* nom : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        const QString n = QString::fromLatin1(nom);
        connect(ItemMenu(n), &QAction::triggered, this, [n] { commandeEdition(n); });
    }
    AddMenuHandlers();
}

QMenuBar* Window1::MenuBar1() const {
    return menuBar();
}

QAction* Window1::ItemMenu(const QString& nom) const {
    // Menus through their own action; items, separators and the sub-menu by name, in the menus.
    const std::function<QAction*(const QList<QAction*>&)> chercher = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->objectName() == nom)
                return a;
            if (a->menu()) {
                if (QAction* trouvee = chercher(a->menu()->actions()))
                    return trouvee;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    return chercher(menuBar()->actions());
}

void Window1::AddMenuHandlers() {
    // The commands are bound in their table; the edit-mode sub-menu follows its items, which the
    // film editor takes while it is open.
    QAction* sousMenu = ItemMenu(QStringLiteral("FilmsModeEdition"));
    QAction* premier = commandes_->Action(QStringLiteral("ModeEditionFilm"));
    if (sousMenu && premier) {
        sousMenu->setEnabled(premier->isEnabled());
        connect(premier, &QAction::changed, sousMenu,
                [sousMenu, premier] { sousMenu->setEnabled(premier->isEnabled()); });
    }
}

void Window1::Event_EnableMenuItems() {
    EtatCommandes etat;
    etat.selection = NombreSelectionnes();
    etat.preferencesIncorrectes = Commun::gPreferencesIncorrectes || !commandesActives_;
    etat.bandeAnnonce = bBandeAnnonce;
    etat.media = bMedia;
    commandes_->Activer(etat);
}
