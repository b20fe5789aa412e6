/*
 * Creates, copies and deletes profiles together with the SQLite files they name. Creation and
 * duplication build the values in a local PrefValues, have the factory make the database, and file
 * the profile last, so a failed database leaves the list of profiles as it was. Removing a profile
 * and removing its database are separate steps. The file is found through the profile's stored
 * values and checked against the other profiles, so DeleteInternalDatabase or InternalDatabaseFile
 * has to be called while the profile is still in the store.
 */
#include "prefs/ProfileManager.h"

#include "core/CommunDivers.h"
#include "core/lsCommuns.h"
#include "prefs/MPref2Textes.h"
#include "prefs/PreferencesKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Written as the last backup of a created or copied profile, so that a copy does not inherit the
// backup date of the original's database.
const QString kJamais = QStringLiteral("0000-00-00 00:00:00");
} // namespace

// The store and the factory are held by reference and must outlive the manager. `alerte` is called
// without a test, so it must hold a function.
ProfileManager::ProfileManager(PreferencesStore& store, ProfileDatabaseFactory& bases, Alerte alerte,
                               Horloge horloge)
    : store_(store), bases_(bases), alerte_(std::move(alerte)), horloge_(std::move(horloge)) {}

// Only picks a name and creates nothing. For a stamp ending in 0709 it tries "…0709.data", then
// "…070901.data", "…070902.data" and so on; past 99 the counter simply grows to three digits.
QString ProfileManager::ExternalDatabaseName(const QString& dossier, const QDateTime& quand) {
    const QString base = QStringLiteral("marovinta_db_") + quand.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString nom = base + QStringLiteral(".data");
    // A file of that name was made in the same second: never reuse it, take the next counter. A link to
    // nowhere is no free name either.
    const auto pris = [&dossier](const QString& n) {
        // exists() follows links and is false for one whose target is missing, hence the separate
        // isSymLink test.
        const QFileInfo f(QDir(dossier).filePath(n));
        return f.exists() || f.isSymLink();
    };
    for (int n = 1; pris(nom); ++n)
        nom = base + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral(".data");
    return nom;
}

ProfileManager::Creation ProfileManager::PreferencesCreateProfil(const QString& nom, const QString& type,
                                                                 const QString& dossier, QString* erreur) {
    // Tested before the factory is called, so a refused name leaves no database file behind.
    if (store_.ProfilExists(nom))
        return Creation::NameTaken;

    PrefValues p;
    const auto set = [&p](const char* cle, const QVariant& v) { p.set(QLatin1String(cle), v); };
    set("preferences_generales/uuid", Commun::GenerateUUID());
    set("preferences_generales/support", QString());
    set("preferences_generales/zone", QStringLiteral("All"));
    set("preferences_generales/note", qint64(10));
    set("preferences_generales/monnaie", QStringLiteral("€"));
    set("preferences_generales/format_dates", QStringLiteral("JJ/MM/AAAA"));
    set("preferences_generales/separateur_decimal", QStringLiteral(","));
    set("preferences_generales/confirmer_suppression", true);
    set("preferences_generales/modele_reglage_jaquette", QString());
    set("preferences_generales/site_recherche_v2", PreferencesKeys::SiteRechercheDefaut());
    set("preferences_generales/recherche_internet_auto", false);
    set("preferences_generales/recherche_internet_roles", false);
    set("preferences_generales/tri_sans_articles", false);
    set("preferences_generales/articles_a_la_fin", false);
    set("preferences_generales/articles_a_la_fin_mode", qint64(1));
    set("preferences_generales/afficher_sorties", false);
    set("preferences_generales/afficher_infos_support", true);
    set("preferences_generales/afficher_langues", true);
    set("preferences_generales/afficher_sous_titres", true);
    set("preferences_generales/afficher_audio", true);
    set("preferences_generales/afficher_entree", true);
    set("preferences_generales/afficher_sortie", true);
    set("preferences_generales/police_taille_detail", qint64(0));
    set("preferences_generales/reduire_affiches_taille_max", qint64(0));
    set("database/type", type);
    // An invalid QVariant still files the key: contains() is true for it, and the value reads as
    // "".
    for (const char* cle : {"database/host", "database/port", "database/base", "database/user",
                            "database/password", "database/prefix"})
        set(cle, QVariant());

    ProfileDatabaseFactory::Result base;
    if (!dossier.isEmpty()) {
        const QString chemin = QDir::toNativeSeparators(
            QDir(dossier).absoluteFilePath(ExternalDatabaseName(dossier, horloge_())));
        base = bases_.CreateSQLiteDatabase(chemin);
        // A factory may report success without repeating the path. ok() requires one, so the
        // requested path is filled in; otherwise a good database would count as failed and be
        // deleted just below.
        if (base.path.isEmpty() && base.code == 0)
            base.path = chemin;
        if (!base.ok() && QFileInfo::exists(chemin))
            QFile::remove(chemin); // the name was free before: what is there is our half-made file
        set("database/emplacement", QStringLiteral("Externe"));
    } else {
        base = bases_.CreateInternalSQLiteDatabase();
        set("database/emplacement", QStringLiteral("Interne"));
    }
    if (!base.ok()) {
        // The engine's own message is preferred, with a general text when it gives none. `erreur`
        // may be null and is left untouched on success.
        if (erreur)
            *erreur = base.message.isEmpty() ? MPref2::kPrefsCreationBaseImpossible() : base.message;
        return Creation::DatabaseFailed;
    }
    set("database/filename", base.path);
    set("database/lastbackup", kJamais);

    set("publication/url_site_publication", QVariant());
    set("publication/repertoire_affiches", QVariant());
    set("publication/modele_site", lsCommuns::kDefaut());
    set("publication/liste_defaut", lsCommuns::kTousMesFilms());
    set("publication/code_acces", QVariant());
    set("publication/htaccess", false);
    for (const char* cle : {"publication/ht_identifiant", "publication/ht_motdepasse", "publication/db_host",
                            "publication/db_database"})
        set(cle, QVariant());
    set("publication/db_type", QStringLiteral("mysql"));
    for (const char* cle : {"publication/db_user", "publication/db_password", "publication/db_table_films",
                            "publication/taille_affiches"})
        set(cle, QVariant());
    set("publication/force_chmod", false);

    // Filed as not waiting for secrets, so the keyring is not asked for entries that an earlier
    // profile of this name might have there.
    store_.PutProfil(nom, p);
    return Creation::Created;
}

// The suffix is added to the whole source name: with "Films.1" present, "Films" is copied to
// "Films.2", while copying "Films.1" itself gives "Films.1.1".
QString ProfileManager::PreferencesDuplicateProfil(const QString& source) {
    QString nom;
    for (int n = 1;; ++n) {
        nom = source + u'.' + QString::number(n);
        if (!store_.ProfilExists(nom))
            break;
    }
    // Asks for the secrets as well. They must be read now under the source's name, since the copy
    // is filed as not waiting and would not fetch them later.
    const PrefValues* original = store_.Profil(source);
    if (!original) {
        alerte_(MPref2::kPrefsProfilSourceInexistant());
        return QString();
    }
    // Every value as it stands, the identifier and the secrets included: the secrets go to the credential
    // store under the copy's name when the preferences are saved.
    PrefValues copie = *original;
    copie.set(QStringLiteral("database/lastbackup"), kJamais);
    // Only an SQLite copy gets a database of its own. For other types the connection values stay
    // as copied, so both profiles point at the same database.
    if (copie.value(QStringLiteral("database/type"))
            .toString()
            .compare(QStringLiteral("LocalSQL"), Qt::CaseInsensitive) == 0) {
        const ProfileDatabaseFactory::Result base = bases_.CreateInternalSQLiteDatabase();
        // Leaves before PutProfil, so no copy exists that would still name the source's file.
        if (!base.ok()) {
            alerte_(QStringLiteral("ERREUR ") + QString::number(base.code) + u' ' + base.message);
            return QString();
        }
        copie.set(QStringLiteral("database/filename"), base.path);
        copie.set(QStringLiteral("database/emplacement"), QStringLiteral("Interne"));
    }
    store_.PutProfil(nom, copie);
    return nom;
}

void ProfileManager::PreferencesDeleteProfil(const QString& nom) {
    store_.RemoveProfil(nom);
}

bool ProfileManager::DeleteInternalDatabase(const QString& nom,
                                            const std::function<bool(const QString&)>& versCorbeille) {
    const QString chemin = InternalDatabaseFile(nom);
    // The empty path has to be caught here: RemoveDatabaseFile answers true for it, which would
    // report a removal when nothing qualified.
    return !chemin.isEmpty() && RemoveDatabaseFile(chemin, versCorbeille);
}

bool ProfileManager::InternalDatabaseProfile(const QString& nom) const {
    // Passing false leaves the secrets unread, so this check does not wait on the keyring. The
    // same holds for the look-ups in InternalDatabaseFile.
    const PrefValues* p = store_.Profil(nom, false);
    if (!p)
        return false;
    const auto egal = [p](const char* cle, const char* attendu) {
        return p->value(QLatin1String(cle)).toString().compare(QLatin1String(attendu), Qt::CaseInsensitive) ==
               0;
    };
    return egal("database/type", "LocalSQL") && egal("database/emplacement", "Interne");
}

QString ProfileManager::InternalDatabaseFile(const QString& nom) const {
    if (store_.dossiers.database.isEmpty() || !InternalDatabaseProfile(nom))
        return QString();
    // Only a file that really lies in the databases folder, links resolved, is ever touched.
    const QFileInfo fichier(store_.Profil(nom, false)->value(QStringLiteral("database/filename")).toString());
    const QString dossier = QFileInfo(store_.dossiers.database).canonicalFilePath();
    // Compares the parent of the resolved file with the resolved folder. With the folder "/p/db",
    // "/p/db/a.data" qualifies; "/p/db/sub/a.data" does not, nor does a link in "/p/db" whose
    // target lies elsewhere.
    if (!fichier.isFile() || dossier.isEmpty() || QFileInfo(fichier.canonicalFilePath()).path() != dossier)
        return QString();
    // Nor a file that another profile still names, whatever its type: it is that profile's base too.
    const QString chemin = fichier.canonicalFilePath();
    const QStringList profils = store_.GetProfilList();
    for (const QString& autre : profils) {
        if (autre.compare(nom, Qt::CaseInsensitive) == 0)
            continue;
        const PrefValues* p = store_.Profil(autre, false);
        const QString sien = p ? p->value(QStringLiteral("database/filename")).toString() : QString();
        // Resolved paths are compared, so another spelling or a link to the same file protects it
        // too. A missing file resolves to "", which cannot equal `chemin`.
        if (!sien.isEmpty() && QFileInfo(sien).canonicalFilePath() == chemin)
            return QString();
    }
    return chemin;
}

bool ProfileManager::RemoveDatabaseFile(const QString& chemin,
                                        const std::function<bool(const QString&)>& versCorbeille) {
    if (chemin.isEmpty() || !QFileInfo::exists(chemin))
        return true;
    // The callback's success is not enough: the file must really be gone, otherwise it is deleted
    // for good below. An empty callback goes straight to deletion.
    if (versCorbeille && versCorbeille(chemin) && !QFileInfo::exists(chemin))
        return true;
    return QFile::remove(chemin);
}
