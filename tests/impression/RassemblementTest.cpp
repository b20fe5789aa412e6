#include "impression/ContenuImpression.h"
#include "impression/Impression.h"
#include "impression/MiseEnPage.h"

#include "SurfaceEnregistree.h"
#include "core/CommunImages.h"
#include "core/RapportErreurs.h"
#include "db/DbTestUtil.h"
#include "db/ParametresConnexion.h"
#include "db/ProfilFixture.h"
#include "db/TcpRelay.h"
#include "db/mrtDBSearch.h"
#include "prefs/ReglagesPreferences.h"
#include "support/TestSupport.h"

#include <QScopeGuard>
#include <gtest/gtest.h>
#include <optional>

using ModelesImpression::Selection;

namespace {

class Rassemblement : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        profil.set(QStringLiteral("preferences_generales/afficher_sorties"), false);
        ActiverProfil(QStringLiteral("Impression"), profil);
    }

    qint64 film(const QString& titre, bool sortie = false) {
        return AddFilm({{"TitreVF", titre},
                        {"Reference", QString("R-" + titre)},
                        {"Sortie", QString(sortie ? "OUI" : "NON")}});
    }
    // "Film 01" to "Film 10": two pages of a list at 72 dots per inch, 200 high.
    void dixFilms() {
        Exec("BEGIN");
        for (int i = 1; i <= 10; ++i)
            AddFilm({{"TitreVF", QString("Film %1").arg(i, 2, 10, QChar('0'))}});
        Exec("COMMIT");
    }
    void prete(qint64 id, const QString& qui, const QString& date) {
        Exec("UPDATE " + T("films") + " SET PretEnCours = 'OUI' WHERE ID = ?", {id});
        AddLoan(id, qui, date, "0000-00-00");
    }
    // The print's rows; none when they could not be gathered.
    const ContenuImpression* rassembler(const OptionsImpression& o) {
        tirage = std::make_unique<Impression::Tirage>(ParametresConnexion::DuProfil(reglages), o,
                                                      ReglagesImpression::DuProfil(reglages), erreurs);
        return tirage->Pret() ? &tirage->Contenu() : nullptr;
    }
    Impression::Issue imprimer(const OptionsImpression& o, PrintSurface& surface, int copies = 1) {
        Impression::Tirage t(ParametresConnexion::DuProfil(reglages), o,
                             ReglagesImpression::DuProfil(reglages), erreurs);
        return t.Imprimer(surface, PlageImpression(), copies, erreurs);
    }
    static QList<QStringList> lignes(const ContenuImpression& c) {
        QList<QStringList> l;
        for (qsizetype i = 0; i < c.table.NombreLignes(); ++i)
            l << c.table.Ligne(i).mid(1);
        return l;
    }

    ReglagesPreferences reglages;
    std::unique_ptr<Impression::Tirage> tirage;
    QStringList rapports;
    QStringList details;
    RapportErreursFonctions erreurs{[this](qint64 code, const QString& titre, const QString& detail) {
                                        rapports << QString::number(code) + ' ' + titre;
                                        details << detail;
                                    },
                                    [this](const QString& m) { rapports << m; }};
};

} // namespace

TEST_P(Rassemblement, LoansByBorrowerAndByFilm) {
    const qint64 alien = film("Alien");
    const qint64 brazil = film("Brazil");
    film("Casablanca"); // never lent: no row
    const qint64 dehors = film("Dune", true);
    AddLoan(alien, "Zoe", "2020-01-05", "2020-02-01");
    prete(alien, "Anne", "2021-03-01");
    AddLoan(brazil, "Anne", "2020-06-01", "2020-07-01");
    AddLoan(dehors, "Anne", "2019-01-01", "2019-02-01"); // taken out: left out
    if (!mysql()) {
        // The whole collection keeps a film without a note.
        const qint64 sansNote = film("Eden");
        Exec("UPDATE " + T("films") + " SET Note = NULL WHERE ID = ?", {sansNote});
        AddLoan(sansNote, "Bob", "2022-01-01", "2022-01-09");
    }
    OptionsImpression o;
    o.selection = Selection::Emprunteurs;
    o.triActif = false;
    o.formatActif = false;
    const ContenuImpression* c = rassembler(o);
    ASSERT_TRUE(c);
    QList<QStringList> attendues{{"Anne", "Alien", "2021-03-01", "0000-00-00"},
                                 {"Anne", "Brazil", "2020-06-01", "2020-07-01"},
                                 {"Zoe", "Alien", "2020-01-05", "2020-02-01"}};
    if (!mysql())
        attendues.insert(2, {"Bob", "Eden", "2022-01-01", "2022-01-09"});
    EXPECT_EQ(lignes(*c), attendues);
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join('\n').toStdString();

    SurfaceEnregistree s(2400, 3300, 72);
    ReglagesImpression r = ReglagesImpression::DuProfil(reglages);
    MiseEnPage(s, o, r, *c, {}, {}).Imprimer();
    EXPECT_EQ(s.TextesPage(0).count("Anne"), 1);
    EXPECT_EQ(s.TextesPage(0).count("Lend"), 1);
    EXPECT_TRUE(s.TextesPage(0).contains("01/03/2021"));

    o.selection = Selection::FilmsEmpruntes;
    c = rassembler(o);
    ASSERT_TRUE(c);
    EXPECT_EQ(lignes(*c).first(), (QStringList{"Alien", "Anne", "2021-03-01", "0000-00-00"}));
    EXPECT_EQ(lignes(*c)[1], (QStringList{"Alien", "Zoe", "2020-01-05", "2020-02-01"}));

    o.selection = Selection::PretsEnCours;
    c = rassembler(o);
    ASSERT_TRUE(c);
    EXPECT_EQ(lignes(*c), (QList<QStringList>{{"Anne", "Alien"}}));
}

TEST_P(Rassemblement, FilmSelectionsAndFailures) {
    const qint64 a =
        AddFilm({{"TitreVF", "The Kid"}, {"Genre", "Drame"}, {"Duree", 95}, {"Acteurs", "A\nB\nC"}});
    const qint64 b = AddFilm({{"TitreVF", "Alien"}, {"Genre", "SF"}, {"Duree", 110}});
    AddFilm({{"TitreVF", "Zelig"}, {"Genre", "Drame"}, {"Duree", 9}});
    OptionsImpression o;
    o.tri1 = "Duree";
    o.tri2 = "Acteurs";
    const ContenuImpression* c = rassembler(o);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->table.Entetes(), (QStringList{"ID", "Duree", "Acteurs", "TitreVF"}));
    EXPECT_EQ(lignes(*c),
              (QList<QStringList>{{"9", "", "Zelig"}, {"95", "A, B, C", "The Kid"}, {"110", "", "Alien"}}));
    // The list's selection, in its order, and the title without its article when the profile asks.
    Reglage("preferences_generales/tri_sans_articles", true);
    o.selection = Selection::Liste;
    o.filmsSelectionnes = {b, a};
    o.tri1 = "TitreVF";
    o.tri2 = "";
    c = rassembler(o);
    ASSERT_TRUE(c);
    EXPECT_EQ(lignes(*c), (QList<QStringList>{{"Alien", ""}, {"Kid", ""}}));
    EXPECT_EQ(c->films.Valeur(a, "Genre"), "Drame");

    // A database that cannot be opened prints nothing and says so.
    Reglage(mysql() ? "database/base" : "database/filename",
            mysql() ? QStringLiteral("absente") : QStringLiteral("/nonexistent/absent.data"));
    EXPECT_FALSE(rassembler(o));
    ASSERT_EQ(rapports.size(), 1);
    EXPECT_TRUE(rapports[0].endsWith("SQL error")) << rapports[0].toStdString();
}

// A print whose database cannot be opened, or whose search cannot run, is a failure, reported: what was
// drawn (a page of headings) is not the print.
TEST_P(Rassemblement, APrintWhoseReadFailsIsAFailure) {
    AddFilm({{"TitreVF", "Alien"}});
    SurfaceEnregistree surface(2550, 3300, 300);
    OptionsImpression o;
    EXPECT_EQ(imprimer(o, surface), Impression::Issue::Imprimee);
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join('\n').toStdString();

    OptionsImpression recherche;
    recherche.selection = Selection::Recherche;
    auto impossible = std::make_shared<mrtDBSearch>();
    impossible->AddCriteria(QStringLiteral("Texte"), QStringLiteral("Inconnue"), QStringLiteral("Contient"),
                            QStringLiteral("x"), QString());
    recherche.recherche = impossible;
    EXPECT_EQ(imprimer(recherche, surface), Impression::Issue::Echec);
    ASSERT_EQ(rapports.size(), 1);
    EXPECT_TRUE(rapports[0].endsWith("SQL error")) << rapports[0].toStdString();

    rapports.clear();
    Reglage(mysql() ? "database/base" : "database/filename",
            mysql() ? QStringLiteral("absente") : QStringLiteral("/nonexistent/absent.data"));
    EXPECT_EQ(imprimer(o, surface), Impression::Issue::Echec);
    ASSERT_EQ(rapports.size(), 1);
    EXPECT_TRUE(rapports[0].endsWith("SQL error")) << rapports[0].toStdString();
}

// Whether a range holds a page is known from the gathered rows, laid out on the device's measures
// before anything is begun on it.
TEST_P(Rassemblement, ARangePastTheLastPageIsKnownBeforeTheJob) {
    if (mysql())
        GTEST_SKIP() << "the page loop is the same on both engines";
    // 8 rows a page at 72 dots per inch, 200 high.
    dixFilms();
    const Impression::Tirage t(ParametresConnexion::DuProfil(reglages), OptionsImpression(),
                               ReglagesImpression::DuProfil(reglages), erreurs);
    ASSERT_TRUE(t.Pret());
    SurfaceEnregistree mesure(600, 200, 72);
    EXPECT_EQ(t.Pages(mesure), 2);
    const struct {
        PlageImpression plage;
        bool vide;
    } cas[] = {{{1, 1}, false}, {{2, 2}, false}, {{2, 9}, false}, {{3, 3}, true}, {{3, 9}, true}};
    for (const auto& c : cas)
        EXPECT_EQ(t.PlageVide(mesure, c.plage), c.vide) << c.plage.premiere << '-' << c.plage.derniere;
    EXPECT_TRUE(mesure.textes.isEmpty());
    EXPECT_EQ(mesure.page, 0);
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join('\n').toStdString();
}

// A sheet that the device refuses, within a copy or before the next one, fails the print and says so.
TEST_P(Rassemblement, ASheetTheDeviceRefusesFailsThePrint) {
    if (mysql())
        GTEST_SKIP() << "the page loop is the same on both engines";
    // 8 rows a page at 72 dots per inch, 200 high: two sheets a copy.
    dixFilms();
    struct Cas {
        const char* nom;
        int copies;
        int feuilles;
        Impression::Issue issue;
    };
    const Cas cas[] = {
        {"within a copy", 1, 1, Impression::Issue::Echec},
        {"before the second copy", 2, 2, Impression::Issue::Echec},
        {"every sheet taken", 2, 4, Impression::Issue::Imprimee},
    };
    const std::string refusee = "The printer refused a new page: the print was stopped.";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        rapports.clear();
        details.clear();
        SurfaceEnregistree surface(600, 200, 72);
        surface.feuilles = c.feuilles;
        EXPECT_EQ(imprimer(OptionsImpression(), surface, c.copies), c.issue);
        EXPECT_EQ(details.join('\n').toStdString(), c.issue == Impression::Issue::Echec ? refusee : "");
        EXPECT_EQ(surface.page, c.feuilles - 1);
    }
}

// The database lost once the rows are gathered (its SQLite file overwritten in place by bytes that are no
// database, or the server's session killed and the account refused from then on): the first poster that
// cannot be read stops the print there, told once, and the print fails. No poster is read after it, no
// connection tried for each film left, no sheet begun.
TEST_P(Rassemblement, ADatabaseLostAmidThePrintStopsItAtTheFirstPoster) {
    QImage image(60, 90, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const QByteArray poster = Commun::EncoderImage(image, "JPG");
    Exec("BEGIN");
    for (int i = 1; i <= 30; ++i)
        AddPoster(AddFilm({{"TitreVF", QString("Film %1").arg(i, 2, 10, QChar('0'))}}), poster);
    Exec("COMMIT");
    // On the server the print connects through a relay that counts its links, with an account of its own.
    std::optional<dbtest::OwnAccount> compte;
    std::optional<TcpRelay> relais;
    if (mysql()) {
        const auto serveur = *testsupport::mysqlServer();
        compte.emplace(QStringLiteral("mrt_impression"), ParametresConnexion::DuProfil(reglages).base);
        relais.emplace(serveur.host, serveur.port);
        Reglage("database/host", QStringLiteral("127.0.0.1"));
        Reglage("database/port", qint64(relais->port()));
        Reglage("database/user", compte->name());
        Reglage("database/password", compte->password());
    }
    OptionsImpression o;
    o.disposition = ModelesImpression::Disposition::Catalogue;
    // Four records a page.
    SurfaceEnregistree entiere(600, 400, 72);
    ASSERT_EQ(imprimer(o, entiere), Impression::Issue::Imprimee);
    ASSERT_GE(entiere.page, 5);
    ASSERT_EQ(entiere.images.size(), 30);
    ASSERT_TRUE(rapports.isEmpty()) << rapports.join('\n').toStdString();

    Impression::Tirage tirage(ParametresConnexion::DuProfil(reglages), o,
                              ReglagesImpression::DuProfil(reglages), erreurs);
    ASSERT_TRUE(tirage.Pret());
    if (compte)
        compte->lock();
    else
        dbtest::overwriteWithNoDatabase(ParametresConnexion::DuProfil(reglages).fichier);
    if (HasFatalFailure())
        return;
    const int liens = relais ? relais->Links() : 0;
    SurfaceEnregistree surface(600, 400, 72);
    EXPECT_EQ(tirage.Imprimer(surface, PlageImpression(), 2, erreurs), Impression::Issue::Echec);
    ASSERT_EQ(rapports.size(), 1) << rapports.join('\n').toStdString();
    EXPECT_TRUE(rapports[0].endsWith("SQL error")) << rapports[0].toStdString();
    EXPECT_EQ(surface.page, 0);
    EXPECT_TRUE(surface.images.isEmpty());
    EXPECT_FALSE(surface.Trouver("Film 02"));
    if (relais) {
        EXPECT_LE(relais->Links() - liens, 1);
    }
}

// One poster row broken in the SQLite file, on a database that stays: it is told, the copy goes on to its
// end with the other posters, and the print fails.
TEST_P(Rassemblement, ABrokenPosterRowIsToldAndTheCopyGoesOn) {
    if (mysql())
        GTEST_SKIP() << "the pages of an SQLite file";
    QImage image(60, 90, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const QByteArray poster = Commun::EncoderImage(image, "JPG");
    Exec("BEGIN");
    for (int i = 1; i <= 12; ++i)
        AddPoster(AddFilm({{"TitreVF", QString("Film %1").arg(i, 2, 10, QChar('0'))}}),
                  i == 5 ? QByteArray(20000, 'P') : poster);
    Exec("COMMIT");
    dbtest::breakOverflowPage(ParametresConnexion::DuProfil(reglages).fichier, 'P');
    if (HasFatalFailure())
        return;
    OptionsImpression o;
    o.disposition = ModelesImpression::Disposition::Catalogue;
    SurfaceEnregistree surface(600, 400, 72);
    EXPECT_EQ(imprimer(o, surface), Impression::Issue::Echec);
    ASSERT_EQ(rapports.size(), 1) << rapports.join('\n').toStdString();
    EXPECT_TRUE(rapports[0].endsWith("SQL error")) << rapports[0].toStdString();
    EXPECT_EQ(surface.images.size(), 11);
    EXPECT_TRUE(surface.Trouver("Film 12"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Rassemblement, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// Films kept from reads that bring their IDs in any order: each found by its ID, an ID kept twice
// giving its last row.
TEST(FilmsLus, RowsByIDFromReadsInAnyOrder) {
    FilmsLus films;
    films.colonnes = {"ID", "TitreVF"};
    mrtFilmListData lus;
    for (const qint64 id : {2, 4, 8}) {
        mrtFilmListRow r;
        r.id = id;
        r.SetTexts({QString::number(id), "Lu " + QString::number(id)}, u"");
        lus.rows.push_back(std::move(r));
    }
    films.Garder(std::move(lus));
    EXPECT_EQ(films.Nombre(), 3);
    EXPECT_EQ(films.Valeur(4, "TitreVF"), "Lu 4");
    EXPECT_FALSE(films.Contient(3));
    const QList<qint64> ajoutes{7, 3, 9, 1, 3, 12, 5};
    for (qsizetype i = 0; i < ajoutes.size(); ++i)
        films.Ajouter(ajoutes[i], {QString::number(ajoutes[i]), "Film " + QString::number(i)});
    EXPECT_EQ(films.Nombre(), 10);
    for (const qint64 id : {1, 2, 4, 5, 7, 8, 9, 12})
        EXPECT_EQ(films.Valeur(id, "ID"), QString::number(id));
    EXPECT_EQ(films.Valeur(3, "TitreVF"), "Film 4");
    EXPECT_EQ(films.Valeur(12, "TitreVF"), "Film 5");
    EXPECT_EQ(films.Valeur(8, "TitreVF"), "Lu 8");
    for (const qint64 id : {0, 6, 10, 13})
        EXPECT_FALSE(films.Contient(id)) << id;
}
