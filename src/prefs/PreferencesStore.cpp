#include "prefs/PreferencesStore.h"

#include "prefs/CredentialStore.h"

#include <algorithm>

namespace {
bool memeTexte(const QVariant& a, const QVariant& b) {
    // A key with no value reads as the empty text, so it equals an empty text.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}
} // namespace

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

void PreferencesStore::charger(Profil_& p) {
    if (!p.lecture)
        return;
    const LectureProfil lecture = std::move(p.lecture);
    p.lecture = nullptr;
    ProfilLu lu = lecture();
    p.valeurs = std::move(lu.valeurs);
    p.secretsAttendus = lu.secretsAttendus;
}

void PreferencesStore::lireSecrets(const Profil_& p) const {
    if (!p.secretsAttendus)
        return;
    const QString nom = p.nom.toCaseFolded();
    Profil_& lu = profils_[nom];
    lu.secretsAttendus = false;
    if (!lecteurSecrets_)
        return;
    for (const QString& cle : CredentialStore::SecretKeys()) {
        if (lu.valeurs.value(cle).toString().isEmpty())
            lu.valeurs.set(cle, lecteurSecrets_(lu.nom, cle));
    }
}

QVariant PreferencesStore::GetProfilValue(const QString& cle, const QString& profil) const {
    const Profil_* p = resoudre(profil);
    if (!p)
        return QVariant();
    if (p->secretsAttendus && CredentialStore::IsSecretKey(cle)) {
        lireSecrets(*p);
        p = resoudre(profil); // the map may have been detached
    }
    return p->valeurs.value(cle);
}

void PreferencesStore::SetProfilValue(const QString& cle, const QVariant& valeur, const QString& profil) {
    if (const Profil_* p = resoudre(profil)) {
        // A secret set before the others were read: they are read first, and this one stays.
        if (CredentialStore::IsSecretKey(cle))
            lireSecrets(*p);
        profils_[p->nom.toCaseFolded()].valeurs.set(cle, valeur);
    }
}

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
    lireSecrets(profils_[ancien.toCaseFolded()]);
    Profil_ p = profils_.take(ancien.toCaseFolded());
    p.nom = nouveau;
    profils_.insert(nouveau.toCaseFolded(), p);
    return true;
}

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
        !memeTexte(valeur(QStringLiteral("database/filename"), a),
                   valeur(QStringLiteral("database/filename"), b)))
        return false;
    for (const char* cle : {"database/host", "database/base", "database/prefix"}) {
        if (!memeTexte(valeur(QLatin1String(cle), a), valeur(QLatin1String(cle), b)))
            return false;
    }
    return true;
}

const PrefValues* PreferencesStore::Profil(const QString& nom, bool avecSecrets) const {
    if (const auto lu = profils_.find(nom.toCaseFolded()); lu != profils_.end())
        charger(lu.value());
    auto it = profils_.constFind(nom.toCaseFolded());
    if (it == profils_.constEnd())
        return nullptr;
    if (avecSecrets && it.value().secretsAttendus) {
        lireSecrets(it.value());
        it = profils_.constFind(nom.toCaseFolded()); // the map may have been detached
    }
    return &it.value().valeurs;
}

void PreferencesStore::PutProfil(const QString& nom, const PrefValues& valeurs, bool secretsAttendus) {
    profils_.insert(nom.toCaseFolded(), Profil_{nom, valeurs, secretsAttendus, {}});
}

void PreferencesStore::PutProfilDiffere(const QString& nom, LectureProfil lecture) {
    profils_.insert(nom.toCaseFolded(), Profil_{nom, PrefValues(), false, std::move(lecture)});
}

bool PreferencesStore::SecretsAttendus(const QString& nom) const {
    const auto it = profils_.find(nom.toCaseFolded());
    if (it == profils_.end())
        return false;
    charger(it.value());
    return it.value().secretsAttendus;
}

bool PreferencesStore::RemoveProfil(const QString& nom) {
    return profils_.remove(nom.toCaseFolded()) > 0;
}
