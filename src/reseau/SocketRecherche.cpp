/*
 * Runs one HTTP transfer at a time and ends it with Erreur, its text masked, or with FichierRecu
 * once the body is on disk. Envoyer drops the previous transfer, turns away an address that
 * AdresseWeb does not permit, then launches a TransfertHttp whose Fini leads to termine. The
 * pointer transfert_ marks the current transfer, and both Deconnecter and termine clear it before
 * going further. Secrets have to reach Masquer before the texts that may hold them are built.
 */
#include "reseau/SocketRecherche.h"

#include "core/AdresseWeb.h"
#include "core/EcritureAtomique.h"
#include "reseau/lsReseau.h"

#include <QNetworkAccessManager>
#include <QTimer>

// The manager is a child of the socket and is deleted with it.
SocketRecherche::SocketRecherche(bool differe, int delaiTransfert, QObject* parent)
    : QObject(parent), differe_(differe), delai_(delaiTransfert),
      gestionnaire_(new QNetworkAccessManager(this)) {}

SocketRecherche::SocketRecherche(bool differe, int delaiTransfert, QNetworkAccessManager& gestionnaire,
                                 QObject* parent)
    : QObject(parent), differe_(differe), delai_(delaiTransfert), gestionnaire_(&gestionnaire) {}

SocketRecherche::~SocketRecherche() {
    Deconnecter();
}

void SocketRecherche::Masquer(const QString& secret) {
    // An empty secret would make replace insert "…" between all the characters of a text.
    if (!secret.isEmpty() && !secrets_.contains(secret))
        secrets_ << secret;
}

// Works on its own copy of the text: a secret "a+b" is replaced as such, then as "a%2Bb".
QString SocketRecherche::Masque(QString texte) const {
    for (const QString& s : secrets_) {
        texte.replace(s, QStringLiteral("…"));
        // Error texts may give the address percent-encoded.
        texte.replace(QString::fromLatin1(QUrl::toPercentEncoding(s)), QStringLiteral("…"));
    }
    return texte;
}

void SocketRecherche::Deconnecter() {
    if (!transfert_)
        return;
    TransfertHttp* t = transfert_;
    transfert_ = nullptr;
    t->disconnect(this);
    t->Abandonner();
    // Not a plain delete: the call may come from a slot of one of the transfer's own signals.
    t->deleteLater();
}

void SocketRecherche::Envoyer(const RequeteHttp& requete, const QString& destination) {
    Deconnecter();
    if (!AdresseWeb::Permise(requete.url)) {
        // Refused like a transfer error, on a later turn as the network's would come.
        const QUrl& url = requete.url;
        const QString adresse = Masque(url.toString(QUrl::RemoveUserInfo));
        const bool web = url.scheme().compare(u"http", Qt::CaseInsensitive) == 0 ||
                         url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
        // Qt's reason goes on with the whole address, its login and password included.
        const QString illisible = url.errorString().section(QStringLiteral("; source was"), 0, 0);
        // An address that does not parse is told first, then a scheme other than http or https
        // (ftp, say), then a missing host.
        const QString raison = !url.isValid() ? lsReseau::kAdresseIllisible().arg(Masque(illisible))
                               : !web         ? lsReseau::kAdresseRefusee().arg(adresse)
                                              : lsReseau::kAdresseSansHote().arg(adresse);
        QTimer::singleShot(0, this, [this, raison] { Q_EMIT Erreur(raison); });
        return;
    }
    auto* t = new TransfertHttp(*gestionnaire_, requete, delai_, this);
    transfert_ = t;
    connect(t, &TransfertHttp::ProgresReception, this, &SocketRecherche::ProgresReception);
    connect(t, &TransfertHttp::ProgresEnvoi, this, [this](qint64 envoye, qint64 total) {
        // The signal carries what is left, not the total: 300 sent of 1000 gives (300, 700), and
        // an unknown total of -1 gives 0 left.
        if (envoye > 0 || total > 0)
            Q_EMIT ProgresEnvoi(envoye, total > envoye ? total - envoye : 0);
    });
    connect(t, &TransfertHttp::Fini, this, [this, t, destination] { termine(t, destination); });
    t->Lancer();
}

void SocketRecherche::termine(TransfertHttp* t, const QString& destination) {
    if (t != transfert_)
        return;
    // Cleared before any signal, so a receiver that calls Envoyer at once does not abort this
    // transfer; `t` stays readable until the event loop deletes it.
    transfert_ = nullptr;
    t->deleteLater();
    // Only a failed transfer has status 0. A 404 passes on: its body is written and told by
    // FichierRecu with its code.
    if (t->Statut() == 0) {
        Q_EMIT Erreur(Masque(t->Erreur()));
        return;
    }
    const EcritureAtomique::Resultat ecrit = EcritureAtomique::EcrireFichier(destination, t->Corps());
    if (!ecrit) {
        Q_EMIT Erreur(Masque(
            EcritureAtomique::DetailEchec(lsReseau::kReponseNonEnregistree(), destination, ecrit.cause)));
        return;
    }
    const QString url = Masque(t->Url().toString());
    const int code = t->Statut();
    if (!differe_) {
        Q_EMIT FichierRecu(url, code, destination);
        return;
    }
    // The values are captured by copy, as `t` may be deleted by then.
    QTimer::singleShot(0, this,
                       [this, url, code, destination] { Q_EMIT FichierRecu(url, code, destination); });
}
