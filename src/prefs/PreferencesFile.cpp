#include "prefs/PreferencesFile.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/LectureBornee.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"
#include "prefs/DocumentSimple.h"
#include "prefs/MPref2Textes.h"
#include "prefs/PreferencesKeys.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

using namespace PreferencesKeys;

namespace {

bool egalSansCasse(const QVariant& valeur, const char* attendu) {
    return valeur.toString().compare(QLatin1String(attendu), Qt::CaseInsensitive) == 0;
}

QString nomElement(const char* chemin) {
    const QString c = QString::fromUtf8(chemin);
    return c.mid(c.lastIndexOf(u'/') + 1);
}

// Value number `k` of a lot, typed by the form of its key.
QVariant valeurLue(const mrtXMLLot& lot, qsizetype k, const Cle& cle) {
    const QVariant defaut = ValeurDefaut(cle);
    switch (cle.forme) {
    case Forme::Drapeau:
        return lot.BooleanValue(k, defaut.toBool());
    case Forme::Nombre:
        return lot.IntegerValue(k, defaut.toLongLong());
    case Forme::Texte:
    case Forme::TexteVrai:
        break;
    }
    return lot.StringValue(k, defaut.toString());
}

// The paths of a profile's keys in group order, then its name.
const QStringList& cheminsProfil() {
    static const QStringList chemins = [] {
        QStringList c;
        for (const Groupe& groupe : kGroupesProfil) {
            for (int k = 0; k < groupe.nombre; ++k)
                c << QLatin1String(groupe.cles[k].chemin);
        }
        c << QStringLiteral("nom");
        return c;
    }();
    return chemins;
}

// A flag or a text value as written in the file.
QString texteEcrit(const Cle& cle, const QVariant& valeur) {
    switch (cle.forme) {
    case Forme::Drapeau:
        return valeur.toBool() ? QStringLiteral("OUI") : QStringLiteral("NON");
    case Forme::Nombre:
        return SupportFile::NumberText(valeur);
    case Forme::TexteVrai:
        if (valeur.typeId() == QMetaType::Bool)
            return valeur.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case Forme::Texte:
        break;
    }
    return valeur.toString();
}

// A plain file name: not empty, not "." or "..", no separator, colon or control character.
bool nomSimple(const QString& nom) {
    if (nom.isEmpty() || nom == u'.' || nom == QStringLiteral(".."))
        return false;
    for (const QChar c : nom) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

namespace {

// A profile's values from the values of its paths (cheminsProfil); an internal database lies in
// `dossierBases` when that is known.
PreferencesStore::ProfilLu valeursProfil(const mrtXMLLot& lot, const QString& dossierBases) {
    PrefValues p;
    qsizetype k = 0;
    for (const Groupe& groupe : kGroupesProfil) {
        for (int c = 0; c < groupe.nombre; ++c)
            p.set(QLatin1String(groupe.cles[c].chemin), valeurLue(lot, k++, groupe.cles[c]));
    }

    // Names of the internet sources of earlier versions.
    const QString site = QStringLiteral("preferences_generales/site_recherche_v2");
    const QVariant valeurSite = p.value(site);
    if (egalSansCasse(valeurSite, "DVDfr"))
        p.set(site, QStringLiteral("#DVDFR"));
    else if (egalSansCasse(valeurSite, "MovieCovers"))
        p.set(site, QStringLiteral("#MOVIECOVERS"));
    else if (egalSansCasse(valeurSite, "TMDb"))
        p.set(site, QStringLiteral("#TMDB_EN"));

    // An internal database always lies in this installation's databases folder; while that folder is
    // unknown, the stored path stays.
    const QString cleFichier = QStringLiteral("database/filename");
    QString fichier = Commun::ConvertPath(p.value(cleFichier).toString(), false);
    if (!dossierBases.isEmpty() && egalSansCasse(p.value(QStringLiteral("database/type")), "LocalSQL") &&
        egalSansCasse(p.value(QStringLiteral("database/emplacement")), "Interne")) {
        const QString nom = fichier.mid(fichier.lastIndexOf(u'/') + 1);
        fichier = nomSimple(nom) ? dossierBases + u'/' + nom : QString();
    }
    p.set(cleFichier, fichier);

    // Secrets: an older file holds them in its elements; otherwise they come from the credential store
    // when the profile is used (a start with many profiles asks the store for none of theirs).
    bool ancienneForme = false;
    for (const QString& cle : CredentialStore::SecretKeys())
        ancienneForme = ancienneForme || !p.value(cle).toString().isEmpty();
    return {p, !ancienneForme};
}

const DocumentSimple::Chemins& cheminsPrepares() {
    static const DocumentSimple::Chemins chemins = DocumentSimple::Preparer(cheminsProfil());
    return chemins;
}

} // namespace

PreferencesFile::PreferencesFile(PreferencesStore& store, CredentialStore& secrets,
                                 SupportFile::RapportErreur rapport, QString version,
                                 SupportFile::RapportInformation information)
    : store_(store), secrets_(secrets), rapport_(std::move(rapport)), information_(std::move(information)),
      version_(std::move(version)) {
    store_.SetLecteurSecrets(
        [&secrets](const QString& profil, const QString& cle) { return secrets.ReadSecret(profil, cle); });
}

QString PreferencesFile::Chemin() const {
    return store_.dossiers.preference.isEmpty()
               ? QString()
               : store_.dossiers.preference + u'/' + QLatin1String(kNomFichier);
}

bool PreferencesFile::PreferencesRead() {
    store_.ClearProfils();
    // A file that does not read names no profile: the secrets of those read before stay where they are.
    nomsEnregistres_.clear();
    if (store_.dossiers.preference.isEmpty() || !QFileInfo(store_.dossiers.preference).isDir() ||
        !QFileInfo::exists(Chemin())) {
        store_.preferencesIncorrectes = true;
        return false;
    }
    return lire(Chemin());
}

// The paths of the globals, after "version".
QStringList PreferencesFile::cheminsGlobaux() {
    QStringList chemins{QStringLiteral("version")};
    for (const Cle& cle : kGlobales)
        chemins << QLatin1String(cle.chemin);
    for (const Cle& cle : kSources)
        chemins << QLatin1String(cle.chemin);
    for (const Cle& cle : kInternet)
        chemins << QLatin1String(cle.chemin);
    return chemins;
}

bool PreferencesFile::lire(const QString& chemin) {
    // A file in the form the program writes is read in one quick pass; any other goes to the full reader.
    std::shared_ptr<const DocumentSimple> simple;
    if (LectureBornee::Lecture lecture = LectureBornee::Lire(chemin, kTailleMax); lecture.Lu())
        simple = DocumentSimple::Lire(std::move(lecture.octets), {"profil", "nom"});
    mrtXML xml;
    if (!simple && !xml.OpenXML(chemin, kTailleMax)) {
        // OpenXML has written its line to the system log.
        store_.preferencesIncorrectes = true;
        fichierIllisible_ = true;
        pourquoiIllisible_ = SupportFile::PourquoiIllisible(xml, chemin);
        return false;
    }
    fichierIllisible_ = false;
    pourquoiIllisible_.clear();
    try {
        // The globals are looked up anywhere in the document, all in one walk.
        const QStringList chemins = cheminsGlobaux();
        const mrtXMLLot globales =
            simple ? mrtXMLLot(simple->ValeursGlobales(chemins)) : xml.GetNodeValues(chemins);
        store_.SetGlobalValue(QStringLiteral("version"), globales.StringValue(0, QString()));
        qsizetype k = 1;
        for (const Cle& cle : kGlobales)
            store_.SetGlobalValue(QLatin1String(cle.chemin), valeurLue(globales, k++, cle));
        for (const Cle& cle : kSources)
            store_.SetGlobalValue(QLatin1String(cle.chemin), valeurLue(globales, k++, cle));
        for (const Cle& cle : kInternet)
            store_.SetGlobalValue(QLatin1String(cle.chemin), valeurLue(globales, k++, cle));
        store_.SetGlobalValue(QStringLiteral("mode_lancement"), QStringLiteral("Liste"));
        store_.SetGlobalValue(
            QStringLiteral("repertoire_sauvegarde"),
            Commun::ConvertPath(store_.GetGlobalValue(QStringLiteral("repertoire_sauvegarde")).toString(),
                                true));

        nomsEnregistres_.clear();
        const QString dossierBases = store_.dossiers.database;
        if (simple) {
            // A profile's values are read from the document when first asked for; its name now.
            for (const qsizetype bloc : simple->Blocs(QStringLiteral("profil"))) {
                const QString nom = simple->ValeurEnfant(bloc, "nom").value_or(QString());
                store_.PutProfilDiffere(nom, [simple, bloc, dossierBases] {
                    return valeursProfil(mrtXMLLot(simple->ValeursDansBloc(bloc, cheminsPrepares())),
                                         dossierBases);
                });
                nomsEnregistres_.insert(nom.toCaseFolded(), nom);
            }
        } else {
            const qint64 nombre = xml.CountSubnode(QStringLiteral("profil"), QStringLiteral("*"));
            for (qint64 i = 0; i < nombre; ++i) {
                const mrtXMLLot lot = xml.GetSubnodeValues(i, QStringLiteral("profil"), cheminsProfil());
                const QString nom = lot.StringValue(cheminsProfil().size() - 1, QString());
                const PreferencesStore::ProfilLu lu = valeursProfil(lot, dossierBases);
                store_.PutProfil(nom, lu.valeurs, lu.secretsAttendus);
                nomsEnregistres_.insert(nom.toCaseFolded(), nom);
            }
        }
    } catch (const mrtXMLException&) {
        store_.preferencesIncorrectes = true;
        rapport_(0, MPref2::kPrefsFichierIncorrect(),
                 Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                          QFileInfo(chemin).fileName()));
        return false;
    } catch (const std::exception& e) {
        store_.preferencesIncorrectes = true;
        rapport_(0, QString::fromUtf8(e.what()), QString());
        return false;
    }
    return true;
}

QList<std::pair<QString, PrefValues>> PreferencesFile::profilsAjoutesAilleurs(const QString& chemin) const {
    QList<std::pair<QString, PrefValues>> profils;
    // A file this copy could not read is kept aside, not merged.
    if (fichierIllisible_ || !QFileInfo::exists(chemin))
        return profils;
    const auto inconnu = [this](const QString& nom) {
        return !store_.ProfilExists(nom) && !nomsEnregistres_.contains(nom.toCaseFolded());
    };
    const auto ajouter = [&profils](const QString& nom, const PrefValues& valeurs) {
        // As when read: a later element of the same name replaces the earlier one.
        const auto meme = std::find_if(profils.begin(), profils.end(), [&nom](const auto& p) {
            return p.first.compare(nom, Qt::CaseInsensitive) == 0;
        });
        if (meme != profils.end())
            profils.erase(meme);
        profils.append({nom, valeurs});
    };
    const QString dossierBases = store_.dossiers.database;
    LectureBornee::Lecture lecture = LectureBornee::Lire(chemin, kTailleMax);
    if (!lecture.Lu())
        return profils;
    if (const auto simple = DocumentSimple::Lire(std::move(lecture.octets), {"profil", "nom"})) {
        for (const qsizetype bloc : simple->Blocs(QStringLiteral("profil"))) {
            const QString nom = simple->ValeurEnfant(bloc, "nom").value_or(QString());
            if (inconnu(nom))
                ajouter(nom, valeursProfil(mrtXMLLot(simple->ValeursDansBloc(bloc, cheminsPrepares())),
                                           dossierBases)
                                 .valeurs);
        }
        return profils;
    }
    mrtXML xml;
    if (!xml.OpenXML(chemin, kTailleMax))
        return profils;
    try {
        const qint64 nombre = xml.CountSubnode(QStringLiteral("profil"), QStringLiteral("*"));
        for (qint64 i = 0; i < nombre; ++i) {
            const mrtXMLLot lot = xml.GetSubnodeValues(i, QStringLiteral("profil"), cheminsProfil());
            const QString nom = lot.StringValue(cheminsProfil().size() - 1, QString());
            if (inconnu(nom))
                ajouter(nom, valeursProfil(lot, dossierBases).valeurs);
        }
    } catch (const std::exception&) {
        profils.clear();
    }
    return profils;
}

bool PreferencesFile::ecrireSecrets(const QStringList& noms,
                                    const QList<std::pair<QString, PrefValues>>& ailleurs,
                                    const QMap<QString, QString>& anciens, SecretsNouveaux& nouveaux,
                                    bool avantLeFichier) {
    bool sessionSeulement = false;
    for (const QString& nom : noms) {
        // Secrets never read are still in the credential store as they were.
        if (store_.SecretsAttendus(nom))
            continue;
        const PrefValues* lu = store_.Profil(nom);
        if (!lu)
            continue;
        const PrefValues valeurs = *lu;
        // The keyring is shared by every installation: a profile not in the file before (a first run, a
        // file that did not read) has an empty secret because it was never read, and the entry under its
        // name may be another copy's. Those stay, and the profile reads them as a profile of the file.
        const auto ancien = anciens.constFind(nom.toCaseFolded());
        const bool nouveau = ancien == anciens.cend() || ancien.value() != nom;
        // A name the file did not hold gets its secrets before the file names it; a name it holds keeps its
        // entries until the file is written, as a write that fails leaves the file as it was.
        if (nouveau != avantLeFichier)
            continue;
        if (nouveau) {
            const QStringList& cles = CredentialStore::SecretKeys();
            if (std::any_of(cles.cbegin(), cles.cend(),
                            [&](const QString& cle) { return valeurs.value(cle).toString().isEmpty(); })) {
                store_.AttendreSecrets(nom);
                nouveaux.attendus << nom;
            }
        }
        for (const QString& cle : CredentialStore::SecretKeys()) {
            const QString valeur = valeurs.value(cle).toString();
            if (nouveau && valeur.isEmpty())
                continue;
            // Not changed since the credential store gave it: another copy may have changed it there since.
            if (store_.SecretInchange(nom, cle, valeur))
                continue;
            if (secrets_.WriteSecret(nom, cle, valeur) == CredentialStore::Result::SessionOnly)
                sessionSeulement = true;
            store_.NoterSecret(nom, cle, valeur);
            if (nouveau)
                nouveaux.ecrits.append({nom, cle});
        }
    }
    // The profiles kept from the other copy, once the file is written: their secrets are where it put them,
    // but for those an older file held in its elements.
    for (const auto& [nom, valeurs] : avantLeFichier ? QList<std::pair<QString, PrefValues>>() : ailleurs) {
        for (const QString& cle : CredentialStore::SecretKeys()) {
            const QString valeur = valeurs.value(cle).toString();
            if (!valeur.isEmpty() &&
                secrets_.WriteSecret(nom, cle, valeur) == CredentialStore::Result::SessionOnly)
                sessionSeulement = true;
        }
    }
    return sessionSeulement;
}

bool PreferencesFile::PreferencesWrite() {
    const QString chemin = Chemin();
    if (chemin.isEmpty()) {
        rapport_(0, MPref2::kPrefsErreurEcritureFichier(), MPref2::kPrefsImpossibleEnregistrerPreferences());
        return false;
    }
    // A file that did not read and has been put right since (by another program) is merged, not kept aside.
    if (fichierIllisible_ && SupportFile::Lisible(chemin, kTailleMax)) {
        fichierIllisible_ = false;
        pourquoiIllisible_.clear();
    }
    // The secrets of names new to the file go first, those of the names it holds and the removals of those it
    // no longer holds once it is written: a write cut off at any point leaves each profile of the file its
    // secrets. A keyring call may wait while other work reads or writes the preferences again: what is walked
    // here is a copy, and the file is made from the store as it is after the wait.
    const QMap<QString, QString> anciens = nomsEnregistres_;
    SecretsNouveaux nouveaux;
    bool sessionSeulement =
        ecrireSecrets(store_.GetProfilList(), profilsAjoutesAilleurs(chemin), anciens, nouveaux, true);
    // A file that is not written names none of the new names: their entries go again, else a profile made
    // later under one of them would take them, and the profiles keep their secrets in memory until a write.
    const auto reprendre = [&] {
        for (const auto& [nom, cle] : std::as_const(nouveaux.ecrits)) {
            secrets_.RemoveSecret(nom, cle);
            store_.OublierSecret(nom, cle);
        }
        for (const QString& nom : std::as_const(nouveaux.attendus))
            store_.AttendreSecrets(nom, false);
        return false;
    };

    mrtXML xml;
    xml.CreateXML(QStringLiteral("marovinta"));
    xml.AddNodeStringValue(QStringLiteral("version"), version_);
    const auto ajouter = [&](const Cle& cle, const PrefValues& valeurs) {
        if (!valeurs.contains(QLatin1String(cle.chemin)))
            return false;
        xml.AddNodeStringValue(nomElement(cle.chemin),
                               texteEcrit(cle, valeurs.value(QLatin1String(cle.chemin))));
        return true;
    };
    const auto manquante = [&](const Cle& cle) {
        // The store always holds every key; a missing one would lose a value, so the file stays as it is.
        SystemLog::Erreur(SupportFile::JournalEcriture(chemin) + QStringLiteral(": ") +
                          QLatin1String(cle.chemin));
        return reprendre();
    };
    for (const Cle& cle : kGlobales) {
        if (!ajouter(cle, store_.Globals()))
            return manquante(cle);
    }
    xml.BeginSubnode(QStringLiteral("scripts_internet"));
    for (const Cle& cle : kSources) {
        if (!ajouter(cle, store_.Globals()))
            return manquante(cle);
    }
    xml.EndSubnode();
    // The web settings: a file that sets none keeps its usual layout.
    const bool adresses = std::any_of(std::begin(kInternet), std::end(kInternet), [&](const Cle& cle) {
        return !store_.Globals().value(QLatin1String(cle.chemin)).toString().isEmpty();
    });
    if (adresses) {
        xml.BeginSubnode(QStringLiteral("internet"));
        for (const Cle& cle : kInternet)
            ajouter(cle, store_.Globals());
        xml.EndSubnode();
    }

    const auto ecrireProfil = [&](const QString& nom, const PrefValues& valeurs) {
        xml.BeginSubnode(QStringLiteral("profil"));
        xml.AddNodeStringValue(QStringLiteral("nom"), nom);
        for (const Groupe& groupe : kGroupesProfil) {
            xml.BeginSubnode(QString::fromUtf8(groupe.nom));
            for (int k = 0; k < groupe.nombre; ++k) {
                const Cle& cle = groupe.cles[k];
                if (CredentialStore::IsSecretKey(QLatin1String(cle.chemin))) {
                    if (!valeurs.contains(QLatin1String(cle.chemin)))
                        return manquante(cle);
                    xml.AddNodeStringValue(nomElement(cle.chemin), QString());
                } else if (!ajouter(cle, valeurs)) {
                    return manquante(cle);
                }
            }
            xml.EndSubnode();
        }
        xml.EndSubnode();
        return true;
    };
    const QStringList noms = store_.GetProfilList();
    for (const QString& nom : noms) {
        if (!ecrireProfil(nom, *store_.Profil(nom, false)))
            return reprendre();
    }
    const QList<std::pair<QString, PrefValues>> ailleurs = profilsAjoutesAilleurs(chemin);
    for (const auto& [nom, valeurs] : ailleurs) {
        if (!ecrireProfil(nom, valeurs))
            return reprendre();
    }

    if (!SupportFile::WriteOver(xml, chemin, kTailleMax, fichierIllisible_, rapport_,
                                MPref2::kPrefsImpossibleEnregistrerPreferences(), pourquoiIllisible_))
        return reprendre();

    sessionSeulement = ecrireSecrets(noms, ailleurs, anciens, nouveaux, false) || sessionSeulement;
    QMap<QString, QString> ecrits;
    for (const QString& nom : noms)
        ecrits.insert(nom.toCaseFolded(), nom);
    for (auto it = anciens.cbegin(); it != anciens.cend(); ++it) {
        const QString& ancien = it.value();
        // The credential store keys by the exact name: a profile now spelt in other letters leaves its
        // entries under the old spelling too.
        if (ecrits.value(it.key()) != ancien) {
            for (const QString& cle : CredentialStore::SecretKeys())
                secrets_.RemoveSecret(ancien, cle);
        }
    }
    nomsEnregistres_ = ecrits;
    if (sessionSeulement && !secretsAvertis_) {
        secretsAvertis_ = true;
        // The store's reason follows the sentence.
        const QString raison = secrets_.Raison();
        const QString avis = raison.isEmpty()
                                 ? MPref2::kPrefsSecretNonConserve()
                                 : MPref2::kPrefsSecretNonConserve() + QStringLiteral("\n\n") + raison;
        if (information_)
            information_(lsCommuns::kInformation(), avis);
        else
            rapport_(0, lsCommuns::kInformation(), avis);
    }
    return true;
}
