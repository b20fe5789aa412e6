/*
 * Keeps the preferences in memory and reads the costly parts late. A profile can be filed with a
 * reader in place of its values; charger runs that reader on first access, and lireSecrets later
 * fetches the empty secrets through lecteurSecrets_. Both write into the mutable map profils_ from
 * const methods, so look-ups use the non-const find. The map is keyed by the case-folded name,
 * while `nom` keeps the spelling that the credential store is asked with. Because reading a secret
 * can let other work change the map, callers look the profile up again afterwards.
 */
#include "prefs/PreferencesStore.h"

#include "prefs/CredentialStore.h"

#include <QFileInfo>
#include <algorithm>

namespace {
bool memeTexte(const QVariant& a, const QVariant& b) {
    // A key with no value reads as the empty text, so it equals an empty text.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// One SQLite file, named alike or reached by another path (a link, "..", a second slash).
bool memeFichier(const QVariant& a, const QVariant& b) {
    // Equal names settle it without touching the disk, so two profiles naming the same absent file
    // still match.
    if (memeTexte(a, b))
        return true;
    const QString ca = QFileInfo(a.toString()).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist. Without the isEmpty test, two
    // different missing files would both give "" and pass for one.
    return !ca.isEmpty() && ca == QFileInfo(b.toString()).canonicalFilePath();
}
} // namespace

// Turns a profile name, or the empty name for the active profile, into its entry with the values
// loaded. The pointer leads into profils_, so it must not be kept across anything that may change
// the map, lireSecrets included.
const PreferencesStore::Profil_* PreferencesStore::resoudre(const QString& profil) const {
    QString nom = profil;
    if (nom.isEmpty()) {
        if (!general_.contains(QStringLiteral("profil_defaut")))
            return nullptr;
        nom = general_.value(QStringLiteral("profil_defaut")).toString();
    }
    const auto it = profils_.find(nom.toCaseFolded());
    if (it == profils_.end())
        return nullptr;
    charger(it.value());
    return &it.value();
}

// Runs the deferred reader once and replaces all the values and the waiting flag with its result.
// Anything set on the entry before this would be lost, so the methods that write values or the
// flag call it first.
void PreferencesStore::charger(Profil_& p) {
    if (!p.lecture)
        return;
    const LectureProfil lecture = std::move(p.lecture);
    // A moved-from std::function has no guaranteed state, so it is cleared explicitly. Doing this
    // before the call also makes a nested charger on the same profile return at once.
    p.lecture = nullptr;
    ProfilLu lu = lecture();
    p.valeurs = std::move(lu.valeurs);
    p.secretsAttendus = lu.secretsAttendus;
}

void PreferencesStore::lireSecrets(const Profil_& p) const {
    if (!p.secretsAttendus)
        return;
    // A read may wait on the keyring while other work runs and reads the profiles again or deletes
    // this one: the profile is looked up again after each read.
    const QString nom = p.nom;
    const QString cleProfil = nom.toCaseFolded();
    // Lowered before the first read, so that a look at this profile while the keyring is waiting
    // does not start the same reads again. It stays lowered when no reader is set, and the secrets
    // then keep the values they have.
    profils_[cleProfil].secretsAttendus = false;
    if (!lecteurSecrets_)
        return;
    for (const QString& secret : CredentialStore::SecretKeys()) {
        auto it = profils_.find(cleProfil);
        if (it == profils_.end())
            return;
        // A secret that already has a value is not fetched, so nothing is noted for it in
        // secretsStockes.
        if (!it.value().valeurs.value(secret).toString().isEmpty())
            continue;
        const QString valeur = lecteurSecrets_(nom, secret);
        it = profils_.find(cleProfil);
        if (it == profils_.end())
            return;
        // Noted even when the answer is empty or the value is not used below: SecretInchange
        // compares against what the credential store holds, not against the profile.
        it.value().secretsStockes.insert(secret, valeur);
        // Tested a second time because a value may have been set during the read; the newer one
        // wins.
        if (it.value().valeurs.value(secret).toString().isEmpty())
            it.value().valeurs.set(secret, valeur);
    }
}

QVariant PreferencesStore::GetProfilValue(const QString& cle, const QString& profil) const {
    const Profil_* p = resoudre(profil);
    if (!p)
        return QVariant();
    // Only a secret key sets off the keyring reads; asking for an ordinary value leaves the
    // secrets waiting.
    if (p->secretsAttendus && CredentialStore::IsSecretKey(cle)) {
        lireSecrets(*p);
        p = resoudre(profil); // the map may have been detached, the profile deleted meanwhile
        if (!p)
            return QVariant();
    }
    return p->valeurs.value(cle);
}

void PreferencesStore::SetProfilValue(const QString& cle, const QVariant& valeur, const QString& profil) {
    if (const Profil_* p = resoudre(profil)) {
        // Copied now, since `p` may no longer be valid once lireSecrets has run.
        const QString nom = p->nom.toCaseFolded();
        // A secret set before the others were read: they are read first, and this one stays.
        if (CredentialStore::IsSecretKey(cle))
            lireSecrets(*p);
        // The profile may have been deleted or read again meanwhile.
        if (const auto it = profils_.find(nom); it != profils_.end()) {
            // A profile filed again with a deferred reader would overwrite the new value at its
            // first load, so it is loaded before the value is stored.
            charger(it.value());
            it.value().valeurs.set(cle, valeur);
        }
    }
}

// Uses the names alone, so listing runs no deferred reader.
QStringList PreferencesStore::GetProfilList() const {
    QStringList noms;
    for (const Profil_& p : profils_)
        noms << p.nom;
    std::sort(noms.begin(), noms.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return noms;
}

bool PreferencesStore::RenameProfil(const QString& ancien, const QString& nouveau) {
    // A change of letter case alone is a rename of the same profile.
    const bool memeProfil = ancien.toCaseFolded() == nouveau.toCaseFolded();
    if (!ProfilExists(ancien) || (ProfilExists(nouveau) && !memeProfil))
        return false;
    if (memeProfil && profils_.value(ancien.toCaseFolded()).nom == nouveau)
        return false;
    // The secrets are kept under the old name until the next write.
    charger(profils_[ancien.toCaseFolded()]);
    // Must come before the move: the reader is asked by profile name, and the secrets are filed
    // under the old one.
    lireSecrets(profils_[ancien.toCaseFolded()]);
    if (!ProfilExists(ancien) || (ProfilExists(nouveau) && !memeProfil))
        return false; // changed while the keyring was read
    Profil_ p = profils_.take(ancien.toCaseFolded());
    p.nom = nouveau;
    p.secretsStockes.clear(); // the credential store holds nothing under the new name yet
    // When only the case changes, as from "Maison" to "maison", the key is the same and just `nom`
    // differs.
    profils_.insert(nouveau.toCaseFolded(), p);
    return true;
}

// With no active profile or no prefix the value reads as "", and the table name comes back bare.
QString PreferencesStore::GetTable(const QString& table) const {
    return GetProfilValue(QStringLiteral("database/prefix")).toString() + table;
}

QStringConverter::Encoding PreferencesStore::GetDBEncoding(const QString& profil) const {
    const QString type = GetProfilValue(QStringLiteral("database/type"), profil).toString();
    return type.compare(QStringLiteral("LocalSQL"), Qt::CaseInsensitive) == 0 ? QStringConverter::Utf8
                                                                              : QStringConverter::Latin1;
}

bool PreferencesStore::CompareDBProfil(const QString& a, const QString& b) const {
    const auto valeur = [this](const QString& cle, const QString& profil) {
        return GetProfilValue(cle, profil);
    };
    const QString type = QStringLiteral("database/type");
    if (!memeTexte(valeur(type, a), valeur(type, b)))
        return false;
    if (valeur(type, a).toString().compare(QStringLiteral("LocalSQL"), Qt::CaseInsensitive) == 0 &&
        !memeFichier(valeur(QStringLiteral("database/filename"), a),
                     valeur(QStringLiteral("database/filename"), b)))
        return false;
    // Compared for LocalSQL too, so two profiles on one file with different prefixes count as
    // different databases.
    for (const char* cle : {"database/host", "database/base", "database/prefix"}) {
        if (!memeTexte(valeur(QLatin1String(cle), a), valeur(QLatin1String(cle), b)))
            return false;
    }
    return true;
}

// Unlike resoudre, takes the name literally: an empty one does not stand for the active profile.
// The pointer leads into the store and must not outlive a removal or replacement of the profile.
const PrefValues* PreferencesStore::Profil(const QString& nom, bool avecSecrets) const {
    if (const auto lu = profils_.find(nom.toCaseFolded()); lu != profils_.end())
        charger(lu.value());
    auto it = profils_.constFind(nom.toCaseFolded());
    if (it == profils_.constEnd())
        return nullptr;
    if (avecSecrets && it.value().secretsAttendus) {
        lireSecrets(it.value());
        // The map may have been detached, the profile deleted or read again meanwhile.
        if (const auto lu = profils_.find(nom.toCaseFolded()); lu != profils_.end())
            charger(lu.value());
        it = profils_.constFind(nom.toCaseFolded());
        if (it == profils_.constEnd())
            return nullptr;
    }
    return &it.value().valeurs;
}

// Builds a fresh entry, so a replaced profile also loses its pending reader and its record of
// stored secrets.
void PreferencesStore::PutProfil(const QString& nom, const PrefValues& valeurs, bool secretsAttendus) {
    profils_.insert(nom.toCaseFolded(), Profil_{nom, valeurs, secretsAttendus, {}, {}});
}

// The waiting flag is false only provisionally; charger sets it from the reader's result.
void PreferencesStore::PutProfilDiffere(const QString& nom, LectureProfil lecture) {
    profils_.insert(nom.toCaseFolded(), Profil_{nom, PrefValues(), false, std::move(lecture), {}});
}

bool PreferencesStore::SecretsAttendus(const QString& nom) const {
    const auto it = profils_.find(nom.toCaseFolded());
    if (it == profils_.end())
        return false;
    // The flag of a deferred profile is known only after its values are read.
    charger(it.value());
    return it.value().secretsAttendus;
}

void PreferencesStore::AttendreSecrets(const QString& nom, bool attendus) {
    const auto it = profils_.find(nom.toCaseFolded());
    if (it == profils_.end())
        return;
    // Loaded first, as a later load would overwrite the flag set here.
    charger(it.value());
    it.value().secretsAttendus = attendus;
}

// Here and in the next two methods the spelling must match exactly, although the look-up ignores
// case: what is known about "Maison" says nothing about an entry under "maison".
bool PreferencesStore::SecretInchange(const QString& nom, const QString& cle, const QString& valeur) const {
    const auto it = profils_.constFind(nom.toCaseFolded());
    if (it == profils_.cend() || it.value().nom != nom)
        return false;
    const auto stocke = it.value().secretsStockes.constFind(cle);
    return stocke != it.value().secretsStockes.cend() && stocke.value() == valeur;
}

void PreferencesStore::NoterSecret(const QString& nom, const QString& cle, const QString& valeur) {
    const auto it = profils_.find(nom.toCaseFolded());
    if (it != profils_.end() && it.value().nom == nom)
        it.value().secretsStockes.insert(cle, valeur);
}

void PreferencesStore::OublierSecret(const QString& nom, const QString& cle) {
    const auto it = profils_.find(nom.toCaseFolded());
    if (it != profils_.end() && it.value().nom == nom)
        it.value().secretsStockes.remove(cle);
}

bool PreferencesStore::RemoveProfil(const QString& nom) {
    return profils_.remove(nom.toCaseFolded()) > 0;
}
