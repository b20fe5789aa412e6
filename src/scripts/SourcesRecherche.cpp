/*
 * Builds the text entries that describe the active search sources and reads them back for the
 * menu. An entry holds four fields: language label, site, identifier and language code.
 * `ListeScriptsActifs` makes and sorts them from the built-in sources and the script folder, and
 * `ConstruitMenuScript` turns them into grouped rows through `Champ`. `VerifieScriptActif` and
 * `EntreeActive` start from an identifier instead, to tell whether its source is active and to
 * find its entry.
 */
#include "scripts/SourcesRecherche.h"

#include "scripts/FichierScript.h"
#include "scripts/ScriptRecherche.h"
#include "scripts/VerificationScripts.h"
#include "scripts/lsScripts.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kSep = QStringLiteral("&&&");
const QString kEsperluette = QStringLiteral("&amp;");

// A field with its "&" written "&amp;": no "&&&" that a script's header or file name holds can shift
// the fields after it.
QString Protege(QString champ) {
    // "A&&&B" becomes "A&amp;&amp;&amp;B", and a field that already holds "&amp;" becomes
    // "&amp;amp;", so `Champ` gets both back exactly.
    return champ.replace(u'&', kEsperluette);
}

// The label comes first because the list is sorted on the whole entry, which brings the sources of
// a language together. `Champ` numbers the fields in this order, from 1.
QString Entree(const QString& code, const QString& site, const QString& id, const QString& langue) {
    return Protege(ScriptRecherche::GetCountryLabel(code, langue)) + kSep + Protege(site) + kSep +
           Protege(id) + kSep + Protege(code);
}

// A script file's entry from its header; `lu` false when the header could not be read.
QString EntreeFichier(const QFileInfo& info, const QString& langue, bool* lu = nullptr) {
    FichierScript script;
    const bool ok = script.LireEntete(info.filePath());
    if (lu)
        *lu = ok;
    // A file that could not be read is named by its file rather than by an empty site.
    return Entree(script.CodeLangue, ok ? script.NomSite : info.fileName(), info.fileName(), langue);
}

} // namespace

namespace SourcesRecherche {

// Upper case as in the identifiers: "FR" gives "#TMDB_FR", while the entry's language code is
// written "fr".
const QStringList& LanguesTMDb() {
    static const QStringList langues{"DE", "EN", "ES", "FR", "IT", "NL", "PT", "RU", "TR", "ZH", "HE"};
    return langues;
}

QStringList ListeScriptsActifs(const EtatSources& etat, const QString& dossierActifs,
                               const QString& langueInterface) {
    QStringList liste;
    if (etat.dvdfr)
        liste << Entree(QStringLiteral("fr"), QStringLiteral("DVDfr"), QStringLiteral("#DVDFR"),
                        langueInterface);
    if (etat.movieCovers)
        liste << Entree(QStringLiteral("fr"), QStringLiteral("MovieCovers"), QStringLiteral("#MOVIECOVERS"),
                        langueInterface);
    if (etat.tmdb) {
        for (const QString& code : LanguesTMDb()) {
            if (etat.languesTMDb.contains(code))
                liste << Entree(code.toLower(), QStringLiteral("TMDb"), QStringLiteral("#TMDB_") + code,
                                langueInterface);
        }
    }
    const QDir dossier(dossierActifs);
    if (!dossierActifs.isEmpty() && dossier.exists()) {
        // On Unix a file whose name starts with a dot is hidden, and would be left out without the
        // `Hidden` flag.
        for (const QFileInfo& info :
             dossier.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!VerificationScripts::EstFichierScript(info.filePath()))
                continue;
            // A script whose header does not read is still listed, under its file name;
            // `EntreeActive` returns nothing for it.
            liste << EntreeFichier(info, langueInterface);
        }
    }
    std::sort(liste.begin(), liste.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return liste;
}

// The split comes before the decoding, which could otherwise bring back a "&&&" inside a field. A
// number past the last field gives an empty text.
QString Champ(const QString& entree, int n) {
    QString champ = entree.split(kSep).value(n - 1);
    return champ.replace(kEsperluette, QStringLiteral("&"));
}

QList<LigneMenuSource> ConstruitMenuScript(const QStringList& entrees, const QString& courant) {
    QList<LigneMenuSource> lignes;
    QString precedent;
    for (const QString& e : entrees) {
        const QString groupe = Champ(e, 1);
        // Each label is compared with the one before it only, so the entries must arrive sorted.
        // Labels A, A, B give six rows: heading A, two sources, a separator, heading B, one
        // source.
        if (groupe != precedent) {
            if (!precedent.isEmpty())
                lignes.append({QStringLiteral("-"), {}, false, false, true});
            lignes.append({groupe, {}, false, false, false});
            precedent = groupe;
        }
        // The row carries the whole entry, still encoded, so that `Champ` can be used on it again.
        lignes.append({Champ(e, 2), e, true, Champ(e, 3).compare(courant, Qt::CaseInsensitive) == 0, false});
    }
    if (lignes.isEmpty())
        lignes.append({lsScripts::kAucunScriptActif(), {}, false, false, false});
    return lignes;
}

// For a script this asks only that the name be simple and the path exist; the file is not opened.
// A built-in source must be switched on, and a TMDb one must also have its language chosen.
bool VerifieScriptActif(const EtatSources& etat, const QString& id, const QString& dossierActifs) {
    const auto egal = [&](const QString& autre) { return id.compare(autre, Qt::CaseInsensitive) == 0; };
    if (etat.dvdfr && egal(QStringLiteral("#DVDFR")))
        return true;
    if (etat.movieCovers && egal(QStringLiteral("#MOVIECOVERS")))
        return true;
    if (etat.tmdb) {
        for (const QString& code : LanguesTMDb()) {
            if (etat.languesTMDb.contains(code) && egal(QStringLiteral("#TMDB_") + code))
                return true;
        }
    }
    if (dossierActifs.isEmpty() || !VerificationScripts::NomFichierSimple(id))
        return false;
    return QFileInfo::exists(QDir(dossierActifs).filePath(id));
}

QString EntreeActive(const EtatSources& etat, const QString& id, const QString& dossierActifs,
                     const QString& langueInterface) {
    if (!VerifieScriptActif(etat, id, dossierActifs))
        return QString();
    if (id.startsWith(u'#')) {
        // The empty folder name limits the list to the built-in sources, so no script header is
        // read for this.
        for (const QString& e : ListeScriptsActifs(etat, QString(), langueInterface)) {
            if (Champ(e, 3).compare(id, Qt::CaseInsensitive) == 0)
                return e;
        }
        return QString();
    }
    const QFileInfo info(QDir(dossierActifs).filePath(id));
    if (!VerificationScripts::EstFichierScript(info.filePath()))
        return QString();
    bool lu = false;
    const QString entree = EntreeFichier(info, langueInterface, &lu);
    // The entry exists even when the header failed, but is returned only if it was read.
    return lu ? entree : QString();
}

} // namespace SourcesRecherche
