#include "prefs/PreferencesInit.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "prefs/MPref2Textes.h"
#include "prefs/PreferencesKeys.h"
#include "prefs/SupportFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool estDossier(const QString& chemin) {
    return !chemin.isEmpty() && QFileInfo(chemin).isDir();
}

// What a failed call on `chemin` met, as the system says it.
QString echec(const QString& chemin) {
    return QDir::toNativeSeparators(chemin) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
}

// A folder that could not be made: the one the system refused (it or a parent) and its reason.
struct Refus {
    QString dossier;
    QString raison;
};

Refus refus(const QString& dossier, int code) {
    return {QDir::toNativeSeparators(dossier), QString::fromLocal8Bit(std::strerror(code))};
}

// Makes the folder `chemin` and its missing parents; nullopt when it is a folder.
std::optional<Refus> creerDossier(const QString& chemin) {
    const QFileInfo info(chemin);
    if (info.isDir())
        return std::nullopt;
    if (info.exists())
        return refus(chemin, ENOTDIR);
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath() && !QFileInfo::exists(parent)) {
        if (auto r = creerDossier(parent))
            return r;
    }
    if (::mkdir(QFile::encodeName(chemin).constData(), 0777) != 0) {
        const int code = errno;
        if (!QFileInfo(chemin).isDir())
            return refus(chemin, code);
    }
    return std::nullopt;
}

// Why each folder of the tree that could not be made was not, by its path.
using Causes = QHash<QString, Refus>;

// The child folder of `parent`, made when missing; "" when the parent is absent or the folder
// could not be made (a file in its place, no permission), and then why in `causes`.
QString preparer(const QString& parent, const QString& nom, Causes& causes) {
    if (parent.isEmpty())
        return QString();
    const QString chemin = parent + u'/' + nom;
    if (auto r = creerDossier(chemin)) {
        causes.insert(chemin, *r);
        return QString();
    }
    return chemin;
}

// Copies one file by blocks, with its permissions. "" when whole, else what could not be and why.
QString copierFichier(const QString& source, const QString& cible) {
    QString enEchec, cause;
    if (SupportFile::CopyFile(source, cible, &enEchec, &cause))
        return QString();
    return QDir::toNativeSeparators(enEchec) + QStringLiteral(": ") + cause;
}

// Makes at `cible` a symbolic link with the same target as the link `source`, relative or not (a link to a
// folder of the tree still points into it once moved). "" when made, else why not.
QString copierLien(const QString& source, const QString& cible) {
    const QByteArray lien = QFile::encodeName(source);
    QByteArray vers(PATH_MAX, '\0');
    const ssize_t longueur = ::readlink(lien.constData(), vers.data(), size_t(vers.size()));
    if (longueur < 0 || longueur >= vers.size() ||
        ::symlink(QByteArray(vers.constData(), qsizetype(longueur)).constData(), QFile::encodeName(cible)) !=
            0)
        return QDir::toNativeSeparators(longueur < 0 ? source : cible) + QStringLiteral(": ") +
               QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

// Copies the tree `source` into `cible`, made when missing. "" when all was copied, else what could
// not be and why.
QString copierArbre(const QString& source, const QString& cible) {
    if (!QFileInfo(cible).isDir() && !QDir().mkdir(cible))
        return echec(cible);
    const QDir dir(source);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString vers = cible + u'/' + info.fileName();
        if (info.isSymLink()) {
            if (const QString erreur = copierLien(info.filePath(), vers); !erreur.isEmpty())
                return erreur;
        } else if (info.isDir()) {
            if (const QString erreur = copierArbre(info.filePath(), vers); !erreur.isEmpty())
                return erreur;
        } else if (const QString erreur = copierFichier(info.filePath(), vers); !erreur.isEmpty()) {
            return erreur;
        }
    }
    return QString();
}

// Moves a whole folder. Across file systems it is copied beside the target under another name and
// renamed into place once whole, the source removed only then: a copy that stops leaves no target,
// and the next start tries again. "" when moved, else why not.
QString deplacerDossier(const QString& source, const QString& cible) {
    const QFileInfo info(cible);
    QDir().mkpath(info.absolutePath());
    if (QDir().rename(source, cible))
        return QString();
    // A copy that a start stopped midway (killed, the machine off) left beside the target is of no use:
    // the older folder is still whole, and is copied again.
    const QString marque = QStringLiteral(".") + info.fileName() + u'-';
    for (const QFileInfo& reste :
         QDir(info.absolutePath())
             .entryInfoList({marque + QStringLiteral("??????")},
                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive)) {
        if (!reste.isSymLink())
            QDir(reste.filePath()).removeRecursively();
    }
    QTemporaryDir copie(info.absolutePath() + u'/' + marque + QStringLiteral("XXXXXX"));
    if (!copie.isValid())
        return QDir::toNativeSeparators(info.absolutePath()) + QStringLiteral(": ") + copie.errorString();
    if (const QString erreur = copierArbre(source, copie.path()); !erreur.isEmpty())
        return erreur;
    QFile::setPermissions(copie.path(), QFileInfo(source).permissions());
    if (!QDir().rename(copie.path(), cible))
        return echec(cible);
    copie.setAutoRemove(false);
    QDir(source).removeRecursively();
    return QString();
}

void viderTemp(const QString& temp) {
    QStringList fichiers;
    QDirIterator it(temp, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink() || !info.isDir())
            fichiers << info.filePath();
    }
    for (const QString& f : fichiers)
        QFile::remove(f);
}

// The logo as the resources hold it, already a PNG file.
const QByteArray& logo() {
    static const QByteArray octets = [] {
        QFile f(QStringLiteral(":/images/logo.png"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return octets;
}

// Writes `contenu` into `chemin` unless the file holds it already, as it does after the first start. A pipe
// or a device there is not read (the start would wait on it for ever) and, like a link, is replaced.
bool ecrireSiDifferent(const QString& chemin, const QByteArray& contenu) {
    if (const QFileInfo info(chemin); info.isFile() && !info.isSymLink() && info.size() == contenu.size()) {
        QFile actuel(chemin);
        if (actuel.open(QIODevice::ReadOnly) && actuel.read(contenu.size() + 1) == contenu)
            return true;
    }
    if (const QFileInfo info(chemin); info.exists() && !info.isFile() && !info.isDir() && !info.isSymLink())
        QFile::remove(chemin);
    return EcritureAtomique::EcrireFichier(chemin, contenu, EcritureAtomique::Lien::Remplacer).ok;
}

bool ecrireMobile(const QString& mobile) {
    return ecrireSiDifferent(mobile + QStringLiteral("/index.html"), PrefsInit::PageMobile()) &&
           !logo().isEmpty() && ecrireSiDifferent(mobile + QStringLiteral("/logo.png"), logo());
}

} // namespace

PrefsLocations PrefsLocations::Platform() {
    return {QCoreApplication::applicationDirPath(),
            Commun::EmplacementUtilisateur(QStandardPaths::GenericDataLocation),
            Commun::EmplacementUtilisateur(QStandardPaths::GenericConfigLocation)};
}

namespace PrefsInit {

QByteArray PageMobile() {
    static const char* const lignes[] = {
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />",
        "<title>MAROVINTA Server</title>",
        "<style type=\"text/css\">",
        "<!--",
        ".centrer {",
        "\ttext-align: center;",
        "}",
        "body,td,th {",
        "\tfont-family: Verdana, Geneva, sans-serif;",
        "\tfont-size: 36px;",
        "}",
        ".centrer p {",
        "\tcolor: #363;",
        "}",
        "-->",
        "</style>",
        "</head>",
        "",
        "<body class=\"centrer\">",
        "<p>&nbsp;</p>",
        "<p><img src=\"logo.png\" alt=\"LOGO\" width=\"470\" height=\"150\" class=\"centrer\" />",
        "</p>",
        "<p>&nbsp;</p>",
        "<p>MAROVINTA Server</p>",
        "</body>",
        "</html>",
    };
    QByteArrayList page;
    for (const char* ligne : lignes)
        page << QByteArray(ligne);
    return page.join('\r');
}

void SetGlobalDefaults(PreferencesStore& store) {
    using namespace PreferencesKeys;
    for (const Cle& cle : kGlobales) {
        // The active profile is chosen by the caller; until then there is none.
        if (qstrcmp(cle.chemin, "profil_defaut") != 0)
            store.SetGlobalValue(QLatin1String(cle.chemin), ValeurDefaut(cle));
    }
    for (const Cle& cle : kSources)
        store.SetGlobalValue(QLatin1String(cle.chemin), ValeurDefaut(cle));
    for (const Cle& cle : kInternet)
        store.SetGlobalValue(QLatin1String(cle.chemin), ValeurDefaut(cle));
}

QString PreferencesInit(PreferencesStore& store, const PrefsLocations& emplacements) {
    store.ClearGlobals();
    store.ClearProfils();
    store.dossiers = PrefsFolders();
    SetGlobalDefaults(store);

    store.modeLocal =
        !emplacements.applicationFolder.isEmpty() &&
        QFileInfo::exists(emplacements.applicationFolder + u'/' + QLatin1String(kMarqueurLocal));
    const QString base = store.modeLocal ? emplacements.applicationFolder : emplacements.dataFolder;
    PrefsFolders& d = store.dossiers;
    Causes causes;
    const QString pref = base.isEmpty() ? QString()
                                        : base + u'/' +
                                              (store.modeLocal ? QStringLiteral("Marovinta_prefs")
                                                               : QStringLiteral("Marovinta"));
    if (!base.isEmpty()) {
        const QString ancien = emplacements.systemPrefsFolder + QStringLiteral("/Marovinta_prefs");
        if (!QFileInfo::exists(pref) && !emplacements.systemPrefsFolder.isEmpty() && estDossier(ancien)) {
            // A folder that could not be moved stays where it is, for the next start to move.
            if (const QString pourquoi = deplacerDossier(ancien, pref); !pourquoi.isEmpty())
                return MPref2::kPrefsPbCreationPreferences() + QStringLiteral("\n\n") +
                       Commun::LibelleDynamique(MPref2::kPrefsAncienDossierNonDeplace(),
                                                QDir::toNativeSeparators(ancien),
                                                QDir::toNativeSeparators(pref), pourquoi) +
                       QStringLiteral("\n\n") + MPref2::kPrefsMarovintaDoitQuitter();
        }
        if (auto r = creerDossier(pref))
            causes.insert(pref, *r);
        else
            d.preference = QFileInfo(pref).absoluteFilePath();
    }
    if (estDossier(d.preference + QStringLiteral("/temp")))
        viderTemp(d.preference + QStringLiteral("/temp"));
    d.temp = preparer(d.preference, QStringLiteral("temp"), causes);
    d.cache = preparer(d.preference, QStringLiteral("cache"), causes);
    d.mobile = preparer(d.cache, QStringLiteral("mobile"), causes);
    // The companion's start page only: the folders after it, the databases' among them, are still made.
    if (!d.mobile.isEmpty() && !ecrireMobile(d.mobile))
        SystemLog::Erreur(QStringLiteral("Erreur à l'initialisation des préférences"));
    if (!d.preference.isEmpty()) {
        const QString anciensScripts = d.preference + QStringLiteral("/Scripts");
        const QString scripts = d.preference + QStringLiteral("/Marovinta_scripts");
        if (QFileInfo::exists(anciensScripts) && !QFileInfo::exists(scripts))
            QDir().rename(anciensScripts, scripts);
        if (!QFileInfo::exists(scripts)) {
            d.script = preparer(d.preference, QStringLiteral("Marovinta_scripts"), causes);
            preparer(d.script, QStringLiteral("Actifs"), causes);
            preparer(d.script, QStringLiteral("Inactifs"), causes);
        }
        d.script = estDossier(scripts) ? scripts : QString();
        if (d.script.isEmpty() && !causes.contains(scripts))
            causes.insert(scripts, refus(scripts, ENOTDIR));
    }
    d.jaquette = preparer(d.preference, QStringLiteral("Marovinta_jaquettes"), causes);
    d.theme = preparer(d.preference, QStringLiteral("Marovinta_themes"), causes);
    d.recherche = preparer(d.preference, QStringLiteral("Marovinta_recherches"), causes);
    d.database = preparer(d.preference, QStringLiteral("Marovinta_databases"), causes);

    struct Controle {
        const QString* dossier;
        QString (*message)(const QString&);
        QString chemin; // where it was to be made
    };
    const auto dans = [](const QString& parent, const char* nom) {
        return parent.isEmpty() ? QString() : parent + u'/' + QLatin1String(nom);
    };
    const Controle controles[] = {
        {&d.preference, MPref2::kPrefsPbCreationPreferences, pref},
        {&d.temp, MPref2::kPrefsPbCreationTemp, dans(d.preference, "temp")},
        {&d.cache, MPref2::kPrefsPbCreationCache, dans(d.preference, "cache")},
        {&d.mobile, MPref2::kPrefsPbCreationMobile, dans(d.cache, "mobile")},
        {&d.script, MPref2::kPrefsPbCreationScripts, dans(d.preference, "Marovinta_scripts")},
        {&d.jaquette, MPref2::kPrefsPbCreationJaquette, dans(d.preference, "Marovinta_jaquettes")},
        {&d.theme, MPref2::kPrefsPbCreationThemes, dans(d.preference, "Marovinta_themes")},
        {&d.recherche, MPref2::kPrefsPbCreationRecherches, dans(d.preference, "Marovinta_recherches")},
        {&d.database, MPref2::kPrefsPbCreationDatabases, dans(d.preference, "Marovinta_databases")},
    };
    for (const Controle& c : controles) {
        if (!c.dossier->isEmpty())
            continue;
        // The folder and the system's reason, when a folder was there to be made.
        QString texte = c.message(QString()) + QStringLiteral("\n\n");
        if (const auto r = causes.constFind(c.chemin); r != causes.cend())
            texte += Commun::LibelleDynamique(MPref2::kPrefsDossierNonCree(), r->dossier, r->raison) +
                     QStringLiteral("\n\n");
        return texte + MPref2::kPrefsMarovintaDoitQuitter(QString());
    }
    store.preferencesIncorrectes = false;
    return QString();
}

} // namespace PrefsInit
