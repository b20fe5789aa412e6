/*
 * Sends requests through SocketRecherche to test servers and checks the statuses, errors and files
 * that come out. A test hands the socket a QNetworkAccessManager, gathers its FichierRecu or
 * Erreur signals into locals through lambdas, calls Envoyer, then waits in Attendre until what was
 * gathered meets a condition. One server replies with prepared answers, the other keeps the
 * connection open in silence to bring on time-outs and requests still running. AdresseWeb::Permise
 * is checked on its own, without a request.
 */
#include "reseau/SocketRecherche.h"
#include "ServeurEssai.h"
#include "core/AdresseWeb.h"
#include "reseau/lsReseau.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// QUrl parses in its default tolerant mode here, which mends some malformed input, so tests that
// need an invalid address build the QUrl themselves in StrictMode.
RequeteHttp Requete(const QString& url) {
    RequeteHttp r;
    r.url = QUrl(url);
    return r;
}

TEST(SocketRecherche, SocketsShareTheProgramsManager) {
    ServeurEssai serveur;
    serveur.Servir("/a", {200, "premier"});
    serveur.Servir("/b", {404, "second"});
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QNetworkAccessManager gestionnaire;
    SocketRecherche liste(true, 5000, gestionnaire);
    // Both sockets use the same manager at the same time, so each must pick out its own reply: the
    // lists below would hold a wrong status or a second one if the signals crossed.
    SocketRecherche image(false, 5000, gestionnaire);
    QList<int> statutsListe;
    QList<int> statutsImage;
    QObject::connect(&liste, &SocketRecherche::FichierRecu,
                     [&](const QString&, int statut, const QString&) { statutsListe << statut; });
    QObject::connect(&image, &SocketRecherche::FichierRecu,
                     [&](const QString&, int statut, const QString&) { statutsImage << statut; });
    liste.Envoyer(Requete(serveur.Base() + "/a"), dossier.filePath("a"));
    image.Envoyer(Requete(serveur.Base() + "/b"), dossier.filePath("b"));
    // A 404 also has to arrive through FichierRecu, with its status, or this wait fails. It is an
    // ASSERT because the file read below exists only once the reply is in.
    ASSERT_TRUE(Attendre([&] { return statutsListe.size() == 1 && statutsImage.size() == 1; }));
    EXPECT_EQ(statutsListe, QList<int>{200});
    EXPECT_EQ(statutsImage, QList<int>{404});
    QFile a(dossier.filePath("a"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "premier");
    // A manager is the parent of the replies it creates, so a reply that was not deleted would
    // still be found among its children.
    EXPECT_TRUE(gestionnaire.findChildren<QNetworkReply*>().isEmpty()) << "every reply is let go";
}

// A server that takes the connection and never answers.
class ServeurMuet {
public:
    ServeurMuet() {
        // No port is given, so the system picks a free one. Base() reads it back, which makes
        // sense only after listen() has run.
        serveur_.listen(QHostAddress::LocalHost);
        // Taking the connections off the queue without writing to them lets the client connect and
        // then wait for bytes that do not come. With serveur_ as context object, the connection
        // ends when the server does.
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection())
                s->setParent(&serveur_);
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serveur_.serverPort()); }

private:
    QTcpServer serveur_;
};

TEST(SocketRecherche, EachRequestKeepsTheSocketsTimeOutOnASharedManager) {
    ServeurMuet serveur;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QNetworkAccessManager gestionnaire;
    // Ten minutes on the manager against 200 ms on the socket: the error can come within the 4000
    // ms wait below only if the socket's own limit is set on the request. The message is expected
    // to hold 1 for those 200 ms, not 0.
    gestionnaire.setTransferTimeout(600000);
    SocketRecherche socket(true, 200, gestionnaire);
    QStringList erreurs;
    QObject::connect(&socket, &SocketRecherche::Erreur, [&](const QString& e) { erreurs << e; });
    socket.Envoyer(Requete(serveur.Base() + "/lent"), dossier.filePath("x"));
    EXPECT_TRUE(Attendre([&] { return erreurs.size() == 1; }, 4000));
    EXPECT_FALSE(socket.EnCours());
    // Told as a server that fell silent, not as a transfer someone cancelled.
    EXPECT_EQ(erreurs.value(0), lsReseau::kServeurMuet().arg(1)) << erreurs.value(0).toStdString();
}

TEST(SocketRecherche, AReplyThatCannotBeSavedSaysWhereAndWhy) {
    ServeurEssai serveur;
    serveur.Servir("/a", {200, "premier"});
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The folder "absent" is not created, so the request itself succeeds and the failure comes
    // from writing the file.
    const QString destination = dossier.filePath("absent/a");
    QNetworkAccessManager gestionnaire;
    SocketRecherche socket(false, 5000, gestionnaire);
    QStringList erreurs;
    int recus = 0;
    QObject::connect(&socket, &SocketRecherche::Erreur, [&](const QString& e) { erreurs << e; });
    QObject::connect(&socket, &SocketRecherche::FichierRecu, [&] { ++recus; });
    socket.Envoyer(Requete(serveur.Base() + "/a"), destination);
    ASSERT_TRUE(Attendre([&] { return !erreurs.isEmpty(); }));
    const QString raison = erreurs.value(0);
    EXPECT_TRUE(raison.startsWith(lsReseau::kReponseNonEnregistree())) << raison.toStdString();
    // The path must appear with the platform's separators, followed by a colon and a space that
    // introduce the cause. The cause itself differs between systems and is not compared.
    EXPECT_TRUE(raison.contains(QDir::toNativeSeparators(destination) + QStringLiteral(": ")))
        << raison.toStdString();
    EXPECT_EQ(recus, 0);
    EXPECT_FALSE(QFile::exists(destination));
}

TEST(SocketRecherche, ASocketMayOutliveTheManagerOfItsRequest) {
    ServeurMuet serveur;
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // Held by pointer so that the manager can be destroyed while the socket, declared after it, is
    // still alive with a request running.
    auto gestionnaire = std::make_unique<QNetworkAccessManager>();
    SocketRecherche socket(true, 5000, *gestionnaire);
    socket.Envoyer(Requete(serveur.Base() + "/lent"), dossier.filePath("x"));
    ASSERT_TRUE(socket.EnCours());
    // The reply is a child of the manager and is deleted with it. The socket has to notice this,
    // so that EnCours() turns false and Deconnecter() does not touch a reply that is gone.
    gestionnaire.reset();
    EXPECT_FALSE(socket.EnCours());
    socket.Deconnecter();
}

TEST(AdresseWeb, OnlyHttpAndHttpsAddressesWithAHostArePermitted) {
    struct Cas {
        const char* adresse;
        bool permise;
    };
    const Cas cas[] = {
        {"http://exemple.org/a?b=c", true}, {"HTTPS://exemple.org", true}, {"https://127.0.0.1:8080/", true},
        {"ftp://exemple.org/f", false},     {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"/relative/page.html", false},     {"http:///sans-hote", false},  {"", false},
        {"mailto:a@exemple.org", false},    {"http://[::1", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(AdresseWeb::Permise(QUrl(QString::fromUtf8(c.adresse), QUrl::StrictMode)), c.permise)
            << c.adresse;
}

TEST(SocketRecherche, AnAddressOtherThanHttpIsRefusedOnALaterTurnSayingWhy) {
    const struct {
        const char* langue;
        RequeteHttp requete;
        const char* erreur;
    } cas[] = {
        {"en", Requete("file:///etc/hostname"),
         "Only http and https addresses can be requested: file:///etc/hostname"},
        {"fr", Requete("file:///etc/hostname"),
         "Seules les adresses http et https peuvent être demandées : file:///etc/hostname"},
        {"en", Requete("http:///page"), "The address names no host: http:///page"},
        {"fr", Requete("http:///page"), "L'adresse ne nomme aucun hôte : http:///page"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.erreur);
        // Must stay alive to the end of the iteration, since the error is told only after Envoyer
        // has returned.
        testsupport::ForcedLanguage langue(QString::fromLatin1(c.langue));
        QTemporaryDir dossier;
        ASSERT_TRUE(dossier.isValid());
        QNetworkAccessManager gestionnaire;
        SocketRecherche socket(true, 5000, gestionnaire);
        QStringList erreurs;
        QObject::connect(&socket, &SocketRecherche::Erreur, [&](const QString& e) { erreurs << e; });
        socket.Envoyer(c.requete, dossier.filePath("x"));
        // Nothing may be emitted from inside Envoyer: a caller is still in the middle of its own
        // call there and may not be ready for the answer.
        EXPECT_TRUE(erreurs.isEmpty());
        ASSERT_TRUE(Attendre([&] { return !erreurs.isEmpty(); }));
        EXPECT_EQ(erreurs.value(0), QString::fromUtf8(c.erreur));
        EXPECT_FALSE(QFile::exists(dossier.filePath("x")));
    }
}

// An address a request cannot be built from says so, not that it is not a web one.
TEST(SocketRecherche, AnInvalidWebAddressIsToldAsSuch) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QNetworkAccessManager gestionnaire;
    // Both have the https scheme and fail for another reason: a space and quotes in the path for
    // the first, a space in the host for the second. StrictMode refuses them instead of encoding
    // them.
    const char* adresses[] = {
        "https://mc.example.test/getjpg.html/ONE \"TWO\".jpg",
        // The login never shows, in any part of the reason.
        "https://bob:secret@ho st/x",
    };
    for (const char* adresse : adresses) {
        SocketRecherche socket(true, 5000, gestionnaire);
        QStringList erreurs;
        QObject::connect(&socket, &SocketRecherche::Erreur, [&](const QString& e) { erreurs << e; });
        RequeteHttp r;
        r.url = QUrl(QString::fromUtf8(adresse), QUrl::StrictMode);
        ASSERT_FALSE(r.url.isValid()) << adresse;
        socket.Envoyer(r, dossier.filePath("x"));
        ASSERT_TRUE(Attendre([&] { return !erreurs.isEmpty(); })) << adresse;
        const QString e = erreurs.value(0);
        EXPECT_TRUE(e.startsWith(u"The address cannot be read: ")) << e.toStdString();
        // Something must follow the prefix, so an empty cause fails the test.
        EXPECT_GT(e.size(), QStringLiteral("The address cannot be read: ").size()) << e.toStdString();
        EXPECT_FALSE(e.contains(u"secret") || e.contains(u"bob")) << e.toStdString();
    }
}

} // namespace
