// The main window's menu bar: its items by name, their binding to the window's commands and the
// enabling pass.
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/Window1.h"
#include "core/lsImportExport.h"
#include "mainwindow/lsMenus.h"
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

// "Cmd" stands for the platform's command modifier (Ctrl here).
QKeySequence raccourci(const char* texte) {
    QString t = QString::fromLatin1(texte);
    t.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    return QKeySequence::fromString(t, QKeySequence::PortableText);
}

template <size_t N> void remplir(QMenu* menu, const Item (&items)[N]) {
    for (const Item& it : items) {
        QAction* a = nullptr;
        if (it.genre == Genre::Separateur) {
            a = menu->addSeparator();
        } else if (it.genre == Genre::SousMenu) {
            QMenu* sous = menu->addMenu(it.libelle(QString()));
            a = sous->menuAction();
            remplir(sous, kModeEdition);
        } else {
            a = menu->addAction(it.libelle(QString()));
            a->setShortcut(raccourci(it.raccourci));
        }
        a->setObjectName(QString::fromLatin1(it.nom));
        if (it.genre == Genre::Preferences)
            a->setMenuRole(QAction::PreferencesRole);
        else if (it.genre == Genre::Quitter)
            a->setMenuRole(QAction::QuitRole);
        else if (it.genre == Genre::APropos)
            a->setMenuRole(QAction::AboutRole);
        else
            a->setMenuRole(QAction::NoRole);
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
            remplir(menu, kFichier);
        else if (nom == QStringLiteral("EditMenu"))
            remplir(menu, kEdition);
        else if (nom == QStringLiteral("FilmsMenu"))
            remplir(menu, kFilms);
        else
            remplir(menu, kAide);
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
    // Menus are found through their own action; items, separators and the sub-menu by name.
    const QList<QAction*> actions = menuBar()->findChildren<QAction*>(nom);
    for (QAction* a : actions) {
        if (a->objectName() == nom)
            return a;
    }
    return nullptr;
}

void Window1::AddMenuHandlers() {
    using Handler = bool (Window1::*)();
    const std::pair<const char*, Handler> liens[] = {
        {"AideAideenligne", &Window1::_AideAideenligne_Action},
        {"AideFaireUnDon", &Window1::_AideFaireUnDon_Action},
        {"AideFAQ", &Window1::_AideFAQ_Action},
        {"AideVerifierMisesAJour", &Window1::_AideVerifierMisesAJour_Action},
        {"AppleAbout", &Window1::_AppleAbout_Action},
        {"FichierExporter", &Window1::_FichierExporter_Action},
        {"FichierImporter", &Window1::_FichierImporter_Action},
        {"FichierImprimer", &Window1::_FichierImprimer_Action},
        {"FichierMigrerLesBases", &Window1::_FichierMigrerLesBases_Action},
        {"FichierPublier", &Window1::_FichierPublier_Action},
        {"FichierSauvegarder", &Window1::_FichierSauvegarder_Action},
        {"FilePreferences", &Window1::_FilePreferences_Action},
        {"FileQuit", &Window1::_FileQuit_Action},
        {"FilmsAjouter", &Window1::_FilmsAjouter_Action},
        {"FilmsEmprunts", &Window1::_FilmsEmprunts_Action},
        {"FilmsInternet", &Window1::_FilmsInternet_Action},
        {"FilmsJaquette", &Window1::_FilmsJaquette_Action},
        {"FilmsMAJLiens", &Window1::_FilmsMAJLiens_Action},
        {"FilmsRechercher", &Window1::_FilmsRechercher_Action},
        {"FilmsRenommerEmprunteur", &Window1::_FilmsRenommerEmprunteur_Action},
        {"FilmsSortir", &Window1::_FilmsSortir_Action},
        {"FilmsStatistiques", &Window1::_FilmsStatistiques_Action},
        {"FilmsVoirlabandeannonce", &Window1::_FilmsVoirlabandeannonce_Action},
        {"FilmsVoirlefilm", &Window1::_FilmsVoirlefilm_Action},
    };
    for (const auto& [nom, handler] : liens) {
        QAction* a = ItemMenu(QString::fromLatin1(nom));
        if (!a)
            continue;
        if (QString::fromLatin1(nom) == QStringLiteral("FileQuit")) {
            // The standard quit follows a false result: closing the main window.
            connect(a, &QAction::triggered, this, [this] {
                if (!_FileQuit_Action())
                    close();
            });
        } else {
            connect(a, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
        }
    }
    // The edit-mode items belong to the film editor: inactive while the main window is in front.
    for (const char* nom : {"FilmsModeEdition", "ModeEditionFilm", "ModeEditionAffiche",
                            "ModeEditionInformationSupport", "ModeEditionEntreeSortie"}) {
        if (QAction* a = ItemMenu(QString::fromLatin1(nom)))
            a->setEnabled(false);
    }
}

void Window1::Event_EnableMenuItems() {
    const int selection = NombreSelectionnes();
    const auto activer = [this](const char* nom, bool actif) {
        if (QAction* a = ItemMenu(QString::fromLatin1(nom)))
            a->setEnabled(actif);
    };
    for (const char* nom : {"FilmsInternet", "FilmsJaquette", "FilmsSortir"})
        activer(nom, selection > 0);
    const char* selonProfil[] = {"FilmsAjouter",    "FilmsEmprunts",   "FilmsStatistiques",
                                 "FichierExporter", "FichierImporter", "FichierPublier",
                                 "FichierImprimer", "FilmsRechercher", "FilmsRenommerEmprunteur"};
    for (const char* nom : selonProfil)
        activer(nom, !Commun::gPreferencesIncorrectes);
    if (!Commun::gPreferencesIncorrectes) {
        for (const char* nom : {"FileQuit", "FilePreferences", "AideFAQ", "AideAideenligne",
                                "FichierSauvegarder", "AideVerifierMisesAJour"})
            activer(nom, true);
    }
    activer("FilmsVoirlabandeannonce", selection == 1 && bBandeAnnonce);
    activer("FilmsVoirlefilm", selection == 1 && bMedia);
}
