/*
 * Runs a script's four programs for a title search and a detail search, and feeds them the replies
 * to the requests they make. A program's request goes from `envoyer` into a queue, out through
 * `expedier`, and back through `recue` to `ReponseRecue`, which runs the page program that may ask
 * for the next page. Programs 0 and 1 count against the title search, 2 and 3 against the detail
 * search. Replies that arrive during a run or an open error box are set aside and resumed later,
 * one a turn. `LecteurScript` wraps such a session with its own record for the search window.
 */
#include "scripts/SessionScript.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "db/mrtDBRecord.h"
#include "scripts/VerificationScripts.h"
#include "scripts/lsScripts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

// `env_` is declared before `moteur_` in the class, so it is already built when the engine
// receives it. The session keeps references to `requetes` and `tempRecord`, which must both
// outlive it.
SessionScript::SessionScript(RequetesScript& requetes, mrtDBRecord& tempRecord, Rapports rapports)
    : requetes_(requetes), record_(tempRecord), rapports_(std::move(rapports)), moteur_(env_),
      vivant_(std::make_shared<bool>(true)) {
    env_.record = &record_;
    // These callbacks hold `this`, so the session must stay at one address for its whole life;
    // `LecteurScript` keeps it behind a pointer.
    env_.Envoi = [this](const RequeteScript& r) { return envoyer(r); };
    env_.ImageDemandee = [this] {
        imageEnCours = true;
        imageRecue = imageTotale = 0;
    };
    env_.Message = [this](const QString& message) {
        // `programme_` tells which search pays for the box, which is why `lancer` sets it before
        // the program starts. Beyond the limit the message is kept in `repetee_` and no box opens.
        if (!uneBoiteDePlus(programme_)) {
            repetee_ = EnvListe::MessageCourt(message);
            return;
        }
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

// Pictures have no count of their own, so callers must test the pointer before they use it.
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

// The text returned is the refusal given to the program; an empty one means the request was
// accepted. Requests that are not for a list, pictures included, share the detail count: after 100
// of them the next is refused, whatever their mix.
QString SessionScript::envoyer(const RequeteScript& requete) {
    int& envoyees = requete.genre == GenreRequete::Liste ? requetesListe_ : requetesDetail_;
    if (envoyees >= kRequetesParRecherche)
        return Commun::LibelleDynamique(lsScripts::kTropDeRequetes(), QString::number(kRequetesParRecherche));
    ++envoyees;
    // The weight stays with the request so that `recue` takes off exactly what was added here,
    // without working it out again.
    qint64 poids = EnvListe::Poids(requete.url.toEncoded()) + EnvListe::Poids(requete.methode);
    for (const auto& [nom, valeur] : requete.entetes)
        poids += EnvListe::Poids(nom) + EnvListe::Poids(valeur);
    env_.octetsRequetes += poids;
    // Counted as soon as it is queued, not when it leaves: the launch methods read this count
    // right after the run to know whether there is something to wait for.
    if (int* attente = enAttente(requete.genre))
        ++*attente;
    // Sent once the program has ended, and only if its limits did not stop it.
    fileEnvoi_.append({requete, poids});
    return {};
}

// Requests leave in the order they were asked for. With six queued and none in flight, four go at
// once and two stay until `recue` frees a place.
void SessionScript::envoyerEnAttente() {
    while (enVol_ < kRequetesEnVol && !fileEnvoi_.isEmpty()) {
        const auto [requete, poids] = fileEnvoi_.takeFirst();
        expedier(requete, poids);
    }
}

void SessionScript::expedier(const RequeteScript& requete, qint64 poids) {
    ++enVol_;
    RequeteScript r = requete;
    // The cache choice is made at the moment of sending, from the bytes counted so far; pictures
    // draw on the detail search's share.
    const qint64 enCache = r.genre == GenreRequete::Liste ? octetsCacheListe_ : octetsCacheDetail_;
    r.enCache = enCache < kOctetsCache;
    // The callbacks hold a weak pointer: once the session is destroyed `lock()` fails, and they
    // return before touching `this`.
    std::weak_ptr<bool> vivant = vivant_;
    if (r.genre == GenreRequete::Liste) {
        r.progres = [this, vivant](qint64 recus, qint64 total) {
            if (!vivant.lock())
                return;
            QString texte = lsRechercheInternet::kChargementDeLaPage() + u' ' +
                            QString::number(env_.numeroPage) + QStringLiteral(" (") + QString::number(recus);
            // A total of 0 gives no size to show. On page 2, 1500 bytes out of 4000 end the text
            // with "2 (1500/4000)", and with "2 (1500)" when the total is 0.
            if (total != 0)
                texte += u'/' + QString::number(total);
            etatListe = texte + u')';
            if (rapports_.changement)
                rapports_.changement();
        };
    } else if (r.genre == GenreRequete::Detail) {
        r.progres = [this, vivant](qint64 recus, qint64 total) {
            if (!vivant.lock())
                return;
            QString texte =
                lsRechercheInternet::kChargement() + QStringLiteral(" (") + QString::number(recus);
            if (total != 0)
                texte += u'/' + QString::number(total);
            etat = texte + u')';
            if (rapports_.changement)
                rapports_.changement();
        };
    } else if (r.genre == GenreRequete::Image) {
        r.progres = [this, vivant](qint64 recus, qint64 total) {
            // `abandonner` and the end of the picture both lower `imageEnCours`, so progress that
            // comes afterwards changes nothing.
            if (!vivant.lock() || !imageEnCours)
                return;
            imageRecue = recus;
            imageTotale = total;
            if (rapports_.changement)
                rapports_.changement();
        };
    }
    requetes_.Envoyer(r,
                      [this, vivant, poids](const RequeteScript& q, const RequetesScript::Reponse& reponse) {
                          if (vivant.lock())
                              recue(q, reponse, poids);
                      });
}

void SessionScript::recue(const RequeteScript& requete, const RequetesScript::Reponse& reponse,
                          qint64 poids) {
    // This test comes before the counters change: a reply set aside still holds its place among
    // the requests in flight and its weight, until it comes through here again.
    if (moteur_.EnCours() || alertesOuvertes_ > 0) {
        differees_.append({requete, reponse, poids});
        return;
    }
    // `abandonner` puts these counts back to zero, so they are held at zero here rather than let
    // go negative.
    enVol_ = qMax(0, enVol_ - 1);
    env_.octetsRequetes = qMax<qint64>(0, env_.octetsRequetes - poids);
    // Taken off before the page program runs. With one list request pending, the count falls to 0;
    // if the page asks for the next one it climbs back to 1, and `ReponseRecue` sees that the
    // search goes on.
    if (int* attente = enAttente(requete.genre); attente && *attente > 0)
        --*attente;
    // Only a 200 reply whose request was allowed into the cache uses up the search's cache share.
    if (reponse.statut == 200 && requete.enCache)
        (requete.genre == GenreRequete::Liste ? octetsCacheListe_ : octetsCacheDetail_) +=
            reponse.corps.size();
    envoyerEnAttente();
    ReponseRecue(requete, reponse);
}

// Does nothing while a program runs or an error box is open, and sets no timer then: `lancer` and
// `alerter` each call `reprendreBientot` when they finish, which starts the chain again.
void SessionScript::reprendreDifferees() {
    if (moteur_.EnCours() || alertesOuvertes_ > 0 || differees_.isEmpty())
        return;
    const Differee d = differees_.takeFirst();
    // This may run a page program or open a box, so one reply is taken and the rest wait for a
    // later turn, where the conditions are tested again.
    recue(d.requete, d.reponse, d.poids);
    reprendreBientot();
}

void SessionScript::reprendreBientot() {
    if (differees_.isEmpty())
        return;
    std::weak_ptr<bool> vivant = vivant_;
    QTimer::singleShot(0, [this, vivant] {
        if (vivant.lock())
            reprendreDifferees();
    });
}

// Clears the queue, the replies set aside and the pending counts together, since they describe the
// same requests. The counts that limit a search (requests, boxes, cache bytes) are kept: a new
// search resets them.
void SessionScript::abandonner() {
    requetes_.Abandonner();
    fileEnvoi_.clear();
    differees_.clear();
    enVol_ = 0;
    env_.octetsRequetes = 0;
    listesEnAttente_ = 0;
    detailsEnAttente_ = 0;
    imageEnCours = false;
}

// The error text also acts as a switch: while it is not empty, `lancer` shows it and runs no
// program.
bool SessionScript::ChoisirScript(const QString& chemin) {
    erreurScript_.clear();
    return script_.LireScript(chemin, &erreurScript_);
}

bool SessionScript::VersionCompatible(const QString& versionProgramme, const QString& legendeSource) {
    if (VersionScript::Comparer(versionProgramme, script_.VersionMini) >= 0)
        return true;
    if (rapports_.erreur)
        rapports_.erreur(0, lsRechercheInternet::kVersionIncompatible(),
                         Commun::LibelleDynamique(lsRechercheInternet::kNecessiteMarovintaVersion(),
                                                  legendeSource, script_.VersionMini));
    return false;
}

namespace {

// The alert of a run-time error: its line, then the engine's words without the name it gives the program. A
// message that gives no line (a refusal of the host, a limit, an error raised at level 0) leaves the line
// part out.
QString alerteExecution(const QString& message) {
    const qint64 ligne = MoteurLua::TraduireErreur(message).ligne;
    if (ligne == 0)
        return Commun::LibelleDynamique(lsScripts::kErreurRuntimeScript(), message);
    // Everything after the second colon is kept, later colons included: "name:12: bad value: x"
    // gives "bad value: x", shown after the line as "12 : bad value: x".
    const QString texte = message.section(u':', 2).trimmed();
    return Commun::LibelleDynamique(lsRechercheInternet::kErreurRuntimeScriptLigne(),
                                    QString::number(ligne) + QStringLiteral(" : ") + texte, QString(),
                                    QString(), QString());
}

} // namespace

// An error shown before in this search, or one beyond the box limit, goes to `repetee_` instead of
// a box.
void SessionScript::alerter(int programme, const QString& message) {
    QSet<QByteArray>& montrees = programme < 2 ? alertesListe_ : alertesDetail_;
    // A message may be of megabytes: its digest is kept, which tells it from one that differs at its end.
    const QByteArray empreinte =
        QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(message.utf16()),
                                                message.size() * qsizetype(sizeof(QChar))),
                                 QCryptographicHash::Sha256);
    if (montrees.contains(empreinte)) {
        repetee_ = EnvListe::MessageCourt(message);
        return;
    }
    // Remembered before the box limit is tested, so a message refused a box counts as seen as
    // well.
    montrees.insert(empreinte);
    if (!uneBoiteDePlus(programme)) {
        repetee_ = EnvListe::MessageCourt(message);
        return;
    }
    if (!rapports_.alerte)
        return;
    // The box runs its own event loop: a reply that comes while it is open waits for it to close, as one
    // that comes while a program runs does, so that what the program before the box left is not undone.
    ++alertesOuvertes_;
    // `alertesOuvertes_` is a count and not a flag: if a second alert opens from this box's event
    // loop, closing the inner one does not release the replies while the outer one is still open.
    rapports_.alerte(message);
    --alertesOuvertes_;
    reprendreBientot();
}

// The place is taken by the call itself, so call it once for each box. Ten calls succeed in a
// search; the eleventh returns false and counts nothing.
bool SessionScript::uneBoiteDePlus(int programme) {
    int& ouvertes = programme < 2 ? boitesListe_ : boitesDetail_;
    if (ouvertes >= kBoitesParRecherche)
        return false;
    ++ouvertes;
    return true;
}

qint64 SessionScript::PoidsAlertesRetenues() const {
    qint64 poids = 0;
    for (const QSet<QByteArray>* l : {&alertesListe_, &alertesDetail_})
        for (const QByteArray& e : *l)
            poids += e.size();
    return poids;
}

// To be called after the normal status is set, which it replaces when there is an error to show
// again.
void SessionScript::statutRepete(QString& statut) const {
    if (!repetee_.isEmpty())
        statut = repetee_;
}

// False means that the program did not start: another one is running, the file did not read, or
// compilation failed. True means that it ran, even if it ended in a run-time error. `programme`
// indexes the script's programs, from 0 to 3.
bool SessionScript::lancer(int programme, QString& statut) {
    // Emptied first so that a message left by an earlier run does not reach this run's status.
    repetee_.clear();
    if (moteur_.EnCours()) {
        if (rapports_.erreur)
            rapports_.erreur(1, lsRechercheInternet::kErreurLancementScript(),
                             lsRechercheInternet::kScriptEnCours());
        return false;
    }
    programme_ = programme;
    // A file that did not read has no programs to run: the user is told why instead.
    if (!erreurScript_.isEmpty()) {
        alerter(programme, erreurScript_);
        statut = lsRechercheInternet::kErreurLancementScript();
        return false;
    }
    ErreurCompilation e;
    if (!moteur_.Compiler(script_.Script[std::size_t(programme)], &e)) {
        alerter(programme,
                Commun::LibelleDynamique(lsRechercheInternet::kErreurScriptLigne(), QString::number(e.ligne),
                                         e.message, QString(), QString()));
        statut = lsRechercheInternet::kErreurLancementScript();
        return false;
    }
    QString message;
    const MoteurLua::Resultat r = moteur_.Executer(&message);
    // A program stopped by its limits leaves nothing behind it to send.
    if (moteur_.ArreteParLimite())
        abandonner();
    else
        envoyerEnAttente();
    if (r == MoteurLua::Resultat::ErreurExecution)
        alerter(programme, alerteExecution(message));
    reprendreBientot();
    return true;
}

void SessionScript::AppliquerOptions(const OptionsScript& options) {
    env_.mrt_InclureRoles = options.roles;
    env_.mrt_InclureNotes = options.notes;
    env_.mrt_Radio = options.radio;
}

// When the program did not start, `statut` keeps the reason that `lancer` may have put there.
void SessionScript::lancerAvec(int programme, const OptionsScript& options, QString& statut) {
    AppliquerOptions(options);
    if (lancer(programme, statut))
        statut.clear();
}

// The title search's limits and list of alerts start afresh; those of the detail search are left
// alone, as the two have separate counts.
void SessionScript::LancerRecherche(const QString& motsCles, const OptionsScript& options) {
    env_.entetesListe.clear();
    requetesListe_ = 0;
    alertesListe_.clear();
    boitesListe_ = 0;
    octetsCacheListe_ = 0;
    env_.Encodage = QStringLiteral("UTF-8");
    env_.motsCles = motsCles;
    // The list is emptied once the request program has run, which can reach only its last title: the
    // others would count against the program's memory.
    if (env_.titres.size() > 1)
        env_.titres.remove(0, env_.titres.size() - 1);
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
    requetesDetail_ = 0;
    alertesDetail_.clear();
    boitesDetail_ = 0;
    octetsCacheDetail_ = 0;
    record_.Clear();
    detailLu = false;
    // A row outside the list gives an empty identifier: with three titles, rows 0 to 2 are valid,
    // while -1 and 3 are not.
    env_.mrt_IdentifiantDetail =
        ligne >= 0 && ligne < env_.titres.size() ? env_.titres.at(ligne).id : QString();
    lancerAvec(2, options, etat);
    env_.lignes.clear();
    // Read after the run, when the requests that the program queued have been counted.
    detailEnCours = detailsEnAttente_ > 0;
    if (rapports_.changement)
        rapports_.changement();
}

void SessionScript::ReponseRecue(const RequeteScript& requete, const RequetesScript::Reponse& reponse) {
    // Pictures report on the detail status line, as they belong to that search.
    QString& statut = requete.genre == GenreRequete::Liste ? etatListe : etat;
    // The picture's progress ends whatever the reply.
    if (requete.genre == GenreRequete::Image)
        imageEnCours = false;
    // Status 0 stands for a request that got no HTTP answer; the text then comes from the reply's
    // `erreur`.
    if (reponse.statut == 0) {
        // The error may quote the address, as long as a program made it.
        statut = EnvListe::MessageCourt(reponse.erreur);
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

void SessionScript::pageRefusee(int programme, QString& statut) {
    // The weight limit is given in units of 1024 * 1024 bytes, and the same text serves for the
    // status line and the box.
    statut = Commun::LibelleDynamique(lsScripts::kPageTropLongue(), QString::number(EnvListe::kLignesMax),
                                      QString::number(EnvListe::kPoidsLignesMax / (1024 * 1024)));
    alerter(programme, statut);
}

// The page must be read into `env_` before program 1 starts. The list is not emptied here, so the
// number shown is that of all the titles it holds, not of this page alone.
void SessionScript::AnalyseScriptList(const QByteArray& page) {
    etatListe = lsScripts::kLancementScript();
    if (!env_.LirePage(page)) {
        pageRefusee(1, etatListe);
        return;
    }
    if (lancer(1, etatListe))
        etatListe = Commun::LibelleDynamique(lsRechercheInternet::kTitresTrouves(),
                                             QString::number(env_.titres.size()));
    statutRepete(etatListe);
}

void SessionScript::AnalyseScriptDetail(const QByteArray& page) {
    etat = lsScripts::kLancementScript();
    if (!env_.LirePage(page)) {
        pageRefusee(3, etat);
        return;
    }
    if (lancer(3, etat)) {
        etat = lsRechercheInternet::kFinAnalyse();
        detailLu = true;
    }
    statutRepete(etat);
}

// The titles already found stay in place; the lines of the last page are dropped.
void SessionScript::Arreter() {
    abandonner();
    env_.lignes.clear();
    rechercheListeEnCours = false;
    detailEnCours = false;
}

// `record_` is declared before `session_`, so it exists when the session takes a reference to it
// and is destroyed after the session.
LecteurScript::LecteurScript(const QString& chemin, RequetesScript& requetes,
                             SessionScript::Rapports rapports)
    : chemin_(chemin), record_(std::make_unique<mrtDBRecord>()),
      session_(std::make_unique<SessionScript>(requetes, *record_, std::move(rapports))) {
    lire();
}

void LecteurScript::lire() {
    legendeIllisible_.clear();
    if (session_->ChoisirScript(chemin_))
        return;
    // Named as the source menu names it: by its header when that reads, else by its file.
    FichierScript entete;
    // The header is read on its own, as it may be readable when the programs are not. A site "Abc"
    // with code "fr" gives "Abc [FR]".
    legendeIllisible_ = entete.LireEntete(chemin_)
                            ? QStringLiteral("%1 [%2]").arg(entete.NomSite, entete.CodeLangue.toUpper())
                            : QFileInfo(chemin_).fileName();
}

void LecteurScript::Relire() {
    lire();
}

// Handles a reply that the caller already has: keywords and options are set first because the
// program may read them, then the page goes straight to analysis without passing through the
// request counts.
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
    // Cleared so that no field of an earlier page remains. The record is handed to `tempRecord`
    // whatever the outcome; `lu` tells whether the program was run.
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

// The session's script may be incomplete after a failed read, so the caption that `lire` prepared
// is used then.
QString LecteurScript::Legende() const {
    if (!session_->ErreurScript().isEmpty())
        return legendeIllisible_;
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

// The list and the texts are copied by value, so the state returned does not follow later changes
// in the session.
EtatSourceAutonome LecteurScript::Etat() const {
    EtatSourceAutonome e;
    e.titres = session_->Titres();
    e.etatListe = session_->etatListe;
    e.etat = session_->etat;
    e.listeEnCours = session_->rechercheListeEnCours;
    e.detailEnCours = session_->detailEnCours;
    e.detailLu = session_->detailLu;
    e.imageEnCours = session_->imageEnCours;
    e.imageRecue = session_->imageRecue;
    e.imageTotale = session_->imageTotale;
    return e;
}

// The factory keeps `requetes` by reference, and so do the readers it makes: it must outlive them
// all. A null result means that no reader exists for that source.
FabriqueLecteurs FabriqueAvecScripts(const QString& dossierActifs, RequetesScript& requetes,
                                     FabriqueLecteurs integres) {
    return [dossierActifs, &requetes, integres](const QString& site) -> std::unique_ptr<LecteurSource> {
        if (site.startsWith(u'#'))
            return integres ? integres(site) : nullptr;
        // Tested before the name is joined to the folder: `filePath` returns an absolute name
        // unchanged, and a name with ".." could lead out of the folder.
        if (!VerificationScripts::NomFichierSimple(site))
            return nullptr;
        const QString chemin = QDir(dossierActifs).filePath(site);
        if (!QFileInfo(chemin).isFile())
            return nullptr;
        return std::make_unique<LecteurScript>(chemin, requetes);
    };
}
