#include "reseau/TransfertHttp.h"

#include "core/AdresseWeb.h"
#include "core/lsCommuns.h"
#include "reseau/ControleAdresses.h"
#include "reseau/EcheanceReponse.h"
#include "reseau/LectureBorneeReponse.h"
#include "reseau/lsReseau.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> delaiTotal{TransfertHttp::kDelaiTotalDefaut};

bool redirection(int statut) {
    return statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308;
}

// What the Host header says for `url`.
QByteArray hote(const QUrl& url) {
    QByteArray h = url.host(QUrl::FullyEncoded).toLatin1();
    if (h.contains(':'))
        h = '[' + h + ']'; // IPv6
    if (url.port() != -1)
        h += ':' + QByteArray::number(url.port());
    return h;
}

} // namespace

int TransfertHttp::DelaiTotal() {
    return delaiTotal.load();
}

void TransfertHttp::DefinirDelaiTotal(int ms) {
    delaiTotal.store(ms > 0 ? ms : kDelaiTotalDefaut);
}

TransfertHttp::TransfertHttp(QNetworkAccessManager& gestionnaire, RequeteHttp requete, int delaiInactivite,
                             QObject* parent)
    : QObject(parent), gestionnaire_(&gestionnaire), requete_(std::move(requete)), delai_(delaiInactivite),
      url_(requete_.url), minuterieTotale_(new QTimer(this)), minuterieNom_(new QTimer(this)) {
    minuterieTotale_->setSingleShot(true);
    minuterieNom_->setSingleShot(true);
    connect(minuterieTotale_, &QTimer::timeout, this,
            [this] { echec(EcheanceReponse::Texte(minuterieTotale_->interval())); });
    connect(minuterieNom_, &QTimer::timeout, this, [this] { nomIntrouvable(); });
}

TransfertHttp::~TransfertHttp() {
    Abandonner();
}

void TransfertHttp::Abandonner() {
    fini_ = abandonne_ = true;
    arreterReseau();
    minuterieTotale_->stop();
}

void TransfertHttp::arreterReseau() {
    minuterieNom_->stop();
    if (recherche_ >= 0) {
        QHostInfo::abortHostLookup(recherche_);
        recherche_ = -1;
    }
    if (reponse_) {
        QNetworkReply* r = reponse_;
        reponse_ = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void TransfertHttp::Lancer() {
    minuterieTotale_->start(DelaiTotal());
    etape(requete_.controlee);
}

void TransfertHttp::etape(bool controler) {
    adresses_.clear();
    indiceAdresse_ = 0;
    if (!AdresseWeb::Permise(url_)) {
        echec(lsReseau::kRedirectionRefusee().arg(url_.toString()));
        return;
    }
    if (!controler) {
        envoyer(url_, false);
        return;
    }
    const QHostAddress litterale(url_.host());
    if (!litterale.isNull()) {
        resolu({litterale});
        return;
    }
    // A name: every address it has is checked, and the connection goes to one of those.
    if (delai_ > 0)
        minuterieNom_->start(delai_);
    recherche_ = QHostInfo::lookupHost(url_.host(), this, [this](const QHostInfo& info) {
        recherche_ = -1;
        minuterieNom_->stop();
        if (fini_)
            return;
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            nomIntrouvable();
            return;
        }
        resolu(info.addresses());
    });
}

void TransfertHttp::resolu(const QList<QHostAddress>& adresses) {
    for (const QHostAddress& a : adresses) {
        if (!ControleAdresses::Joignable(a)) {
            echec(lsReseau::kAdresseLocale().arg(url_.toString(QUrl::RemoveUserInfo)));
            return;
        }
    }
    // IPv4 first: a machine without an IPv6 route is common; the next one is tried if one refuses.
    adresses_.clear();
    for (const QHostAddress& a : adresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            adresses_.append(a);
    for (const QHostAddress& a : adresses)
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            adresses_.append(a);
    envoyerA(0);
}

void TransfertHttp::envoyerA(int indice) {
    indiceAdresse_ = indice;
    QUrl cible = url_;
    cible.setHost(adresses_.at(indice).toString());
    envoyer(cible, true);
}

void TransfertHttp::envoyer(const QUrl& cible, bool parAdresse) {
    QNetworkRequest q(cible);
    // Each request carries its own time-out: a shared manager may hold another.
    q.setTransferTimeout(delai_);
    // Redirects are followed here, each one checked.
    q.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // HTTP/1.1 only: the Host header below names the site.
    q.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& [nom, valeur] : requete_.entetes)
        q.setRawHeader(nom, valeur);
    if (!requete_.typeContenu.isEmpty())
        q.setHeader(QNetworkRequest::ContentTypeHeader, requete_.typeContenu);
    if (parAdresse) {
        q.setRawHeader("Host", hote(url_));
        q.setPeerVerifyName(url_.host(QUrl::FullyEncoded));
    }
    if (!gestionnaire_) {
        Abandonner();
        return;
    }
    QNetworkReply* r = gestionnaire_->sendCustomRequest(q, requete_.methode.toLatin1(), requete_.corps);
    reponse_ = r;
    // A manager that goes takes its replies: the transfer ends there, silently.
    connect(r, &QObject::destroyed, this, [this] {
        if (!fini_)
            Abandonner();
    });
    corps_.clear();
    // The reply waits in a small buffer until read here: the cap is counted on what is read, never after
    // an unbounded buffer has taken more.
    Reseau::BornerTampon(*r, kTamponReponse);
    connect(r, &QNetworkReply::readyRead, this, [this, r] {
        if (reponse_ == r)
            lire(r);
    });
    connect(r, &QNetworkReply::downloadProgress, this, [this, r](qint64 recus, qint64 total) {
        // Announced or already received past the cap: stopped at once, before it is read any further.
        if (total > kTailleMax || recus > kTailleMax) {
            tropGrande_ = true;
            r->abort();
            return;
        }
        if (reponse_ == r && !tropGrande_)
            Q_EMIT ProgresReception(recus, total < 0 ? 0 : total);
    });
    connect(r, &QNetworkReply::uploadProgress, this,
            [this](qint64 envoye, qint64 total) { Q_EMIT ProgresEnvoi(envoye, total); });
    connect(r, &QNetworkReply::finished, this, &TransfertHttp::recu);
}

void TransfertHttp::lire(QNetworkReply* r) {
    Reseau::LireDansLaLimite(*r, corps_, kTailleMax, tropGrande_);
}

void TransfertHttp::recu() {
    QNetworkReply* r = reponse_;
    if (!r || fini_)
        return;
    lire(r);
    reponse_ = nullptr;
    r->disconnect(this);
    r->deleteLater();
    if (tropGrande_) {
        echec(lsReseau::kReponseTropGrande().arg(kTailleMax / (1024 * 1024)));
        return;
    }
    const QVariant statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int erreur = r->error();
    // Qt cancels a reply idle past its transfer time-out; this transfer's own aborts never come here.
    if (erreur == QNetworkReply::OperationCanceledError) {
        echec(lsReseau::kServeurMuet().arg((delai_ + 999) / 1000));
        return;
    }
    if (!statut.isValid()) {
        // No HTTP reply: refused connection, time-out, certificate... Another checked address of the
        // same name may answer.
        const bool injoignable = erreur == QNetworkReply::ConnectionRefusedError ||
                                 erreur == QNetworkReply::HostNotFoundError ||
                                 erreur == QNetworkReply::UnknownNetworkError;
        if (injoignable && indiceAdresse_ + 1 < adresses_.size()) {
            envoyerA(indiceAdresse_ + 1);
            return;
        }
        echec(r->errorString());
        return;
    }
    const int code = statut.toInt();
    // A reply began but did not come whole, or its body did not inflate. An error status carries its own
    // body.
    if (erreur != QNetworkReply::NoError && code < 400) {
        echec(Reseau::RaisonReponseIncomplete(*r));
        return;
    }
    const QByteArray lieu = r->rawHeader("Location");
    if (redirection(code) && !lieu.isEmpty()) {
        if (++redirections_ > kRedirectionsMax) {
            echec(lsReseau::kTropDeRedirections());
            return;
        }
        const QUrl suivante = url_.resolved(QUrl(QString::fromUtf8(lieu), QUrl::TolerantMode));
        const bool moinsSure = url_.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
                               suivante.scheme().compare(u"https", Qt::CaseInsensitive) != 0;
        if (!AdresseWeb::Permise(suivante) || moinsSure) {
            echec(lsReseau::kRedirectionRefusee().arg(suivante.toString(QUrl::RemoveUserInfo)));
            return;
        }
        // As browsers do: 303, and 301 or 302 after a POST, go on as a GET without a body.
        const QString methode = requete_.methode.toUpper();
        if ((code == 303 && methode != u"HEAD") || ((code == 301 || code == 302) && methode == u"POST")) {
            requete_.methode = QStringLiteral("GET");
            requete_.corps.clear();
            requete_.typeContenu.clear();
        }
        url_ = suivante;
        etape(true);
        return;
    }
    statut_ = code;
    finir();
}

void TransfertHttp::nomIntrouvable() {
    nomIntrouvable_ = !fini_;
    echec(lsCommuns::kResolutionNomImpossible());
}

void TransfertHttp::echec(const QString& texte) {
    if (fini_)
        return;
    arreterReseau();
    statut_ = 0;
    corps_.clear();
    erreur_ = texte;
    finir();
}

void TransfertHttp::finir() {
    if (fini_)
        return;
    fini_ = true;
    minuterieTotale_->stop();
    // Never inside the caller of Lancer.
    QTimer::singleShot(0, this, [this] {
        if (!abandonne_)
            Q_EMIT Fini();
    });
}
