/*
 * Checks how SessionScript runs the Lua programs of a search: what they send, which titles and
 * values they leave, and what the status lines and alerts say. LancerRecherche runs Script[0] and
 * each list reply Script[1]; LanceRechercheDetail runs Script[2] and each detail reply Script[3].
 * Some tests go through real sockets to a local server and must turn the event loop; the others
 * give the session a RequetesScript that notes requests, or holds their callbacks until Repondre.
 * Requests, record and captured lists are declared before the session, which refers to them, so
 * they outlive it.
 */
#include "ServeurEssai.h"
#include "support/BoucleLocale.h"

#include "core/LectureBornee.h"
#include "core/TexteCourt.h"
#include "db/mrtDBRecord.h"
#include "reseau/AccesReseau.h"
#include "scripts/RequetesReseau.h"
#include "scripts/SessionScript.h"

#include "support/AttenteQt.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// If the file cannot be opened the result is empty, and the test then writes an empty script
// instead of stopping here. Otherwise the marker @BASE@ becomes the server's address, whose port
// is known only at run time.
QByteArray Fixture(const QString& base) {
    QFile f(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().replace("@BASE@", base.toUtf8());
}

// Records the requests and answers none: enough for what a program asks.
class RequetesNotees : public RequetesScript {
public:
    // The callback is dropped, so a search that sent a request stays running for the rest of the
    // test. Abandonner leaves the list alone, so the requests of several searches add up in it.
    void Envoyer(const RequeteScript& requete, Rappel) override { envoyees.append(requete); }
    void Abandonner() override {}
    QList<RequeteScript> envoyees;
};

class SessionEssai : public ::testing::Test {
protected:
    // serveur_ is a member, so it already listens and has its port here. f closes and writes its
    // data out as SetUp ends, before a test body reads the script.
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        chemin_ = dossier_.filePath(QStringLiteral("Essai.XML"));
        QFile f(chemin_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Fixture(serveur_.Base()));
    }

    QTemporaryDir dossier_;
    QString chemin_;
    ServeurEssai serveur_;
    const BoucleLocale boucle_; // the program's setting for the tests' server
};

TEST_F(SessionEssai, ListsTitlesOverTwoPagesThenFillsTheDetailsFromTheLocalServer) {
    // The server compares the target as received, so the key also checks the encoding: the blank
    // in "le destin" must arrive as %20, or the reply is a 404 and no title comes.
    serveur_.Servir("/liste1.html?q=le%20destin",
                    {200, "<html><body><ul>\n<li><a href=\"/film/a1\">Le Destin</a></li>\n"
                          "<li><a href=\"/film/b2\">Amélie &amp; Nino</a></li></ul>\n"
                          "<a class=\"suivante\" href=\"/liste2.html\">Next</a></body></html>"});
    serveur_.Servir("/liste2.html", {200, "<ul><li><a href=\"/film/c3\">Troisième</a></li></ul>"});
    // This page is ISO-8859-1, where é is the one byte E9. The "e" after it is written \x65
    // because a hex escape takes every hex digit that follows: "\xe9e" would be read as one number
    // too large for a char.
    serveur_.Servir("/film/b2.html", {200, "<div><h1>\nAm\xe9lie</h1>\n<p>Dur\xe9\x65 : 122 min</p>"
                                           "<span class=\"real\">Jean-Pierre</span></div>"});
    serveur_.Servir("/film/b2/resume.html", {200, "<div><p>Une jeune femme &eacute;tonnante.</p></div>"});

    QNetworkAccessManager reseau;
    CacheTelechargements cache;
    QTemporaryDir temp;
    RequetesReseau requetes(reseau, &cache, temp.path(), 5000);
    mrtDBRecord record;
    QStringList alertes;
    SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    ASSERT_TRUE(session.ChoisirScript(chemin_));
    ASSERT_TRUE(session.VersionCompatible(QStringLiteral("3.11.1"), QStringLiteral("Essai [FR]")));

    session.LancerRecherche(QStringLiteral("le destin"), {});
    EXPECT_TRUE(session.rechercheListeEnCours);
    // The first page gives a1 and b2; its "suivante" link leads to the second page, which gives
    // c3.
    ASSERT_TRUE(Attendre([&] { return session.Titres().size() == 3; }, 5000))
        << session.etatListe.toStdString();
    // The last title may be stored before the search is declared over, and the status compared
    // below is the final one, so the flag is waited for too.
    Attendre([&] { return !session.rechercheListeEnCours; }, 2000);
    EXPECT_EQ(session.Titres().at(0).id, "a1");
    EXPECT_EQ(session.Titres().at(1).titre, "Amélie & Nino");
    EXPECT_EQ(session.Titres().at(2).titre, "Troisième");
    EXPECT_EQ(session.etatListe, "3 title(s) found");
    EXPECT_EQ(serveur_.Recues().at(0).entetes.value("x-essai"), "liste");
    EXPECT_EQ(serveur_.Recues().at(1).entetes.value("x-essai"), "liste")
        << "the header holds for the next page";

    // Position 1 is the second title, b2, so the first page asked for is /film/b2.html, the third
    // request that the server sees.
    session.LanceRechercheDetail(1, {});
    // The synopsis is on the last page of the chain, resume.html, so once it is there the fields
    // of the film's own page are filled too.
    ASSERT_TRUE(Attendre([&] { return !record.GetValue("Synopsis").toString().isEmpty(); }, 5000))
        << session.etat.toStdString();
    EXPECT_EQ(record.GetValue("TitreVF").toString(), "Amélie") << "read as ISO-8859-1";
    EXPECT_EQ(record.GetValue("Duree").toLongLong(), 122);
    EXPECT_EQ(record.GetValue("Realisateurs").toString(), "Jean-Pierre");
    EXPECT_EQ(record.GetValue("SousTitres").toString(), "Francais");
    EXPECT_EQ(record.GetValue("Synopsis").toString(), "Une jeune femme étonnante.");
    EXPECT_EQ(session.etat, "End of analysis.");
    EXPECT_EQ(serveur_.Recues().at(2).chemin, "/film/b2.html");
    EXPECT_EQ(serveur_.Recues().at(2).entetes.value("x-essai"), "detail");
    EXPECT_TRUE(alertes.isEmpty()) << alertes.join('\n').toStdString();

    // The same address again is answered from the download cache.
    const qsizetype avant = serveur_.Recues().size();
    session.LanceRechercheDetail(1, {});
    ASSERT_TRUE(Attendre([&] { return !record.GetValue("Synopsis").toString().isEmpty(); }, 5000));
    EXPECT_EQ(serveur_.Recues().size(), avant);

    // A cached reply past what a transfer keeps is no reply: the address is asked again.
    const LectureBornee::TailleMaxReduite petit(16);
    // While petit is in scope the limit is 16. The stored page of b2 is longer, so it is not used
    // and the server's count goes up.
    session.LanceRechercheDetail(1, {});
    EXPECT_TRUE(Attendre([&] { return serveur_.Recues().size() > avant; }, 5000));
}

TEST_F(SessionEssai, ReplyStatusesOtherThan200RunNoProgram) {
    struct Cas {
        int statut;
        QString etat;
    };
    // 404 has a sentence of its own, while 500 is quoted by its number. The body holds a link in
    // both cases, so an empty title list shows that the page was not given to the program.
    const Cas cas[] = {{404, "Page not found"}, {500, "Error (HTTP Status = 500)"}};
    for (const Cas& c : cas) {
        ServeurEssai serveur;
        serveur.Servir("/liste1.html?q=x", {c.statut, "<a href=\"/film/z9\">Z</a>"});
        QFile f(chemin_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Fixture(serveur.Base()));
        // QFile buffers what it writes and f stays in scope, so without this close ChoisirScript
        // could read a file still short of its end.
        f.close();
        QNetworkAccessManager reseau;
        RequetesReseau requetes(reseau, nullptr, QString(), 5000);
        mrtDBRecord record;
        SessionScript session(requetes, record);
        ASSERT_TRUE(session.ChoisirScript(chemin_));
        session.LancerRecherche(QStringLiteral("x"), {});
        ASSERT_TRUE(Attendre([&] { return !session.rechercheListeEnCours; }, 5000));
        EXPECT_EQ(session.etatListe, c.etat);
        EXPECT_TRUE(session.Titres().isEmpty());
    }
}

TEST(SessionScript, ASyntaxErrorOnLine3ReportsLine3AndSendsNothing) {
    RequetesNotees requetes;
    mrtDBRecord record;
    QStringList alertes;
    SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    FichierScript script;
    script.Script[0] = QStringLiteral("mrt_RequeteListe(\"GET\", \"http://127.0.0.1:1/a\")\r"
                                      "local n = 2\r"
                                      "local x = = n\r");
    session.DefinirScript(script);
    session.LancerRecherche(QStringLiteral("x"), {});
    EXPECT_TRUE(requetes.envoyees.isEmpty());
    ASSERT_EQ(alertes.size(), 1);
    EXPECT_TRUE(alertes.at(0).startsWith("Line 3 : Script error ")) << alertes.at(0).toStdString();
    EXPECT_EQ(session.etatListe, "Error running script");
}

TEST(SessionScript, ARunTimeErrorIsOneAlertAndTheValuesStoredBeforeItStay) {
    RequetesNotees requetes;
    mrtDBRecord record;
    QStringList alertes;
    SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    FichierScript script;
    // error() stands on the second line, after the value is stored. Its text holds "%2", which a
    // later QString::arg call on the finished alert would take for a place to fill.
    script.Script[3] =
        QStringLiteral("mrt_MemoriseValeur(\"Genre\", \"Drame\")\rerror(\"plus de page %2\")\r");
    session.DefinirScript(script);
    // Runs Script[3] on this page directly, with no search started and no request sent.
    session.AnalyseScriptDetail("<p>x</p>");
    ASSERT_EQ(alertes.size(), 1);
    // Its line, and the script's own words, a marker in them included, as it wrote them.
    EXPECT_EQ(alertes.at(0), "Script runtime error in line 2 : plus de page %2");
    EXPECT_EQ(record.GetValue("Genre").toString(), "Drame");
    // The status is the same as after a program that succeeded: the alert alone tells of the
    // error.
    EXPECT_EQ(session.etat, "End of analysis.");
}

TEST(SessionScript, TheMinimumVersionComparesFieldByFieldAsNumbers) {
    struct Cas {
        const char* mini;
        bool compatible;
    };
    const Cas cas[] = {{"3.11.1", true}, {"3.11.2", false}, {"3.12", false}, {"4.0.0", false},
                       {"3.9.12", true}, {"3.10", true},    {"2.3.0", true}, {"3.11.1.5", true},
                       {"", true},       {"abc", true}};
    for (const Cas& c : cas) {
        RequetesNotees requetes;
        mrtDBRecord record;
        QList<QString> details;
        SessionScript session(requetes, record,
                              {{}, [&](qint64, const QString&, const QString& d) { details << d; }, {}, {}});
        FichierScript script;
        script.VersionMini = QString::fromUtf8(c.mini);
        session.DefinirScript(script);
        EXPECT_EQ(session.VersionCompatible(QStringLiteral("3.11.1"), QStringLiteral("Site [FR]")),
                  c.compatible)
            << c.mini;
        if (!c.compatible) {
            // value(0) gives a default text when nothing was reported, so a missing report fails
            // the comparison instead of reading past the end of the list.
            EXPECT_EQ(details.value(0),
                      QStringLiteral("The script 'Site [FR]' needs Marovinta v %1 or more.").arg(c.mini));
        }
    }
}

// Keeps the requests' answers until the test gives them.
class RequetesTenues : public RequetesScript {
public:
    void Envoyer(const RequeteScript& requete, Rappel rappel) override { attente.append({requete, rappel}); }
    // Drops the callbacks without calling them, so the session hears nothing more of the requests
    // it gave up.
    void Abandonner() override { attente.clear(); }
    void Repondre(const QByteArray& corps) {
        // The entry leaves the list before its callback runs, because the callback may itself add
        // requests to the list or clear it. The oldest request is answered first, and the list
        // must not be empty.
        const auto [requete, rappel] = attente.takeFirst();
        rappel(requete, {200, corps, {}});
    }
    QList<QPair<RequeteScript, Rappel>> attente;
};

TEST(SessionScript, TheRunningFlagsEndWhenAProgramSendsNoRequest) {
    const QString liste = QStringLiteral("mrt_RequeteListe(\"GET\", \"http://127.0.0.1:1/a\")");
    const QString detail = QStringLiteral("mrt_RequeteDetail(\"GET\", \"http://127.0.0.1:1/d\")");
    struct Cas {
        const char* nom;
        QString programme;
        bool listeEnCours;
        bool detailEnCours;
    };
    // Both programs of a case are the same text, run once for each kind of search. Each flag
    // follows the kind of request made: a detail request sent by a title search leaves the list
    // flag down. In the second case the error comes first, so neither request after it is reached.
    const Cas cas[] = {
        {"no request", QStringLiteral("local x = 1"), false, false},
        {"a run-time error first", QStringLiteral("error(\"non\")\r") + liste + u'\r' + detail, false, false},
        {"a syntax error", QStringLiteral("local = "), false, false},
        {"a refused address", QStringLiteral("mrt_RequeteListe(\"GET\", \"ftp://x/a\")"), false, false},
        {"the list request", liste, true, false},
        {"the detail request", detail, false, true},
    };
    for (const Cas& c : cas) {
        RequetesNotees requetes;
        mrtDBRecord record;
        SessionScript session(requetes, record);
        FichierScript script;
        script.Script[0] = c.programme;
        script.Script[2] = c.programme;
        session.DefinirScript(script);
        session.LancerRecherche(QStringLiteral("x"), {});
        EXPECT_EQ(session.rechercheListeEnCours, c.listeEnCours) << c.nom;
        session.LanceRechercheDetail(0, {});
        EXPECT_EQ(session.detailEnCours, c.detailEnCours) << c.nom;
    }
}

TEST(SessionScript, TheListRunsUntilThePageProgramAsksForNoFurtherPage) {
    RequetesTenues requetes;
    mrtDBRecord record;
    SessionScript session(requetes, record);
    FichierScript script;
    script.Script[0] = QStringLiteral("mrt_RequeteListe(\"GET\", \"http://127.0.0.1:1/a\")");
    // mrt_Recherche gives more than 0 when the page holds "suite". The first reply does and leads
    // to one more request; the second, "fin", does not, and the search ends there.
    script.Script[1] =
        QStringLiteral("if mrt_Recherche(\"suite\", 1, false) > 0 then\r"
                       "  mrt_RequetePageSuivanteListe(\"GET\", \"http://127.0.0.1:1/b\", \"2\")\r"
                       "end");
    session.DefinirScript(script);
    session.LancerRecherche(QStringLiteral("x"), {});
    EXPECT_TRUE(session.rechercheListeEnCours);
    requetes.Repondre("<p>suite</p>");
    EXPECT_TRUE(session.rechercheListeEnCours) << "the next page is on its way";
    ASSERT_EQ(requetes.attente.size(), 1);
    requetes.Repondre("<p>fin</p>");
    EXPECT_FALSE(session.rechercheListeEnCours);
    EXPECT_TRUE(requetes.attente.isEmpty());
}

TEST(SessionScript, TheReaderHandsTheSearchOptionsToTheListPageProgram) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("Options.XML"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The program joins its options into the title's id. Lua cannot join booleans with "..", hence
    // tostring for the first two; mrt_Radio is joined bare, so it has to reach the program as a
    // string, since nil would raise an error. CDATA keeps the program's text from being parsed as
    // markup.
    f.write("<script_recherche><informations_script/><scripts><script_1><![CDATA["
            "mrt_MemoriseTitre(tostring(mrt_InclureRoles) .. ',' .. tostring(mrt_InclureNotes) .. ',' .. "
            "mrt_Radio, 'Un')]]></script_1></scripts></script_recherche>");
    f.close();
    struct Cas {
        bool roles;
        bool notes;
        const char* radio;
        const char* attendu;
    };
    const Cas cas[] = {
        {true, true, "Séries", "true,true,Séries"},
        {false, true, "", "false,true,"},
        {true, false, "Films", "true,false,Films"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        RequetesNotees requetes;
        LecteurScript lecteur(chemin, requetes);
        ContexteLecture contexte;
        contexte.roles = c.roles;
        contexte.notes = c.notes;
        contexte.radio = QString::fromUtf8(c.radio);
        const ResultatListe r = lecteur.LireListe("<p>page</p>", contexte);
        ASSERT_EQ(r.titres.size(), 1) << r.etat.toStdString();
        EXPECT_EQ(r.titres.first().id, QString::fromUtf8(c.attendu));
    }
}

// Counts the requests that reach it and answers none.
class ServeurMuet {
public:
    ServeurMuet() {
        serveur_.listen(QHostAddress::LocalHost);
        QObject::connect(&serveur_, &QTcpServer::newConnection, &serveur_, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A read can bring part of a header block or several blocks, so the bytes are
                    // kept for each socket and counted by blank line.
                    tampon_[s] += s->readAll();
                    while (tampon_[s].contains("\r\n\r\n")) {
                        // The 4 is the length of the blank line itself. What follows stays for the
                        // next pass, so two blocks read together count as two.
                        tampon_[s].remove(0, tampon_[s].indexOf("\r\n\r\n") + 4);
                        ++recues;
                    }
                });
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serveur_.serverPort()); }
    int recues = 0;

private:
    QTcpServer serveur_;
    QHash<QTcpSocket*, QByteArray> tampon_;
};

// An argument's place is its index in Script; a test passes {} for a program it does not need
// ahead of one that it does.
FichierScript Programmes(const QString& p0, const QString& p1 = {}, const QString& p2 = {},
                         const QString& p3 = {}) {
    FichierScript script;
    script.Script[0] = p0;
    script.Script[1] = p1;
    script.Script[2] = p2;
    script.Script[3] = p3;
    return script;
}

// A reply whose lines would pass the cap runs no page program: the alert and the status say why, and the
// search ends.
TEST(SessionScript, APagePastTheLinesCapRunsNoProgramAndSaysWhy) {
    // Each "a>" makes two lines, so with a cap of 1000000 this page has 500001 copies and 1000002
    // lines. It weighs about 1 MB, far from 128 MB, so it is the line cap that stops it.
    const QByteArray page = QByteArray("a>").repeated(EnvListe::kLignesMax / 2 + 1);
    const QString message =
        QStringLiteral("The page is too long to be read: 1000000 lines and 128 MB of text at most.");
    for (const bool liste : {true, false}) {
        SCOPED_TRACE(liste ? "title search" : "detail search");
        RequetesTenues requetes;
        mrtDBRecord record;
        QStringList alertes;
        SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
        // The page programs would store "lu" as a title or as the genre; the checks below look for
        // both to show that neither ran.
        session.DefinirScript(Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/l')"),
                                         QStringLiteral("mrt_MemoriseTitre('1', 'lu')"),
                                         QStringLiteral("mrt_RequeteDetail('GET', 'http://127.0.0.1:1/d')"),
                                         QStringLiteral("mrt_MemoriseValeur('Genre', 'lu')")));
        if (liste)
            session.LancerRecherche(QStringLiteral("x"), {});
        else
            session.LanceRechercheDetail(0, {});
        ASSERT_EQ(requetes.attente.size(), 1);
        requetes.Repondre(page);
        EXPECT_EQ(alertes, QStringList{message});
        EXPECT_EQ(liste ? session.etatListe : session.etat, message);
        EXPECT_TRUE(session.Titres().isEmpty());
        EXPECT_TRUE(record.GetValue(QStringLiteral("Genre")).toString().isEmpty());
        EXPECT_FALSE(session.detailLu);
        EXPECT_FALSE(session.rechercheListeEnCours || session.detailEnCours);
        EXPECT_EQ(session.Env().mrt_NombreLignes(), 0);
    }
}

TEST(SessionScript, ASearchHasABoundedNumberOfRequestsInFlightAndInAll) {
    struct Cas {
        const char* nom;
        QString liste;
        QString page;
    };
    // The first program fails at its 101st call, and the 100 requests before it are still sent. In
    // the second, one request and then 20 for each reply make 81 after four replies; the fifth
    // gets 19 through and fails on its twentieth.
    const Cas cas[] = {
        {"150 requests at once",
         QStringLiteral("for i = 1, 150 do mrt_RequeteListe('GET', 'http://127.0.0.1:1/p' .. i) end"),
         QString()},
        {"20 more requests for each reply", QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/p')"),
         QStringLiteral("for i = 1, 20 do mrt_RequeteListe('GET', 'http://127.0.0.1:1/p' .. i) end")},
    };
    for (const Cas& c : cas) {
        RequetesTenues requetes;
        mrtDBRecord record;
        QStringList alertes;
        SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
        session.DefinirScript(Programmes(c.liste, c.page));
        session.LancerRecherche(QStringLiteral("x"), {});
        int repondues = 0;
        // Each reply frees a place and lets a waiting request go out, so the list refills from
        // within Repondre. The limit of 1000 ends the loop should the cap not hold.
        while (!requetes.attente.isEmpty() && repondues < 1000) {
            EXPECT_LE(requetes.attente.size(), SessionScript::kRequetesEnVol) << c.nom;
            requetes.Repondre("<p>page</p>");
            ++repondues;
        }
        EXPECT_EQ(repondues, SessionScript::kRequetesParRecherche) << c.nom;
        EXPECT_FALSE(session.rechercheListeEnCours) << c.nom;
        ASSERT_FALSE(alertes.isEmpty()) << c.nom;
        EXPECT_TRUE(alertes.last().contains("too many requests: 100 at most"))
            << alertes.last().toStdString();
        // What the waiting requests weighed is given back as they go; once all are answered the
        // figure must be 0 again.
        EXPECT_EQ(session.Env().octetsRequetes, 0) << c.nom;

        // The next search has its own count.
        requetes.attente.clear();
        session.DefinirScript(Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/n')")));
        session.LancerRecherche(QStringLiteral("y"), {});
        // The search before it used up its 100 requests, so a count carried over would have
        // refused this one.
        EXPECT_EQ(requetes.attente.size(), 1) << c.nom;
    }
}

// A run-time error whose message gives no line (the request cap, an error raised at level 0) leaves the
// alert's line part out.
TEST(SessionScript, ARunTimeErrorWithoutALineLeavesTheLinePartOut) {
    struct Cas {
        const char* nom;
        QString programme;
        QString alerte;
    };
    // The first loop is refused at its 101st turn, by the request function, whose message names no
    // line. In the second case level 0 tells Lua's error() to add no position to its text.
    const Cas cas[] = {
        {"past the request cap",
         QStringLiteral("for i = 1, 101 do mrt_RequeteDetail('GET', 'http://127.0.0.1:1/d' .. i) end"),
         QStringLiteral(
             "Script runtime error : The script made too many requests: 100 at most for one search.")},
        {"an error at level 0", QStringLiteral("error('plus de page', 0)"),
         QStringLiteral("Script runtime error : plus de page")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RequetesNotees requetes;
        mrtDBRecord record;
        QStringList alertes;
        SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
        session.DefinirScript(Programmes({}, {}, c.programme));
        session.LanceRechercheDetail(0, {});
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_EQ(alertes.at(0).toStdString(), c.alerte.toStdString());
    }
}

// A page program that asks for more than the search may send fails on every reply past the cap. Its
// alert is modal: replies that come while it is open (a nested event loop) run the page program again
// once it is closed. The search shows that error once, the others go to the status line, and Stop,
// pressed once the alert is closed, ends the search. The next search shows it again, once.
TEST(SessionScript, OneSearchShowsAGivenErrorOnce) {
    struct Cas {
        const char* nom;
        FichierScript script;
        bool liste;
    };
    // Both searches start with one request and add two per reply: 99 after 49 replies. The
    // fiftieth gets the hundredth request through and fails on the next, which opens the alert.
    const Cas cas[] = {
        {"title search",
         Programmes(
             QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/p')"),
             QStringLiteral("for i = 1, 2 do mrt_RequeteListe('GET', 'http://127.0.0.1:1/p' .. i) end")),
         true},
        {"detail search",
         Programmes(
             {}, {}, QStringLiteral("mrt_RequeteDetail('GET', 'http://127.0.0.1:1/d')"),
             QStringLiteral(
                 "for i = 1, 2 do mrt_RequeteDetailSuite('GET', 'http://127.0.0.1:1/d' .. i, 'x') end")),
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RequetesTenues requetes;
        mrtDBRecord record;
        QStringList alertes;
        int dansLAlerte = 0;
        SessionScript session(requetes, record);
        // Of the 100 requests, 50 are unanswered when the alert opens; the six answered inside it
        // leave 44, so the search is still under way for the Stop check below.
        session.DefinirRapports({[&](const QString& a) {
                                     alertes << a;
                                     // What the nested loop of the modal alert delivers meanwhile.
                                     for (int i = 0; i < 6 && !requetes.attente.isEmpty(); ++i, ++dansLAlerte)
                                         requetes.Repondre("<p>page</p>");
                                 },
                                 {},
                                 {},
                                 {}});
        session.DefinirScript(c.script);
        const auto lancer = [&] {
            if (c.liste)
                session.LancerRecherche(QStringLiteral("x"), {});
            else
                session.LanceRechercheDetail(0, {});
        };
        const auto enCours = [&] { return c.liste ? session.rechercheListeEnCours : session.detailEnCours; };
        const auto statut = [&] { return c.liste ? session.etatListe : session.etat; };
        lancer();
        int repondues = 0;
        while (alertes.isEmpty() && !requetes.attente.isEmpty() && repondues < 1000) {
            requetes.Repondre("<p>page</p>");
            ++repondues;
        }
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_TRUE(alertes.first().contains("too many requests: 100 at most"))
            << alertes.first().toStdString();
        EXPECT_GT(dansLAlerte, 1) << "replies came while the alert was open";
        // The page programs that the replies held back ran and failed again: they said so on the status line.
        MRT_ATTENDRE_VRAI(statut().contains("too many requests: 100 at most"));
        ASSERT_TRUE(enCours());
        ASSERT_FALSE(requetes.attente.isEmpty());

        // Stop, once the alert is closed.
        session.Arreter();
        EXPECT_FALSE(enCours());
        EXPECT_TRUE(requetes.attente.isEmpty());
        EXPECT_EQ(alertes.size(), 1);

        // The next search has its own alert, once. The replies held back while it is open come on later
        // turns of the event loop.
        lancer();
        while (repondues < 3000) {
            // The list can be empty for a while with replies held back, so an empty list alone
            // does not mean the end. The wait goes on until a request shows up or the flag goes
            // down.
            MRT_ATTENDRE_VRAI(!requetes.attente.isEmpty() || !enCours());
            if (requetes.attente.isEmpty())
                break;
            requetes.Repondre("<p>page</p>");
            ++repondues;
        }
        EXPECT_EQ(alertes.size(), 2);
        EXPECT_FALSE(enCours());
    }
}

// A page program that asks for the next page, then fails with an error of megabytes that differs from
// page to page only at its end: each distinct error is one alert, the same one again goes to the status
// line, cut, and the search keeps no more than a few bytes of the errors it showed. The next search shows
// them again.
TEST(SessionScript, HugeErrorsAreOneAlertEachAndTheSearchKeepsLittleOfThem) {
    RequetesTenues requetes;
    mrtDBRecord record;
    QStringList alertes;
    SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    // n is the page's own text. The next request is made before the error, so each reply leaves
    // exactly one request waiting, and the error ends with n, which is all that tells two of them
    // apart.
    session.DefinirScript(Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/p')"),
                                     QStringLiteral("local n = mrt_ValeurLigne(1)\r"
                                                    "mrt_RequetePageSuivanteListe('GET', "
                                                    "'http://127.0.0.1:1/p' .. n, '2')\r"
                                                    "error(string.rep('x', 2e6) .. n)")));
    // "a" and "b" are new and bring the count to 1, then 2; "a" again leaves it at 2 and repeats
    // alert 0; "c" is new and makes 3; "b" again repeats alert 1.
    const struct {
        const char* page;
        qsizetype alertes; // shown once the page is read
        int repetee;       // the alert that the page's error makes again, or -1
    } pages[] = {{"a", 1, -1}, {"b", 2, -1}, {"a", 2, 0}, {"c", 3, -1}, {"b", 3, 1}};
    for (const bool suivante : {false, true}) {
        SCOPED_TRACE(suivante ? "next search" : "first search");
        alertes.clear();
        // The first pass ends with a request still waiting. Stop clears it, so that the list
        // starts again with just the new search's own.
        session.Arreter();
        session.LancerRecherche(QStringLiteral("x"), {});
        for (const auto& p : pages) {
            SCOPED_TRACE(p.page);
            ASSERT_EQ(requetes.attente.size(), 1);
            requetes.Repondre(p.page);
            ASSERT_EQ(alertes.size(), p.alertes);
            if (p.repetee < 0) {
                EXPECT_GT(alertes.last().size(), 2'000'000);
                EXPECT_TRUE(alertes.last().endsWith(QStringLiteral("x") + QLatin1String(p.page)));
            } else {
                EXPECT_EQ(session.etatListe, Commun::MessageCourt(alertes.at(p.repetee)));
            }
            // Up to three errors of 2 MB have been shown by then, so a figure this small cannot
            // include their texts.
            EXPECT_LT(session.PoidsAlertesRetenues(), 1024);
        }
        EXPECT_TRUE(session.rechercheListeEnCours);
    }
}

// Thirty pages whose program shows five messages each, then fails with an error of its own: one search
// opens ten boxes, the rest go to the status line, and the next search, and the detail search, have their
// own ten.
TEST(SessionScript, OneSearchOpensAFewBoxesAndPutsTheOthersOnTheStatusLine) {
    RequetesTenues requetes;
    mrtDBRecord record;
    QStringList alertes;
    SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    // A page's body is its number, which the program reads into n. Level 0 keeps the error text
    // free of a position, so "faute 1" and "faute 2" differ by n alone.
    session.DefinirScript(Programmes(
        QStringLiteral("for i = 1, 30 do mrt_RequeteListe('GET', 'http://127.0.0.1:1/l' .. i) end"),
        QStringLiteral("local n = mrt_ValeurLigne(mrt_NombreLignes() - 1) "
                       "for i = 1, 5 do mrt_AfficheMessage('page ' .. n .. ' ' .. i) end "
                       "error('faute ' .. n, 0)"),
        QStringLiteral("for i = 1, 30 do mrt_RequeteDetail('GET', 'http://127.0.0.1:1/d' .. i) end"),
        QStringLiteral("mrt_AfficheMessage('detail ' .. mrt_ValeurLigne(mrt_NombreLignes() - 1))")));
    for (const int recherche : {1, 2}) {
        SCOPED_TRACE(recherche);
        alertes.clear();
        session.Arreter();
        session.LancerRecherche(QStringLiteral("x"), {});
        for (int page = 1; page <= 30; ++page) {
            // Some of the 30 requests wait inside the session for a free place, and held back
            // replies run on later turns, so the event loop may have to turn before there is a
            // request to answer.
            MRT_ATTENDRE_VRAI(!requetes.attente.isEmpty());
            requetes.Repondre(QByteArray::number(page));
        }
        // Page 1 opens six boxes, five messages and its error; page 2 takes the four left of the
        // ten. That places "faute 1" at index 5.
        ASSERT_EQ(alertes.size(), SessionScript::kBoitesParRecherche);
        EXPECT_EQ(alertes.first(), QStringLiteral("page 1 1"));
        EXPECT_TRUE(alertes.at(5).contains(QStringLiteral("faute 1"))) << alertes.at(5).toStdString();
        // The last page's error gets no box, so the status line is where it can be read.
        EXPECT_TRUE(session.etatListe.contains(QStringLiteral("faute 30")))
            << session.etatListe.toStdString();
    }
    alertes.clear();
    session.LanceRechercheDetail(0, {});
    for (int page = 1; page <= 30; ++page) {
        MRT_ATTENDRE_VRAI(!requetes.attente.isEmpty());
        requetes.Repondre(QByteArray::number(page));
    }
    // There is one message per detail page: pages 1 to 10 use up the ten boxes, and the last one
    // shown is "detail 10".
    EXPECT_EQ(alertes.size(), SessionScript::kBoitesParRecherche);
    EXPECT_EQ(alertes.last(), QStringLiteral("detail 10"));
}

TEST(SessionScript, StopAndTheLimitDropTheRequestsWaitingOrUnderWay) {
    const BoucleLocale boucle; // the program's setting for the tests' server
    ServeurMuet serveur;
    QNetworkAccessManager reseau;
    RequetesReseau requetes(reseau, nullptr, QString(), 20000);
    mrtDBRecord record;
    const QString vingt =
        QStringLiteral("for i = 1, 20 do mrt_RequeteListe('GET', '%1/p' .. i) end").arg(serveur.Base());

    SessionScript session(requetes, record);
    session.DefinirScript(Programmes(vingt));
    session.LancerRecherche(QStringLiteral("x"), {});
    // The server never answers, so the places taken are not given back and the count settles at
    // kRequetesEnVol.
    MRT_ATTENDRE_EGAL(serveur.recues, SessionScript::kRequetesEnVol);
    // This gives a request too many the time to show up; the check before it passes as soon as the
    // count is reached.
    QTest::qWait(300);
    EXPECT_EQ(serveur.recues, SessionScript::kRequetesEnVol) << "the others wait for a free place";
    session.Arreter();
    QTest::qWait(500);
    // Stop frees the places, which must not let the waiting requests through.
    EXPECT_EQ(serveur.recues, SessionScript::kRequetesEnVol) << "nothing goes out after Stop";
    EXPECT_FALSE(session.rechercheListeEnCours);

    // A program stopped by the time limit sends nothing of what it asked for.
    serveur.recues = 0;
    QStringList alertes;
    SessionScript arretee(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    // The twenty requests come before the endless loop, and still none may leave. A program that
    // fails with an error is treated differently: what it asked for before the error is sent.
    arretee.DefinirScript(Programmes(vingt + QStringLiteral(" while true do end")));
    // The program runs inside this call, which returns once the time limit has stopped it, so the
    // alert is there without a turn of the event loop.
    arretee.LancerRecherche(QStringLiteral("x"), {});
    ASSERT_EQ(alertes.size(), 1);
    EXPECT_TRUE(alertes.at(0).contains("ran for too long")) << alertes.at(0).toStdString();
    EXPECT_FALSE(arretee.rechercheListeEnCours);
    QTest::qWait(500);
    EXPECT_EQ(serveur.recues, 0);
}

// A program that comes near the memory cap, and has garbage for Lua to collect there, ends as any
// other: what it asked for is sent.
TEST(SessionScript, AProgramWhoseAllocationTheCollectorRescuedSendsItsRequest) {
    RequetesNotees requetes;
    mrtDBRecord record;
    QStringList alertes;
    SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    // The 15 strings of about 3 MB, 45 MB in all, become garbage with t = nil, and the next 15 MB
    // need that room. The length goes into the address, so n=15000000 shows that the string was
    // made whole.
    session.DefinirScript(
        Programmes(QStringLiteral("local t = {} for i = 1, 15 do t[i] = string.rep('x', 3e6 + i) end t = nil "
                                  "local s = string.rep('y', 15e6) "
                                  "mrt_RequeteListe('GET', 'http://127.0.0.1:1/liste?n=' .. #s)")));
    session.LancerRecherche(QStringLiteral("x"), {});
    // A first refusal that the collector made good must not be kept as a memory error, which would
    // stop the request from going out.
    EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
    ASSERT_EQ(requetes.envoyees.size(), 1);
    EXPECT_EQ(requetes.envoyees.at(0).url.query(), "n=15000000");
    EXPECT_TRUE(session.rechercheListeEnCours);
}

// A list page whose program filled the memory with titles until it was stopped leaves the next title search
// free to run: its request program sees the last title only, as the list is emptied after it, and the
// others no longer count against its memory.
TEST(SessionScript, ATitleSearchRunsAfterAListPageThatFilledTheMemory) {
    RequetesNotees requetes;
    mrtDBRecord record;
    QStringList alertes;
    SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
    // The request program takes some memory of its own to compile: a long text in it.
    session.DefinirScript(Programmes(
        QStringLiteral("local texte = '") + QString(200000, u'p') +
            QStringLiteral("' mrt_RequeteListe('GET', 'http://127.0.0.1:1/l?d=' .. mrt_DernierTitre())"),
        QStringLiteral("local t = string.rep('t', 2000) local i = 0 "
                       "while true do i = i + 1 mrt_MemoriseTitre('', t) end")));
    session.LancerRecherche(QStringLiteral("x"), {});
    ASSERT_EQ(requetes.envoyees.size(), 1);
    // Runs Script[1] at once, on the page given here. Its loop has no end of its own, so the
    // memory cap is what stops it, and the titles stored before that are kept.
    session.AnalyseScriptList("<p>x</p>");
    ASSERT_EQ(alertes.size(), 1);
    EXPECT_TRUE(alertes.at(0).contains("too much memory")) << alertes.at(0).toStdString();
    const QString dernier = session.Titres().isEmpty() ? QString() : session.Titres().last().titre;
    ASSERT_FALSE(dernier.isEmpty());

    alertes.clear();
    session.LancerRecherche(QStringLiteral("y"), {});
    EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
    ASSERT_EQ(requetes.envoyees.size(), 2);
    EXPECT_EQ(requetes.envoyees.at(1).url.query(QUrl::FullyDecoded), "d=" + dernier);
}

TEST(SessionScript, OneSearchKeepsABoundedAmountInTheDownloadCache) {
    RequetesTenues requetes;
    mrtDBRecord record;
    SessionScript session(requetes, record);
    session.DefinirScript(Programmes(
        {}, {}, QStringLiteral("for i = 1, 8 do mrt_RequeteImage('GET', 'http://127.0.0.1:1/i' .. i) end")));
    session.LanceRechercheDetail(0, {});
    ASSERT_EQ(requetes.attente.size(), SessionScript::kRequetesEnVol);
    const QByteArray image(40 * 1024 * 1024, 'x');
    QList<bool> enCache;
    for (const auto& a : std::as_const(requetes.attente))
        enCache << a.first.enCache;
    while (!requetes.attente.isEmpty()) {
        const qsizetype avant = requetes.attente.size();
        const auto [requete, rappel] = requetes.attente.takeFirst();
        rappel(requete, {200, image, {}});
        // One request was taken out, so the same size again means that the reply let a new one
        // out, at the end of the list. For the last replies there is none left to send.
        if (requetes.attente.size() == avant)
            enCache << requetes.attente.last().first.enCache;
    }
    // The flag is set when the request leaves, from what the earlier replies weighed. With 40 MB
    // each, the fifth request may still go to the cache; the last three leave after more replies
    // and may not.
    EXPECT_EQ(enCache, (QList<bool>{true, true, true, true, true, false, false, false}));
}

TEST(SessionScript, AReplyThatComesWhileAMessageBoxIsOpenIsHandledAfterIt) {
    RequetesTenues requetes;
    mrtDBRecord record;
    QStringList alertes;
    QStringList erreurs;
    SessionScript session(requetes, record,
                          {[&](const QString& a) {
                               alertes << a;
                               // The second page comes while the first page's box is open.
                               if (alertes.size() == 1)
                                   requetes.Repondre("<p>deux</p>");
                           },
                           [&](qint64, const QString& t, const QString& d) { erreurs << t + d; },
                           {},
                           {}});
    session.DefinirScript(
        Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/a') "
                                  "mrt_RequeteListe('GET', 'http://127.0.0.1:1/b')"),
                   QStringLiteral("mrt_AfficheMessage('lu') mrt_MemoriseTitre('1', 'Titre')")));
    session.LancerRecherche(QStringLiteral("x"), {});
    // The first page's program is still in its message box when "deux" arrives. Running the page
    // program again at that point would put one run inside another, so the second page is kept and
    // read on a later turn of the loop, hence the wait.
    requetes.Repondre("<p>un</p>");
    // Both pages store the same id and title, and both entries are kept.
    MRT_ATTENDRE_EGAL(session.Titres().size(), 2);
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('\n').toStdString();
    EXPECT_EQ(alertes.size(), 2);
    EXPECT_FALSE(session.rechercheListeEnCours);
    EXPECT_EQ(session.etatListe, "2 title(s) found");
}

// A request program that fails after its request shows its alert; a reply that comes while the alert is
// open (from the download cache, at once) is read once it is closed: the page program's titles and values
// stay, and the search ends with them.
TEST(SessionScript, AReplyThatComesWhileTheRequestProgramsAlertIsOpenIsReadAfterIt) {
    for (const bool liste : {true, false}) {
        SCOPED_TRACE(liste ? "title search" : "detail search");
        RequetesTenues requetes;
        mrtDBRecord record;
        QStringList alertes;
        SessionScript session(requetes, record,
                              {[&](const QString& a) {
                                   alertes << a;
                                   // The request has already left when the alert opens, as an
                                   // error does not hold back what was asked before it. The check
                                   // for an empty list keeps Repondre from taking an entry that is
                                   // not there.
                                   if (!requetes.attente.isEmpty())
                                       requetes.Repondre("<p>un</p>");
                               },
                               {},
                               {},
                               {}});
        session.DefinirScript(
            Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/l') error('apres', 0)"),
                       QStringLiteral("mrt_MemoriseTitre('1', 'Titre')"),
                       QStringLiteral("mrt_RequeteDetail('GET', 'http://127.0.0.1:1/d') error('apres', 0)"),
                       QStringLiteral("mrt_MemoriseValeur('Genre', 'Drame')")));
        if (liste) {
            session.LancerRecherche(QStringLiteral("x"), {});
            // The reply is just kept while the alert is open and the page program runs later, so
            // the flag may still be up when LancerRecherche returns.
            MRT_ATTENDRE_VRAI(!session.rechercheListeEnCours);
            EXPECT_EQ(session.Titres().size(), 1);
            EXPECT_EQ(session.etatListe, "1 title(s) found");
        } else {
            session.LanceRechercheDetail(0, {});
            MRT_ATTENDRE_VRAI(!session.detailEnCours);
            EXPECT_EQ(record.GetValue(QStringLiteral("Genre")).toString(), "Drame");
            EXPECT_TRUE(session.detailLu);
            EXPECT_EQ(session.etat, "End of analysis.");
        }
        EXPECT_EQ(alertes, QStringList{"Script runtime error : apres"});
        EXPECT_TRUE(requetes.attente.isEmpty());
    }
}

// A status line lays its whole text out: one that a program's text makes (its error made again by the next
// page, a transfer's error quoting the address it asked for) is cut as a message box's.
TEST(SessionScript, AStatusThatAProgramsTextMakesIsCutShort) {
    const auto court = [](const QString& statut, const QString& debut) {
        // One character more than the limit: the text is cut at kLongueurMessage and the ellipsis,
        // U+2026, takes the place after it.
        EXPECT_EQ(statut.size(), EnvListe::kLongueurMessage + 1);
        EXPECT_TRUE(statut.startsWith(debut)) << statut.left(80).toStdString();
        EXPECT_TRUE(statut.endsWith(QChar(0x2026)));
    };
    for (const bool liste : {true, false}) {
        SCOPED_TRACE(liste ? "title search" : "detail search");
        RequetesTenues requetes;
        mrtDBRecord record;
        QStringList alertes;
        SessionScript session(requetes, record, {[&](const QString& a) { alertes << a; }, {}, {}, {}});
        session.DefinirScript(Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/a') "
                                                        "mrt_RequeteListe('GET', 'http://127.0.0.1:1/b')"),
                                         QStringLiteral("error(string.rep('x', 1e6), 0)"),
                                         QStringLiteral("mrt_RequeteDetail('GET', 'http://127.0.0.1:1/c') "
                                                        "mrt_RequeteDetail('GET', 'http://127.0.0.1:1/d')"),
                                         QStringLiteral("error(string.rep('x', 1e6), 0)")));
        if (liste)
            session.LancerRecherche(QStringLiteral("x"), {});
        else
            session.LanceRechercheDetail(0, {});
        // Two requests are needed: the first page's error opens the alert, and the same error from
        // the second goes to the status line, which is the one measured.
        ASSERT_EQ(requetes.attente.size(), 2);
        requetes.Repondre("<p>un</p>");
        requetes.Repondre("<p>deux</p>");
        EXPECT_EQ(alertes.size(), 1);
        court(liste ? session.etatListe : session.etat, QStringLiteral("Script runtime error : xxx"));
    }

    // Without the tests' setting, the transfer refuses the local address and says which.
    QNetworkAccessManager reseau;
    RequetesReseau requetes(reseau, nullptr, QString(), 5000);
    mrtDBRecord record;
    SessionScript session(requetes, record);
    session.DefinirScript(
        Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/' .. string.rep('a', 1e6))")));
    session.LancerRecherche(QStringLiteral("x"), {});
    MRT_ATTENDRE_VRAI(!session.rechercheListeEnCours);
    court(session.etatListe, QString());
    // The address has a million letters, but its start comes before the cut, so the line still
    // says what was refused.
    EXPECT_TRUE(session.etatListe.contains(QStringLiteral("http://127.0.0.1:1/aaa")))
        << session.etatListe.left(200).toStdString();
}

namespace {

// What `etat` says of the request that waits as its download goes on, without then with a total.
void SuivreChargement(RequetesTenues& requetes, const std::function<QString()>& etat, const int& changements,
                      const char* sansTotal, const char* avecTotal) {
    ASSERT_EQ(requetes.attente.size(), 1);
    ASSERT_TRUE(requetes.attente.at(0).first.progres);
    // changements refers to the counter that the session's report raises, so it moves during the
    // calls below; a copy of the number would not.
    const int avant = changements;
    // A total of 0 stands for a size not known, so the line shows just what has come, 512.
    requetes.attente.at(0).first.progres(512, 0);
    EXPECT_EQ(etat(), QString::fromLatin1(sansTotal));
    requetes.attente.at(0).first.progres(1024, 2048);
    EXPECT_EQ(etat(), QString::fromLatin1(avecTotal));
    EXPECT_EQ(changements, avant + 2);
}

} // namespace

TEST(SessionScript, ADetailPageShowsItsLoading) {
    RequetesTenues requetes;
    mrtDBRecord record;
    int changements = 0;
    SessionScript session(requetes, record, {{}, {}, [&] { ++changements; }, {}});
    // The detail request stands in Script[1], the list page's program, and Script[2] is left out,
    // so the list reply has to be given before there is a detail page to follow.
    session.DefinirScript(Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/a')"),
                                     QStringLiteral("mrt_RequeteDetail('GET', 'http://127.0.0.1:1/d')")));
    session.LancerRecherche(QStringLiteral("x"), {});
    ASSERT_EQ(requetes.attente.size(), 1);
    requetes.Repondre("<p>x</p>");
    session.LanceRechercheDetail(0, {});
    SuivreChargement(
        requetes, [&] { return session.etat; }, changements, "Loading (512)", "Loading (1024/2048)");
}

TEST(SessionScript, ListPagesShowTheirLoadingAndPicturesTheirProgress) {
    RequetesTenues requetes;
    mrtDBRecord record;
    int changements = 0;
    SessionScript session(requetes, record, {{}, {}, [&] { ++changements; }, {}});
    session.DefinirScript(Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/a')"), {},
                                     QStringLiteral("mrt_RequeteImage('GET', 'http://127.0.0.1:1/i.jpg')")));
    session.LancerRecherche(QStringLiteral("x"), {});
    SuivreChargement(
        requetes, [&] { return session.etatListe; }, changements, "Loading page 1 (512)",
        "Loading page 1 (1024/2048)");
    // Answers the list request, so that the picture's is the only one waiting when the loop below
    // checks the list.
    requetes.Repondre("<p>x</p>");

    for (const int statut : {200, 404}) {
        session.LanceRechercheDetail(0, {});
        EXPECT_TRUE(session.imageEnCours) << statut;
        ASSERT_EQ(requetes.attente.size(), 1);
        requetes.attente.at(0).first.progres(3000, 9000);
        EXPECT_EQ(session.imageRecue, 3000);
        EXPECT_EQ(session.imageTotale, 9000);
        // Repondre gives 200 each time, so the callback is called by hand to pass the status of
        // the case.
        const auto [requete, rappel] = requetes.attente.takeFirst();
        rappel(requete, {statut, "image", {}});
        EXPECT_FALSE(session.imageEnCours) << "the bar goes whatever the status: " << statut;
    }
}

// A picture request refused before it is sent leaves no picture on its way, which would hold OK back.
TEST(SessionScript, APictureRequestRefusedIsNotOnItsWay) {
    for (const char* adresse : {"file:///etc/passwd", "http:///sans-hote", "ftp://127.0.0.1/i.jpg"}) {
        SCOPED_TRACE(adresse);
        RequetesTenues requetes;
        mrtDBRecord record;
        SessionScript session(requetes, record);
        session.DefinirScript(
            Programmes(QStringLiteral("mrt_RequeteListe('GET', 'http://127.0.0.1:1/a')"), {},
                       QStringLiteral("mrt_RequeteImage('GET', '%1')").arg(QString::fromLatin1(adresse))));
        session.LancerRecherche(QStringLiteral("x"), {});
        requetes.Repondre("<p>x</p>");
        session.LanceRechercheDetail(0, {});
        // The refusal itself has to leave the flag down, as no reply will come to lower it.
        EXPECT_FALSE(session.imageEnCours);
        EXPECT_TRUE(requetes.attente.isEmpty());
    }
}

} // namespace
