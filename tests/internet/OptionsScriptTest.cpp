// The option pages of search scripts: what each script offers shows on page 3 or 4, and the user's
// ticks and choices reach the script's title and detail searches.
#include "FenetreEssai.h"
#include "controls/Mnemoniques.h"
#include "core/TexteMenu.h"
#include "internet/RequetesSources.h"
#include "scripts/RequetesReseau.h"
#include "scripts/SessionScript.h"
#include "scripts/SourcesRecherche.h"
#include "scripts/gui/MenuSources.h"
#include "support/MenuEssai.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QRadioButton>
#include <QUrlQuery>

namespace {

// What one generated script declares. roles and notes become OUI or NON in its XML; an empty
// radio1 means the script has no pair of choices. The texts are pasted into the XML unescaped, so
// an "&" has to be written "&amp;" here.
struct Offre {
    const char* fichier;
    const char* nom;
    const char* code;
    bool roles;
    bool notes;
    const char* radio1;
    const char* radio2;
};

// Between them the five scripts cover roles and rating together with a pair, each include option
// alone, a pair alone, and captions holding an "&".
const Offre kCine{"Cine.xml", "Ciné", "fr", true, true, "Films", "Séries"};
const Offre kNotes{"Notes.xml", "Notes", "en", false, true, "", ""};
const Offre kRoles{"Roles.xml", "Rôles", "fr", true, false, "", ""};
const Offre kChoix{"Choix.xml", "Choix", "de", false, false, "Kino", "Serie"};
// Names and captions with "&", which the script's XML writes "&amp;".
const Offre kEt{"Et.xml",        "Films &amp; S\xc3\xa9ries", "fr", false, false,
                "Rock&amp;Roll", "Films &amp; Docs"};

// A text of the script as it reads.
QString lu(const char* xml) {
    return QString::fromUtf8(xml).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// A script that sends what it was given as the query of its requests.
QByteArray script(const Offre& o, const QString& base) {
    // A Lua expression pasted into both the title program and the detail program, so each request
    // reports the options as its own program saw them. The radio's caption is the only free text,
    // hence the URL encoding: a bare "&" in it would start another parameter.
    const QByteArray options = "\"?roles=\" .. tostring(mrt_InclureRoles) .. \"&notes=\" .. "
                               "tostring(mrt_InclureNotes) .. \"&radio=\" .. mrt_EncodeURL(mrt_Radio)";
    const QByteArray b = base.toUtf8();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<script_recherche>\n"
           "<informations_script><code_langue>" +
           QByteArray(o.code) +
           "</code_langue></informations_script>\n"
           "<informations_site><url>" +
           b + "/</url><nom>" + QByteArray(o.nom) +
           "</nom></informations_site>\n<scripts>\n"
           "<script_0><![CDATA[mrt_RequeteListe(\"GET\", \"" +
           b + "/liste\" .. " + options +
           ")]]></script_0>\n"
           "<script_1><![CDATA[mrt_MemoriseTitre(\"a1\", \"Un\")]]></script_1>\n"
           "<script_2><![CDATA[mrt_RequeteDetail(\"GET\", \"" +
           b + "/detail\" .. " + options +
           ")]]></script_2>\n"
           "<script_3><![CDATA[mrt_MemoriseValeur(\"TitreVF\", \"Un\")]]></script_3>\n"
           "</scripts>\n<options_script><roles>" +
           (o.roles ? "OUI" : "NON") + "</roles><notes>" + (o.notes ? "OUI" : "NON") +
           "</notes><radio_bouton_1>" + QByteArray(o.radio1) + "</radio_bouton_1><radio_bouton_2>" +
           QByteArray(o.radio2) + "</radio_bouton_2></options_script>\n</script_recherche>\n";
}

// The query of a request the script sent, by name.
QMap<QString, QString> options(const QByteArray& cible) {
    QMap<QString, QString> r;
    // The query is split while still encoded and each item is decoded afterwards.
    // "radio=Films%20%26%20Docs" therefore stays one item with the value "Films & Docs" instead of
    // being cut at the "&".
    const QUrlQuery q(QUrl(QString::fromUtf8(cible)).query(QUrl::FullyEncoded));
    for (const auto& [nom, valeur] : q.queryItems(QUrl::FullyDecoded))
        r.insert(nom, valeur);
    return r;
}

// What shows: a control on the page that is turned to.
bool montre(const QWidget* c, const QStackedWidget* pages) {
    // isVisibleTo asks about the stack and not the screen, so a hidden box is told apart even if
    // the window itself is not shown; the second half ties the control to the page now current.
    return c->isVisibleTo(pages) && pages->currentWidget()->isAncestorOf(c);
}

// A click on the box or the round button itself, where a short caption ends before the middle.
void cocher(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

} // namespace

class OptionsScriptTest : public RechercheFenetreTest {
protected:
    void SetUp() override {
        RechercheFenetreTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this test the lines below would go on with a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString actifs = QDir(dossier.path()).filePath(QStringLiteral("Actifs"));
        ASSERT_TRUE(QDir().mkpath(actifs));
        for (const Offre* o : {&kCine, &kNotes, &kRoles, &kChoix, &kEt}) {
            // The file object lives for one turn of the loop; its destructor closes it, so the
            // text is written out before the reader factory below is given the folder.
            QFile f(QDir(actifs).filePath(QString::fromUtf8(o->fichier)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(script(*o, serveur.Adresse()));
        }
        requetes = std::make_unique<RequetesReseau>(reseau, &cache, dossier.path(), 5000);
        services.recherche.lecteurs = FabriqueAvecScripts(actifs, *requetes, FabriqueEssai(lectures));
        services.dossierScriptsActifs = actifs;
        // One page answers everything, because the generated programs ignore what they receive:
        // they record the title "a1" and the value "Un" whatever comes. The tests look at the
        // requests instead.
        serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{200, "<p>page</p>"}; };
        hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Destin")}})};
    }

    // Picks the source `id` in the source button's menu, as the user does.
    void choisir(WRechercheInternet& f, const QString& id) {
        // Field 3 of an entry's tag identifies its source: the file name for a script, such as
        // "Cine.xml", or a fixed id like "#TMDB_EN" for a built-in one.
        choisirEntree(f, [&](const QString& tag) { return SourcesRecherche::Champ(tag, 3) == id; });
        ASSERT_EQ(f.Flux().Etat().site, id);
    }
    void choisirEntree(WRechercheInternet& f, const std::function<bool(const QString& tag)>& voulue) {
        ASSERT_TRUE(testsupport::ChoisirDansMenu(f.PMSite(), voulue));
    }

    // Runs a title search, then the detail of its title; returns the two requests' options.
    std::pair<QMap<QString, QString>, QMap<QString, QString>> chercher(WRechercheInternet& f) {
        // Emptied so that the two requests expected below are at positions 0 and 1 whatever ran
        // before.
        serveur.requetes.clear();
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        // On a timeout the caller gets two empty maps, which match no expected set since those
        // have three names; the comparison then fails in the test.
        if (!QTest::qWaitFor([&] { return f.LBTitres()->rowCount() == 1 && f.LBTitres()->isEnabled(); }))
            return {};
        f.LBTitres()->selectRow(0);
        // Selecting the row starts the detail. The request count alone would be reached before the
        // reply is read, so the table must also be enabled again before another search or choice.
        if (!QTest::qWaitFor([&] { return serveur.requetes.size() == 2 && f.LBTitres()->isEnabled(); }))
            return {};
        return {options(serveur.requetes.at(0).cible), options(serveur.requetes.at(1).cible)};
    }

    // Declared before requetes, which is built on it: members are destroyed in reverse order, so
    // the requests go first.
    QNetworkAccessManager reseau;
    std::unique_ptr<RequetesReseau> requetes;
};

TEST_P(OptionsScriptTest, EachScriptShowsTheOptionsItOffersOnItsPage) {
    ouvrir([&](WRechercheInternet& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QStackedWidget* pages = f.PPOptions();
        const struct {
            const Offre& offre;
            const char* legende;
            // Page 3 as soon as there is an include box, with or without a pair of choices; page 4
            // for a pair alone.
            int page;
            // Box 1 or 2 carries the option, -1 when the script does not offer it. A lone option
            // takes box 1, so rating is 2 for kCine but 1 for kNotes.
            int roles, notes; // include box indices
            const char* inclure1;
            const char* inclure2; // empty: hidden
        } cas[] = {
            {kCine, "Ciné [FR]", 3, 1, 2, "Include roles", "Include rating"},
            {kNotes, "Notes [EN]", 3, -1, 1, "Include rating", ""},
            {kRoles, "Rôles [FR]", 3, 1, -1, "Include roles", ""},
            {kChoix, "Choix [DE]", 4, -1, -1, "", ""},
            {kEt, "Films & Séries [FR]", 4, -1, -1, "", ""},
        };
        for (const auto& c : cas) {
            const QString fichier = QString::fromUtf8(c.offre.fichier);
            choisir(f, fichier);
            const OptionsPageScript& o = f.Flux().Etat().optionsScript;
            EXPECT_EQ(Commun::TexteSansMarque(f.PMSite()->text()), QString::fromUtf8(c.legende))
                << c.offre.fichier;
            EXPECT_EQ(pages->currentIndex(), c.page) << c.offre.fichier;
            EXPECT_EQ(o.inclureRoleIndex, c.roles) << c.offre.fichier;
            EXPECT_EQ(o.inclureNoteIndex, c.notes) << c.offre.fichier;
            EXPECT_EQ(montre(f.CBInclure1(), pages), *c.inclure1 != 0) << c.offre.fichier;
            EXPECT_EQ(montre(f.CBInclure2(), pages), *c.inclure2 != 0) << c.offre.fichier;
            if (*c.inclure1) {
                EXPECT_EQ(Commun::TexteSansMarque(f.CBInclure1()->text()), QString::fromUtf8(c.inclure1))
                    << c.offre.fichier;
            }
            if (*c.inclure2) {
                EXPECT_EQ(Commun::TexteSansMarque(f.CBInclure2()->text()), QString::fromUtf8(c.inclure2))
                    << c.offre.fichier;
            }
            // The pair of choices shows on the script's page when it has a first caption.
            const bool paire = *c.offre.radio1 != 0;
            // Each page has its own two round buttons, and the pair must show on one page without
            // showing on the other.
            const bool surPage3 = c.page == 3;
            EXPECT_EQ(montre(f.RBRadio1(), pages), paire && surPage3) << c.offre.fichier;
            EXPECT_EQ(montre(f.RBRadio2(), pages), paire && surPage3) << c.offre.fichier;
            EXPECT_EQ(montre(f.RBRadio11(), pages), paire && !surPage3) << c.offre.fichier;
            EXPECT_EQ(montre(f.RBRadio12(), pages), paire && !surPage3) << c.offre.fichier;
            if (paire) {
                QRadioButton* premier = surPage3 ? f.RBRadio1() : f.RBRadio11();
                QRadioButton* second = surPage3 ? f.RBRadio2() : f.RBRadio12();
                // As the script spells them; an "&" of theirs is no letter's mark, the window gives them
                // theirs.
                for (const auto& [bouton, legende] :
                     {std::pair(premier, c.offre.radio1), {second, c.offre.radio2}}) {
                    EXPECT_EQ(Commun::TexteSansMarque(bouton->text()), lu(legende)) << c.offre.fichier;
                    // The cases hold references, so comparing addresses tells which script this
                    // is. Its letters are waited for, not read at once.
                    if (&c.offre == &kEt)
                        MRT_ATTENDRE_VRAI(!Mnemoniques::Lettre(bouton->text()).isNull());
                }
                EXPECT_TRUE(premier->isChecked()) << "the first choice is on at first";
            }
        }

        // A built-in source after a script: TMDb leaves the indices, MovieCovers has no options.
        choisir(f, QString::fromUtf8(kCine.fichier));
        // kCine was chosen again just before to set the indices to 1 and 2; TMDb then shows page 2
        // and leaves them so, whereas MovieCovers puts both back to -1.
        choisir(f, QStringLiteral("#TMDB_EN"));
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_EQ(f.Flux().Etat().optionsScript.inclureRoleIndex, 1);
        EXPECT_EQ(f.Flux().Etat().optionsScript.inclureNoteIndex, 2);
        choisir(f, RequetesSources::kMovieCovers);
        EXPECT_EQ(f.PMSite()->text(), u"MovieCovers [FR]");
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(f.Flux().Etat().optionsScript.inclureRoleIndex, -1);
        EXPECT_EQ(f.Flux().Etat().optionsScript.inclureNoteIndex, -1);
        EXPECT_EQ(f.Flux().Etat().etiquetteMotCle, u"Keywords");
    });
}

TEST_P(OptionsScriptTest, TheUsersTicksAndChoicesStayWhileTheWindowIsOpen) {
    ouvrir([&](WRechercheInternet& f) {
        choisir(f, QString::fromUtf8(kCine.fichier));
        // Ticks rating and the second choice on page 3, then the second choice on page 4, then
        // passes through a built-in source, so the checks after the return read state that
        // survived three changes of source.
        cocher(f.CBInclure2());
        cocher(f.RBRadio2());
        choisir(f, QString::fromUtf8(kChoix.fichier));
        cocher(f.RBRadio12());
        choisir(f, RequetesSources::kDVDfr);
        choisir(f, QString::fromUtf8(kCine.fichier));
        EXPECT_FALSE(f.CBInclure1()->isChecked());
        EXPECT_TRUE(f.CBInclure2()->isChecked());
        EXPECT_TRUE(f.RBRadio2()->isChecked());
        EXPECT_EQ(Commun::TexteSansMarque(f.RBRadio1()->text()), u"Films")
            << "the captions are the script's again";
        choisir(f, QString::fromUtf8(kChoix.fichier));
        EXPECT_TRUE(f.RBRadio12()->isChecked());
        EXPECT_FALSE(f.RBRadio11()->isChecked());
    });
}

TEST_P(OptionsScriptTest, TheChosenOptionsReachTheScriptsTitleAndDetailSearches) {
    using Options = QMap<QString, QString>;
    // The scripts send Lua booleans through tostring, so the expected values are the words "true"
    // and "false". Whole maps are compared: a missing or extra parameter fails too.
    const auto attendu = [](const char* roles, const char* notes, const QString& radio) {
        return Options{{"roles", roles}, {"notes", notes}, {"radio", radio}};
    };
    ouvrir([&](WRechercheInternet& f) {
        choisir(f, QString::fromUtf8(kCine.fichier));
        auto [liste, detail] = chercher(f);
        EXPECT_EQ(liste, attendu("false", "false", "Films")) << "nothing ticked, the first choice";
        EXPECT_EQ(detail, liste);

        cocher(f.CBInclure2());
        cocher(f.RBRadio2());
        std::tie(liste, detail) = chercher(f);
        EXPECT_EQ(liste, attendu("false", "true", "Séries"));
        EXPECT_EQ(detail, liste);

        // With rating alone the first box carries it; the second box's tick does not count.
        choisir(f, QString::fromUtf8(kNotes.fichier));
        std::tie(liste, detail) = chercher(f);
        EXPECT_EQ(liste, attendu("false", "false", ""))
            << "no pair of choices: the hidden ones choose nothing";
        // Ticking box 1 turns notes to "true" and leaves roles "false": for this script that box
        // stands for rating, though for kCine it stands for roles.
        cocher(f.CBInclure1());
        std::tie(liste, detail) = chercher(f);
        EXPECT_EQ(liste, attendu("false", "true", ""));
        EXPECT_EQ(detail, liste);

        // Page 4: the pair of choices alone.
        choisir(f, QString::fromUtf8(kChoix.fichier));
        cocher(f.RBRadio12());
        std::tie(liste, detail) = chercher(f);
        EXPECT_EQ(liste, attendu("false", "false", "Serie"));
        EXPECT_EQ(detail, liste);

        // A caption's "&" reaches the script as it wrote it.
        choisir(f, QString::fromUtf8(kEt.fichier));
        cocher(f.RBRadio12());
        // The caption makes a full trip: "Films &amp; Docs" in the XML, "Films & Docs" in the
        // script's variable, escaped in the URL, decoded again by options().
        std::tie(liste, detail) = chercher(f);
        EXPECT_EQ(liste, attendu("false", "false", "Films & Docs"));
        EXPECT_TRUE(rapport.erreurs.isEmpty()) << rapport.details.join(u'\n').toStdString();
    });
}

TEST_P(OptionsScriptTest, AfterManagingTheScriptsTheProfilesSourceIsChosenAgain) {
    // The manager moves the current script out of the active ones.
    services.gererScripts = [&] {
        // The file is gone when this call returns, and the source that was current goes with it,
        // so the window has to fall back on another and not keep an id without a file.
        QFile::remove(QDir(services.dossierScriptsActifs).filePath(QString::fromUtf8(kCine.fichier)));
    };
    ouvrir([&](WRechercheInternet& f) {
        choisir(f, QString::fromUtf8(kCine.fichier));
        choisirEntree(f, [](const QString& tag) { return tag == MenuSources::kTagGererScripts; });
        EXPECT_EQ(f.Flux().Etat().site, RequetesSources::kDVDfr);
        EXPECT_EQ(f.PMSite()->text(), u"DVDfr [FR]");
        EXPECT_EQ(f.PPOptions()->currentIndex(), 1);
    });
}

TEST_P(OptionsScriptTest, ManagingTheScriptsOpensThePreferencesOnTheirScriptsPage) {
    // Both windows are available, yet the list checked below holds the preferences alone, opened
    // with 3: the script manager is not opened beside them.
    hote.disponibles = {Fenetres::kPreferences, Fenetres::kGestionScripts};
    ouvrir([&](WRechercheInternet& f) {
        choisir(f, QString::fromUtf8(kCine.fichier));
        choisirEntree(f, [](const QString& tag) { return tag == MenuSources::kTagGererScripts; });
        EXPECT_EQ(hote.ouvertes, (QList<QPair<QString, int>>{{Fenetres::kPreferences, 3}}));
        EXPECT_EQ(f.Flux().Etat().site, RequetesSources::kDVDfr) << "back to the profile's source";
    });
}

INSTANTIATE_TEST_SUITE_P(Moteurs, OptionsScriptTest, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });
