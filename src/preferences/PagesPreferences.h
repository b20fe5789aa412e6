#pragma once

#include <QList>
#include <QString>

// The six pages of the preferences window and their toolbar buttons.
namespace PagesPreferences {

enum Page : int {
    kProfils = 0,
    kGeneral = 1,
    kReglageListe = 2,
    kScriptsInternet = 3,
    kJaquette = 4,
    kSite = 5
};
inline constexpr int kNombrePages = 6;
// Width of the window's content, whatever the page.
inline constexpr int kLargeur = 830;

struct Bouton {
    Page page;
    const char* nom;   // the button's name, by which a click is recognised
    const char* icone; // picture of the resources
};

// The buttons in the toolbar's order: Profiles, General, Internet scripts, Cover templates,
// Website templates, List mode.
const QList<Bouton>& Boutons();
// The page of a button's name; -1 for a name that is none of the six.
int PageDuBouton(const QString& nom);
// Height of the content when the window opens on `page`, and when the toolbar switches to it. The
// General page is shorter when reached from the toolbar. 0 for a page outside 0 to 5.
int HauteurOuverture(int page);
int HauteurChoisie(int page);
// The button's caption, in the interface language.
QString Libelle(Page page);

} // namespace PagesPreferences
