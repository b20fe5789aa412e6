#include "scripts/SessionScript.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "db/mrtDBRecord.h"
#include "scripts/VerificationScripts.h"
#include "scripts/lsScripts.h"

#include <QDir>
#include <QFileInfo>

SessionScript::SessionScript(RequetesScript& requetes, mrtDBRecord& tempRecord, Rapports rapports)
    : requetes_(requetes), record_(tempRecord), rapports_(std::move(rapports)), moteur_(env_),
      vivant_(std::make_shared<bool>(true)) {
    env_.record = &record_;
    std::weak_ptr<bool> vivant = vivant_;
    env_.Envoi = [this, vivant](const RequeteScript& r) {
        if (int* attente = enAttente(r.genre))
            ++*attente;
        requetes_.Envoyer(
            r, [this, vivant](const RequeteScript& requete, const RequetesScript::Reponse& reponse) {
                if (!vivant.lock())
                    return;
                if (int* attente = enAttente(requete.genre); attente && *attente > 0)
                    --*attente;
                ReponseRecue(requete, reponse);
            });
    };
    env_.Message = [this](const QString& message) {
        if (rapports_.alerte)
            rapports_.alerte(message);
    };
    env_.RechercheListeEnCours = [this](bool enCours) { rechercheListeEnCours = enCours; };
}

// The replies still on their way find the session gone and are dropped; the transfers of others
// sharing the request path go on.
SessionScript::~SessionScript() {
    *vivant_ = false;
}

int* SessionScript::enAttente(GenreRequete genre) {
    switch (genre) {
    case GenreRequete::Liste:
        return &listesEnAttente_;
    case GenreRequete::Detail:
        return &detailsEnAttente_;
    default:
        return nullptr;
    }
}

bool SessionScript::ChoisirScript(const QString& chemin) {
    return script_.LireScript(chemin);
}

bool SessionScript::VersionCompatible(const QString& versionProgramme, const QString& legendeSource) {
    if (VersionScript::Comparer(versionProgramme, script_.VersionMini) >= 0)
        return true;
    if (rapports_.erreur)
        rapports_.erreur(0, lsRechercheInternet::kVersionIncompatible(),
                         Commun::LibelleDynamique(lsScripts::kNecessiteMarovintaVersion(), legendeSource,
                                                  script_.VersionMini));
    return false;
}

bool SessionScript::lancer(int programme, QString& statut) {
    if (moteur_.EnCours()) {
        if (rapports_.erreur)
            rapports_.erreur(1, lsScripts::kErreurLancementScript(), lsRechercheInternet::kScriptEnCours());
        return false;
    }
    ErreurCompilation e;
    if (!moteur_.Compiler(script_.Script[std::size_t(programme)], &e)) {
        if (rapports_.alerte)
            rapports_.alerte(Commun::LibelleDynamique(
                lsScripts::kErreurScriptLigne(), QString::number(e.ligne), e.message, QString(), QString()));
        statut = lsScripts::kErreurLancementScript();
        return false;
    }
    QString message;
    const MoteurLua::Resultat r = moteur_.Executer(&message);
    if (r == MoteurLua::Resultat::ErreurExecution && rapports_.alerte)
        rapports_.alerte(Commun::LibelleDynamique(lsRechercheInternet::kErreurRuntimeScriptLigne(),
                                                  QStringLiteral(" : ") + message, QString(), QString(),
                                                  QString()));
    return true;
}

void SessionScript::AppliquerOptions(const OptionsScript& options) {
    env_.mrt_InclureRoles = options.roles;
    env_.mrt_InclureNotes = options.notes;
    env_.mrt_Radio = options.radio;
}

void SessionScript::lancerAvec(int programme, const OptionsScript& options, QString& statut) {
    AppliquerOptions(options);
    if (lancer(programme, statut))
        statut.clear();
}

void SessionScript::LancerRecherche(const QString& motsCles, const OptionsScript& options) {
    env_.entetesListe.clear();
    env_.Encodage = QStringLiteral("UTF-8");
    env_.motsCles = motsCles;
    lancerAvec(0, options, etatListe);
    env_.titres.clear();
    env_.lignes.clear();
    // A program that sent nothing (an error, or no request at all) leaves nothing to wait for.
    rechercheListeEnCours = listesEnAttente_ > 0;
    env_.numeroPage = 1;
    if (rapports_.changement)
        rapports_.changement();
}

void SessionScript::LanceRechercheDetail(int ligne, const OptionsScript& options) {
    etat = QStringLiteral("Loading");
    env_.entetesDetail.clear();
    record_.Clear();
    detailLu = false;
    env_.mrt_IdentifiantDetail =
        ligne >= 0 && ligne < env_.titres.size() ? env_.titres.at(ligne).id : QString();
    lancerAvec(2, options, etat);
    env_.lignes.clear();
    detailEnCours = detailsEnAttente_ > 0;
    if (rapports_.changement)
        rapports_.changement();
}

void SessionScript::ReponseRecue(const RequeteScript& requete, const RequetesScript::Reponse& reponse) {
    QString& statut = requete.genre == GenreRequete::Liste ? etatListe : etat;
    if (reponse.statut == 0) {
        statut = reponse.erreur;
    } else if (reponse.statut == 404) {
        statut = lsCommuns::kPageIntrouvable404();
    } else if (reponse.statut != 200) {
        statut = Commun::LibelleDynamique(lsScripts::kStatutHTTP(), QString::number(reponse.statut));
    } else if (requete.genre == GenreRequete::Liste) {
        AnalyseScriptList(reponse.corps);
    } else if (requete.genre == GenreRequete::Detail) {
        AnalyseScriptDetail(reponse.corps);
    } else if (rapports_.image) {
        rapports_.image(reponse.corps);
    }
    // Done when no further page was asked for.
    if (requete.genre == GenreRequete::Liste)
        rechercheListeEnCours = listesEnAttente_ > 0;
    else if (requete.genre == GenreRequete::Detail)
        detailEnCours = detailsEnAttente_ > 0;
    if (rapports_.changement)
        rapports_.changement();
}

void SessionScript::AnalyseScriptList(const QByteArray& page) {
    etatListe = lsScripts::kLancementScript();
    env_.LirePage(page);
    if (lancer(1, etatListe))
        etatListe = Commun::LibelleDynamique(lsRechercheInternet::kTitresTrouves(),
                                             QString::number(env_.titres.size()));
}

void SessionScript::AnalyseScriptDetail(const QByteArray& page) {
    etat = lsScripts::kLancementScript();
    env_.LirePage(page);
    if (lancer(3, etat)) {
        etat = lsRechercheInternet::kFinAnalyse();
        detailLu = true;
    }
}

void SessionScript::Arreter() {
    requetes_.Abandonner();
    env_.lignes.clear();
    rechercheListeEnCours = false;
    detailEnCours = false;
    listesEnAttente_ = 0;
    detailsEnAttente_ = 0;
}

LecteurScript::LecteurScript(const QString& chemin, RequetesScript& requetes,
                             SessionScript::Rapports rapports)
    : record_(std::make_unique<mrtDBRecord>()),
      session_(std::make_unique<SessionScript>(requetes, *record_, std::move(rapports))) {
    session_->ChoisirScript(chemin);
}

ResultatListe LecteurScript::LireListe(const QByteArray& reponse, const ContexteLecture& contexte) {
    session_->Env().motsCles = contexte.motsCles;
    session_->AppliquerOptions({contexte.roles, contexte.notes, contexte.radio});
    session_->AnalyseScriptList(reponse);
    ResultatListe r;
    r.titres = session_->Titres();
    r.etat = session_->etatListe;
    return r;
}

ResultatDetail LecteurScript::LireDetail(const QByteArray& reponse, const ContexteLecture&,
                                         mrtDBRecord& tempRecord) {
    record_->Clear();
    session_->AnalyseScriptDetail(reponse);
    mrtDBRecord::DuplicateRecord(*record_, tempRecord);
    ResultatDetail r;
    r.lu = session_->detailLu;
    r.etat = session_->etat;
    return r;
}

void LecteurScript::DefinirRapports(RapportsSource rapports) {
    session_->DefinirRapports(std::move(rapports));
}

QString LecteurScript::Legende() const {
    const FichierScript& s = session_->Script();
    return QStringLiteral("%1 [%2]").arg(s.NomSite, s.CodeLangue.toUpper());
}

QString LecteurScript::Accueil() const {
    return session_->Script().URLSite;
}

bool LecteurScript::VersionCompatible(const QString& versionProgramme, const QString& legende) {
    return session_->VersionCompatible(versionProgramme, legende);
}

namespace {
OptionsScript Options(const ContexteLecture& contexte) {
    OptionsScript o;
    o.roles = contexte.roles;
    o.notes = contexte.notes;
    o.radio = contexte.radio;
    return o;
}
} // namespace

void LecteurScript::LancerRecherche(const ContexteLecture& contexte) {
    session_->LancerRecherche(contexte.motsCles, Options(contexte));
}

void LecteurScript::LanceRechercheDetail(int ligne, const ContexteLecture& contexte) {
    session_->LanceRechercheDetail(ligne, Options(contexte));
}

void LecteurScript::Arreter() {
    session_->Arreter();
}

EtatSourceAutonome LecteurScript::Etat() const {
    EtatSourceAutonome e;
    e.titres = session_->Titres();
    e.etatListe = session_->etatListe;
    e.etat = session_->etat;
    e.listeEnCours = session_->rechercheListeEnCours;
    e.detailEnCours = session_->detailEnCours;
    e.detailLu = session_->detailLu;
    return e;
}

FabriqueLecteurs FabriqueAvecScripts(const QString& dossierActifs, RequetesScript& requetes,
                                     FabriqueLecteurs integres) {
    return [dossierActifs, &requetes, integres](const QString& site) -> std::unique_ptr<LecteurSource> {
        if (site.startsWith(u'#'))
            return integres ? integres(site) : nullptr;
        if (!VerificationScripts::NomFichierSimple(site))
            return nullptr;
        const QString chemin = QDir(dossierActifs).filePath(site);
        if (!QFileInfo(chemin).isFile())
            return nullptr;
        return std::make_unique<LecteurScript>(chemin, requetes);
    };
}
