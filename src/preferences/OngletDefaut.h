#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// The Default tab's search-source button: the active sources it offers and the caption of a stored one.
namespace OngletDefaut {

struct Source {
    QString groupe; // the language's name, heading of its group in the menu
    QString nom;    // "DVDfr", "MovieCovers", "TMDb" or a script's name
    QString id;     // as stored in "preferences_generales/site_recherche_v2"
    QString langue; // lower-case code; "" for a script
};

// The built-in sources that the global switches leave on, then the script files of the folder
// "Actifs" of `dossierScripts`, grouped by language name.
QList<Source> SourcesActives(const std::function<QVariant(const QString&)>& globale,
                             const QString& dossierScripts, const QString& langueInterface);

// "DVDfr [FR]", "TMDb [EN]", a script's name; the caption of a chosen source.
QString Libelle(const Source& s);

// The caption of the stored id: the default of the interface language for an empty one, and
// "(aucun script actif)" for an id that no active source has.
QString LibelleStocke(const QString& stocke, bool interfaceFrancaise, const QList<Source>& actives);

// The poster rules of the poster-width menu: -1, 0, then the widths.
const QList<int>& ReglesAffiches();

} // namespace OngletDefaut
