// The main window's menu bar: its items by name, their binding to the window's commands and the
// enabling pass.
#include "controls/Mnemoniques.h"
#include "controls/gui/ClavierListes.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2Textes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QWebEngineView>

namespace {

// A command is the table's shared action (its text, shortcut and role come from the table).
enum class Genre { Simple, Commande, Separateur, SousMenu };

struct Item {
    const char* nom;
    Genre genre;
    QString (*libelle)(const QString&);
    const char* raccourci;
};

constexpr Item kFichier[] = {
    {"FilePreferences", Genre::Commande, nullptr, ""},
    {"FichierSauvegarder", Genre::Commande, nullptr, ""},
    {"FichierMigrerLesBases", Genre::Commande, nullptr, ""},
    {"UntitledMenu5", Genre::Separateur, nullptr, ""},
    {"FichierImporter", Genre::Commande, nullptr, ""},
    {"FichierExporter", Genre::Commande, nullptr, ""},
    {"FichierPublier", Genre::Commande, nullptr, ""},
    {"UntitledMenu4", Genre::Separateur, nullptr, ""},
    {"FichierImprimer", Genre::Commande, nullptr, ""},
    {"UntitledMenu3", Genre::Separateur, nullptr, ""},
    {"FileQuit", Genre::Commande, nullptr, ""},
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
    {"FilmsAjouter", Genre::Commande, nullptr, ""},
    {"FilmsSortir", Genre::Commande, nullptr, ""},
    {"FilmsInternet", Genre::Commande, nullptr, ""},
    {"FilmsJaquette", Genre::Commande, nullptr, ""},
    {"UntitledMenu1", Genre::Separateur, nullptr, ""},
    {"FilmsRechercher", Genre::Commande, nullptr, ""},
    {"UntitledSeparator2", Genre::Separateur, nullptr, ""},
    {"FilmsEmprunts", Genre::Commande, nullptr, ""},
    {"FilmsRenommerEmprunteur", Genre::Commande, nullptr, ""},
    {"UntitledSeparator3", Genre::Separateur, nullptr, ""},
    {"FilmsMAJLiens", Genre::Commande, nullptr, ""},
    {"UntitledMenu0", Genre::Separateur, nullptr, ""},
    {"FilmsStatistiques", Genre::Commande, nullptr, ""},
    {"UntitledSeparator1", Genre::Separateur, nullptr, ""},
    {"FilmsVoirlefilm", Genre::Commande, nullptr, ""},
    {"FilmsVoirlabandeannonce", Genre::Commande, nullptr, ""},
    {"UntitledSeparator0", Genre::Separateur, nullptr, ""},
    {"FilmsModeEdition", Genre::SousMenu, &MPref2::kModeEdition, ""},
};

constexpr Item kModeEdition[] = {
    {"ModeEditionFilm", Genre::Commande, nullptr, ""},
    {"ModeEditionAffiche", Genre::Commande, nullptr, ""},
    {"ModeEditionInformationSupport", Genre::Commande, nullptr, ""},
    {"ModeEditionEntreeSortie", Genre::Commande, nullptr, ""},
};

constexpr Item kAide[] = {
    {"AideAideenligne", Genre::Commande, nullptr, ""},
    {"AideFAQ", Genre::Commande, nullptr, ""},
    {"AideVerifierMisesAJour", Genre::Commande, nullptr, ""},
    {"AideFaireUnDon", Genre::Commande, nullptr, ""},
    {"UntitledItem", Genre::Separateur, nullptr, ""},
    {"AppleAbout", Genre::Commande, nullptr, ""},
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
        } else if (it.genre == Genre::Commande) {
            menu->addAction(table.Action(QString::fromLatin1(it.nom)));
            continue;
        } else {
            a = menu->addAction(it.libelle(QString()));
            a->setShortcut(TableCommandes::Raccourci(it.raccourci));
            a->setMenuRole(QAction::NoRole);
        }
        a->setObjectName(QString::fromLatin1(it.nom));
    }
}

// Each entry of `actions` (a menu's, or the bar's menus) and of their sub-menus takes a letter no other
// entry of its menu has, which picks it from the keyboard.
void marquerLettres(const QList<QAction*>& actions) {
    QList<QAction*> entrees;
    QStringList textes;
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        entrees << a;
        textes << a->text();
    }
    const QStringList marques = Mnemoniques::Marquer(textes);
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        entrees.at(i)->setText(marques.at(i));
        if (QMenu* sous = entrees.at(i)->menu())
            marquerLettres(sous->actions());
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
    // The film list's cells show the start of a long text; a copy takes it whole, the status icons' text
    // cell's, and an empty cell leaves the clipboard as it is.
    if (auto* liste = qobject_cast<QTableView*>(focus); liste && nom == QStringLiteral("EditCopy")) {
        if (qobject_cast<const mrtFilmListModel*>(liste->model())) {
            const QString texte = CelluleDeTexte(*liste, liste->currentIndex())
                                      .data(mrtFilmListModel::WholeTextRole)
                                      .toString();
            if (!texte.isEmpty())
                QGuiApplication::clipboard()->setText(texte);
            return;
        }
    }
    // Any other control gets the standard key of the command.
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

// Which edit commands can act on the focused control: a text field by its selection and whether it
// can be written; the detail page copies and selects; another control (the film list) gets the
// copy and select-all keys only.
struct EtatEdition {
    bool couper = false, copier = false, coller = false, effacer = false, toutSelectionner = false;
};

EtatEdition etatTexte(bool selection, bool lectureSeule) {
    return {selection && !lectureSeule, selection, !lectureSeule, selection && !lectureSeule, true};
}

EtatEdition etatEdition(QWidget* focus) {
    if (!focus)
        return {};
    if (auto* l = qobject_cast<QLineEdit*>(focus)) {
        // A password field gives nothing away.
        const bool visible = l->echoMode() == QLineEdit::Normal;
        EtatEdition e = etatTexte(l->hasSelectedText(), l->isReadOnly());
        e.couper = e.couper && visible;
        e.copier = e.copier && visible;
        return e;
    }
    if (auto* t = qobject_cast<QTextEdit*>(focus))
        return etatTexte(t->textCursor().hasSelection(), t->isReadOnly());
    if (auto* t = qobject_cast<QPlainTextEdit*>(focus))
        return etatTexte(t->textCursor().hasSelection(), t->isReadOnly());
    EtatEdition e;
    e.copier = true;
    e.toutSelectionner = true;
    return e;
}

} // namespace

void Window1::ActiverEdition() {
    const EtatEdition e = etatEdition(QApplication::focusWidget());
    const std::pair<const char*, bool> items[] = {{"EditCut", e.couper},
                                                  {"EditCopy", e.copier},
                                                  {"EditPaste", e.coller},
                                                  {"EditClear", e.effacer},
                                                  {"EditSelectAll", e.toutSelectionner}};
    for (const auto& [nom, actif] : items) {
        if (QAction* a = ItemMenu(QString::fromLatin1(nom)))
            a->setEnabled(actif);
    }
}

void Window1::creerMenus() {
    creerBarreMenus();
}

void Window1::creerBarreMenus() {
    // The menu that Alt picks shows it through the program's style.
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
    // Alt and a letter open a menu, a letter picks one of its entries, in either language.
    marquerLettres(barre->actions());
    for (const char* nom : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        const QString n = QString::fromLatin1(nom);
        connect(ItemMenu(n), &QAction::triggered, this, [n] { commandeEdition(n); });
    }
    // The Edit items follow the focus, also for their shortcuts.
    connect(qApp, &QApplication::focusChanged, this, [this] { ActiverEdition(); });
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
    activerBoutons(!etat.preferencesIncorrectes);
    ActiverEdition();
}
