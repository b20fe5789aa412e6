#include "preferences/SessionPreferences.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "preferences/CommandesProfils.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinPreferences.h"
#include "prefs/PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SessionPreferences::SessionPreferences(Services services) : services_(std::move(services)) {
    if (!services_.rapport)
        services_.rapport = [](qint64, const QString&, const QString&) {};
}

MagasinProfils& SessionPreferences::magasin() const {
    return MagasinOuProgramme(services_.magasin);
}

QString SessionPreferences::cheminPreferences() const {
    return QDir(magasin().DossierPreferences()).filePath(QString::fromLatin1(PreferencesFile::kNomFichier));
}

bool SessionPreferences::Ouvrir() {
    const PreferencesStore avant = magasin().Copie();
    lectureEchouee_ = !magasin().Lire();
    if (lectureEchouee_) {
        // A failed read empties the profiles: the window works on what was in use instead.
        const QString pourquoi = magasin().PourquoiIllisible();
        magasin().Restaurer(avant);
        const QString message = Commun::LibelleDynamique(TextesPreferences::kPrefsNonRelues(),
                                                         QDir::toNativeSeparators(cheminPreferences()));
        services_.rapport(0, MPref2::kPrefsFichierIncorrect(),
                          pourquoi.isEmpty() ? message : pourquoi + u'\n' + message);
    }
    preferencesOuverture_ = magasin().Copie();
    listesOuverture_ = magasin().CopieListes();
    basesCreees_.clear();
    basesSupprimees_.clear();
    return !lectureEchouee_;
}

QString SessionPreferences::CreerProfilParDefaut() {
    if (lectureEchouee_ || !magasin().Profils().isEmpty())
        return QString();
    const QString nom = lsCommuns::kDefaut();
    if (magasin().CreerProfil(nom, QStringLiteral("LocalSQL")) != ProfileManager::Creation::Created)
        return QString();
    const QString base = magasin().ValeurProfil(QStringLiteral("database/filename"), nom).toString();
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

QStringList SessionPreferences::basesNommees() const {
    QStringList nommees;
    const QStringList profils = magasin().Profils();
    for (const QString& profil : profils) {
        const QString fichier =
            magasin().ValeurProfil(QStringLiteral("database/filename"), profil).toString();
        const QString canonique = fichier.isEmpty() ? QString() : QFileInfo(fichier).canonicalFilePath();
        if (!canonique.isEmpty())
            nommees << canonique;
    }
    return nommees;
}

bool SessionPreferences::EcrirePreferences() {
    const QString chemin = cheminPreferences();
    if (lectureEchouee_ && QFile::exists(chemin)) {
        services_.rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                          Commun::LibelleDynamique(TextesPreferences::kPrefsNonRemplacees(),
                                                   QDir::toNativeSeparators(chemin)));
        return false;
    }
    return magasin().Ecrire();
}

bool SessionPreferences::EcrireListe() {
    return magasin().EcrireListes();
}

bool SessionPreferences::Annuler() {
    bool complet = true;
    if (lectureEchouee_ || !magasin().Lire()) {
        if (preferencesOuverture_)
            magasin().Restaurer(*preferencesOuverture_);
        if (!lectureEchouee_) {
            services_.rapport(0, MPref2::kPrefsFichierIncorrect(),
                              Commun::LibelleDynamique(TextesPreferences::kAnnulationDepuisCopie(),
                                                       QDir::toNativeSeparators(cheminPreferences())));
        }
    }
    if (listesOuverture_)
        magasin().RestaurerListes(*listesOuverture_);
    // The file may have been written meanwhile (the publishing wizard, an OK whose list settings
    // failed): a database that a profile read back names is a saved profile's, and stays.
    const QStringList nommees = basesNommees();
    for (const QString& base : basesCreees_) {
        if (!QFile::exists(base) || nommees.contains(QFileInfo(base).canonicalFilePath()))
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
    // A profile may have taken the removed profile's file meanwhile ("Open a database"): it stays.
    const QStringList nommees = basesNommees();
    for (const QString& base : std::as_const(basesSupprimees_)) {
        if (nommees.contains(QFileInfo(base).canonicalFilePath()))
            continue;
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
