#include "preferences/SessionPreferences.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "preferences/CommandesProfils.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2.h"
#include "prefs/PreferencesFile.h"

#include <QDir>
#include <QFile>

SessionPreferences::SessionPreferences(Services services) : services_(std::move(services)) {
    if (!services_.rapport)
        services_.rapport = [](qint64, const QString&, const QString&) {};
}

QString SessionPreferences::cheminPreferences() const {
    return QDir(MPref2::PreferencesGetPreferencesFolder())
        .filePath(QString::fromLatin1(PreferencesFile::kNomFichier));
}

bool SessionPreferences::Ouvrir() {
    const PreferencesStore avant = MPref2::Etat();
    lectureEchouee_ = !MPref2::PreferencesRead();
    if (lectureEchouee_) {
        // A failed read empties the profiles: the window works on what was in use instead.
        MPref2::Etat() = avant;
        services_.rapport(0, MPref2::kPrefsFichierIncorrect(),
                          Commun::LibelleDynamique(TextesPreferences::kPrefsNonRelues(),
                                                   QDir::toNativeSeparators(cheminPreferences())));
    }
    preferencesOuverture_ = MPref2::Etat();
    listesOuverture_ = MPrefsListe::Etat();
    basesCreees_.clear();
    basesSupprimees_.clear();
    return !lectureEchouee_;
}

QString SessionPreferences::CreerProfilParDefaut() {
    if (lectureEchouee_ || !MPref2::PreferencesGetProfilList().isEmpty())
        return QString();
    const QString nom = lsCommuns::kDefaut();
    if (MPref2::PreferencesCreateProfil(nom, QStringLiteral("LocalSQL")) != ProfileManager::Creation::Created)
        return QString();
    const QString base =
        MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), nom).toString();
    if (!base.isEmpty())
        NoterBaseCreee(base);
    return nom;
}

SessionPreferences::Portee SessionPreferences::PorteeOK(bool profilsActif, bool colonnesActif,
                                                        bool sourcesActif) {
    if (profilsActif)
        return Portee::Tout;
    if (colonnesActif)
        return Portee::Colonnes;
    if (sourcesActif)
        return Portee::Sources;
    return Portee::Rien;
}

bool SessionPreferences::EcrirePreferences() {
    const QString chemin = cheminPreferences();
    if (lectureEchouee_ && QFile::exists(chemin)) {
        services_.rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                          Commun::LibelleDynamique(TextesPreferences::kPrefsNonRemplacees(),
                                                   QDir::toNativeSeparators(chemin)));
        return false;
    }
    return MPref2::PreferencesWrite();
}

bool SessionPreferences::EcrireListe() {
    return MPrefsListe::PrefsListeWrite();
}

bool SessionPreferences::Annuler() {
    bool complet = true;
    if (lectureEchouee_ || !MPref2::PreferencesRead()) {
        if (preferencesOuverture_)
            MPref2::Etat() = *preferencesOuverture_;
        if (!lectureEchouee_) {
            services_.rapport(0, MPref2::kPrefsFichierIncorrect(),
                              Commun::LibelleDynamique(TextesPreferences::kAnnulationDepuisCopie(),
                                                       QDir::toNativeSeparators(cheminPreferences())));
        }
    }
    if (listesOuverture_)
        MPrefsListe::Etat() = *listesOuverture_;
    for (const QString& base : basesCreees_) {
        if (!QFile::exists(base))
            continue;
        if (!services_.versCorbeille || !services_.versCorbeille(base)) {
            complet = false;
            services_.rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                              Commun::LibelleDynamique(TextesPreferences::kBaseNonSupprimee(),
                                                       QDir::toNativeSeparators(base)));
        }
    }
    basesCreees_.clear();
    basesSupprimees_.clear();
    return complet;
}

bool SessionPreferences::Terminer() {
    bool complet = true;
    for (const QString& base : std::as_const(basesSupprimees_)) {
        if (!CommandesProfils::EffacerFichier(base, services_.versCorbeille)) {
            complet = false;
            services_.rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                              Commun::LibelleDynamique(TextesPreferences::kBaseProfilNonSupprimee(),
                                                       QDir::toNativeSeparators(base)));
        }
    }
    basesCreees_.clear();
    basesSupprimees_.clear();
    return complet;
}
