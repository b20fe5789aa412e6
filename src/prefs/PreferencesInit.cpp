#include "prefs/PreferencesInit.h"

#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "prefs/MPref2Textes.h"
#include "prefs/PreferencesKeys.h"
#include "prefs/SupportFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

// Raised inside the initialisation by a failure that ends it without a message.
struct EchecInit {};

bool estDossier(const QString& chemin) {
    return !chemin.isEmpty() && QFileInfo(chemin).isDir();
}

// The child folder of `parent`, made when missing; "" when the parent is absent or the folder
// could not be made (a file in its place, no permission).
QString preparer(const QString& parent, const QString& nom) {
    if (parent.isEmpty())
        return QString();
    const QString chemin = parent + u'/' + nom;
    if (!QFileInfo(chemin).isDir())
        QDir().mkdir(chemin);
    return estDossier(chemin) ? chemin : QString();
}

// What a failed call on `chemin` met, as the system says it.
QString echec(const QString& chemin) {
    return QDir::toNativeSeparators(chemin) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
}

// Copies one file by blocks, with its permissions. "" when whole, else what could not be and why.
QString copierFichier(const QString& source, const QString& cible) {
    QString enEchec, cause;
    if (SupportFile::CopyFile(source, cible, &enEchec, &cause))
        return QString();
    return QDir::toNativeSeparators(enEchec) + QStringLiteral(": ") + cause;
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
        if (info.isDir() && !info.isSymLink()) {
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
    QTemporaryDir copie(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral("-XXXXXX"));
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

// Writes `contenu` into `chemin` unless the file holds it already, as it does after the first start.
bool ecrireSiDifferent(const QString& chemin, const QByteArray& contenu) {
    {
        QFile actuel(chemin);
        if (actuel.open(QIODevice::ReadOnly) && actuel.size() == contenu.size() &&
            actuel.readAll() == contenu)
            return true;
    }
    return EcritureAtomique::EcrireFichier(chemin, contenu).ok;
}

void ecrireMobile(const QString& mobile) {
    if (!ecrireSiDifferent(mobile + QStringLiteral("/index.html"), PrefsInit::PageMobile()))
        throw EchecInit{};
    if (logo().isEmpty() || !ecrireSiDifferent(mobile + QStringLiteral("/logo.png"), logo()))
        throw EchecInit{};
}

} // namespace

PrefsLocations PrefsLocations::Platform() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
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
    try {
        if (!base.isEmpty()) {
            const QString pref =
                base + u'/' +
                (store.modeLocal ? QStringLiteral("Marovinta_prefs") : QStringLiteral("Marovinta"));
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
            if (!QFileInfo::exists(pref))
                QDir().mkpath(pref);
            if (estDossier(pref))
                d.preference = QFileInfo(pref).absoluteFilePath();
        }
        if (estDossier(d.preference + QStringLiteral("/temp")))
            viderTemp(d.preference + QStringLiteral("/temp"));
        d.temp = preparer(d.preference, QStringLiteral("temp"));
        d.cache = preparer(d.preference, QStringLiteral("cache"));
        d.mobile = preparer(d.cache, QStringLiteral("mobile"));
        if (!d.mobile.isEmpty())
            ecrireMobile(d.mobile);
        if (!d.preference.isEmpty()) {
            const QString anciensScripts = d.preference + QStringLiteral("/Scripts");
            const QString scripts = d.preference + QStringLiteral("/Marovinta_scripts");
            if (QFileInfo::exists(anciensScripts) && !QFileInfo::exists(scripts))
                QDir().rename(anciensScripts, scripts);
            if (!QFileInfo::exists(scripts)) {
                d.script = preparer(d.preference, QStringLiteral("Marovinta_scripts"));
                preparer(d.script, QStringLiteral("Actifs"));
                preparer(d.script, QStringLiteral("Inactifs"));
            }
            d.script = estDossier(scripts) ? scripts : QString();
        }
        d.jaquette = preparer(d.preference, QStringLiteral("Marovinta_jaquettes"));
        d.theme = preparer(d.preference, QStringLiteral("Marovinta_themes"));
        d.recherche = preparer(d.preference, QStringLiteral("Marovinta_recherches"));
        d.database = preparer(d.preference, QStringLiteral("Marovinta_databases"));
    } catch (const EchecInit&) {
        // The folders not prepared yet stay absent; start-up goes on without a message.
        SystemLog::Erreur(QStringLiteral("Erreur à l'initialisation des préférences"));
        return QString();
    }

    const std::pair<const QString*, QString (*)(const QString&)> controles[] = {
        {&d.preference, MPref2::kPrefsPbCreationPreferences},
        {&d.temp, MPref2::kPrefsPbCreationTemp},
        {&d.cache, MPref2::kPrefsPbCreationCache},
        {&d.mobile, MPref2::kPrefsPbCreationMobile},
        {&d.script, MPref2::kPrefsPbCreationScripts},
        {&d.jaquette, MPref2::kPrefsPbCreationJaquette},
        {&d.theme, MPref2::kPrefsPbCreationThemes},
        {&d.recherche, MPref2::kPrefsPbCreationRecherches},
        {&d.database, MPref2::kPrefsPbCreationDatabases},
    };
    for (const auto& [dossier, message] : controles) {
        if (dossier->isEmpty())
            return message(QString()) + QStringLiteral("\n\n") +
                   MPref2::kPrefsMarovintaDoitQuitter(QString());
    }
    store.preferencesIncorrectes = false;
    return QString();
}

} // namespace PrefsInit
