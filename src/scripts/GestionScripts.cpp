#include "scripts/GestionScripts.h"

#include "core/Commun.h"
#include "core/Corbeille.h"
#include "core/EcritureAtomique.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "prefs/MPref2Textes.h"
#include "scripts/FichierScript.h"
#include "scripts/lsScripts.h"

#include <QDir>
#include <QFile>

namespace {

QString Chemin(const QString& dossier, const QString& nom) {
    return QDir(dossier).filePath(nom);
}

// The installed file of the script `nom` in `dossier`, its ".XML" in any letter case, its name as
// written first and in any letter case after; empty when there is none.
QString Installe(const QString& dossier, const QString& nom) {
    if (dossier.isEmpty())
        return {};
    QString approche;
    const QFileInfoList fichiers =
        QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : fichiers) {
        if (!VerificationScripts::EstFichierScript(info.filePath()))
            continue;
        const QString base = info.fileName().chopped(4);
        if (base == nom)
            return info.filePath();
        if (approche.isEmpty() && base.compare(nom, Qt::CaseInsensitive) == 0)
            approche = info.filePath();
    }
    return approche;
}

// The file row `l` acts on: the one it was read from, or, for a row without one, the script of its name
// in the first of `dossiers` that holds one; empty when there is none.
QString Fichier(const LigneGestionScript& l, const QStringList& dossiers) {
    if (!l.chemin.isEmpty())
        return l.chemin;
    for (const QString& dossier : dossiers) {
        if (const QString chemin = Installe(dossier, l.nom); !chemin.isEmpty())
            return chemin;
    }
    return {};
}

// A file of the scripts' folders: a link there is replaced by it, what it points to left as it is.
EcritureAtomique::Resultat Ecrire(const QString& chemin, const QByteArray& contenu) {
    return EcritureAtomique::EcrireFichier(chemin, contenu, EcritureAtomique::Lien::Remplacer);
}

} // namespace

GestionScripts::GestionScripts(QList<LigneGestionScript> lignes, DossiersScripts dossiers,
                               RequetesScript& telechargeur)
    : lignes_(std::move(lignes)), dossiers_(std::move(dossiers)), telechargeur_(telechargeur),
      vivant_(std::make_shared<bool>(true)) {}

GestionScripts::~GestionScripts() {
    *vivant_ = false;
    telechargeur_.Abandonner();
}

void GestionScripts::Cocher(int ligne, bool coche) {
    if (etat != Etat::Choix || ligne < 0 || ligne >= lignes_.size())
        return;
    lignes_[ligne].coche = coche;
    signaler();
}

QString GestionScripts::TexteAction(int ligne) const {
    const LigneGestionScript& l = lignes_.at(ligne);
    return l.coche ? VerificationScripts::TexteAction(l.action) : MPref2::kNeRienFaire();
}

void GestionScripts::signaler() {
    if (changement)
        changement();
}

void GestionScripts::Lancer() {
    if (etat != Etat::Choix)
        return;
    etat = Etat::Telechargement;
    maximum = int(lignes_.size());
    for (int i = 0; i < lignes_.size(); ++i) {
        const LigneGestionScript& l = lignes_.at(i);
        if (!l.coche)
            continue;
        progression = i;
        // A row read from a file names it; the name of one that was not is the server's, checked.
        if (l.action != ActionScript::Supprimer ||
            (l.chemin.isEmpty() && !VerificationScripts::NomFichierSimple(l.nom)))
            continue;
        const QString chemin = Fichier(l, {dossiers_.actifs, dossiers_.inactifs});
        if (chemin.isEmpty() || !QFileInfo::exists(chemin))
            continue;
        const int r = dossiers_.corbeille.isEmpty()
                          ? Commun::MoveToTrash(QFileInfo(chemin))
                          : Commun::MoveToTrash(QFileInfo(chemin), dossiers_.corbeille);
        if (r != Commun::kCorbeilleOK) {
            // As a script that cannot be written: the process stops and says which and why.
            statut = Commun::LibelleDynamique(lsScripts::kScriptNonSupprime(), QFileInfo(chemin).fileName(),
                                              r == Commun::kCorbeilleIndisponible
                                                  ? lsScripts::kCorbeilleIndisponible()
                                                  : lsScripts::kCorbeilleEchec());
            etat = Etat::Arrete;
            signaler();
            return;
        }
        ++supprimes;
    }
    for (int i = 0; i < lignes_.size(); ++i) {
        const LigneGestionScript& l = lignes_.at(i);
        if (l.coche && (l.action == ActionScript::MettreAJour || l.action == ActionScript::Ajouter) &&
            VerificationScripts::NomFichierSimple(l.nom)) {
            fileTelechargement.append(l.nom + QStringLiteral(".XML"));
            lignesTelechargees_.append(i);
        }
    }
    if (fileTelechargement.isEmpty()) {
        statut = lsRechercheInternet::kTraitementTermine();
        if (supprimes > 0)
            statut +=
                QStringLiteral(". ") + Commun::LibelleDynamique(lsRechercheInternet::kScriptsSupprimes(),
                                                                QString::number(supprimes));
        etat = Etat::Termine;
        signaler();
        return;
    }
    progression = 0;
    indice_ = 0;
    demander();
}

void GestionScripts::demander() {
    const QString nom = fileTelechargement.at(indice_);
    statut = lsRechercheInternet::kTelechargementDe() + u' ' + nom + QStringLiteral(" (") +
             QString::number(indice_ + 1) + u'/' + QString::number(lignes_.size()) + u')';
    RequeteScript r;
    r.methode = QStringLiteral("GET");
    r.url = QUrl(dossiers_.base + QStringLiteral("/logiciel/scripts/") +
                 QString::fromLatin1(QUrl::toPercentEncoding(nom)));
    std::weak_ptr<bool> vivant = vivant_;
    signaler();
    telechargeur_.Envoyer(
        r, [this, vivant](const RequeteScript& envoyee, const RequetesScript::Reponse& reponse) {
            if (vivant.lock() && etat == Etat::Telechargement)
                recu(envoyee, reponse);
        });
}

void GestionScripts::recu(const RequeteScript& requete, const RequetesScript::Reponse& reponse) {
    const QString nom = fileTelechargement.at(indice_);
    // The host only: no login typed in the site's address is shown.
    const QString hote = requete.url.port() < 0
                             ? requete.url.host()
                             : requete.url.host() + u':' + QString::number(requete.url.port());
    if (reponse.statut == 0) {
        const QString raison = reponse.hoteIntrouvable    ? lsCommuns::kResolutionNomImpossible()
                               : reponse.erreur.isEmpty() ? lsCommuns::kErreur()
                                                          : reponse.erreur;
        statut = Commun::LibelleDynamique(lsScripts::kTelechargementEchoue(), nom, hote, raison);
        etat = Etat::Arrete;
    } else if (reponse.statut == 404) {
        statut = Commun::LibelleDynamique(lsScripts::kTelechargementEchoue(), nom, hote,
                                          lsCommuns::kFichierIntrouvable());
        etat = Etat::Arrete;
    } else if (reponse.statut != 200) {
        statut = Commun::LibelleDynamique(lsScripts::kStatutTelechargement(), nom,
                                          QString::number(reponse.statut));
        etat = Etat::Arrete;
    } else if (reponse.corps.size() > FichierScript::kTailleMax) {
        // The program would not read it once installed.
        statut = Commun::LibelleDynamique(lsScripts::kScriptTropGrand(), nom,
                                          QString::number(FichierScript::kTailleMax / (1024 * 1024)));
        etat = Etat::Arrete;
    } else if (!FichierScript::FormatAttendu(reponse.corps)) {
        statut = Commun::LibelleDynamique(lsScripts::kPasUnScript(), nom);
        etat = Etat::Arrete;
    }
    if (etat == Etat::Arrete) {
        signaler();
        return;
    }
    const QString dossier = dossiers_.temporaire.isEmpty() ? QDir::tempPath() : dossiers_.temporaire;
    auto attente = std::make_unique<QTemporaryFile>(QDir(dossier).filePath(QStringLiteral("script-XXXXXX")));
    if (!attente->open() || attente->write(reponse.corps) != reponse.corps.size() || !attente->flush()) {
        statut = lsCommuns::kErreurEcritureFichier() + QStringLiteral(" ") +
                 QDir::toNativeSeparators(attente->fileName().isEmpty() ? dossier : attente->fileName()) +
                 QStringLiteral(" : ") + attente->errorString();
        etat = Etat::Arrete;
        signaler();
        return;
    }
    recus_.push_back(std::move(attente));
    ++indice_;
    progression = indice_;
    if (indice_ < fileTelechargement.size()) {
        demander();
        return;
    }
    installer();
}

void GestionScripts::installer() {
    for (int i = 0; i < fileTelechargement.size(); ++i) {
        // An installed script is replaced where it stands, under its own name.
        const QString& nom = fileTelechargement.at(i);
        const QString chemin =
            Fichier(lignes_.at(lignesTelechargees_.at(i)), {dossiers_.inactifs, dossiers_.actifs});
        // A script that cannot be written stops the installation and says so: the ones before it stay.
        const QString fichier = chemin.isEmpty() ? Chemin(dossiers_.actifs, nom) : chemin;
        QTemporaryFile& attente = *recus_.at(std::size_t(i));
        QByteArray contenu;
        if (attente.seek(0))
            contenu = attente.read(FichierScript::kTailleMax + 1);
        if (contenu.size() != attente.size()) {
            statut = lsCommuns::kErreurEcritureFichier() + QStringLiteral(" ") +
                     QDir::toNativeSeparators(attente.fileName()) + QStringLiteral(" : ") +
                     attente.errorString();
            etat = Etat::Arrete;
            signaler();
            return;
        }
        if (const EcritureAtomique::Resultat ecrit = Ecrire(fichier, contenu); !ecrit) {
            statut = lsCommuns::kErreurEcritureFichier() + QStringLiteral(" ") +
                     QDir::toNativeSeparators(fichier) + QStringLiteral(" : ") + ecrit.cause;
            etat = Etat::Arrete;
            signaler();
            return;
        }
    }
    statut = lsRechercheInternet::kTraitementTermine() + QStringLiteral(". ") +
             Commun::LibelleDynamique(lsRechercheInternet::kScriptsTelecharges(),
                                      QString::number(fileTelechargement.size()));
    if (supprimes > 0)
        statut += QStringLiteral(" - ") + Commun::LibelleDynamique(lsRechercheInternet::kScriptsSupprimes(),
                                                                   QString::number(supprimes));
    etat = Etat::Termine;
    signaler();
}

void GestionScripts::Annuler() {
    // A stopped process keeps the reason it stopped.
    if (etat != Etat::Telechargement)
        return;
    telechargeur_.Abandonner();
    etat = Etat::Annule;
    statut = lsRechercheInternet::kTraitementInterrompu();
    signaler();
}

void TelechargerListeScripts(RequetesScript& requetes, const QString& base, const QString& version,
                             const QString& fichierCache, std::function<void(bool)> fini) {
    RequeteScript r;
    r.methode = QStringLiteral("GET");
    r.url = QUrl(base + QStringLiteral("/mrt_scripts.xml"));
    r.entetes = {{"Referer", VerificationScripts::Referer(version).toUtf8()},
                 {"User-Agent", VerificationScripts::UserAgent(version).toUtf8()}};
    requetes.Envoyer(r, [fichierCache, fini](const RequeteScript&, const RequetesScript::Reponse& reponse) {
        // A list longer than a check reads would replace the kept one by one that no check can use.
        const bool ok = reponse.statut == 200 &&
                        reponse.corps.size() <= VerificationScripts::kTailleMaxListe &&
                        VerificationScripts::LireListe(reponse.corps).has_value() &&
                        Ecrire(fichierCache, reponse.corps).ok;
        if (fini)
            fini(ok);
    });
}
