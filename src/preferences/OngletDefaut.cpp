/*
 * Reads which search sources are switched on and builds from them the script menu and the captions
 * of its rows. Settings come through the callable passed in, so nothing is stored here. Menu and
 * LibelleStocke both start from Etat and DossierActifs, which keeps the caption and the menu on
 * the same set of sources.
 */
#include "preferences/OngletDefaut.h"

#include <QDir>

namespace OngletDefaut {

namespace {

const QString kAucun = QStringLiteral("(aucun script actif)");

QString langue(bool interfaceFrancaise) {
    return interfaceFrancaise ? QStringLiteral("Français") : QStringLiteral("English");
}

} // namespace

EtatSources Etat(const Globale& globale) {
    EtatSources etat;
    etat.dvdfr = globale(QStringLiteral("scripts_internet/DVDfr")).toBool();
    etat.movieCovers = globale(QStringLiteral("scripts_internet/MovieCovers")).toBool();
    etat.tmdb = globale(QStringLiteral("scripts_internet/TMDB_Activer")).toBool();
    // Languages are collected even when TMDb itself is off; the two settings are independent here.
    for (const QString& code : SourcesRecherche::LanguesTMDb()) {
        if (globale(QStringLiteral("scripts_internet/TMDB_") + code).toBool())
            etat.languesTMDb.insert(code);
    }
    return etat;
}

QString DossierActifs(const QString& dossierScripts) {
    // An empty folder stays empty: joining it would give an "Actifs" relative to the current
    // directory.
    return dossierScripts.isEmpty() ? QString() : QDir(dossierScripts).filePath(QStringLiteral("Actifs"));
}

QList<LigneMenuSource> Menu(const Globale& globale, const QString& dossierScripts, bool interfaceFrancaise,
                            const QString& stocke) {
    const QStringList entrees = SourcesRecherche::ListeScriptsActifs(
        Etat(globale), DossierActifs(dossierScripts), langue(interfaceFrancaise));
    return SourcesRecherche::ConstruitMenuScript(entrees, stocke);
}

QString Libelle(const QString& entree) {
    // With "Nom" in field 2 and "fr" in field 4, the caption is "Nom [FR]".
    return SourcesRecherche::Champ(entree, 2) + QStringLiteral(" [") +
           SourcesRecherche::Champ(entree, 4).toUpper() + u']';
}

QString LibelleStocke(const QString& stocke, bool interfaceFrancaise, const Globale& globale,
                      const QString& dossierScripts) {
    QString id = stocke;
    // With nothing stored, the interface language picks the source. If that source is not active,
    // the caption says that no script is.
    if (id.isEmpty())
        id = interfaceFrancaise ? QStringLiteral("#DVDFR") : QStringLiteral("#TMDB_EN");
    const QString entree = SourcesRecherche::EntreeActive(Etat(globale), id, DossierActifs(dossierScripts),
                                                          langue(interfaceFrancaise));
    return entree.isEmpty() ? kAucun : Libelle(entree);
}

const QList<int>& ReglesAffiches() {
    // The first two are the rules that FicheProfil::LibelleReduction words specially; the others
    // are widths in pixels.
    static const QList<int> regles{-1, 0, 400, 600, 800, 1000, 1200};
    return regles;
}

} // namespace OngletDefaut
