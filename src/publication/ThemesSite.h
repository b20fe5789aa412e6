#pragma once

#include <QString>
#include <QStringList>

// The saved site themes and the checks of the theme editor, without windows.
namespace ThemesSite {

// The names of the sub-folders of `dossierThemes` (one per saved theme), in the order the system
// lists them; plain files are skipped.
QStringList Liste(const QString& dossierThemes);

// Whether `liste` holds `nom`, letter case ignored.
bool Contient(const QStringList& liste, const QString& nom);

// The spelling `liste` holds of `nom`: `nom` itself when listed as it is, else the first listed in other
// letter case; `nom` when the list does not hold it.
QString NomListe(const QStringList& liste, const QString& nom);

// The theme a profile names (`stocke`), among the saved themes `liste`: the built-in theme's name in any
// language (a profile saved while the program ran in another) is the built-in theme's in this one.
QString ThemeDuProfil(const QString& stocke, const QStringList& liste);

// The links list's check before OK: rows are taken from the last to the first, each compared (letter
// case ignored, empty labels too) with every other row; the row taken when a pair is found, else -1.
int LibelleEnDouble(const QStringList& libelles);

// Why a typed theme name is refused: empty (kLeNomDuModeleNePeutEtreVide), reserved or not a plain
// file name (kNomModeleInterdit); an empty text when the name is accepted.
QString RefusNom(const QString& nom);

} // namespace ThemesSite
