#include "../internet/ServeurEssai.h"
#include "db/DbTestUtil.h"
#include "db/ProfilFixture.h"
#include "support/AttenteQt.h"
#include "support/TestSupport.h"

#include "db/mrtDBSearch.h"
#include "db/mrtDBSearchBuiltIn.h"
#include "mainwindow/lsPublication.h"
#include "prefs/ReglagesPreferences.h"
#include "publication/ClientPublication.h"
#include "reseau/TransfertHttp.h"
#include "reseau/lsReseau.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>
#include <atomic>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kCode = QStringLiteral("code-d-acces-42");

// The memory the process holds now, and the most it has held, in bytes.
qint64 MemoireResidente() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}
[[maybe_unused]] qint64 MemoireMaximale() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return qint64(r.ru_maxrss) * 1024;
}

// The site's answers by request name; the requests it read are kept by the server.
class ClientEssai : public ProfilTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("publication/url_site_publication"),
                   QString(serveur.Adresse() + QStringLiteral("/site")));
        profil.set(QStringLiteral("publication/code_acces"), kCode);
        profil.set(QStringLiteral("publication/repertoire_affiches"), QStringLiteral("affiches"));
        profil.set(QStringLiteral("publication/db_table_films"), QStringLiteral("films"));
        profil.set(QStringLiteral("publication/taille_affiches"), QStringLiteral("300"));
        profil.set(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        ActiverProfil(QStringLiteral("Site"), profil);
        reponses[QStringLiteral("check_server")] = {200, "{\"status\":\"OK\"}"};
        reponses[QStringLiteral("get_config")] = {
            200, "{\"POSTERS_DIRECTORY\":\"affiches\",\"DB_TABLE\":\"mrt_films\",\"API_VERSION\":\"2\","
                 "\"PHP_VERSION\":\"8.2.1\"}"};
        reponses[QStringLiteral("create_poster_directory")] = {200, "{\"status\":\"OK\"}"};
        reponses[QStringLiteral("create_table")] = {200, "{\"status\":\"OK\"}"};
        reponses[QStringLiteral("get_movie_list")] = {200, "{\"status\":\"OK\",\"msg\":\"\"}"};
        reponses[QStringLiteral("update_publishing_date")] = {200, "{\"status\":\"OK\"}"};
        serveur.repondre = [this](const RequeteRecue& r) {
            const QString nom =
                QUrlQuery(QUrl(QString::fromUtf8(r.cible))).queryItemValue(QStringLiteral("rquest"));
            if (nom == u"publish") {
                const QJsonObject o = QJsonDocument::fromJson(r.corps).object();
                // Without a reply of its own, the site echoes the film.
                if (reponsePublish.statut != 200 || !reponsePublish.corps.isEmpty())
                    return reponsePublish;
                QJsonObject echo{
                    {"action", o.value("ACTION")}, {"TitreVF", o.value("TitreVF")}, {"ID", o.value("ID")}};
                return ReponseEssai{200, QJsonDocument(echo).toJson(QJsonDocument::Compact)};
            }
            return reponses.value(nom, ReponseEssai{404, "{}"});
        };
        creerClient(ParametresConnexion::DuProfil(reglages));
    }
    void creerClient(const ParametresConnexion& connexion) {
        client = std::make_unique<ClientPublication>(reglages, connexion);
        client->DefinirDossierReponses(reponsesDossier.path());
        QObject::connect(client.get(), &ClientPublication::Ligne,
                         [this](int type, const QString& t) { lignes << QString::number(type) + u' ' + t; });
        QObject::connect(client.get(), &ClientPublication::Termine, [this] { termine = true; });
        QObject::connect(client.get(), &ClientPublication::ModifierReglagesActif,
                         [this](bool a) { modifier = a; });
        QObject::connect(client.get(), &ClientPublication::PublierActif, [this](bool a) { publier = a; });
        QObject::connect(client.get(), &ClientPublication::ErreurJSON,
                         [this](const QString& m) { lignes << m; });
    }
    void TearDown() override {
        client.reset();
        ProfilTest::TearDown();
    }

    qint64 film(const QString& titre, const QString& majour) {
        return AddFilm({{QStringLiteral("TitreVF"), titre}, {QStringLiteral("DateHeureMAJ"), majour}});
    }
    // Runs until the comparison ends (or the run fails).
    void preparer() {
        client->lancePublication();
        MRT_ATTENDRE_VRAI(!client->EnCours() && (modifier || contient(QStringLiteral("Analyse completed")) ||
                                                 contient(QStringLiteral("Error - SQL error"))));
    }
    bool contient(const QString& debut) const {
        for (const QString& l : lignes) {
            if (l.mid(2).startsWith(debut))
                return true;
        }
        return false;
    }
    QStringList noms() const {
        QStringList n;
        for (const RequeteRecue& r : serveur.requetes)
            n << QUrlQuery(QUrl(QString::fromUtf8(r.cible))).queryItemValue(QStringLiteral("rquest"));
        return n;
    }

    ServeurEssai serveur;
    QHash<QString, ReponseEssai> reponses;
    ReponseEssai reponsePublish;
    ReglagesPreferences reglages;
    QTemporaryDir reponsesDossier;
    std::unique_ptr<ClientPublication> client;
    QStringList lignes;
    bool termine = false;
    bool modifier = false;
    bool publier = false;
};

} // namespace

TEST_P(ClientEssai, LaVerificationDuServeurEstUnGetExactAvecLAgentMarovinta) {
    client->lancePublication();
    client->lancePublication(); // a start while a request is outstanding is dropped
    MRT_ATTENDRE_VRAI(serveur.requetes.size() >= 1);
    const RequeteRecue& r = serveur.requetes.first();
    EXPECT_EQ(r.methode, QByteArray("GET"));
    EXPECT_EQ(r.cible, QByteArray("/site/rest/api.php?rquest=check_server"));
    EXPECT_EQ(r.entetes.value("user-agent"), QByteArray("MAROVINTA"));
    EXPECT_EQ(lignes.mid(0, 3), QStringList({"3 Start of Preprocessing", "0 Checking preferences",
                                             "0 Checking webserver access."}));
    MRT_ATTENDRE_VRAI(contient(QStringLiteral("Analyse completed")));
    EXPECT_EQ(noms(), QStringList({"check_server", "get_config", "create_poster_directory", "create_table",
                                   "get_movie_list"}));
    for (int i = 1; i < serveur.requetes.size(); ++i) {
        EXPECT_EQ(serveur.requetes[i].methode, QByteArray("POST"));
        EXPECT_EQ(QJsonDocument::fromJson(serveur.requetes[i].corps).object().value("code").toString(),
                  kCode);
    }
    // The access code is in no address and no line.
    for (const RequeteRecue& q : serveur.requetes)
        EXPECT_FALSE(q.cible.contains(kCode.toUtf8()));
    EXPECT_FALSE(lignes.join(u'\n').contains(kCode));
    EXPECT_FALSE(QDir(reponsesDossier.path()).entryList({QStringLiteral("req_*.html")}).isEmpty());
}

TEST_P(ClientEssai, UnPortFermeDonneErreurNumeroEtMessage) {
    QTcpServer ferme;
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
    const quint16 port = ferme.serverPort();
    ferme.close();
    Reglage(QStringLiteral("publication/url_site_publication"),
            QStringLiteral("http://127.0.0.1:%1").arg(port));
    client->lancePublication();
    MRT_ATTENDRE_VRAI(modifier);
    ASSERT_GE(lignes.size(), 2);
    // The request, then the error.
    EXPECT_EQ(
        lignes[lignes.size() - 2].toStdString(),
        QStringLiteral("2 http://127.0.0.1:%1/rest/api.php?rquest=check_server").arg(port).toStdString());
    EXPECT_TRUE(lignes.last().startsWith(QStringLiteral("2 Error 1 "))) << lignes.last().toStdString();
}

TEST_P(ClientEssai, UneVersionDAPIDifferenteDonneLesLignesDeComparaison) {
    reponses[QStringLiteral("get_config")] = {
        200, "{\"POSTERS_DIRECTORY\":\"affiches\",\"DB_TABLE\":\"mrt_films\",\"API_VERSION\":\"1\","
             "\"PHP_VERSION\":\"8.2\"}"};
    preparer();
    EXPECT_EQ(lignes.mid(lignes.size() - 3),
              QStringList({"2 The API version is incorrect",
                           "2 Value in the settings: '2' - Value returned by the server: '1'",
                           "2 Change the settings and start publishing again"}));
    EXPECT_TRUE(modifier);
    EXPECT_EQ(noms(), QStringList({"check_server", "get_config"}));
}

TEST_P(ClientEssai, LaComparaisonCompteAjoutsMisesAJourSuppressionsEtFilmsAJour) {
    const qint64 un = film(QStringLiteral("Un"), QStringLiteral("2024-01-02 03:04:05"));
    film(QStringLiteral("Deux"), QStringLiteral("2024-02-02 03:04:05"));
    reponses[QStringLiteral("get_movie_list")] = {
        200, QStringLiteral("{\"status\":\"OK\",\"msg\":\"x\",\"%1\":\"2024-01-02 03:04:05\",\"7\":\"x\"}")
                 .arg(un)
                 .toUtf8()};
    preparer();
    EXPECT_TRUE(lignes.contains(QStringLiteral("0 2 movie(s) in remote database.")));
    EXPECT_TRUE(lignes.contains(
        QStringLiteral("0 Analyse completed. Add : 1, Update : 0, Remove : 1, Up to date : 1 ")));
    EXPECT_TRUE(publier);
    lignes.clear();
    client->ForcerMiseAJour(true);
    EXPECT_EQ(lignes.first(),
              QStringLiteral("0 Analyse completed. Add : 1, Update : 1, Remove : 1, Up to date : 0 "));
    lignes.clear();
    client->ForcerMiseAJour(false);
    EXPECT_EQ(lignes.first(),
              QStringLiteral("0 Analyse completed. Add : 1, Update : 0, Remove : 1, Up to date : 1 "));
}

TEST_P(ClientEssai, UneRechercheEchoueeArreteLaComparaisonSansRienSupprimer) {
    reponses[QStringLiteral("get_movie_list")] = {200, "{\"status\":\"OK\",\"3\":\"a\",\"4\":\"b\"}"};
    // The collection cannot be opened.
    ParametresConnexion absente = ParametresConnexion::DuProfil(reglages);
    absente.type = QStringLiteral("LocalSQL");
    absente.fichier = reponsesDossier.filePath(QStringLiteral("absente.data"));
    creerClient(absente);
    preparer();
    const qsizetype l = lignes.indexOf(QStringLiteral("2 Error - SQL error"));
    ASSERT_GE(l, 0) << lignes.join(u'\n').toStdString();
    // The connection's own error follows.
    EXPECT_EQ(lignes.value(l + 1), QStringLiteral("2 The file was not found"));
    EXPECT_TRUE(client->File().isEmpty());
    EXPECT_FALSE(publier);
}

TEST_P(ClientEssai, LesFilmsSontPubliesUnParUnPuisLaDateDePublication) {
    const qint64 a = film(QStringLiteral("Avec affiche"), QStringLiteral("2024-01-01 00:00:00"));
    QImage grande(1000, 1500, QImage::Format_RGB32);
    grande.fill(Qt::darkBlue);
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    grande.save(&tampon, "JPEG");
    AddPoster(a, jpeg);
    const qint64 b = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Sans \"affiche\"\n")},
                              {QStringLiteral("Duree"), 95},
                              {QStringLiteral("EntreePrix"), 12.5}});
    // A stored poster no reader takes: the film goes without it, named.
    const qint64 c = film(QStringLiteral("Affiche illisible"), QStringLiteral("2024-01-01 00:00:00"));
    AddPoster(c, QByteArray("\xFF\xD8 not a picture"));
    // The site holds a film the collection no longer has.
    reponses[QStringLiteral("get_movie_list")] = {200, "{\"status\":\"OK\",\"999\":\"2020-01-01 00:00:00\"}"};
    preparer();
    ASSERT_EQ(client->File().size(), 4);
    client->Publier();
    MRT_ATTENDRE_VRAI(termine || modifier);
    ASSERT_TRUE(termine) << lignes.join(u'\n').toStdString();
    QStringList attendus{"check_server",
                         "get_config",
                         "create_poster_directory",
                         "create_table",
                         "get_movie_list",
                         "publish",
                         "publish",
                         "publish",
                         "publish",
                         "update_publishing_date"};
    EXPECT_EQ(noms(), attendus);
    EXPECT_EQ(lignes.last(), QStringLiteral("3 End of publishing!"));
    EXPECT_TRUE(lignes.contains(QStringLiteral(
        "2 The poster of the movie 'Affiche illisible' could not be read: the movie was sent without it.")))
        << lignes.join(u'\n').toStdString();

    QTemporaryDir corps;
    QHash<QString, QJsonObject> parId;
    for (int i = 5; i < serveur.requetes.size(); ++i) {
        const RequeteRecue& r = serveur.requetes[i];
        EXPECT_EQ(r.entetes.value("content-type"), QByteArray("application/json"));
        // Another JSON reader reads every body.
        const QString fichier = corps.filePath(QString::number(i) + QStringLiteral(".json"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.corps);
        f.close();
        QProcess python;
        python.start(
            QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("import json,sys; json.load(open(sys.argv[1]))"), fichier});
        ASSERT_TRUE(python.waitForFinished(20000));
        EXPECT_EQ(python.exitCode(), 0) << r.corps.left(200).toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.corps).object();
        parId.insert(o.value("ID").toString(), o);
    }
    const QJsonObject avec = parId.value(QString::number(a));
    EXPECT_EQ(avec.value("ACTION").toString(), QStringLiteral("ADD"));
    const QImage envoyee =
        QImage::fromData(QByteArray::fromBase64(avec.value("Affiche").toString().toLatin1()), "JPEG");
    EXPECT_EQ(envoyee.size(), QSize(300, 450));
    EXPECT_FALSE(avec.value("Affiche").toString().contains(u'\n'));
    EXPECT_FALSE(parId.value(QString::number(c)).contains("Affiche"));
    const QJsonObject sans = parId.value(QString::number(b));
    EXPECT_FALSE(sans.contains("Affiche"));
    EXPECT_EQ(sans.value("Duree").toInteger(), 95);
    EXPECT_TRUE(sans.value("Duree").isDouble());
    EXPECT_DOUBLE_EQ(sans.value("EntreePrix").toDouble(), 12.5);
    EXPECT_EQ(sans.value("EntreeDate").toString(), QStringLiteral("0000-00-00"));
    EXPECT_EQ(sans.value("TitreVF").toString(), QStringLiteral("Sans \"affiche\"\n"));
    // The deletion carries the title alone.
    const QJsonObject suppression = parId.value(QStringLiteral("999"));
    EXPECT_EQ(suppression.keys(), QStringList({"ACTION", "ID", "TitreVF", "code"}));
    // Key order as the site reads it.
    const QByteArray brut = serveur.requetes[5].corps;
    EXPECT_TRUE(brut.startsWith("{\"code\":")) << brut.left(60).toStdString();
    EXPECT_LT(brut.indexOf("\"DateHeureMAJ\""), brut.indexOf("\"TitreVF\""));
    const QJsonObject date = QJsonDocument::fromJson(serveur.requetes.last().corps).object();
    EXPECT_EQ(date.value("DateMAJ").toString(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_P(ClientEssai, UneErreur424SurUneAfficheEstNommee) {
    const qint64 id = film(QStringLiteral("Un"), QStringLiteral("2024-01-01 00:00:00"));
    reponsePublish = {424, "{\"status\":\"ERR\",\"error_code\":\"301\"}"};
    preparer();
    client->Publier();
    MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
    EXPECT_EQ(lignes.last(),
              QStringLiteral("2 Error while adding poster (Open) - movie 'Un' (ID %1)").arg(id));
    EXPECT_FALSE(termine);
}

// A run that fails its checks after one that was ready keeps nothing of it: Publish goes off at its start and
// sends nothing.
TEST_P(ClientEssai, UneNouvellePublicationEchoueeNeGardeRienDeLaPrecedente) {
    film(QStringLiteral("Un"), QStringLiteral("2024-01-01 00:00:00"));
    preparer();
    ASSERT_EQ(client->File().size(), 1);
    ASSERT_TRUE(publier);
    reponses[QStringLiteral("get_config")] = {
        200, "{\"POSTERS_DIRECTORY\":\"affiches\",\"DB_TABLE\":\"mrt_autres\",\"API_VERSION\":\"2\","
             "\"PHP_VERSION\":\"8.2.1\"}"};
    client->lancePublication();
    EXPECT_FALSE(publier);
    MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
    EXPECT_EQ(lignes.last(), QStringLiteral("2 Change the settings and start publishing again"));
    EXPECT_TRUE(client->File().isEmpty());
    EXPECT_FALSE(publier);
    client->Publier();
    EXPECT_FALSE(client->EnCours());
    EXPECT_FALSE(contient(QStringLiteral("Start of publishing")));
    EXPECT_FALSE(noms().contains(QStringLiteral("publish")));
}

// A 424 reply that the site's errors do not name (a step that has none, a code not listed, no code) ends the
// run with the request and its status, and at the publish step the film sent.
TEST_P(ClientEssai, UneErreur424NonNommeeDonneLaRequeteEtSonStatut) {
    const qint64 id = film(QStringLiteral("Un"), QStringLiteral("2024-01-01 00:00:00"));
    struct Cas {
        const char* requete;
        QByteArray corps;
    };
    const Cas cas[] = {
        {"check_server", "{}"},
        {"get_config", "{\"error_code\":\"999\"}"},
        {"get_movie_list", "pas du JSON"},
        {"publish", "{\"status\":\"ERR\",\"error_code\":\"999\"}"},
        {"publish", "{\"status\":\"ERR\"}"},
        {"update_publishing_date", "{\"error_code\":\"402\"}"},
    };
    for (const Cas& c : cas) {
        const QString nom = QString::fromLatin1(c.requete);
        SCOPED_TRACE(nom.toStdString() + ' ' + c.corps.toStdString());
        const bool publication = nom == u"publish" || nom == u"update_publishing_date";
        const ReponseEssai avant = reponses.value(nom);
        if (nom == u"publish")
            reponsePublish = {424, c.corps};
        else
            reponses[nom] = {424, c.corps};
        lignes.clear();
        modifier = false;
        publier = false;
        termine = false;
        serveur.requetes.clear();
        client->lancePublication();
        if (publication) {
            MRT_ATTENDRE_VRAI(publier && !client->EnCours());
            client->Publier();
        }
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        ASSERT_GE(lignes.size(), 2);
        EXPECT_EQ(lignes.mid(lignes.size() - 2),
                  QStringList({u"2 " + serveur.Adresse() + QStringLiteral("/site/rest/api.php?rquest=") + nom,
                               QStringLiteral("2 REST error (HTTP error 424 - Method failure)") +
                                   (nom == u"publish" ? QStringLiteral(" - movie 'Un' (ID %1)").arg(id)
                                                      : QString())}));
        EXPECT_EQ(noms().last(), nom);
        EXPECT_FALSE(termine);
        if (nom == u"publish")
            reponsePublish = ReponseEssai();
        else
            reponses[nom] = avant;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ClientEssai, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

TEST_P(ClientEssai, UnFilmIlliblePourUnAjoutEstSignaleEtNonEnvoye) {
    const qint64 id = film(QStringLiteral("Perdu"), QStringLiteral("2024-01-01 00:00:00"));
    preparer();
    ASSERT_EQ(client->File().size(), 1);
    Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"), {id});
    client->Publier();
    MRT_ATTENDRE_VRAI(termine || modifier);
    EXPECT_TRUE(lignes.contains(QStringLiteral("2 Movie %1 is no longer in the database").arg(id)))
        << lignes.join(u'\n').toStdString();
    EXPECT_FALSE(noms().contains(QStringLiteral("publish")));
    EXPECT_EQ(noms().last(), QStringLiteral("update_publishing_date"));
}

// A film whose row is broken in the SQLite file past its title is told unreadable by that title (written as
// it is), and the others are sent.
TEST_P(ClientEssai, UnFilmAbimeEstNommeParSonTitreEtLesAutresEnvoyes) {
    if (mysql())
        GTEST_SKIP() << "the pages of an SQLite file";
    const qint64 avant = film(QStringLiteral("Avant"), QStringLiteral("2024-01-01 00:00:00"));
    const qint64 abime = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("100%2 %3 abîmé")},
                                  {QStringLiteral("DateHeureMAJ"), QStringLiteral("2024-01-01 00:00:00")},
                                  {QStringLiteral("Synopsis"), QString(20000, u'S')}});
    const qint64 apres = film(QStringLiteral("Après"), QStringLiteral("2024-01-01 00:00:00"));
    preparer();
    ASSERT_EQ(client->File().size(), 3);
    dbtest::breakOverflowPage(ParametresConnexion::DuProfil(reglages).fichier, 'S');
    if (HasFatalFailure())
        return;
    client->Publier();
    MRT_ATTENDRE_VRAI((termine || modifier) && !client->EnCours());
    EXPECT_TRUE(termine);
    EXPECT_TRUE(lignes.contains(
        QStringLiteral("2 SQL error : database disk image is malformed (11) - movie '100%2 %3 abîmé' (ID %1)")
            .arg(abime)))
        << lignes.join(u'\n').toStdString();
    QStringList envoyes;
    for (const RequeteRecue& r : serveur.requetes) {
        if (r.cible.endsWith("=publish"))
            envoyes << QJsonDocument::fromJson(r.corps).object().value("ID").toString();
    }
    EXPECT_EQ(envoyes, QStringList({QString::number(avant), QString::number(apres)}));
}

// The database lost amid the sending: its SQLite file overwritten in place by bytes that are no database,
// or the server's session killed and the account refused from then on. The run stops at the next film with
// the connection's error: no film after it is read or sent, nor the deletion, nor the publishing date, no
// film is told unreadable one by one, and the run is not told finished.
TEST_P(ClientEssai, UneBasePerdueEnCoursArreteLaPublication) {
    for (int i = 0; i < 6; ++i)
        film(QStringLiteral("Film %1").arg(i), QStringLiteral("2024-01-01 00:00:00"));
    reponses[QStringLiteral("get_movie_list")] = {200, "{\"status\":\"OK\",\"999\":\"2020-01-01 00:00:00\"}"};
    ParametresConnexion profil = ParametresConnexion::DuProfil(reglages);
    std::optional<dbtest::OwnAccount> compte;
    if (mysql()) {
        // The run connects with an account of its own, so that its sessions are known.
        compte.emplace(QStringLiteral("mrt_publication"), profil.base);
        profil.utilisateur = compte->name();
        profil.motDePasse = compte->password();
    }
    creerClient(profil);
    preparer();
    ASSERT_EQ(client->File().size(), 7);
    // The first film's reply waits until the database is lost.
    const auto repondre = serveur.repondre;
    serveur.repondre = [repondre, premier = true](const RequeteRecue& r) mutable {
        ReponseEssai reponse = repondre(r);
        reponse.retenue = r.cible.endsWith("=publish") && std::exchange(premier, false);
        return reponse;
    };
    client->Publier();
    MRT_ATTENDRE_VRAI(noms().contains(QStringLiteral("publish")));
    if (compte)
        compte->lock();
    else
        dbtest::overwriteWithNoDatabase(profil.fichier);
    if (HasFatalFailure())
        return;
    lignes.clear();
    serveur.Liberer();
    MRT_ATTENDRE_VRAI((termine || modifier) && !client->EnCours());
    EXPECT_EQ(noms().count(QStringLiteral("publish")), 1);
    EXPECT_EQ(noms().last(), QStringLiteral("publish"));
    EXPECT_FALSE(termine);
    EXPECT_FALSE(contient(QStringLiteral("End of publishing!")));
    EXPECT_FALSE(contient(QStringLiteral("SQL error : "))) << lignes.join(u'\n').toStdString();
    ASSERT_GE(lignes.size(), 2) << lignes.join(u'\n').toStdString();
    EXPECT_EQ(lignes.at(lignes.size() - 2), QStringLiteral("2 Error - SQL error"));
    if (mysql())
        EXPECT_TRUE(lignes.last().contains(QStringLiteral("account is locked")))
            << lignes.last().toStdString();
    else
        EXPECT_EQ(lignes.last(), QStringLiteral("2 file is not a database"));
}

// A forced run whose first film is not sent (it cannot be read) asks the site to update everything with the
// first film it does send, and with that one only.
TEST_P(ClientEssai, UneMiseAJourForceeVaAuPremierFilmEnvoyeQuandLePremierNeSeLitPas) {
    for (const char* titre : {"Un", "Deux", "Trois"})
        film(QString::fromLatin1(titre), QStringLiteral("2024-01-01 00:00:00"));
    preparer();
    client->ForcerMiseAJour(true);
    ASSERT_EQ(client->File().size(), 3);
    const QString perdu = client->File().first().first;
    Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
         {perdu});
    client->Publier();
    MRT_ATTENDRE_VRAI(termine || modifier);
    ASSERT_TRUE(termine) << lignes.join(u'\n').toStdString();
    EXPECT_TRUE(contient(QStringLiteral("Movie %1 is no longer in the database").arg(perdu)));
    QList<QJsonObject> envoyes;
    for (const RequeteRecue& r : serveur.requetes) {
        if (QUrlQuery(QUrl(QString::fromUtf8(r.cible))).queryItemValue(QStringLiteral("rquest")) ==
            u"publish")
            envoyes << QJsonDocument::fromJson(r.corps).object();
    }
    ASSERT_EQ(envoyes.size(), 2);
    EXPECT_NE(envoyes[0].value("ID").toString(), perdu);
    EXPECT_EQ(envoyes[0].value("ForceUpdate").toString(), QStringLiteral("YES"));
    EXPECT_FALSE(envoyes[1].contains("ForceUpdate"));
}

// A redirect off the site (another host, or the same host by https) is not followed: the access code
// never leaves the site, and the line says where the site sends its requests. A loop ends the same way.
TEST_P(ClientEssai, UneRedirectionHorsDuSiteOuSansFinNeRecoitRienEtLeDit) {
    // Another host (same port, another name) that records what reaches it.
    ServeurEssai autre;
    QTcpServer redirection;
    ASSERT_TRUE(redirection.listen(QHostAddress::LocalHost));
    const QString site = QStringLiteral("http://127.0.0.1:%1").arg(redirection.serverPort());
    const QString chemin = QStringLiteral("/rest/api.php?rquest=check_server");
    const struct {
        const char* nom;
        QString lieu;
        QString ligne;
    } cas[] = {
        {"another host",
         QString(autre.Adresse()).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")) + chemin,
         {}},
        {"the same host by https",
         QString(site).replace(QStringLiteral("http:"), QStringLiteral("https:")) + chemin,
         {}},
        {"the same address", site + chemin, lsReseau::kTropDeRedirections()},
    };
    QByteArray lieu;
    QObject::connect(&redirection, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = redirection.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, [s, &lieu] {
                s->readAll();
                s->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + lieu +
                         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
            });
        }
    });
    Reglage(QStringLiteral("publication/url_site_publication"), site);
    for (const auto& c : cas) {
        lieu = c.lieu.toUtf8();
        lignes.clear();
        modifier = false;
        client->lancePublication();
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        const QString attendue = c.ligne.isEmpty() ? lsReseau::kRedirectionRefusee().arg(c.lieu) : c.ligne;
        ASSERT_GE(lignes.size(), 2) << c.nom;
        EXPECT_EQ(lignes.mid(lignes.size() - 2), QStringList({"2 " + site + chemin, "2 " + attendue}))
            << c.nom << ":\n"
            << lignes.join(u'\n').toStdString();
    }
    EXPECT_TRUE(autre.requetes.isEmpty());
}

// A request with a body redirected on the site itself: a 307 or 308, which keep the method and the body, is
// followed, the access code sent again; a 301, 302 or 303 is not, as Qt would send it again as a GET without
// its body and the site would say the access code is wrong. The line says where the site sends it.
TEST_P(ClientEssai, UneRequeteAvecCorpsRedirigeeNEstRenvoyeeQuAvecSonCorps) {
    if (mysql())
        GTEST_SKIP() << "the replies are read the same on both engines";
    const ReponseEssai config = reponses.value(QStringLiteral("get_config"));
    const QString site = serveur.Adresse() + QStringLiteral("/site/rest/api.php?rquest=");
    for (const int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        const bool suivie = code == 307 || code == 308;
        ReponseEssai redirection{code, {}};
        redirection.entetes = "Location: /site/rest/api.php?rquest=get_config_ici\r\n";
        reponses[QStringLiteral("get_config")] = redirection;
        reponses[QStringLiteral("get_config_ici")] = config;
        serveur.requetes.clear();
        lignes.clear();
        modifier = false;
        client->lancePublication();
        if (suivie) {
            MRT_ATTENDRE_VRAI(contient(QStringLiteral("Analyse completed")));
            ASSERT_GE(serveur.requetes.size(), 3);
            EXPECT_EQ(serveur.requetes[2].methode, QByteArray("POST"));
            EXPECT_EQ(QJsonDocument::fromJson(serveur.requetes[2].corps).object().value("code").toString(),
                      kCode);
            continue;
        }
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        ASSERT_GE(lignes.size(), 2);
        EXPECT_EQ(lignes.mid(lignes.size() - 2),
                  QStringList({"2 " + site + "get_config",
                               "2 " + lsReseau::kRedirectionEnvoiRefusee().arg(site + "get_config_ici")}))
            << lignes.join(u'\n').toStdString();
        EXPECT_EQ(noms(), QStringList({"check_server", "get_config"}));
    }
    // A 307 back to itself ends, told.
    ReponseEssai boucle{307, {}};
    boucle.entetes = "Location: /site/rest/api.php?rquest=get_config\r\n";
    reponses[QStringLiteral("get_config")] = boucle;
    lignes.clear();
    modifier = false;
    client->lancePublication();
    MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
    EXPECT_EQ(lignes.last(), "2 " + lsReseau::kTropDeRedirections());
}

// A reply whose body does not inflate is no reply: the line says so, not that the transfer was cut or that
// the site sent nothing.
TEST_P(ClientEssai, UneReponseQuiNeSeDecompressePasEstUneErreurNommee) {
    if (mysql())
        GTEST_SKIP() << "the replies are read the same on both engines";
    ReponseEssai gzip{200, "{\"status\":\"OK\"}"};
    gzip.entetes = "Content-Encoding: gzip\r\n";
    reponses[QStringLiteral("check_server")] = gzip;
    client->lancePublication();
    MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
    ASSERT_FALSE(lignes.isEmpty());
    EXPECT_EQ(lignes.last(), "2 " + lsReseau::kReponseNonDecompressee().arg(QStringLiteral("gzip")));
    EXPECT_FALSE(contient(QStringLiteral("The server is up and running!")));
    EXPECT_FALSE(lignes.join(u'\n').contains(lsPublication::kPasDeDonneesRecues1()));
    EXPECT_EQ(noms(), QStringList{"check_server"});
}

// A reply of 100 MB is read no further than the cap of every transfer: the run ends with an error line,
// what is kept of the reply stays under the cap, and so does the memory it took.
TEST_P(ClientEssai, UneReponseDeCentMegaOctetsEstUneErreurBornee) {
    if (mysql())
        GTEST_SKIP() << "the replies are read the same on both engines";
    reponses[QStringLiteral("check_server")] = {200, "{\"status\":\"OK\"}", false, false, 100 << 20};
    [[maybe_unused]] const qint64 avant = MemoireResidente();
    client->lancePublication();
    MRT_ATTENDRE_VRAI_DELAI(modifier && !client->EnCours(), 120000);
    EXPECT_EQ(lignes.last(), "2 The reply is larger than 32 MB: the transfer was stopped.");
    EXPECT_FALSE(contient(QStringLiteral("The server is up and running!")));
    EXPECT_EQ(noms(), QStringList{"check_server"});
    const QFileInfoList gardees = QDir(reponsesDossier.path()).entryInfoList({QStringLiteral("req_*.html")});
    ASSERT_EQ(gardees.size(), 1);
    EXPECT_LE(gardees.first().size(), TransfertHttp::kTailleMax);
#if !defined(__SANITIZE_ADDRESS__) // that allocator keeps what is freed for a while
    // Far less than the reply: it was never held whole.
    EXPECT_LT(MemoireMaximale() - avant, 100 << 20);
#endif

    // A reply cut short is no reply either.
    lignes.clear();
    modifier = false;
    reponses[QStringLiteral("check_server")] = {200, "{\"status\":\"OK\"}", false, true};
    client->lancePublication();
    MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
    EXPECT_TRUE(lignes.last().startsWith("2 The transfer was cut before its end: "))
        << lignes.last().toStdString();
    EXPECT_FALSE(contient(QStringLiteral("The server is up and running!")));
}

namespace {

// A site on 127.0.0.1 in a thread of its own, so that it sends as fast as the connection takes bytes, however
// busy the client's thread is. "check_server" is answered at once; the next request gets `taille` bytes,
// chunked or with their length announced, once the test lets them go, until the client closes the connection.
class SiteRapide {
public:
    SiteRapide(qint64 taille, bool annoncee) : taille_(taille), annoncee_(annoncee) {
        fil_.reset(QThread::create([this] { servir(); }));
        fil_->start();
        pret_.acquire();
    }
    ~SiteRapide() {
        arret_ = true;
        partir_.release();
        fil_->wait();
    }
    QString Adresse() const { return QStringLiteral("http://127.0.0.1:%1/site").arg(port_.load()); }
    // The request of the large reply has come.
    bool DemandeRecue() const { return demande_; }
    QByteArray Methode() const { return methode_; }
    // Lets the large reply go, then holds the calling thread until the client has taken all of it or has
    // stopped taking bytes for a while.
    bool EnvoyerEtAttendre() {
        partir_.release();
        return arrete_.tryAcquire(1, attente::Delai(60000));
    }
    // The bytes of the large reply sent so far.
    qint64 Envoyes() const { return envoyes_; }

private:
    void servir() {
        QTcpServer serveur;
        serveur.listen(QHostAddress::LocalHost);
        port_ = serveur.serverPort();
        pret_.release();
        while (!arret_) {
            if (!serveur.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> s(serveur.nextPendingConnection());
            QByteArray lu;
            while (!arret_ && s->state() == QAbstractSocket::ConnectedState) {
                const qsizetype fin = lu.indexOf("\r\n\r\n");
                if (fin < 0) {
                    if (lu.size() > 65536 || !s->waitForReadyRead(5000))
                        break;
                    lu += s->readAll();
                    continue;
                }
                const QByteArray tete = lu.left(fin);
                const qsizetype debut = tete.toLower().indexOf("content-length:");
                const qint64 longueur =
                    debut < 0 ? 0 : tete.mid(debut + 15).split('\r').first().trimmed().toLongLong();
                while (lu.size() < fin + 4 + longueur && s->waitForReadyRead(5000))
                    lu += s->readAll();
                lu.remove(0, fin + 4 + longueur);
                if (tete.contains("rquest=check_server ")) {
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 15\r\n\r\n"
                             "{\"status\":\"OK\"}");
                    s->waitForBytesWritten(5000);
                    continue;
                }
                methode_ = tete.left(tete.indexOf(' '));
                demande_ = true;
                partir_.acquire();
                envoyerGrande(*s);
                break;
            }
        }
    }
    void envoyerGrande(QTcpSocket& s) {
        s.write(annoncee_ ? "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(taille_) + "\r\n\r\n"
                          : QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"));
        static const QByteArray morceau = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
        const QByteArray bloc = annoncee_ ? QByteArray(0x10000, 'x') : morceau;
        bool signale = false;
        const auto signaler = [&] {
            if (!std::exchange(signale, true))
                arrete_.release();
        };
        for (qint64 reste = taille_; reste > 0 && !arret_; reste -= 0x10000) {
            s.write(bloc);
            envoyes_ += 0x10000;
            // Written out before the next block; two seconds without a byte taken: the client holds back.
            while (s.bytesToWrite() > 0 && s.state() == QAbstractSocket::ConnectedState && !arret_) {
                if (!s.waitForBytesWritten(2000))
                    signaler();
            }
            if (s.state() != QAbstractSocket::ConnectedState)
                break;
        }
        if (!annoncee_ && s.state() == QAbstractSocket::ConnectedState) {
            s.write("0\r\n\r\n");
            s.waitForBytesWritten(5000);
        }
        signaler();
    }

    const qint64 taille_;
    const bool annoncee_;
    std::unique_ptr<QThread> fil_;
    QSemaphore pret_, partir_, arrete_;
    std::atomic<bool> arret_{false};
    std::atomic<bool> demande_{false};
    QByteArray methode_;
    std::atomic<quint16> port_{0};
    std::atomic<qint64> envoyes_{0};
};

} // namespace

// A reply of 100 MB to a POST, sent faster than the interface thread reads it, chunked or announced: the
// network access takes no more than its buffer ahead of the reading, the transfer stops at the cap (at once
// when the length announced is past it) and the run ends with the error line.
TEST_P(ClientEssai, UneReponseTropGrandeAUnPostEstArreteeSansEtreTenue) {
    if (mysql())
        GTEST_SKIP() << "the replies are read the same on both engines";
    struct Cas {
        const char* nom;
        bool annoncee;
        qint64 envoyesMax; // what the site may send before the client stops it: the cap, the buffers
    };
    const qint64 taille = 100 << 20;
    const qint64 cap = TransfertHttp::kTailleMax;
    for (const Cas& c : {Cas{"chunked", false, 2 * cap}, Cas{"announced", true, cap}}) {
        SCOPED_TRACE(c.nom);
        SiteRapide site(taille, c.annoncee);
        Reglage(QStringLiteral("publication/url_site_publication"), site.Adresse());
        lignes.clear();
        modifier = false;
        client->lancePublication();
        MRT_ATTENDRE_VRAI(site.DemandeRecue());
        EXPECT_EQ(site.Methode(), QByteArray("POST"));
        // The interface thread held while the reply comes: only what the network access buffers takes it.
        ASSERT_TRUE(site.EnvoyerEtAttendre());
        MRT_ATTENDRE_VRAI_DELAI(modifier && !client->EnCours(), 120000);
        ASSERT_GE(lignes.size(), 2);
        EXPECT_EQ(lignes.last(), "2 The reply is larger than 32 MB: the transfer was stopped.");
        EXPECT_EQ(lignes.at(lignes.size() - 2), "2 " + site.Adresse() + "/rest/api.php?rquest=get_config");
        EXPECT_LT(site.Envoyes(), c.envoyesMax) << "the site sent " << site.Envoyes() << " bytes";
    }
}

// A site that sends its head and then a byte now and then never lets the idle time-out fire: each request
// stops at the total limit of every transfer (lowered here), counted from its sending, and says so.
TEST_P(ClientEssai, UnSiteQuiDistilleSaReponseArreteLaPublicationASonDelaiTotal) {
    if (mysql())
        GTEST_SKIP() << "the replies are read the same on both engines";
    TransfertHttp::DefinirDelaiTotal(2000);
    struct Remettre {
        ~Remettre() { TransfertHttp::DefinirDelaiTotal(TransfertHttp::kDelaiTotalDefaut); }
    } remettre;
    const QString delai = QStringLiteral("2 The transfer took longer than 2 seconds: it was stopped.");
    for (const char* etape : {"check_server", "get_config"}) {
        SCOPED_TRACE(etape);
        lignes.clear();
        modifier = false;
        const ReponseEssai normale = reponses.value(QString::fromLatin1(etape));
        ReponseEssai lente;
        lente.corps = "{";
        lente.goutte = 300;
        reponses[QString::fromLatin1(etape)] = lente;
        client->lancePublication();
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        reponses[QString::fromLatin1(etape)] = normale;
        ASSERT_GE(lignes.size(), 2);
        EXPECT_EQ(lignes.last(), delai);
        EXPECT_EQ(lignes.at(lignes.size() - 2), u"2 " + serveur.Adresse() +
                                                    QStringLiteral("/site/rest/api.php?rquest=") +
                                                    QLatin1String(etape));
        EXPECT_EQ(noms().last(), QLatin1String(etape));
    }
}

// A site that takes a request, GET or POST, and then falls silent (sending nothing, or part of its reply) for
// the idle limit (lowered here) ends the run with the request and the reason, never "Operation canceled";
// a run stopped while the site is silent writes no error.
TEST_P(ClientEssai, UnSiteMuetArreteLaPublicationASonDelaiDInactivite) {
    if (mysql())
        GTEST_SKIP() << "the replies are read the same on both engines";
    client->DefinirDelaiInactivite(300);
    ReponseEssai rien;
    rien.jamais = true;
    ReponseEssai debut;
    debut.corps = "{\"sta";
    debut.muette = true;
    struct Cas {
        const char* requete;
        const char* nom;
        ReponseEssai reponse;
    };
    const Cas cas[] = {
        {"check_server", "nothing", rien},
        {"check_server", "part of the reply", debut},
        {"get_config", "nothing", rien},
        {"get_config", "part of the reply", debut},
    };
    const QString muet = u"2 " + lsReseau::kServeurMuet().arg(1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.requete + std::string(": ") + c.nom);
        const QString nom = QString::fromLatin1(c.requete);
        const ReponseEssai normale = reponses.value(nom);
        reponses[nom] = c.reponse;
        lignes.clear();
        modifier = false;
        client->lancePublication();
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        reponses[nom] = normale;
        ASSERT_GE(lignes.size(), 2);
        EXPECT_EQ(lignes.mid(lignes.size() - 2),
                  QStringList(
                      {u"2 " + serveur.Adresse() + QStringLiteral("/site/rest/api.php?rquest=") + nom, muet}))
            << lignes.join(u'\n').toStdString();
        EXPECT_FALSE(lignes.join(u'\n').contains(QStringLiteral("canceled")));
        EXPECT_EQ(noms().last(), nom);
    }

    // Stopped while the site is silent (the idle limit as it is by default): nothing is written, and the next
    // run goes through.
    client->DefinirDelaiInactivite(ClientPublication::kDelaiInactiviteDefaut);
    reponses[QStringLiteral("check_server")] = rien;
    lignes.clear();
    modifier = false;
    serveur.requetes.clear();
    client->lancePublication();
    MRT_ATTENDRE_VRAI(!serveur.requetes.isEmpty());
    client->Arreter();
    MRT_ATTENDRE_EGAL(serveur.ouvertes, 0);
    EXPECT_FALSE(client->EnCours());
    EXPECT_FALSE(modifier);
    for (const QString& l : lignes)
        EXPECT_FALSE(l.startsWith(u'2')) << l.toStdString();
    reponses[QStringLiteral("check_server")] = {200, "{\"status\":\"OK\"}"};
    preparer();
    EXPECT_TRUE(contient(QStringLiteral("Analyse completed"))) << lignes.join(u'\n').toStdString();
    EXPECT_FALSE(contient(lsReseau::kServeurMuet().arg(1)));
}

TEST_P(ClientEssai, LesReponsesDErreurDuSiteDonnentLeursLignes) {
    struct Cas {
        const char* requete;
        ReponseEssai reponse;
        QStringList fin; // the last lines
    };
    const QString adresse = serveur.Adresse() + QStringLiteral("/site/rest/api.php?rquest=get_config");
    const Cas cas[] = {
        {"check_server",
         {200, ""},
         {"2 No data received from the server!",
          "2 Make sure you have transferred all the files generated on your website",
          "2 Make sure your FTP software performs transfers in binary mode",
          "2 Change the settings and start publishing again"}},
        {"check_server",
         {401, "{\"error_code\":\"100\"}"},
         {"2 invalid REST method", "2 Change the settings and start publishing again",
          "2 Make sure your FTP software performs transfers in binary mode"}},
        {"get_config",
         {401, "{\"error_code\":\"101\"}"},
         {"2 Access identifier not specified", "2 Change the settings and start publishing again",
          "2 Make sure your FTP software performs transfers in binary mode"}},
        {"get_config",
         {401, "{\"error_code\":\"999\"}"},
         {"2 Access identifier incorrect.", "2 Change the settings and start publishing again",
          "2 Make sure your FTP software performs transfers in binary mode"}},
        {"get_config",
         {401, "pas du JSON"},
         {"2 REST error (HTTP error 401 - Unauthorized)", "2 Change the settings and start publishing again",
          "2 Make sure your FTP software performs transfers in binary mode"}},
        {"get_config",
         {412, "{\"error_msg\":\"Access denied for user\"}"},
         {"2 Error connecting MySQL database", "2 Access denied for user"}},
        {"get_config",
         {412, "{}"},
         {"2 Error connecting MySQL database", "2 REST error (HTTP error 412 - Precondition Failed)"}},
        {"get_config", {500, "x"}, {"2 " + adresse, "2 REST error (HTTP error 500 - Internal Server Error)"}},
        {"create_table", {424, "{\"error_code\":\"200\"}"}, {"2 Error while creating table 'mrt_films'"}},
        {"create_poster_directory", {424, "{}"}, {"2 Error while creating posters directory"}},
        {"get_movie_list", {200, "{pas du JSON"}, {"Error in JSON file received"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.requete + std::string(" ") + std::to_string(c.reponse.statut));
        const ReponseEssai avant = reponses.value(QString::fromLatin1(c.requete));
        reponses[QString::fromLatin1(c.requete)] = c.reponse;
        lignes.clear();
        modifier = false;
        serveur.requetes.clear();
        client->lancePublication();
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        EXPECT_EQ(lignes.mid(lignes.size() - c.fin.size()), c.fin);
        EXPECT_EQ(noms().last(), QString::fromLatin1(c.requete));
        reponses[QString::fromLatin1(c.requete)] = avant;
    }
}

// A 200 reply that does not read as a JSON object (a PHP notice printed before it, a list, one film's broken
// reply) still brings the alert, after lines naming the request, the film sent and why it did not read.
TEST_P(ClientEssai, UneReponseQuiNeSeLitPasNommeLaRequeteLeFilmEtLaCause) {
    const qint64 id = film(QStringLiteral("Un 100% film"), QStringLiteral("2024-01-01 00:00:00"));
    const QByteArray avertissement = "<b>Deprecated</b>: x\n{\"status\":\"OK\"}";
    const QString nonJson = QStringLiteral("The reply is not JSON: illegal value at offset 1");
    struct Cas {
        const char* requete;
        QByteArray corps;
        QString cause;
    };
    const Cas cas[] = {
        {"get_config", "[1]", QStringLiteral("The reply is JSON but not an object")},
        {"get_movie_list", avertissement, nonJson},
        {"publish", avertissement, nonJson + QStringLiteral(" - movie 'Un 100% film' (ID %1)").arg(id)},
    };
    for (const Cas& c : cas) {
        const QString nom = QString::fromLatin1(c.requete);
        SCOPED_TRACE(nom.toStdString());
        const ReponseEssai avant = reponses.value(nom);
        const bool publication = nom == u"publish";
        if (publication)
            reponsePublish = {200, c.corps};
        else
            reponses[nom] = {200, c.corps};
        lignes.clear();
        modifier = false;
        publier = false;
        termine = false;
        client->lancePublication();
        if (publication) {
            MRT_ATTENDRE_VRAI(publier && !client->EnCours());
            client->Publier();
        }
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        ASSERT_GE(lignes.size(), 3) << lignes.join(u'\n').toStdString();
        // The alert (recorded here as a line) comes last.
        EXPECT_EQ(lignes.mid(lignes.size() - 3),
                  QStringList({u"2 " + serveur.Adresse() + QStringLiteral("/site/rest/api.php?rquest=") + nom,
                               u"2 " + c.cause, QStringLiteral("Error in JSON file received")}))
            << lignes.join(u'\n').toStdString();
        EXPECT_EQ(noms().last(), nom);
        EXPECT_FALSE(termine);
        if (publication)
            reponsePublish = ReponseEssai();
        else
            reponses[nom] = avant;
    }
}

// A login typed in the site's address (the protected folder's) goes with the requests but shows nowhere: not
// on the window's address, nor in the error lines of a failed request or of an address refused.
TEST_P(ClientEssai, LeMotDePasseDeLAdresseNeSAfficheNullePart) {
    if (mysql())
        GTEST_SKIP() << "the addresses are shown the same on both engines";
    QTcpServer ferme;
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
    const QString fermee = QStringLiteral("127.0.0.1:%1/site").arg(ferme.serverPort());
    ferme.close();
    const QString site = serveur.Adresse() + QStringLiteral("/site");
    const QString hote = site.mid(QStringLiteral("http://").size());
    const struct {
        const char* nom;
        QString adresse;
        QString affichee;
        QString ligne; // one of the error lines
    } cas[] = {
        {"a 500 status", "http://u:pw@" + hote, site,
         "2 " + site + QStringLiteral("/rest/api.php?rquest=get_config")},
        {"a closed port", "http://u:pw@" + fermee, "http://" + fermee, {}},
        {"another scheme", QStringLiteral("ftp://u:pw@127.0.0.1/site"),
         QStringLiteral("ftp://127.0.0.1/site"),
         "2 " + lsPublication::kVerifierURLSitePublication() + QStringLiteral(" ( ftp://127.0.0.1/site)")},
        {"an invalid address", QStringLiteral("http://u:pw@exa mple.com/site"),
         QStringLiteral("http://exa mple.com/site"),
         "2 " + lsPublication::kVerifierURLSitePublication() +
             QStringLiteral(" ( http://exa mple.com/site)")},
    };
    reponses[QStringLiteral("get_config")] = {500, "x"};
    QStringList adresses;
    QObject::connect(client.get(), &ClientPublication::AdresseSite,
                     [&adresses](const QString& a) { adresses << a; });
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Reglage(QStringLiteral("publication/url_site_publication"), c.adresse);
        lignes.clear();
        adresses.clear();
        modifier = false;
        serveur.requetes.clear();
        client->lancePublication();
        MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
        EXPECT_EQ(adresses, QStringList{c.affichee});
        EXPECT_FALSE(lignes.join(u'\n').contains(QStringLiteral("pw"))) << lignes.join(u'\n').toStdString();
        EXPECT_TRUE(c.ligne.isEmpty() || lignes.contains(c.ligne)) << lignes.join(u'\n').toStdString();
        if (!c.ligne.isEmpty() && c.ligne.contains(u"rquest="))
            EXPECT_EQ(noms(), QStringList({"check_server", "get_config"}));
    }
}

namespace {

// A SOCKS5 proxy on 127.0.0.1 that finds no host: each connection request is answered "host unreachable",
// which the network access gives as a host name not found. The names asked for are kept.
class ProxySansHote {
public:
    ProxySansHote() {
        serveur_.listen(QHostAddress::LocalHost);
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                s->setParent(&serveur_);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lire(s); });
            }
        });
    }
    quint16 Port() const { return serveur_.serverPort(); }
    const QStringList& Hotes() const { return hotes_; }

private:
    void lire(QTcpSocket* s) {
        QByteArray& lu = tampons_[s];
        lu += s->readAll();
        if (!salues_.contains(s)) {
            // Version, method count, methods: no authentication.
            if (lu.size() < 2 || lu.size() < 2 + quint8(lu[1]))
                return;
            lu.remove(0, 2 + quint8(lu[1]));
            salues_.insert(s);
            s->write(QByteArray("\x05\x00", 2));
        }
        // Version, command, reserved, address type 3 (a name), its length, the name, the port.
        if (lu.size() < 5 || lu.size() < 7 + quint8(lu[4]))
            return;
        hotes_ << QString::fromLatin1(lu.mid(5, quint8(lu[4])));
        s->write(QByteArray("\x05\x04\x00\x01\x00\x00\x00\x00\x00\x00", 10));
        s->disconnectFromHost();
    }

    QTcpServer serveur_;
    QHash<QTcpSocket*, QByteArray> tampons_;
    QSet<QTcpSocket*> salues_;
    QStringList hotes_;
};

} // namespace

// A site whose host name does not resolve: the reason and the advice read apart, the advice with the address.
TEST_P(ClientEssai, UnNomDeSiteIntrouvableDonneLaRaisonPuisLeConseil) {
    if (mysql())
        GTEST_SKIP() << "the replies are read the same on both engines";
    ProxySansHote proxy;
    client->Connexion().setProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), proxy.Port()));
    Reglage(QStringLiteral("publication/url_site_publication"), QStringLiteral("http://site.invalid/mrt"));
    client->lancePublication();
    MRT_ATTENDRE_VRAI(modifier && !client->EnCours());
    EXPECT_EQ(proxy.Hotes(), QStringList{"site.invalid"});
    EXPECT_EQ(lignes.last().toStdString(),
              "2 DNS unresolved name. Check the website URL for publishing ( http://site.invalid/mrt)");
}
