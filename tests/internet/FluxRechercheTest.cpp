/*
 * Runs FluxRecherche end to end against a local HTTP server whose replies are looked up by path,
 * with a reader that parses a plain text format or with the built-in ones. A test fills
 * `reponses`, calls creer(), then chercher(), and waits with attendreInactif(); a detail is then
 * asked for by its index in the titles found. The flow works on the event loop, so results are
 * checked after a wait, and the poster, which may still be loading when the flow is idle, has a
 * wait of its own. The cache and the server outlive the flow within a test: the number of requests
 * received tells whether a reply came from the site or from the cache. Settings read by creer()
 * must be changed before it is called.
 */
#include "internet/FluxRecherche.h"
#include "LecteurEssai.h"
#include "ServeurEssai.h"
#include "core/Commun.h"
#include "core/CommunImages.h"
#include "reseau/CacheTelechargements.h"
#include "reseau/lsReseau.h"
#include "sources/FabriqueSources.h"
#include "support/AttenteQt.h"
#include "support/BoucleLocale.h"
#include "support/ReglagesEssai.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Handed to the flow as its TMDb key. It is expected in the request address, and must be absent
// from the error texts.
const QString kCle = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");

// A red 40 x 60 poster as a site sends it, in PNG.
QByteArray afficheRouge() {
    QImage png(40, 60, QImage::Format_RGB32);
    // A QImage built from a size has uninitialised pixels, so it is filled before being encoded.
    png.fill(Qt::red);
    QByteArray donnees;
    QBuffer b(&donnees);
    b.open(QIODevice::WriteOnly);
    png.save(&b, "PNG");
    return donnees;
}

// GoogleTest builds a new fixture for each test, so the server, cache, folder and counters start
// fresh. Inside one test they are shared by successive creer() calls, which is why looping tests
// compare request counts with a value taken beforehand, or empty the cache.
class FluxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile's site is what creer() falls back on when it selects an empty id; chercher()
        // then selects the site a test names.
        reglages.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Essai");
        reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"),
                        QStringLiteral("#TMDB_EN"));
        // The table is read when a request arrives, so a test can change a reply between two
        // searches. The query is cut off first: "/api/dvd.php?id=4521" is answered by the entry
        // "/api/dvd.php". A path with no entry gets a default reply.
        serveur.repondre = [this](const RequeteRecue& r) {
            return reponses.value(r.cible.split('?').first(), {});
        };
    }

    // The flow built as the window builds it, its addresses on `serveur`.
    void creer(ServeurEssai& s, FabriqueLecteurs lecteurs) {
        ServicesRecherche services;
        services.cache = &cache;
        services.lecteurs = std::move(lecteurs);
        // One server plays the three sites; their paths differ, so one table of replies serves
        // them together.
        services.adresses.dvdfr = services.adresses.tmdbApi = services.adresses.movieCovers = s.Adresse();
        services.cleTMDb = [] { return kCle; };
        services.dossierTemporaire = dossier.filePath(QStringLiteral("temp"));
        // The MovieCovers index is kept here as moviecovers.txt, and the index tests write and
        // read that file directly.
        services.dossierCache = dossier.filePath(QStringLiteral("cache"));
        // Copied at this point: a test that wants a shorter limit sets the member before calling
        // creer().
        services.delaiTransfert = delaiTransfert;
        // The new flow is built before the assignment destroys the previous one, so both exist for
        // a moment on the same settings, report and cache.
        flux = std::make_unique<FluxRecherche>(reglages, rapport, services);
        flux->SelectionSiteRecherche(QString());
    }
    void creer() { creer(serveur, FabriqueEssai(lectures)); }

    // Starts a search without waiting for it. Fields set beforehand through Saisie(), such as the
    // year, are kept and go into the request.
    void chercher(const QString& site, const QString& mots) {
        flux->SelectionSiteRecherche(site);
        flux->Saisie().motsCles = mots;
        flux->LancerRecherche();
    }
    // qWait() runs the event loop, without which no reply would be handled. The result is false if
    // the flow is still busy after `ms` milliseconds. Being idle says nothing about the poster:
    // barreAffiche tells when that is finished.
    bool attendreInactif(int ms = 60000) {
        QElapsedTimer t;
        t.start();
        while (flux->Etat().enCours && t.elapsed() < ms)
            QTest::qWait(10);
        return !flux->Etat().enCours;
    }

    // The program's setting for the tests' server (posters come from it).
    std::optional<BoucleLocale> boucle{std::in_place};
    ServeurEssai serveur;
    QHash<QByteArray, ReponseEssai> reponses; // by path
    ReglagesEssai reglages;
    RapportEssai rapport;
    // Belongs to the fixture, not to the flow, so a kept reply can answer a flow built later.
    // Tests that need the site to be asked again call Vider().
    CacheTelechargements cache;
    QTemporaryDir dossier;
    // Shared with the readers the factory makes, so the counts add up over successive flows of a
    // test.
    std::shared_ptr<LecturesEssai> lectures = std::make_shared<LecturesEssai>();
    // Declared after the server, settings, report and cache, hence destroyed before them: the flow
    // works with these objects and must not outlive them.
    std::unique_ptr<FluxRecherche> flux;
    int delaiTransfert = 5000; // the idle limit of every transfer (ms)
};

} // namespace

TEST_F(FluxTest, TmdbTitleSearchSendsItsRequestThenIsAnsweredFromTheCache) {
    // The test reader takes one "id|title" pair per line, so this reply gives two titles.
    reponses["/3/search/movie"] = {200, "603|The Matrix\n604|The Matrix Reloaded"};
    creer();
    flux->Saisie().annee = QStringLiteral("1999");
    chercher(QStringLiteral("#TMDB_EN"), QStringLiteral("The Matrix"));
    EXPECT_TRUE(flux->Etat().enCours);
    EXPECT_FALSE(flux->Etat().goActif);
    ASSERT_TRUE(attendreInactif());
    ASSERT_EQ(serveur.requetes.size(), 1);
    const RequeteRecue& r = serveur.requetes.first();
    EXPECT_EQ(r.methode, "GET");
    // The space of the keywords is sent as %20, and the year typed before the search ends the
    // query.
    EXPECT_EQ(r.cible,
              "/3/search/movie?language=en&api_key=" + kCle.toLatin1() + "&query=The%20Matrix&year=1999");
    EXPECT_TRUE(r.corps.isEmpty());
    ASSERT_EQ(flux->Etat().titres.size(), 2);
    EXPECT_EQ(flux->Etat().titres[1].titre, u"The Matrix Reloaded");
    EXPECT_EQ(flux->Etat().etatListe, u"2 title(s) found");

    // The same search again: no request, the reply comes from the cache on a later turn.
    flux->LancerRecherche();
    EXPECT_TRUE(flux->Etat().titres.isEmpty()) << "the answer never comes inside the launch";
    ASSERT_TRUE(attendreInactif());
    EXPECT_EQ(serveur.requetes.size(), 1);
    EXPECT_EQ(flux->Etat().titres.size(), 2);
    // The cache keeps the reply, not the titles read from it: one request, but two runs of the
    // reader.
    EXPECT_EQ(lectures->listes, 2);
}

TEST_F(FluxTest, ErrorStatusesGiveTheirTextLeaveTheWindowIdleAndAreNotReplayed) {
    const struct {
        int statut;
        const char* texte;
    } cas[] = {
        {404, "Page not found"}, {500, "Error (HTTP Status = 500)"}, {403, "Error (HTTP Status = 403)"}};
    // The three passes ask for the same address with the same cache. If the 404 were kept, the 500
    // pass would show "Page not found".
    for (const auto& c : cas) {
        reponses["/api/search.php"] = {c.statut, "<html>erreur</html>"};
        creer();
        chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
        ASSERT_TRUE(attendreInactif()) << c.statut;
        EXPECT_EQ(flux->Etat().etatListe, QString::fromUtf8(c.texte));
        EXPECT_TRUE(flux->Etat().goActif);
        EXPECT_TRUE(flux->Etat().motsClesActifs);
        EXPECT_EQ(lectures->listes, 0) << "no reader runs on an error reply";
        // Asked again, the error is not answered from the cache: the request goes out again.
        const qsizetype avant = serveur.requetes.size();
        flux->LancerRecherche();
        ASSERT_TRUE(attendreInactif());
        EXPECT_EQ(serveur.requetes.size(), avant + 1) << c.statut;
    }
}

// A reply the reader refuses (a site's maintenance page sent with status 200) is not kept by the cache: once
// the site answers again, the same search, detail and poster reach it.
TEST_F(FluxTest, RepliesTheReaderRefusesAreAskedForAgain) {
    // The test reader turns a body starting with "ERREUR" into an error result, so the HTTP
    // exchange succeeds and the refusal comes from the reading alone.
    reponses["/api/search.php"] = {200, "ERREUR maintenance"};
    reponses["/api/dvd.php"] = {200, "ILLISIBLE"};
    reponses["/a.png"] = {200, "<html>maintenance</html>"};
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    EXPECT_TRUE(flux->Etat().titres.isEmpty());
    reponses["/api/search.php"] = {200, "4521|Alien"};
    flux->LancerRecherche();
    ASSERT_TRUE(attendreInactif());
    ASSERT_EQ(serveur.requetes.size(), 2) << "the list is asked for again";
    ASSERT_EQ(flux->Etat().titres.size(), 1);

    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    EXPECT_FALSE(flux->Etat().okParDefaut);
    // The server's address is known at run time only, so the poster link is put together here.
    reponses["/api/dvd.php"] = {200, "TitreVF=Alien\nAffiche=" + serveur.Adresse().toUtf8() + "/a.png"};
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    EXPECT_EQ(flux->Lignes().Lignes()[1].trouve, u"Alien");
    // The flow is idle once the detail is read; the end of the poster's transfer is awaited apart.
    MRT_ATTENDRE_VRAI_DELAI(!flux->Etat().barreAffiche, 5000);
    EXPECT_TRUE(flux->Etat().image.isNull());
    // Two lists, two details and one poster: the first detail was refused before it could name a
    // poster.
    ASSERT_EQ(serveur.requetes.size(), 5) << "the detail is asked for again, then the poster";

    reponses["/a.png"] = {200, afficheRouge()};
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    MRT_ATTENDRE_VRAI_DELAI(!flux->Etat().image.isNull(), 5000);
    // The accepted detail was kept and the poster page that was no image was not, so this round
    // adds one request to the five before.
    EXPECT_EQ(serveur.requetes.size(), 6) << "the detail comes from the cache, the poster from the site";
    EXPECT_EQ(serveur.requetes.last().cible, "/a.png");
}

TEST_F(FluxTest, DetailReplyReachesTheReaderWhichAsksForThePoster) {
    reponses["/api/search.php"] = {200, "4521|Alien"};
    reponses["/api/dvd.php"] = {200, "TitreVF=Alien\nAnnee=1979\nAffiche=" + serveur.Adresse().toUtf8() +
                                         "/a.png"};
    reponses["/a.png"] = {200, afficheRouge()};
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    flux->LanceRechercheDetail(0);
    // Checked before the event loop runs again: the launch itself sets the loading text and the
    // bar.
    EXPECT_EQ(flux->Etat().etat, u"Loading");
    EXPECT_TRUE(flux->Etat().barreDetail);
    ASSERT_TRUE(attendreInactif());
    MRT_ATTENDRE_VRAI_DELAI(!flux->Etat().image.isNull(), 5000);
    // Requests are stored in order of arrival: list at 0, detail at 1, poster at 2. The id 4521
    // comes from the first field of the list line.
    EXPECT_EQ(serveur.requetes[1].cible, "/api/dvd.php?id=4521");
    EXPECT_EQ(serveur.requetes[1].entetes.value("user-agent"), "MAROVINTA");
    EXPECT_TRUE(flux->Etat().okParDefaut);
    EXPECT_FALSE(flux->Etat().barreDetail);
    const auto& lignes = flux->Lignes().Lignes();
    // Rows are read by position: 0 holds the poster's description, 1 the title and 6 the year.
    EXPECT_EQ(lignes[1].trouve, u"Alien");
    EXPECT_EQ(lignes[6].trouve, u"1979");
    // The text starts with the size of the decoded picture, 40 x 60, which shows that the bytes
    // received were really read as an image.
    EXPECT_TRUE(lignes[0].trouve.startsWith(u"40x60 - ")) << lignes[0].trouve.toStdString();
    EXPECT_EQ(flux->Etat().image.size(), QSize(40, 60));

    // Back to the search stage: what was found goes.
    flux->RetourRecherche();
    EXPECT_TRUE(flux->Etat().image.isNull());
    EXPECT_TRUE(flux->Etat().titres.isEmpty());
    EXPECT_TRUE(flux->Lignes().Lignes()[1].trouve.isEmpty());
    EXPECT_FALSE(flux->Etat().okParDefaut);

    // The same title again: its detail and poster come from the cache, each on a later turn.
    flux->LancerRecherche();
    // The launch above sets no keywords: going back to the search stage clears the results but
    // leaves what was typed.
    ASSERT_TRUE(attendreInactif());
    flux->LanceRechercheDetail(0);
    // A cached answer also leaves the flow busy on return from the call, so callers see the same
    // sequence as with a network reply.
    EXPECT_TRUE(flux->Etat().enCours);
    ASSERT_TRUE(attendreInactif());
    EXPECT_TRUE(flux->Etat().okParDefaut);
    EXPECT_EQ(flux->Lignes().Lignes()[1].trouve, u"Alien");
    MRT_ATTENDRE_VRAI_DELAI(!flux->Etat().image.isNull(), 5000);
    EXPECT_FALSE(flux->Etat().barreAffiche);
    EXPECT_EQ(serveur.requetes.size(), 3) << "list, detail and poster were each asked for once";
}

TEST_F(FluxTest, APosterAddressFromTheReplyIsNotFetchedFromTheLocalMachine) {
    // Withdraws the loopback setting before the flow is built. The server is on this machine, so
    // the poster link in the detail now points to a refused address.
    boucle.reset();
    reponses["/api/search.php"] = {200, "4521|Alien"};
    reponses["/api/dvd.php"] = {200, "TitreVF=Alien\nAffiche=" + serveur.Adresse().toUtf8() + "/a.png"};
    reponses["/a.png"] = {200, "secret"};
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    MRT_ATTENDRE_VRAI(!flux->Etat().barreAffiche);
    EXPECT_EQ(flux->Lignes().Lignes()[1].trouve, u"Alien") << "the detail itself is read";
    EXPECT_TRUE(flux->Etat().image.isNull());
    // Two requests are the list and the detail. The configured source is on the same machine and
    // is still reached; the refusal concerns the address that came out of a reply.
    ASSERT_EQ(serveur.requetes.size(), 2) << "the source's own address is reached, the poster's is not";
    EXPECT_EQ(serveur.requetes[1].cible, "/api/dvd.php?id=4521");
    EXPECT_EQ(flux->Etat().etat, lsReseau::kAdresseLocale().arg(serveur.Adresse() + "/a.png"))
        << "the status line tells why no poster came";
}

TEST_F(FluxTest, APosterServerThatFallsSilentIsToldInTheStatusLine) {
    // Shorter than the fixture's 5000 ms so that the silent transfer ends quickly; it has to be
    // set before creer() copies it.
    delaiTransfert = 300;
    reponses["/api/search.php"] = {200, "4521|Alien"};
    reponses["/api/dvd.php"] = {200, "TitreVF=Alien\nAffiche=" + serveur.Adresse().toUtf8() + "/a.png"};
    ReponseEssai muet;
    // The server receives this request but sends nothing back, so the idle limit is what ends the
    // transfer.
    muet.jamais = true;
    reponses["/a.png"] = muet;
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    // The count is part of the condition so that the wait cannot end before the poster has been
    // asked for: list, detail, poster make three.
    MRT_ATTENDRE_VRAI(serveur.requetes.size() == 3 && !flux->Etat().barreAffiche);
    EXPECT_EQ(flux->Lignes().Lignes()[1].trouve, u"Alien") << "the detail itself is read";
    EXPECT_TRUE(flux->Etat().image.isNull());
    // The limit of 300 ms is told as 1 in the text, not as 0.
    EXPECT_EQ(flux->Etat().etat, lsReseau::kServeurMuet().arg(1));
    EXPECT_TRUE(flux->Etat().titresActifs);
}

// A poster reply that is no picture, or a cut one, says so in the status line.
TEST_F(FluxTest, APosterThatIsNoPictureIsToldInTheStatusLine) {
    QImage png(40, 60, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        png.save(&b, "JPEG");
    }
    // Two kinds of bad picture: text that is no image format, and the first half of a real JPEG,
    // which starts with a proper header but lacks the rest of its data.
    const QByteArray pages[] = {"<html><body>Not found</body></html>", jpeg.left(jpeg.size() / 2)};
    for (const QByteArray& page : pages) {
        // The label is in hexadecimal because the first bytes of a JPEG are not printable.
        SCOPED_TRACE(page.left(6).toHex().toStdString());
        reponses["/api/search.php"] = {200, "4521|Alien"};
        reponses["/api/dvd.php"] = {200, "TitreVF=Alien\nAffiche=" + serveur.Adresse().toUtf8() + "/a.png"};
        reponses["/a.png"] = {200, page};
        // The passes use the same addresses; emptying the cache makes the second one start from
        // the site as the first did.
        cache.Vider();
        creer();
        chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
        ASSERT_TRUE(attendreInactif());
        flux->LanceRechercheDetail(0);
        ASSERT_TRUE(attendreInactif());
        MRT_ATTENDRE_VRAI(!flux->Etat().barreAffiche);
        EXPECT_EQ(flux->Lignes().Lignes()[1].trouve, u"Alien") << "the detail itself is read";
        EXPECT_TRUE(flux->Etat().image.isNull());
        // The expected reason is obtained by decoding the same bytes here, so the test does not
        // depend on the wording of the image decoder.
        EXPECT_EQ(flux->Etat().etat, lsReseau::kReponseNonImage().arg(Commun::LireImageDonnees(page).erreur));
        EXPECT_TRUE(flux->Etat().titresActifs);
    }
}

TEST_F(FluxTest, DetailErrorStatusLeavesTheWindowIdleWithTheDefaultButtonUnchanged) {
    reponses["/api/search.php"] = {200, "1|Alien"};
    reponses["/api/dvd.php"] = {500, "boom"};
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    EXPECT_EQ(flux->Etat().etat, u"Error (HTTP Status = 500)");
    EXPECT_FALSE(flux->Etat().barreDetail);
    // okParDefaut turns true once a detail has been read; an error status must leave it as it was
    // after the list.
    EXPECT_FALSE(flux->Etat().okParDefaut);
    EXPECT_EQ(lectures->details, 0);
}

TEST_F(FluxTest, MovieCoversIndexOfTodayIsReusedAndOneOfYesterdayFetchedAgain) {
    // Three titles but two line feeds, since the last line has none. The file written below has
    // one title and one line feed, so both counts tell which index was used. Rows start with "|"
    // because they have no id.
    reponses["/DATA/movies.txt"] = {200, "|ALIEN (1979)\n|ALIENS (1986)\n|ALIEN 3 (1992)"};
    const struct {
        int ageJours;
        bool demande;
    } cas[] = {{0, false}, {1, true}, {-1, true}};
    // The age is in days: 0 for a file of today, 1 for one of yesterday, -1 for no file at all.
    // Today's file alone spares the request.
    for (const auto& c : cas) {
        creer();
        const QString index = dossier.filePath(QStringLiteral("cache/moviecovers.txt"));
        QDir().mkpath(dossier.filePath(QStringLiteral("cache")));
        if (c.ageJours >= 0) {
            QFile f(index);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("|ALIEN (1979)\n");
            f.close();
            // setFileTime() needs an open file. It is reopened after the close so that the written
            // data cannot change the date afterwards, and in Append mode because WriteOnly would
            // truncate it.
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.setFileTime(QDateTime::currentDateTime().addDays(-c.ageJours),
                          QFileDevice::FileModificationTime);
        } else {
            QFile::remove(index);
        }
        // Leaves the file on disk as the one thing that can spare a request. Otherwise the index
        // downloaded by the pass for yesterday could answer the next pass, which expects a
        // request.
        cache.Vider();
        const qsizetype avant = serveur.requetes.size();
        chercher(QStringLiteral("#MOVIECOVERS"), QStringLiteral("alien"));
        if (!c.demande) {
            // Unlike a reply from the cache, a valid index file is read inside the launch, so the
            // flow is already idle here.
            EXPECT_FALSE(flux->Etat().enCours) << "today's index is read at once";
        }
        ASSERT_TRUE(attendreInactif());
        EXPECT_EQ(serveur.requetes.size() - avant, c.demande ? 1 : 0) << c.ageJours;
        EXPECT_EQ(flux->Etat().titres.size(), c.demande ? 3 : 1) << c.ageJours;
        QFile f(index);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().count('\n'), c.demande ? 2 : 1) << "a downloaded index replaces the day's file";
    }
}

// An index reply that is no index (an empty reply, the site's maintenance or consent page) is not kept as
// the day's index: the index stays as it was (none, or one of another day), the next search asks for it
// again, and a web page is told.
TEST_F(FluxTest, AnIndexReplyThatIsNoIndexIsNotKeptForTheDay) {
    // The web page goes to the built-in reader because the test reader would accept it: it skips
    // lines that do not have two fields and reports no error.
    const struct {
        const char* nom;
        QByteArray reponse;
        bool lecteurIntegre;
        QString erreur;
        QString detail;
    } cas[] = {
        {"an empty reply", {}, false, {}, {}},
        {"a web page",
         "<!DOCTYPE html>\n<html>\n<head><title>Maintenance</title></head>\n<body>ALIEN</body>\n</html>\n",
         true, QStringLiteral("Error searching MovieCovers"),
         QStringLiteral("The reply is a web page, not the list of titles.")},
    };
    const QString index = dossier.filePath(QStringLiteral("cache/moviecovers.txt"));
    for (const auto& c : cas) {
        reponses["/DATA/movies.txt"] = {200, c.reponse};
        // Run with no index, then with one of yesterday: a refused reply must neither create the
        // file nor replace it.
        for (const bool ancien : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (ancien ? ", an index of yesterday" : ", no index"));
            QDir().mkpath(dossier.filePath(QStringLiteral("cache")));
            QFile::remove(index);
            if (ancien) {
                QFile f(index);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("ALIEN (1979)\n");
                f.close();
                ASSERT_TRUE(f.open(QIODevice::Append));
                f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
            }
            // Emptied by assignment: the error lists checked below must hold the two searches of
            // this pass and nothing earlier.
            rapport = RapportEssai();
            if (c.lecteurIntegre)
                creer(serveur, &CreerLecteurIntegre);
            else
                creer();
            const qsizetype avant = serveur.requetes.size();
            for (int fois = 0; fois < 2; ++fois) {
                // Done before both searches, so a second request can be spared only by an index
                // file wrongly kept from the first.
                cache.Vider();
                chercher(QStringLiteral("#MOVIECOVERS"), QStringLiteral("alien"));
                ASSERT_TRUE(attendreInactif());
                if (c.lecteurIntegre) {
                    EXPECT_TRUE(flux->Etat().titres.isEmpty());
                    EXPECT_EQ(flux->Etat().etatListe, u"End of analysis.");
                }
            }
            EXPECT_EQ(serveur.requetes.size() - avant, 2) << "each search asks for the index";
            if (!c.erreur.isEmpty()) {
                // Both searches tell the error, hence the same text twice.
                EXPECT_EQ(rapport.erreurs, QStringList(2, c.erreur));
                EXPECT_EQ(rapport.details, QStringList(2, c.detail));
            }
            QFile f(index);
            EXPECT_EQ(f.exists(), ancien);
            if (ancien) {
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                // The bytes are compared too: an old file that still exists could have been
                // overwritten.
                EXPECT_EQ(f.readAll(), "ALIEN (1979)\n");
            }
        }
    }
}

// A title holding characters a web address may not carry plain still gets its cover.
TEST_F(FluxTest, AMovieCoversCoverOfATitleWithQuotesIsAskedFor) {
    reponses["/DATA/movies.txt"] = {200, "ONE \"TWO\" <3> {A|B}\n"};
    reponses["/getfilm.html"] = {200, "ONE \"TWO\"\nSOMEONE\n2001\n"};
    // The table is matched against the path as it was sent, so the key is written encoded: a quote
    // is %22, "<" is %3C, ">" is %3E, "{" is %7B, "|" is %7C and "}" is %7D. The body need not be
    // an image, since the request is what is checked.
    reponses["/getjpg.html/ONE%20%22TWO%22%20%3C3%3E%20%7BA%7CB%7D.jpg"] = {200, "not a picture"};
    creer(serveur, &CreerLecteurIntegre);
    chercher(QStringLiteral("#MOVIECOVERS"), QStringLiteral("two"));
    ASSERT_TRUE(attendreInactif());
    ASSERT_EQ(flux->Etat().titres.size(), 1);
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    MRT_ATTENDRE_VRAI(serveur.requetes.size() == 3 && !flux->Etat().barreAffiche);
    // The title comes from the first line of the detail reply, in capitals there, and the built-in
    // reader changes its case.
    EXPECT_EQ(flux->Lignes().Lignes()[1].trouve, u"One \"Two\"");
    EXPECT_EQ(serveur.requetes[2].cible, "/getjpg.html/ONE%20%22TWO%22%20%3C3%3E%20%7BA%7CB%7D.jpg");
}

// A poster address from a reply, with characters a request may not carry plain, is asked for encoded.
TEST_F(FluxTest, APosterAddressWithQuotesIsAskedForEncoded) {
    reponses["/api/search.php"] = {200, "4521|Alien"};
    reponses["/api/dvd.php"] = {200,
                                "TitreVF=Alien\nAffiche=" + serveur.Adresse().toUtf8() + "/a \"b\"|c.png"};
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    MRT_ATTENDRE_VRAI(serveur.requetes.size() == 3 && !flux->Etat().barreAffiche);
    // The space, the quotes and the bar are encoded, while the slash that separates the path stays
    // as it is.
    EXPECT_EQ(serveur.requetes[2].cible, "/a%20%22b%22%7Cc.png");
}

TEST_F(FluxTest, MovieCoversDetailPostsItsKeyEncodedEachTime) {
    // With an empty id, the test reader gives the title as the key of the detail.
    reponses["/DATA/movies.txt"] = {200, "|TOM & JERRY=2 (LE)"};
    reponses["/getfilm.html"] = {200, "TitreVF=Tom"};
    creer();
    chercher(QStringLiteral("#MOVIECOVERS"), QStringLiteral("tom"));
    ASSERT_TRUE(attendreInactif());
    // The same detail is asked for twice: one index and two details make the three requests
    // expected, so the reply to a POST is not served from the cache.
    for (int fois = 0; fois < 2; ++fois) {
        flux->LanceRechercheDetail(0);
        ASSERT_TRUE(attendreInactif());
    }
    ASSERT_EQ(serveur.requetes.size(), 3);
    EXPECT_EQ(serveur.requetes[1].methode, "POST");
    // "&" and "=" would split the form into other fields if they were sent plain; as %26 and %3D
    // they remain part of the value of idmc.
    EXPECT_EQ(serveur.requetes[1].corps, "idmc=TOM%20%26%20JERRY%3D2%20%28LE%29");
    EXPECT_EQ(serveur.requetes[1].entetes.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(lectures->details, 2);
}

TEST_F(FluxTest, SelfSignedHttpsServerIsRefused) {
    ServeurEssai tls(true);
    // This reply would give one title if the connection were accepted, so an empty list below
    // shows that it was refused.
    tls.repondre = [](const RequeteRecue&) { return ReponseEssai{200, "1|Alien"}; };
    creer(tls, FabriqueEssai(lectures));
    chercher(QStringLiteral("#TMDB_FR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    EXPECT_TRUE(tls.requetes.isEmpty()) << "no request is read by a server whose certificate fails";
    EXPECT_FALSE(flux->Etat().etatListe.isEmpty());
    // The key is part of the address asked for, so an error text quoting that address would
    // display it.
    EXPECT_FALSE(flux->Etat().etatListe.contains(kCle));
    EXPECT_TRUE(flux->Etat().titres.isEmpty());
    EXPECT_EQ(lectures->listes, 0);
}

TEST_F(FluxTest, TheKeyNeverShowsInAnErrorText) {
    // The last flag makes the server cut the reply short. The status is 200, so the error comes
    // from the transfer itself.
    reponses["/3/search/movie"] = {200, "1|Alien", false, true};
    creer();
    chercher(QStringLiteral("#TMDB_EN"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    EXPECT_FALSE(flux->Etat().etatListe.isEmpty()) << "a cut reply is an error";
    EXPECT_FALSE(flux->Etat().etatListe.contains(kCle)) << flux->Etat().etatListe.toStdString();
    EXPECT_EQ(lectures->listes, 0);
}

TEST_F(FluxTest, SourceThatNeverAnswersIsStoppedAndNothingOutlivesTheFlow) {
    reponses["/api/search.php"] = {200, {}, true};
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    // The stop must hit a request really under way, so the test waits until the server has
    // received it.
    MRT_ATTENDRE_EGAL_DELAI(serveur.requetes.size(), 1, 5000);
    EXPECT_TRUE(flux->Etat().enCours);
    QElapsedTimer t;
    t.start();
    flux->PBStop_Action();
    EXPECT_FALSE(flux->Etat().enCours);
    EXPECT_TRUE(flux->Etat().goActif);
    EXPECT_EQ(flux->Etat().etat, u"Search canceled by user.");
    // The stop takes effect inside the call. One second is well under the 5000 ms transfer limit,
    // so the flow cannot have waited for that limit to expire.
    EXPECT_LT(t.elapsed(), 1000);
    // Seen from the server: the connection is closed too, not just forgotten by the flow.
    MRT_ATTENDRE_EGAL_DELAI(serveur.ouvertes, 0, 3000);

    // A request under way when the flow goes is dropped with it.
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien 2"));
    MRT_ATTENDRE_EGAL_DELAI(serveur.requetes.size(), 2, 5000);
    EXPECT_EQ(serveur.ouvertes, 1);
    flux.reset();
    MRT_ATTENDRE_EGAL_DELAI(serveur.ouvertes, 0, 3000);
}

TEST_F(FluxTest, AReplyThatArrivesAfterTheFlowIsGoneRunsNothing) {
    reponses["/api/search.php"] = {200, "1|Alien"};
    creer();
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    // This first search puts the reply in the cache, which is what makes the next answer a
    // deferred one.
    ASSERT_TRUE(attendreInactif());
    // Answered from the cache on the next turn; the flow goes before that turn.
    flux->LancerRecherche();
    flux.reset();
    // Gives the pending turn time to run. A callback that outlived the flow would call the reader
    // again and raise the count to 2.
    QTest::qWait(50);
    EXPECT_EQ(lectures->listes, 1);
}

TEST_F(FluxTest, NoReaderEndsIdleWithAStatusText) {
    reponses["/api/search.php"] = {200, "1|Alien"};
    // An empty factory: the page is received but there is no reader to hand it to, and the flow
    // must still return to idle.
    creer(serveur, FabriqueLecteurs{});
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    EXPECT_EQ(flux->Etat().etatListe, u"This source cannot be read yet.");
    EXPECT_TRUE(flux->Etat().goActif);
}

// The built-in readers: an empty reply is read by the source's reader, which shows its error dialog
// (code 0); a reply file gone before it is read shows the same dialog with the system's error number.
// Title searches and details alike; the window ends idle, with nothing found kept.
TEST_F(FluxTest, EmptyOrUnreadableRepliesShowTheReadersErrorDialog) {
    const struct {
        const char* site;
        bool detail;
        bool disparu; // the reply, kept by the cache, is gone when its turn comes
        const char* titre;
        int code;
    } cas[] = {
        {"#DVDFR", false, false, "Error searching DVDfr :", 0},
        {"#DVDFR", false, true, "Error searching DVDfr :", ENOENT},
        {"#TMDB_EN", false, false, "Error", 0},
        {"#TMDB_EN", false, true, "Error", ENOENT},
        {"#DVDFR", true, false, "Error searching DVDfr :", 0},
        {"#DVDFR", true, true, "Error searching DVDfr :", ENOENT},
        {"#TMDB_EN", true, false, "Error", 0},
        {"#TMDB_EN", true, true, "Error", ENOENT},
    };
    // Deletes the files of the flow's temporary folder, where the replies kept by the cache are
    // stored, while the cache still believes it has them.
    const auto vider = [this] {
        const QDir temp(dossier.filePath(QStringLiteral("temp")));
        for (const QString& f : temp.entryList(QDir::Files))
            QFile::remove(temp.filePath(f));
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.site) + (c.detail ? " detail" : " list") +
                     (c.disparu ? " gone" : " empty"));
        const bool tmdb = QByteArray(c.site).startsWith("#TMDB");
        // A reply gone from the cache was a whole one; an empty one is never kept.
        const QByteArray liste = tmdb ? R"({"results": [{"id": 7, "title": "Alien"}]})"
                                      : "<dvds><dvd><id>7</id><titres><fr>Alien</fr></titres></dvd></dvds>";
        const QByteArray film = tmdb ? R"({"title": "Alien", "original_title": "Alien", "overview": "",)"
                                       R"( "runtime": 117, "release_date": "1979-05-25"})"
                                     : "<dvd><titres><fr>Alien</fr></titres></dvd>";
        // A detail case needs a full list to have a title to pick, and a "gone" case needs a reply
        // worth keeping. The list is left empty only when the empty list is itself the case.
        const bool entiere = c.detail || c.disparu;
        reponses[tmdb ? "/3/search/movie" : "/api/search.php"] = {200, entiere ? liste : QByteArray()};
        // The 7 in the TMDb path is the id given by the list above.
        reponses[tmdb ? "/3/movie/7" : "/api/dvd.php"] = {200, c.disparu ? film : QByteArray()};
        rapport = RapportEssai();
        cache.Vider();
        creer(serveur, &CreerLecteurIntegre);
        chercher(QString::fromLatin1(c.site), QStringLiteral("Alien"));
        ASSERT_TRUE(attendreInactif());
        if (c.detail) {
            ASSERT_EQ(flux->Etat().titres.size(), 1);
            flux->LanceRechercheDetail(0);
            ASSERT_TRUE(attendreInactif());
        }
        if (c.disparu) {
            // Asked again: the cache answers on a later turn, by which time its file is gone.
            EXPECT_TRUE(rapport.erreurs.isEmpty());
            if (c.detail)
                flux->LanceRechercheDetail(0);
            else
                flux->LancerRecherche();
            // Called after the launch and before the event loop runs: the answer is already due
            // from the cache, but its file has not been read yet.
            vider();
            ASSERT_TRUE(attendreInactif());
        }
        EXPECT_EQ(rapport.erreurs, QStringList{QString::fromLatin1(c.titre)});
        EXPECT_EQ(rapport.codes, QList<qint64>{c.code});
        ASSERT_EQ(rapport.details.size(), 1);
        EXPECT_TRUE(rapport.details.first().startsWith(u"The file is empty or can not be read"));
        EXPECT_EQ(c.detail ? flux->Etat().etat : flux->Etat().etatListe, u"End of analysis.");
        EXPECT_TRUE(flux->Etat().goActif);
        // A failed detail leaves the list on screen with its one title; a failed list leaves none.
        EXPECT_EQ(flux->Etat().titres.size(), c.detail ? 1 : 0);
    }
}

TEST_F(FluxTest, LaunchWithoutSourceOnlyAlerts) {
    // Cleared before creer(), whose selection of an empty id would otherwise pick the profile's
    // site.
    reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"), QString());
    creer();
    flux->Saisie().motsCles = QStringLiteral("Alien");
    flux->LancerRecherche();
    EXPECT_EQ(rapport.alertes,
              QStringList{QStringLiteral("You need to select a search script in the popup menu.")});
    EXPECT_FALSE(flux->Etat().enCours);
    // Leaves time for a request sent by mistake to reach the server before its list is checked.
    QTest::qWait(20);
    EXPECT_TRUE(serveur.requetes.isEmpty());
}

TEST_F(FluxTest, SourceSelectionSetsCaptionPageAndKeywordLabel) {
    reglages.Profil(QStringLiteral("preferences_generales/recherche_internet_roles"), true);
    // Switches DVDfr off: selecting it below gives an empty site and the caption for no active
    // script.
    reglages.globales[QStringLiteral("scripts_internet/DVDfr")] = false;
    creer();
    const struct {
        const char* id;
        const char* legende;
        const char* site;
        int page;
    } cas[] = {
        {"#TMDB_DE", "TMDb [DE]", "#TMDB_DE", 2},
        {"#MOVIECOVERS", "MovieCovers [FR]", "#MOVIECOVERS", 0},
        {"#DVDFR", "(aucun script actif)", "", 0},
        {"Cine.xml", "Cine.xml", "Cine.xml", 0},
    };
    // One flow goes through the cases in order. DVDfr comes after MovieCovers, so its empty site
    // shows that a refused choice clears the previous one. An id that is not built in, such as
    // Cine.xml, serves as its own caption.
    for (const auto& c : cas) {
        flux->SelectionSiteRecherche(QString::fromUtf8(c.id));
        EXPECT_EQ(flux->Etat().legendeSite, QString::fromUtf8(c.legende)) << c.id;
        EXPECT_EQ(flux->Etat().site, QString::fromUtf8(c.site)) << c.id;
        EXPECT_EQ(flux->Etat().pageOptions, c.page) << c.id;
    }
    flux->SelectionSiteRecherche(QStringLiteral("#TMDB_DE"));
    EXPECT_TRUE(flux->Etat().roles) << "the roles option comes from the profile";
}

TEST_F(FluxTest, ReaderFailuresAreToldAndLeaveTheWindowIdle) {
    const struct {
        QByteArray corps;
        const char* titre;
        const char* detail;
    } cas[] = {{"ERREUR quota exceeded", "Error searching DVDfr :", "quota exceeded"},
               {"THROW", "Unreadable page", ""}};
    for (const auto& c : cas) {
        reponses["/api/search.php"] = {200, c.corps};
        rapport.erreurs.clear();
        rapport.details.clear();
        creer();
        cache.Vider();
        chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
        ASSERT_TRUE(attendreInactif());
        EXPECT_EQ(rapport.erreurs, QStringList{QString::fromUtf8(c.titre)});
        EXPECT_EQ(rapport.details, QStringList{QString::fromUtf8(c.detail)});
        EXPECT_TRUE(flux->Etat().titres.isEmpty());
        EXPECT_TRUE(flux->Etat().goActif);
    }
}

// While a reply is read, and while the reader's error dialog is open, the status says so.
TEST_F(FluxTest, TheStatusSaysAnalyzingWhileTheReaderTellsItsError) {
    reponses["/api/search.php"] = {200, "ERREUR quota exceeded"};
    creer();
    struct Vu {
        QString liste, detail;
        qsizetype erreurs;
    };
    QList<Vu> vus;
    // Takes a copy of both status texts and of the number of errors told so far at each change,
    // because the final state no longer shows what was displayed in between.
    QObject::connect(flux.get(), &FluxRecherche::Change, [&] {
        vus.append({flux->Etat().etatListe, flux->Etat().etat, rapport.erreurs.size()});
    });
    // The status that shows when the error is told: the one of the last change before it.
    const auto aLErreur = [&]() -> std::optional<Vu> {
        // Looks for the first change at which the error count rose and returns the one before.
        // With counts 0, 0, 1 it stops at index 2 and returns entry 1. Without such a rise the
        // result is empty.
        for (qsizetype i = 1; i < vus.size(); ++i) {
            if (vus[i].erreurs > vus[i - 1].erreurs)
                return vus[i - 1];
        }
        return std::nullopt;
    };
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    ASSERT_EQ(rapport.erreurs.size(), 1);
    ASSERT_TRUE(aLErreur());
    EXPECT_EQ(aLErreur()->liste, QStringLiteral("Analyzing..."));

    reponses["/api/search.php"] = {200, "4521|Alien"};
    reponses["/api/dvd.php"] = {200, "ILLISIBLE"};
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien 2"));
    ASSERT_TRUE(attendreInactif());
    // Drops the entries of the list searches, along with the error counted by the first one, so
    // that the rise found below belongs to the detail.
    vus.clear();
    rapport.erreurs.clear();
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    ASSERT_EQ(rapport.erreurs.size(), 1);
    ASSERT_TRUE(aLErreur());
    EXPECT_EQ(aLErreur()->detail, QStringLiteral("Analyzing..."));
    // The text is a passing one: it must have been replaced once the error is told.
    EXPECT_NE(flux->Etat().etat, QStringLiteral("Analyzing..."));
}

TEST_F(FluxTest, ProgressTextsCountTheBytesOfListAndDetail) {
    // The first line is 8 bytes long, so the total is 300008; the detail below has 15 bytes before
    // its filler, hence 300015. The filler has neither "|" nor "=", so the test reader skips it.
    reponses["/api/search.php"] = {200, "1|Alien\n" + QByteArray(300000, '#')};
    reponses["/api/dvd.php"] = {200, "TitreVF=Alien\n#" + QByteArray(300000, '#')};
    creer();
    QStringList listes, details;
    QObject::connect(flux.get(), &FluxRecherche::Change, [&] {
        listes << flux->Etat().etatListe;
        details << flux->Etat().etat;
    });
    chercher(QStringLiteral("#DVDFR"), QStringLiteral("Alien"));
    ASSERT_TRUE(attendreInactif());
    flux->LanceRechercheDetail(0);
    ASSERT_TRUE(attendreInactif());
    // The total is fixed, but the count received so far depends on how the data arrives, so any
    // number is accepted. One matching text among those recorded is enough.
    const QRegularExpression page(QStringLiteral("^Loading page 1 \\(\\d+/300008\\)$"));
    const QRegularExpression detail(QStringLiteral("^Loading \\(\\d+/300015\\)$"));
    EXPECT_FALSE(listes.filter(page).isEmpty()) << listes.join(u'|').toStdString();
    EXPECT_FALSE(details.filter(detail).isEmpty()) << details.join(u'|').toStdString();
}
