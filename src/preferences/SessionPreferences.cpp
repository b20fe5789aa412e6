/*
 * Keeps the preferences store, its file and the databases on disk consistent while a window edits
 * them. Ouvrir re-reads the file and copies both stores; the window then changes the live store,
 * and closing ends either in the writes followed by Terminer or in Annuler. The wizard, a template
 * change and a backup write in between: each puts the file's state into the store, changes and
 * writes it, then restores the window's state. origines_ translates the window's profile names
 * into the file's for these writes, so renames and removals must be noted as they happen.
 */
#include "preferences/SessionPreferences.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/lsCommuns.h"
#include "preferences/CommandesProfils.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinPreferences.h"
#include "prefs/PreferencesFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// The program's last backup, which the reminder counts from, is the last time every profile was backed
// up: the oldest of their last backups, once each has one. A backup of one profile moves it only to that.
void suivreDerniereSauvegarde(MagasinProfils& magasin) {
    // The written form must be one that MomentStocke reads back, since the next call compares
    // against it.
    const QString forme = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QDateTime plusAncienne;
    for (const QString& profil : magasin.Profils()) {
        const QDateTime faite = Commun::MomentStocke(
            magasin.ValeurProfil(QStringLiteral("database/lastbackup"), profil).toString());
        // One profile without a readable last backup ends the search and leaves the global date as
        // it was.
        if (!faite.isValid())
            return;
        if (!plusAncienne.isValid() || faite < plusAncienne)
            plusAncienne = faite;
    }
    const QString globale = QStringLiteral("derniere_sauvegarde");
    const QDateTime actuelle = Commun::MomentStocke(magasin.ValeurGlobale(globale).toString());
    // The date only moves forward. With profiles backed up on days 3 and 10 it becomes day 3; a
    // new backup of the first on day 12 moves it to day 10. With no profile at all, plusAncienne
    // stays invalid and nothing is stored.
    if (plusAncienne.isValid() && (!actuelle.isValid() || plusAncienne > actuelle))
        magasin.DefinirValeurGlobale(globale, plusAncienne.toString(forme));
}

// Another copy of the program may have written the file with the profile it has open: this one keeps the
// profile its main window has open, while it still exists.
void garderProfilActif(MagasinProfils& magasin, const QString& actif) {
    // An empty name or a profile that no longer exists leaves the choice just read from the file.
    if (!actif.isEmpty() && magasin.ProfilExiste(actif))
        magasin.DefinirValeurGlobale(QStringLiteral("profil_defaut"), actif);
}

} // namespace

// The window's store as the publishing wizard sees it: every read and change goes to it, the wizard's
// values are noted, and its write is the session's.
class SessionPreferences::Assistant : public MagasinProfils {
public:
    // The session owns this object and is held by reference, so the object must not be used after
    // the session is destroyed.
    explicit Assistant(SessionPreferences& session) : session_(session) {}

    bool Lire() override { return m().Lire(); }
    bool Ecrire() override { return session_.ecrireAssistant(); }
    QString PourquoiIllisible() const override { return m().PourquoiIllisible(); }
    QVariant ValeurGlobale(const QString& cle) const override { return m().ValeurGlobale(cle); }
    void DefinirValeurGlobale(const QString& cle, const QVariant& valeur) override {
        // Values are noted in the order they are set, and ecrireAssistant replays them in that
        // order, so the last value of a key wins.
        session_.valeursAssistant_.append({cle, valeur, QString(), true});
        m().DefinirValeurGlobale(cle, valeur);
    }
    QVariant ValeurProfil(const QString& cle, const QString& profil) const override {
        return m().ValeurProfil(cle, profil);
    }
    void DefinirValeurProfil(const QString& cle, const QVariant& valeur, const QString& profil) override {
        // An empty `profil` is noted as it is; ecrireAssistant resolves it to the window's active
        // profile when it writes.
        session_.valeursAssistant_.append({cle, valeur, profil, false});
        m().DefinirValeurProfil(cle, valeur, profil);
    }
    QStringList Profils() const override { return m().Profils(); }
    bool ProfilExiste(const QString& nom) const override { return m().ProfilExiste(nom); }
    // Changes to the set of profiles pass straight to the window's store without being noted, so
    // ecrireAssistant does not replay them on the file's state.
    ProfileManager::Creation CreerProfil(const QString& nom, const QString& type, const QString& dossier,
                                         QString* erreur) override {
        return m().CreerProfil(nom, type, dossier, erreur);
    }
    QString DupliquerProfil(const QString& source) override { return m().DupliquerProfil(source); }
    bool RenommerProfil(const QString& ancien, const QString& nouveau) override {
        return m().RenommerProfil(ancien, nouveau);
    }
    void SupprimerProfil(const QString& nom) override { m().SupprimerProfil(nom); }
    bool BaseInterne(const QString& nom) const override { return m().BaseInterne(nom); }
    QString FichierBaseInterne(const QString& nom) const override { return m().FichierBaseInterne(nom); }
    QString DossierPreferences() const override { return m().DossierPreferences(); }
    QString DossierCache() const override { return m().DossierCache(); }
    QString DossierScripts() const override { return m().DossierScripts(); }
    QString DossierJaquettes() const override { return m().DossierJaquettes(); }
    QString DossierThemes() const override { return m().DossierThemes(); }
    CredentialStore& Secrets() override { return m().Secrets(); }
    PreferencesStore Copie() const override { return m().Copie(); }
    void Restaurer(const PreferencesStore& copie) override { m().Restaurer(copie); }
    ListSettingsStore CopieListes() const override { return m().CopieListes(); }
    void RestaurerListes(const ListSettingsStore& copie) override { m().RestaurerListes(copie); }
    bool EcrireListes() override { return m().EcrireListes(); }
    void DefinirAssistant(bool termine, bool ajouterFilm) override {
        m().DefinirAssistant(termine, ajouterFilm);
    }

private:
    // The store is asked from the session at each call rather than kept here.
    MagasinProfils& m() const { return session_.magasin(); }
    SessionPreferences& session_;
};

SessionPreferences::SessionPreferences(Services services) : services_(std::move(services)) {
    // An empty function lets the rest of the class report without testing for one. versCorbeille
    // gets no such default, so it is tested where it is called.
    if (!services_.rapport)
        services_.rapport = [](qint64, const QString&, const QString&) {};
}

// Defined here because destroying the unique_ptr needs the complete Assistant, which the header
// only declares.
SessionPreferences::~SessionPreferences() = default;

MagasinProfils& SessionPreferences::MagasinAssistant() {
    // Made on first use and kept, so later calls return the same object and the values noted
    // through it stay together.
    if (!assistant_)
        assistant_ = std::make_unique<Assistant>(*this);
    return *assistant_;
}

// Correct only while the store and the file name the same profiles, hence the calls after the
// opening and after a full write. The key is folded and the value keeps the file's spelling:
// "Films" is stored as "films" with the value "Films".
void SessionPreferences::noterOrigines() {
    origines_.clear();
    for (const QString& nom : magasin().Profils())
        origines_.insert(nom.toCaseFolded(), nom);
}

void SessionPreferences::NoterProfilRenomme(const QString& ancien, const QString& nouveau) {
    const auto it = origines_.constFind(ancien.toCaseFolded());
    // A profile made in the window has no entry, and renaming it must not give it one.
    if (it == origines_.constEnd())
        return;
    // The name is copied first because erase invalidates the iterator. Erasing before inserting
    // also keeps a change of case alone: "Films" to "FILMS" uses the same key twice. A file
    // profile "A" renamed to "B" and then "C" ends as "c" with the value "A".
    const QString origine = it.value();
    origines_.erase(it);
    origines_.insert(nouveau.toCaseFolded(), origine);
}

void SessionPreferences::NoterProfilSupprime(const QString& nom) {
    // A profile made later under the same name then counts as new and is not taken for the one in
    // the file.
    origines_.remove(nom.toCaseFolded());
}

MagasinProfils& SessionPreferences::magasin() const {
    return MagasinOuProgramme(services_.magasin);
}

QString SessionPreferences::cheminPreferences() const {
    return QDir(magasin().DossierPreferences()).filePath(QString::fromLatin1(PreferencesFile::kNomFichier));
}

bool SessionPreferences::Ouvrir() {
    // The copy and the active profile's name are taken before Lire, which replaces the first and
    // may change the second.
    const PreferencesStore avant = magasin().Copie();
    const QString actif = magasin().ValeurGlobale(QStringLiteral("profil_defaut")).toString();
    lectureEchouee_ = !magasin().Lire();
    if (!lectureEchouee_)
        garderProfilActif(magasin(), actif);
    if (lectureEchouee_) {
        // A failed read empties the profiles: the window works on what was in use instead.
        const QString pourquoi = magasin().PourquoiIllisible();
        magasin().Restaurer(avant);
        const QString message = Commun::LibelleDynamique(TextesPreferences::kPrefsNonRelues(),
                                                         QDir::toNativeSeparators(cheminPreferences()));
        services_.rapport(0, MPref2::kPrefsFichierIncorrect(),
                          pourquoi.isEmpty() ? message : pourquoi + u'\n' + message);
    }
    // Taken after the read or its fallback, and after the active profile is set back, so Annuler
    // returns to exactly what the window started with.
    preferencesOuverture_ = magasin().Copie();
    listesOuverture_ = magasin().CopieListes();
    noterOrigines();
    // Notes left from an earlier opening would otherwise act on files and values of this one.
    valeursAssistant_.clear();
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
    // The database file is noted so that Annuler can remove it. Called after Ouvrir, the profile
    // is in neither the opening copy nor origines_, so the file does not know it before OK.
    const QString base = magasin().ValeurProfil(QStringLiteral("database/filename"), nom).toString();
    if (!base.isEmpty())
        NoterBaseCreee(base);
    return nom;
}

// The first true flag decides: with both columns and sources enabled the result is Colonnes, and
// the profiles flag outweighs the other two.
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
        // canonicalFilePath resolves links and relative parts, so two spellings of one file
        // compare equal. It is empty for a file that does not exist; such entries are dropped, or
        // they would match any other missing file.
        const QString canonique = fichier.isEmpty() ? QString() : QFileInfo(fichier).canonicalFilePath();
        if (!canonique.isEmpty())
            nommees << canonique;
    }
    return nommees;
}

bool SessionPreferences::ecrire() {
    const QString chemin = cheminPreferences();
    // After a failed read the store does not hold the file's content, so writing would replace
    // profiles that were never loaded. When no file exists there is nothing to lose and the write
    // goes on.
    if (lectureEchouee_ && QFile::exists(chemin)) {
        services_.rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                          Commun::LibelleDynamique(TextesPreferences::kPrefsNonRemplacees(),
                                                   QDir::toNativeSeparators(chemin)));
        return false;
    }
    return magasin().Ecrire();
}

bool SessionPreferences::EcrirePreferences() {
    if (!ecrire())
        return false;
    // The file now holds the window's state, so this becomes the base for the writes made in
    // between and for Annuler, and renamed profiles are known in the file by their new names.
    preferencesOuverture_ = magasin().Copie();
    noterOrigines();
    return true;
}

bool SessionPreferences::ecrireAssistant() {
    // Taking the list also empties it, so a later write replays only the values set after this
    // one.
    const QList<ValeurAssistant> valeurs = std::exchange(valeursAssistant_, {});
    // Before any opening there is no copy of the file's state to work from, and the store is
    // written as it stands.
    if (!preferencesOuverture_)
        return EcrirePreferences();
    // The file's state takes the wizard's values, on the profiles under their names in the file; a profile
    // made in the window has none there yet. The window's own state comes back after the write.
    const PreferencesStore fenetre = magasin().Copie();
    // From here to the final Restaurer the store holds the file's state. Leaving in between would
    // lose the window's changes.
    magasin().Restaurer(*preferencesOuverture_);
    // Read from the window's copy, because the wizard's unnamed values were meant for the profile
    // active there, and the file's state may name another.
    const QString actif = fenetre.GetGlobalValue(QStringLiteral("profil_defaut")).toString();
    for (const ValeurAssistant& v : valeurs) {
        if (v.globale) {
            magasin().DefinirValeurGlobale(v.cle, v.valeur);
            continue;
        }
        // If the window renamed "Films" to "DVD", a value noted for "DVD" is looked up as "dvd"
        // and goes to "Films".
        const QString origine = origines_.value((v.profil.isEmpty() ? actif : v.profil).toCaseFolded());
        if (!origine.isEmpty())
            magasin().DefinirValeurProfil(v.cle, v.valeur, origine);
    }
    const bool ecrit = ecrire();
    // Updated only after a successful write, so the copy does not claim values that the file
    // lacks.
    if (ecrit)
        preferencesOuverture_ = magasin().Copie();
    magasin().Restaurer(fenetre);
    return ecrit;
}

bool SessionPreferences::SuivreModele(const QString& cle, const QString& ancien, const QString& nouveau) {
    // Takes the store's current content, whatever it is: it runs once on the window's state and
    // again on the file's, whose profiles may have other names. The whole value must match, so a
    // longer name that contains `ancien` is left alone.
    const auto suivre = [&](MagasinProfils& m) {
        for (const QString& profil : m.Profils()) {
            if (m.ValeurProfil(cle, profil).toString().compare(ancien, Qt::CaseInsensitive) == 0)
                m.DefinirValeurProfil(cle, nouveau, profil);
        }
    };
    suivre(magasin());
    // Without an opening there is no file state to update, so only the store changes.
    if (!preferencesOuverture_)
        return true;
    // The file's state follows too, under the profiles' names in the file; the window's comes back after.
    const PreferencesStore fenetre = magasin().Copie();
    magasin().Restaurer(*preferencesOuverture_);
    suivre(magasin());
    // Kept even when the write fails: Cancel after a failed re-read comes back to it.
    preferencesOuverture_ = magasin().Copie();
    const bool ecrit = ecrire();
    // Restored whether or not the write succeeded, since the window goes on working on its own
    // state.
    magasin().Restaurer(fenetre);
    return ecrit;
}

bool SessionPreferences::NoterSauvegarde(const QString& profil, const QString& horodate) {
    const QString derniere = QStringLiteral("database/lastbackup");
    magasin().DefinirValeurProfil(derniere, horodate, profil);
    // Comes after the profile's own date is set, because it reads that date back from the store.
    suivreDerniereSauvegarde(magasin());
    if (!preferencesOuverture_)
        return true;
    // In the file, under the profile's name there; a profile made in the window has none there yet, and its
    // backup waits for OK, the program's last backup with it.
    const QString origine = origines_.value(profil.toCaseFolded());
    // The date stays in the window's store alone and reaches the file with the full write.
    if (origine.isEmpty())
        return true;
    const PreferencesStore fenetre = magasin().Copie();
    magasin().Restaurer(*preferencesOuverture_);
    magasin().DefinirValeurProfil(derniere, horodate, origine);
    // Worked out again on the file's profiles, as the result can differ: a new profile never
    // backed up blocks the date in the window but is absent here.
    suivreDerniereSauvegarde(magasin());
    // Copied before the write, so the backup stays known to Annuler even if the write fails.
    preferencesOuverture_ = magasin().Copie();
    const bool ecrit = ecrire();
    magasin().Restaurer(fenetre);
    return ecrit;
}

bool SessionPreferences::EcrireListe() {
    return magasin().EcrireListes();
}

bool SessionPreferences::Annuler() {
    bool complet = true;
    // Taken from the opening copy, because the window may since have changed the active profile in
    // the store.
    const QString actif =
        preferencesOuverture_
            ? preferencesOuverture_->GetGlobalValue(QStringLiteral("profil_defaut")).toString()
            : QString();
    // After a failed read at the opening the file is not tried again; the test stops at the flag
    // and the copy is used.
    if (!lectureEchouee_ && magasin().Lire()) {
        garderProfilActif(magasin(), actif);
    } else {
        if (preferencesOuverture_)
            magasin().Restaurer(*preferencesOuverture_);
        // The user is told only when this read is the one that failed; a failure at the opening
        // was already reported by Ouvrir.
        if (!lectureEchouee_) {
            services_.rapport(0, MPref2::kPrefsFichierIncorrect(),
                              Commun::LibelleDynamique(TextesPreferences::kAnnulationDepuisCopie(),
                                                       QDir::toNativeSeparators(cheminPreferences())));
        }
    }
    // List settings come back from memory in both cases, not from a file.
    if (listesOuverture_)
        magasin().RestaurerListes(*listesOuverture_);
    // The file may have been written meanwhile (the publishing wizard, an OK whose list settings
    // failed): a database that a profile read back names is a saved profile's, and stays.
    const QStringList nommees = basesNommees();
    for (const QString& base : basesCreees_) {
        // A database already gone needs no undoing, and the link-free path protects a file that a
        // profile names under another spelling.
        if (!QFile::exists(base) || nommees.contains(QFileInfo(base).canonicalFilePath()))
            continue;
        // Without a Trash function the file stays in place and counts as a failure. The loop goes
        // on, so one refusal does not keep the other databases from being removed.
        if (!services_.versCorbeille || !services_.versCorbeille(base)) {
            complet = false;
            services_.rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                              Commun::LibelleDynamique(TextesPreferences::kBaseNonSupprimee(),
                                                       QDir::toNativeSeparators(base)));
        }
    }
    // Cleared even after a failure, so a second call does not try the same files again.
    valeursAssistant_.clear();
    basesCreees_.clear();
    basesSupprimees_.clear();
    return complet;
}

bool SessionPreferences::Terminer() {
    bool complet = true;
    // A profile may have taken the removed profile's file meanwhile ("Open a database"): it stays.
    const QStringList nommees = basesNommees();
    for (const QString& base : std::as_const(basesSupprimees_)) {
        // Compared by canonical path, so a file that another profile now names through a link or a
        // relative path is recognised and kept.
        if (nommees.contains(QFileInfo(base).canonicalFilePath()))
            continue;
        // A failure is reported and the loop continues; the result only records that at least one
        // file remained.
        if (!CommandesProfils::EffacerFichier(base, services_.versCorbeille)) {
            complet = false;
            services_.rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                              Commun::LibelleDynamique(TextesPreferences::kBaseProfilNonSupprimee(),
                                                       QDir::toNativeSeparators(base)));
        }
    }
    // Forgetting the created databases is what keeps them: a later Annuler no longer finds them in
    // its list.
    basesCreees_.clear();
    basesSupprimees_.clear();
    return complet;
}
