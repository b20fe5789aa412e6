// The search window over a search script: the script sends its own requests to a local server.
#include "FenetreEssai.h"
#include "core/CommunImages.h"
#include "core/TexteMenu.h"
#include "reseau/lsReseau.h"
#include "scripts/RequetesReseau.h"
#include "scripts/SessionScript.h"
#include "scripts/SourcesRecherche.h"
#include "support/AttenteQt.h"
#include "support/MenuEssai.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>

#include <algorithm>

namespace {

// QBuffer writes straight into octets, so the array is complete when save returns and no close is
// needed before it is handed back.
QByteArray Png(const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// Row numbers in the comparison table, whose column 2 holds the found values. The tests read cells
// by these numbers, so a new or moved row means changing them here.
constexpr int kAffiche = 0, kTitre = 1, kDuree = 7, kRealisateurs = 9, kSynopsis = 10;

// Clicks row `ligne` of the titles, as the user does.
void cliquerTitre(WRechercheInternet& f, int ligne) {
    QTableWidget* t = f.LBTitres();
    // visualRect is in the viewport's coordinates, hence the click goes to the viewport and not to
    // the table. Column 1 is the title's, the one the tests also read through colonne.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(ligne, 1)).center());
}

} // namespace

class RechercheScriptTest : public RechercheFenetreTest {
protected:
    void SetUp() override {
        RechercheFenetreTest::SetUp();
        // The base's ASSERTs leave only the base's SetUp; going on would use a folder and a server
        // that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString actifs = QDir(dossier.path()).filePath(QStringLiteral("Actifs"));
        ASSERT_TRUE(QDir().mkpath(actifs));
        QFile modele(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"));
        ASSERT_TRUE(modele.open(QIODevice::ReadOnly));
        QFile script(QDir(actifs).filePath(QStringLiteral("Essai.XML")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The synopsis page also asks for the poster.
        QByteArray texte = modele.readAll();
        const QByteArray resume = "mrt_MemoriseValeur(\"Synopsis\", mrt_ValeurLigne(l + 1)) end\n";
        // replace changes nothing when its text is not found. Without this check a reworded
        // fixture would drop the poster request unseen, and the poster tests would fail far from
        // the cause.
        ASSERT_TRUE(texte.contains(resume));
        // The added line contains @BASE@ as well, so it must go in before the server's address is
        // put in place of that mark just below.
        texte.replace(resume, QByteArray(resume + "  mrt_RequeteImage(\"GET\", \"@BASE@/affiche.png\")\n"));
        script.write(texte.replace("@BASE@", serveur.Adresse().toUtf8()));
        script.close();

        requetes = std::make_unique<RequetesReseau>(reseau, &cache, dossier.path(), 5000);
        services.recherche.lecteurs = FabriqueAvecScripts(actifs, *requetes, FabriqueEssai(lectures));
        services.dossierScriptsActifs = actifs;
        // Makes the script the profile's source: the window opens on it and a test can press Go
        // without using the menu.
        reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"),
                        QStringLiteral("Essai.XML"));
        // Two list pages give three titles: the first holds two and a link to the second, which
        // holds one. The script follows that link, so three rows mean both pages were read.
        serveur.repondre = [](const RequeteRecue& r) {
            if (r.cible.startsWith("/liste1.html?q="))
                return ReponseEssai{200, "<ul>\n<li><a href=\"/film/a1\">Le Destin</a></li>\n"
                                         "<li><a href=\"/film/b2\">Am\xc3\xa9lie</a></li></ul>\n"
                                         "<a class=\"suivante\" href=\"/liste2.html\">Next</a>"};
            if (r.cible.startsWith("/liste2.html"))
                return ReponseEssai{200, "<ul><li><a href=\"/film/c3\">Troisi\xc3\xa8me</a></li></ul>"};
            // This page is in Latin-1 while the list is in UTF-8, and "Amélie" must come out right
            // from both. The "e" after \xe9 is written \x65 because a plain "e" is a hexadecimal
            // digit and would be taken into the escape.
            if (r.cible == "/film/b2.html")
                return ReponseEssai{200, "<div><h1>\nAm\xe9lie</h1>\n<p>Dur\xe9\x65 : 122 min</p>"
                                         "<span class=\"real\">Jean-Pierre</span></div>"};
            if (r.cible == "/affiche.png")
                return ReponseEssai{200, Png(TestPicture(30, 40, Qt::red))};
            if (r.cible == "/film/b2/resume.html")
                return ReponseEssai{200, "<div><p>Une jeune femme.</p></div>"};
            // Everything else is absent, the first title's page /film/a1.html included; a test
            // that needs it supplies its own reply.
            return ReponseEssai{404, "absent"};
        };
        hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Destin")}})};
    }

    QNetworkAccessManager reseau;
    std::unique_ptr<RequetesReseau> requetes;
};

TEST_P(RechercheScriptTest, ListsTheScriptsTitlesAndChoosingOneFillsTheComparison) {
    ouvrir([&](WRechercheInternet& f) {
        EXPECT_EQ(f.PMSite()->text(), u"Cinémathèque locale [FR]") << "the site's name, not the file's";
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        EXPECT_TRUE(f.PBStop()->isEnabled()) << "running while the script's requests are out";
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 3; }, attente::Delai(5000)));
        // The three rows may all be there before the search has ended. An enabled table is what
        // marks its end, and the checks below need that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->isEnabled(); }, attente::Delai(5000)));
        EXPECT_FALSE(f.PBStop()->isEnabled());
        EXPECT_EQ(colonne(f.LBTitres(), 1), QStringList({"Le Destin", "Amélie", "Troisième"}));
        EXPECT_EQ(f.STEtatListe()->text(), u"3 title(s) found");
        ASSERT_GE(serveur.requetes.size(), 2);
        EXPECT_EQ(serveur.requetes.at(0).cible, "/liste1.html?q=Le%20Destin");
        EXPECT_EQ(serveur.requetes.at(0).entetes.value("x-essai"), "liste");

        f.LBTitres()->selectRow(1);
        // The synopsis comes from a second page, resume.html, asked for after the film's page.
        // Once it shows, both replies have been read.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.LBDetail()->item(kSynopsis, 2)->text() == u"Une jeune femme."; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->isEnabled(); }, attente::Delai(5000)));
        EXPECT_EQ(f.STEtat()->text(), u"End of analysis.");
        EXPECT_EQ(f.LBDetail()->item(kTitre, 2)->text(), u"Amélie");
        EXPECT_EQ(f.LBDetail()->item(kDuree, 2)->text(), u"122 mn");
        EXPECT_EQ(f.LBDetail()->item(kRealisateurs, 2)->text(), u"Jean-Pierre");
        EXPECT_TRUE(f.PBOK()->isDefault());
        // Counted from the end because the poster's request may or may not be logged yet: this is
        // the synopsis page's when it is, the film page's when it is not. Both belong to the
        // detail and must carry its header.
        EXPECT_EQ(serveur.requetes.at(serveur.requetes.size() - 2).entetes.value("x-essai"), "detail");
        // The poster is fetched apart from the detail, so it may still be on its way after "End of
        // analysis." and has its own wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Flux().Etat().image.isNull(); }, attente::Delai(5000)))
            << "the poster the script asked for is the found poster";
        EXPECT_EQ(f.Flux().Etat().image.size(), QSize(30, 40));
        EXPECT_FALSE(f.Flux().Etat().barreAffiche) << "the poster's bar goes once it is shown";
        EXPECT_TRUE(f.LBDetail()->item(kAffiche, 2)->text().startsWith(u"30x40"));
        EXPECT_TRUE(rapport.erreurs.isEmpty());
    });
}

TEST_P(RechercheScriptTest, TheScriptsMinimumVersionIsCheckedBeforeItsSearch) {
    // The fixture script needs 3.0.
    const struct {
        // Versions are compared number by number: as text "12.0.0" would sort before "3.0" and be
        // refused.
        const char* version;
        bool lance;
    } cas[] = {{"2.9.9", false}, {"3.0", true}, {"12.0.0", true}};
    for (const auto& c : cas) {
        services.recherche.versionProgramme = QString::fromUtf8(c.version);
        // Each case opens a new window but shares the report and the server's log, which are
        // emptied so that a refusal or a request counted below is this case's.
        rapport.erreurs.clear();
        rapport.details.clear();
        serveur.requetes.clear();
        ouvrir([&](WRechercheInternet& f) {
            QTest::mouseClick(f.PBGo(), Qt::LeftButton);
            if (c.lance) {
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 3; }, attente::Delai(5000)));
                EXPECT_TRUE(rapport.erreurs.isEmpty()) << c.version;
            } else {
                // An absence cannot be waited for, so the event loop runs for 200 ms, in which a
                // request sent by mistake would reach the server.
                QTest::qWait(200);
                EXPECT_TRUE(serveur.requetes.isEmpty()) << c.version;
                EXPECT_TRUE(f.PBGo()->isEnabled());
                EXPECT_EQ(rapport.erreurs, QStringList{"Version not compatible."});
                EXPECT_EQ(
                    rapport.details,
                    QStringList{"The script 'Cinémathèque locale [FR]' needs Marovinta v 3.0 or more."});
            }
        });
    }
}

// Each search reads the script's file as it stands: an edit made with the window open runs at the next
// search, and a minimum version raised since stops it there.
TEST_P(RechercheScriptTest, EachSearchReadsTheScriptsFileAgain) {
    QFile script(QDir(services.dossierScriptsActifs).filePath(QStringLiteral("Essai.XML")));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The text as SetUp wrote it. Each rewrite starts from it, so the edits do not add up: the
    // second one again asks for /liste1.html and changes only the version.
    const QByteArray texte = script.readAll();
    script.close();
    const auto reecrire = [&](const QByteArray& avant, const QByteArray& apres) {
        QByteArray t = texte;
        ASSERT_TRUE(t.contains(avant));
        t.replace(avant, apres);
        // Truncate clears the old text, and the close below flushes the new one before the next
        // click has the file read.
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(script.write(t), t.size());
        script.close();
    };
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 3; }, attente::Delai(5000)));
        // Go must be enabled again before the next step, otherwise the click would fall on a
        // disabled button and no second search would start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBGo()->isEnabled(); }, attente::Delai(5000)));

        // The server answers on the start of the path, so /liste2.html with a query gives the
        // second page and its single title.
        reecrire("/liste1.html?q=", "/liste2.html?q=");
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 1; }, attente::Delai(5000)));
        EXPECT_EQ(colonne(f.LBTitres(), 1), QStringList({"Troisième"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBGo()->isEnabled(); }, attente::Delai(5000)));

        reecrire("<version_mini_marovinta>3.0<", "<version_mini_marovinta>99.0<");
        const qsizetype envoyees = serveur.requetes.size();
        // No wait follows this click: the refusal comes within it. The row of the search before is
        // gone, and the unchanged request count shows that nothing was sent.
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        EXPECT_EQ(rapport.erreurs, QStringList{"Version not compatible."});
        EXPECT_TRUE(f.PBGo()->isEnabled());
        EXPECT_FALSE(f.PBStop()->isEnabled());
        EXPECT_EQ(f.LBTitres()->rowCount(), 0);
        EXPECT_EQ(serveur.requetes.size(), envoyees);
    });
}

TEST_P(RechercheScriptTest, AScriptsPosterShowsItsProgressBarWhileItComes) {
    // A copy of the fixture's replies. The new function falls back on it; calling serveur.repondre
    // from there would call itself without end.
    const auto repondre = serveur.repondre;
    serveur.repondre = [&](const RequeteRecue& r) {
        // This reply stays out, so the detail can go on to its synopsis while the poster is still
        // awaited.
        if (r.cible == "/affiche.png")
            return ReponseEssai{200, {}, true};
        return repondre(r);
    };
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 3; }, attente::Delai(5000)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->isEnabled(); }, attente::Delai(5000)));
        f.LBTitres()->selectRow(1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return f.LBDetail()->item(kSynopsis, 2)->text() == u"Une jeune femme."; }, 5000));
        EXPECT_TRUE(f.Flux().Etat().barreAffiche) << "the poster is on its way";
    });
}

// A poster the script asked for whose reply is no picture says so in the status line.
TEST_P(RechercheScriptTest, AScriptsPosterThatIsNoPictureIsToldInTheStatusLine) {
    // Sent with status 200, so only the bytes can tell that it is no picture.
    const QByteArray page = "<!DOCTYPE html>\n<html><body>Not found</body></html>\n";
    const auto repondre = serveur.repondre;
    serveur.repondre = [&](const RequeteRecue& r) {
        if (r.cible == "/affiche.png")
            return ReponseEssai{200, page};
        return repondre(r);
    };
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 3; }, attente::Delai(5000)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->isEnabled(); }, attente::Delai(5000)));
        cliquerTitre(f, 1);
        // The expected text takes its reason from decoding the same bytes here, so the test does
        // not depend on how that error is worded.
        const QString attendu = lsReseau::kReponseNonImage().arg(Commun::LireImageDonnees(page).erreur);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.STEtat()->text() == attendu; }, attente::Delai(5000)))
            << f.STEtat()->text().toStdString();
        // The message is checked a second time once the table is enabled, because the detail's own
        // ending could have written over it in between.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->isEnabled(); }, attente::Delai(5000)));
        EXPECT_EQ(f.STEtat()->text(), attendu) << "the detail's end does not hide why no poster came";
        EXPECT_EQ(f.LBDetail()->item(kSynopsis, 2)->text(), u"Une jeune femme.");
        EXPECT_TRUE(f.Flux().Etat().image.isNull());
        EXPECT_FALSE(f.Flux().Etat().barreAffiche);
    });
}

// A poster request that fails after the detail has ended is told too, not hidden by "End of analysis.".
TEST_P(RechercheScriptTest, AScriptsPosterThatFailsSaysWhy) {
    const struct {
        const char* nom;
        ReponseEssai reponse;
        QString attendu;
    } cas[] = {
        {"not found", {404, "absent"}, QStringLiteral("Page not found")},
        {"a server error", {500, "oops"}, QStringLiteral("Error (HTTP Status = 500)")},
    };
    const auto repondre = serveur.repondre;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        serveur.repondre = [&](const RequeteRecue& r) {
            // The poster alone gets the failing reply; the other pages answer as usual, so the
            // detail itself succeeds and its values are checked beside the error.
            return r.cible == "/affiche.png" ? c.reponse : repondre(r);
        };
        ouvrir([&](WRechercheInternet& f) {
            QTest::mouseClick(f.PBGo(), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 3; }, attente::Delai(5000)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->isEnabled(); }, attente::Delai(5000)));
            cliquerTitre(f, 1);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return f.STEtat()->text() == c.attendu; }, attente::Delai(5000)))
                << f.STEtat()->text().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->isEnabled(); }, attente::Delai(5000)));
            EXPECT_EQ(f.STEtat()->text(), c.attendu);
            EXPECT_EQ(f.LBDetail()->item(kSynopsis, 2)->text(), u"Une jeune femme.");
            EXPECT_TRUE(f.Flux().Etat().image.isNull());
            EXPECT_FALSE(f.Flux().Etat().barreAffiche);
        });
    }
}

TEST_P(RechercheScriptTest, StopLeavesTheWindowIdleAndTheNextSearchRuns) {
    const auto repondre = serveur.repondre;
    // Every reply is held, so the first request stays open and the search is still running when
    // Stop is clicked.
    serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{200, {}, true}; };
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.requetes.size() == 1; }, attente::Delai(5000)));
        ASSERT_TRUE(f.PBStop()->isEnabled());
        QTest::mouseClick(f.PBStop(), Qt::LeftButton);
        // Checked with no wait: Stop itself must leave the window idle, not some later event.
        EXPECT_FALSE(f.PBStop()->isEnabled());
        EXPECT_TRUE(f.PBGo()->isEnabled());
        EXPECT_TRUE(f.EFUrl()->isEnabled());
        EXPECT_EQ(f.STEtat()->text(), u"Search canceled by user.");

        // With the usual replies back, three rows show that the stopped search left nothing in the
        // way of this one.
        serveur.repondre = repondre;
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 3; }, attente::Delai(5000)));
        EXPECT_TRUE(rapport.erreurs.isEmpty()) << rapport.details.join(u'\n').toStdString();
    });
}

// A script whose header reads but whose programs are not well-formed is offered under its site's name; its
// search says why it cannot run instead of ending with no title and no word.
TEST_P(RechercheScriptTest, AScriptWhoseProgramsDoNotReadSaysWhyAtItsSearch) {
    QFile casse(QDir(services.dossierScriptsActifs).filePath(QStringLiteral("Casse.XML")));
    ASSERT_TRUE(casse.open(QIODevice::WriteOnly));
    casse.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<script_recherche><informations_script>"
        "<auteur>A</auteur><date>01/01/2020</date><version_script>1.0</version_script>"
        "<version_mini_marovinta>3.0</version_mini_marovinta><commentaire>c</commentaire>"
        "<langue>Fran\xc3\xa7\x61is</langue><type>Film</type><code_langue>fr</code_langue>"
        "</informations_script><informations_site><url>http://exemple.org/</url><nom>Site bris\xc3\xa9</nom>"
        "</informations_site>\n<scripts><script_0>mrt_RequeteListe(\"GET\", \"" +
        serveur.Adresse().toUtf8() + "/liste1.html?q=x\")</script_1></scripts></script_recherche>\n");
    casse.close();
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_TRUE(testsupport::ChoisirDansMenu(
            f.PMSite(), [](const QString& tag) { return SourcesRecherche::Champ(tag, 3) == u"Casse.XML"; }));
        EXPECT_EQ(f.PMSite()->text(), u"Site brisé [FR]");
        // Twice, because the second search must give the same alert and not end in silence after a
        // first failed reading.
        for (int fois = 0; fois < 2; ++fois) {
            SCOPED_TRACE(fois);
            rapport.alertes.clear();
            QTest::mouseClick(f.PBGo(), Qt::LeftButton);
            ASSERT_EQ(rapport.alertes.size(), 1);
            EXPECT_TRUE(rapport.alertes[0].startsWith(
                QStringLiteral("The file 'Casse.XML' does not seem to be a Marovinta file (line 3: ")))
                << rapport.alertes[0].toStdString();
            EXPECT_EQ(f.STEtatListe()->text(), u"Error running script");
            EXPECT_TRUE(f.PBGo()->isEnabled());
            EXPECT_FALSE(f.PBStop()->isEnabled());
        }
    });
    EXPECT_TRUE(serveur.requetes.isEmpty());
}

// A site whose header's name holds the separator of the menu's entries is the one its row opens, not the
// file its name goes on to spell. Its row and the source's button show the name as the header spells it,
// each "&" a plain character.
TEST_P(RechercheScriptTest, ASourceRowOpensItsOwnScriptWhateverItsSiteIsNamed) {
    QFile modele(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"));
    ASSERT_TRUE(modele.open(QIODevice::ReadOnly));
    const QByteArray texte = modele.readAll();
    const QByteArray nom = "<nom>Cin\xc3\xa9math\xc3\xa8que locale</nom>";
    ASSERT_TRUE(texte.contains(nom) && texte.contains("/liste1.html?q="));
    const struct {
        const char* fichier;
        QByteArray entete; // the name as the header writes it
        const char* montre;
        // Each script has a path of its own, so the first request tells which one ran. If the name
        // were cut at "&&&", the row would lead to Essai.XML and its /liste1.html.
        QByteArray liste; // where the script asks for titles
    } cas[] = {
        {"Piege.XML", "Pi\xc3\xa8ge&amp;&amp;&amp;Essai.XML", "Piège&&&Essai.XML", "/piege.html?q="},
        {"Films.XML", "Films &amp; S\xc3\xa9ries", "Films & Séries", "/films.html?q="},
    };
    for (const auto& c : cas) {
        QFile script(QDir(services.dossierScriptsActifs).filePath(QString::fromUtf8(c.fichier)));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray(texte)
                         .replace(nom, QByteArray("<nom>" + c.entete + "</nom>"))
                         .replace("/liste1.html?q=", c.liste)
                         .replace("@BASE@", serveur.Adresse().toUtf8()));
    }
    ouvrir([&](WRechercheInternet& f) {
        for (const auto& c : cas) {
            SCOPED_TRACE(c.montre);
            const QString montre = QString::fromUtf8(c.montre);
            QString choisie;
            // Chosen by what the row shows and not by its tag, since the link from the shown name
            // to the right script is what is tested.
            ASSERT_TRUE(testsupport::ChoisirActionDuMenu(f.PMSite(), [&](const QAction* a) {
                if (Commun::TexteSansMarque(a->text()) != montre)
                    return false;
                choisie = a->text();
                return true;
            }));
            EXPECT_EQ(Commun::TexteSansMarque(choisie), montre);
            EXPECT_EQ(Commun::TexteSansMarque(f.PMSite()->text()), montre + QStringLiteral(" [FR]"));
            serveur.requetes.clear();
            QTest::mouseClick(f.PBGo(), Qt::LeftButton);
            MRT_ATTENDRE_VRAI(!serveur.requetes.isEmpty());
            EXPECT_TRUE(serveur.requetes.first().cible.startsWith(c.liste))
                << serveur.requetes.first().cible.toStdString();
            // These paths get the 404, so the search finds no title; it still has to end before
            // another source is chosen, which would stop it.
            MRT_ATTENDRE_VRAI(!f.Flux().Etat().enCours);
        }
    });
}

// The home-page button opens the address a script's header gives only when it is a web address: a local
// file, a share or a program is refused, the alert naming it.
TEST_P(RechercheScriptTest, TheHomePageButtonOpensOnlyAWebAddress) {
    QFile modele(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"));
    ASSERT_TRUE(modele.open(QIODevice::ReadOnly));
    const QByteArray texte = modele.readAll();
    const QByteArray site = "<url>@BASE@/</url>";
    ASSERT_TRUE(texte.contains(site));
    const struct {
        const char* fichier;
        const char* accueil;
        bool ouverte;
    } cas[] = {
        {"Web.XML", "https://x.example/", true},
        {"Fichier.XML", "file:///etc/passwd", false},
        {"Partage.XML", "smb://h/s", false},
        {"Programme.XML", "/usr/bin/true", false},
    };
    for (const auto& c : cas) {
        QFile script(QDir(services.dossierScriptsActifs).filePath(QString::fromUtf8(c.fichier)));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Only the home address is replaced and any other @BASE@ stays as it is: no search runs in
        // this test, only the button is used.
        script.write(QByteArray(texte).replace(site, QByteArray(QByteArray("<url>") + c.accueil + "</url>")));
    }
    QList<QUrl> ouvertes;
    // Takes the place of the real opener: addresses are collected and nothing is launched.
    services.ouvrirUrl = [&](const QUrl& u) { ouvertes << u; };
    ouvrir([&](WRechercheInternet& f) {
        auto* accueil = f.findChild<QAbstractButton*>(QStringLiteral("mrtButton1"));
        ASSERT_TRUE(accueil);
        for (const auto& c : cas) {
            SCOPED_TRACE(c.accueil);
            const QString adresse = QString::fromUtf8(c.accueil);
            ASSERT_TRUE(testsupport::ChoisirDansMenu(f.PMSite(), [&](const QString& tag) {
                return SourcesRecherche::Champ(tag, 3) == QString::fromUtf8(c.fichier);
            }));
            // The state holds even a refused address exactly as the header gives it, so the
            // refusal takes place at the button.
            ASSERT_EQ(f.Flux().Etat().accueil, adresse);
            ouvertes.clear();
            rapport.alertes.clear();
            accueil->setFocus(Qt::TabFocusReason);
            QTest::keyClick(accueil, Qt::Key_Space);
            if (c.ouverte) {
                MRT_ATTENDRE_EGAL(ouvertes, QList<QUrl>{QUrl(adresse)});
                EXPECT_TRUE(rapport.alertes.isEmpty());
            } else {
                // Joining the alerts makes a second, unexpected one fail the comparison as well.
                MRT_ATTENDRE_EGAL(rapport.alertes.join(u'\n').toStdString(),
                                  lsReseau::kAdresseRefusee().arg(adresse).toStdString());
                EXPECT_TRUE(ouvertes.isEmpty());
            }
        }
    });
}

// Another source chosen while the script's title search runs stops it as Stop does: the window is idle and
// the script's request is dropped.
TEST_P(RechercheScriptTest, AnotherSourceChosenDuringTheScriptsSearchStopsIt) {
    const auto repondre = serveur.repondre;
    serveur.repondre = [&repondre](const RequeteRecue& r) {
        ReponseEssai reponse = repondre(r);
        // The reply is prepared as usual but held until Liberer, which keeps the search running
        // while the source is changed.
        reponse.retenue = true;
        return reponse;
    };
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI(serveur.requetes.size() == 1);
        ASSERT_TRUE(f.PBStop()->isEnabled());
        ASSERT_TRUE(testsupport::ChoisirDansMenu(
            f.PMSite(), [](const QString& tag) { return SourcesRecherche::Champ(tag, 3) == u"#DVDFR"; }));
        EXPECT_EQ(f.PMSite()->text(), u"DVDfr [FR]");
        EXPECT_FALSE(f.PBStop()->isEnabled());
        EXPECT_TRUE(f.PBGo()->isEnabled());
        EXPECT_TRUE(f.LBTitres()->isEnabled());
        serveur.Liberer();
        // Counts the held replies whose request was cut: 1 means the script's request was really
        // dropped and not just ignored when its answer came.
        MRT_ATTENDRE_VRAI(serveur.retenuesCoupees == 1);
    });
}

// What the script still fetches for a title is dropped when the window leaves that title: its detail or
// poster never reaches the next film, the film's other title, nor what a new search finds.
TEST_P(RechercheScriptTest, AScriptsDetailOrPosterStillComingIsDroppedWithTheTitleLeft) {
    enum class Geste { Suivant, AutreTitre, NouvelleRecherche };
    const struct {
        const char* cas;
        QByteArray retenue; // the request whose reply waits until the title is left
        Geste geste;
        // 0 when no runtime was taken in, 135 from the other title's page, 122 when Amélie's
        // values were already in the comparison.
        int duree;          // what the film written gets
        bool valeursAmelie; // the chosen title's values stay in the comparison
    } cas[] = {
        {"Next while the detail comes", "/film/b2.html", Geste::Suivant, 0, false},
        {"Next while the poster comes", "/affiche.png", Geste::Suivant, 0, false},
        {"another title while the poster comes", "/affiche.png", Geste::AutreTitre, 135, false},
        {"a new search while the poster comes", "/affiche.png", Geste::NouvelleRecherche, 122, true},
    };
    const auto repondre = serveur.repondre;
    for (const auto& c : cas) {
        // RequetesReseau was given this cache: a page kept from the case before could be served
        // from it, and the request to be held would not reach the server.
        cache.Vider();
        serveur.requetes.clear();
        serveur.retenuesCoupees = 0;
        serveur.repondre = [&](const RequeteRecue& r) {
            // The other title needs a page here. It gives a runtime and neither director nor
            // synopsis, so anything of Amélie's left in those rows would show.
            if (r.cible == "/film/a1.html")
                return ReponseEssai{200, "<div><h1>\nLe Destin</h1>\n<p>Dur\xe9\x65 : 135 min</p></div>"};
            ReponseEssai reponse = repondre(r);
            // Only the request under test is held; the ones before it must go through for it to be
            // sent.
            reponse.retenue = r.cible == c.retenue;
            return reponse;
        };
        // New films for each case, so what one case writes is not read back by the next; the
        // second gives Next somewhere to go.
        const qint64 premier = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Destin")}});
        const qint64 second = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Second")}});
        hote.selection = {premier, second};
        ouvrir([&](WRechercheInternet& f) {
            const auto pret = [&] { return f.LBTitres()->rowCount() == 3 && f.LBTitres()->isEnabled(); };
            QTest::mouseClick(f.PBGo(), Qt::LeftButton);
            MRT_ATTENDRE_VRAI(pret());
            cliquerTitre(f, 1);
            // The title is left only after the request has reached the server. Sooner, there would
            // be no held reply to drop.
            MRT_ATTENDRE_VRAI(std::any_of(serveur.requetes.cbegin(), serveur.requetes.cend(),
                                          [&](const RequeteRecue& r) { return r.cible == c.retenue; }));
            switch (c.geste) {
            case Geste::Suivant:
                QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBFilmSuivant")), Qt::LeftButton);
                EXPECT_EQ(f.STCompteur()->text(), u"2/2") << c.cas;
                break;
            case Geste::AutreTitre:
                // The poster does not keep the table disabled: the detail has ended and another
                // title can be clicked while the picture is awaited.
                MRT_ATTENDRE_VRAI(f.LBTitres()->isEnabled());
                cliquerTitre(f, 0);
                // Waits for both the new runtime and the end of the run, so that the old poster is
                // released only when the other title's detail is complete.
                MRT_ATTENDRE_VRAI(f.LBDetail()->item(kDuree, 2)->text() == u"135 mn" &&
                                  !f.Flux().Etat().enCours);
                break;
            case Geste::NouvelleRecherche:
                MRT_ATTENDRE_VRAI(f.PBGo()->isEnabled());
                QTest::mouseClick(f.PBGo(), Qt::LeftButton);
                // The new search lists the titles again without choosing one. Amélie's values stay
                // in the comparison, so 122 is what gets written, though the poster is dropped.
                MRT_ATTENDRE_VRAI(pret() && !f.Flux().Etat().enCours);
                break;
            }
            serveur.Liberer();
            // Until the reply's fate is known: its request dropped, or the reply taken in.
            MRT_ATTENDRE_VRAI(serveur.retenuesCoupees == 1 || !f.Flux().Etat().image.isNull());
            EXPECT_EQ(serveur.retenuesCoupees, 1) << c.cas << ": the request no longer needed is dropped";
            EXPECT_TRUE(f.Flux().Etat().image.isNull()) << c.cas;
            EXPECT_TRUE(f.LBDetail()->item(kAffiche, 2)->text().isEmpty()) << c.cas;
            EXPECT_EQ(f.LBDetail()->item(kRealisateurs, 2)->text(), c.valeursAmelie ? u"Jean-Pierre" : u"")
                << c.cas;
            EXPECT_FALSE(f.Flux().Etat().barreAffiche) << c.cas;
            // OK writes the comparison to the current film and closes the window, so the film read
            // below is what was stored.
            QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBOk")), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible()) << c.cas;
        });
        // After Next the current film is the second one; in the other cases it is still the first.
        const auto film = db->ReadID(QString::number(c.geste == Geste::Suivant ? second : premier), true);
        ASSERT_TRUE(film) << c.cas;
        EXPECT_TRUE(film->GetValue(QStringLiteral("Affiche")).value<QImage>().isNull()) << c.cas;
        EXPECT_EQ(film->GetValue(QStringLiteral("Duree")).toInt(), c.duree) << c.cas;
        EXPECT_EQ(film->GetValue(QStringLiteral("Realisateurs")).toString(),
                  c.valeursAmelie ? u"Jean-Pierre" : u"")
            << c.cas;
        EXPECT_EQ(film->GetValue(QStringLiteral("Synopsis")).toString(),
                  c.valeursAmelie ? u"Une jeune femme." : u"")
            << c.cas;
        EXPECT_TRUE(rapport.erreurs.isEmpty()) << c.cas << rapport.details.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, RechercheScriptTest, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });
