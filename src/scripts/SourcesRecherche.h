#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Which built-in sources are switched on.
struct EtatSources {
    bool dvdfr = true;
    bool movieCovers = true;
    bool tmdb = true;
    QSet<QString> languesTMDb; // upper-case codes switched on
};

// One row of the source menu.
struct LigneMenuSource {
    QString texte;
    QString tag; // the whole source entry; empty for headers, separators and the "no source" row
    bool actif = true;
    bool coche = false;
    bool separateur = false;
    bool operator==(const LigneMenuSource&) const = default;
};

// The search sources: built-in ones switched on by the preferences and scripts lying in "Actifs".
// A source entry is "group label&&&site name&&&identifier&&&language code", each field's "&" written
// "&amp;"; Champ gives the fields back as they were.
namespace SourcesRecherche {

// The eleven TMDb languages in their order.
const QStringList& LanguesTMDb();

// Every active source's entry, sorted so that the sources of one language stand together.
QStringList ListeScriptsActifs(const EtatSources& etat, const QString& dossierActifs,
                               const QString& langueInterface);

// The menu rows: one disabled header per language, separators between languages, the current
// source ticked; a single disabled "(aucun script actif)" row when there is nothing.
QList<LigneMenuSource> ConstruitMenuScript(const QStringList& entrees, const QString& courant);

// Field n (from 1) of a source entry.
QString Champ(const QString& entree, int n);

// True when the source is active now.
bool VerifieScriptActif(const EtatSources& etat, const QString& identifiant, const QString& dossierActifs);

// The entry of one source as ListeScriptsActifs gives it; "" when it is not active now or its
// script's header cannot be read. Only that script's header is read.
QString EntreeActive(const EtatSources& etat, const QString& identifiant, const QString& dossierActifs,
                     const QString& langueInterface);

} // namespace SourcesRecherche
