// Found values beside the current ones, applied into the stored film or the editor's form, and the
// walk through the selected films.
#include "FenetreEssai.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtTextArea.h"
#include "core/RapportErreurs.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "sources/FabriqueSources.h"
#include "sources/gui/WMentionLegaleSite.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/MenuEssai.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <algorithm>

namespace {

// Makes a poster in memory: one flat colour, since the tests tell pictures apart by their size
// alone. `octets` is declared before the buffer that writes into it, so it outlives that buffer.
QByteArray png(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// Reads a recorded reply from the test data. The check is an EXPECT because an ASSERT cannot be
// used in a function that returns a value; if the file does not open, the failure is noted and the
// caller gets an empty array.
QByteArray donnee(const char* chemin) {
    QFile f(QStringLiteral(MRT_TEST_DATA "/websearch/") + QLatin1String(chemin));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << chemin;
    return f.readAll();
}

// Sets the tick of column 0 directly on the item, without a mouse click, so the row need not be
// scrolled into view.
void cocher(QTableWidget* t, int ligne, bool coche) {
    t->item(ligne, 0)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

// Types into the value editor as the user does, over what it shows: keys, Return between lines.
void taper(QPlainTextEdit* editeur, const QString& texte) {
    editeur->setFocus();
    editeur->selectAll();
    QTest::keyClick(editeur, Qt::Key_Delete);
    // Splitting gives one part more than there are line breaks, and Return goes before each part
    // but the first: "Resume\ncorrige" is typed as "Resume", Return, "corrige". An empty text
    // gives one empty part, so the editor is just left empty.
    const QStringList lignes = texte.split(u'\n');
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editeur, Qt::Key_Return);
        QTest::keyClicks(editeur, lignes[i]);
    }
}

// Fixture for the comparison between found and stored values. The server's reply function reads
// `detail` and `largeurAffiche` through `this` when a request comes in, so a test may change
// either one after SetUp and before its search. In the list the tests use column 0 for the tick, 2
// for the found value and 3 for the current one; rows 0, 1, 6, 7, 8, 10, 14 and 15 are the poster,
// title, year, runtime, actors, synopsis, trailer and comments.
class ComparaisonTest : public RechercheFenetreTest {
protected:
    void SetUp() override {
        RechercheFenetreTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be looked for here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A DVDfr-like source: one title, its detail, a poster of the width asked for.
        serveur.repondre = [this](const RequeteRecue& r) {
            // One line of the search reply is a detail key and a title: "11|Trouve" gives one row,
            // and 11 comes back in the address of the detail request.
            if (r.cible.startsWith("/api/search.php"))
                return ReponseEssai{200, "11|Trouve"};
            if (r.cible.startsWith("/affiche.png"))
                return ReponseEssai{200, png(largeurAffiche, 400)};
            // Whatever is neither the search nor the poster is taken for a detail request.
            return ReponseEssai{200, detail.toUtf8()};
        };
    }

    // Title search, then the first title's detail and its poster, as the user does it.
    void chercherEtChoisir(WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        // Waiting for the row count as well as the end of the search keeps the next lines from
        // selecting a row that is not there yet.
        MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().enCours && f.LBTitres()->rowCount() == 1, 5000);
        // Selecting a row that is already selected changes nothing in Qt, so the selection is
        // cleared first to make the next line a real change.
        f.LBTitres()->clearSelection();
        f.LBTitres()->selectRow(0);
        // The found title shows once the detail is read (a move empties the column).
        MRT_ATTENDRE_EGAL_DELAI(f.LBDetail()->item(1, 2)->text(), QStringLiteral("Trouve"), 5000);
        // Without a poster in the detail the image would stay null and this wait would run to its
        // limit. When there is one, callers may rely on the picture being there on return.
        if (detail.contains(QStringLiteral("Affiche=")))
            MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().image.isNull(), 5000);
    }

    // Reads the film back from the database, so that what follows is checked against stored values
    // and not against what the window shows.
    std::shared_ptr<mrtDBRecord> relire(qint64 id) {
        auto film = db->ReadID(QString::number(id), true);
        EXPECT_EQ(db->errorCode(), 0);
        return film;
    }

    // Default detail, one "Name=value" to a line. It names no poster, because the server's address
    // is known at run time; a test that needs one appends an "Affiche=" line.
    QString detail = QStringLiteral("TitreVF=Trouve\nAnnee=1986\nSynopsis=Nouveau resume\nActeurs=Ann\n"
                                    "Duree=137\nGenre=Drame\nBAChemin=https://video.test/ba");
    int largeurAffiche = 800;
};

// Qt treats a null and an empty QString as equal, so a comparison with QString() accepts a field
// that is NULL as well as one holding an empty text.
QString champ(const std::shared_ptr<mrtDBRecord>& film, const char* nom) {
    return film->GetValue(QLatin1String(nom)).toString();
}

} // namespace

TEST_P(ComparaisonTest, DefaultTicksAreTheEmptyFieldsAndOkWithOnlyTheSynopsisChangesOnlyIt) {
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")},
                               {QStringLiteral("Annee"), QStringLiteral("1979")},
                               {QStringLiteral("Synopsis"), QStringLiteral("Ancien resume")},
                               {QStringLiteral("Duree"), 0}});
    // The stored poster is 40 wide and the server's is 800 wide, so the width read at the end
    // tells which of the two the film holds.
    AddPoster(id, png(40, 60));
    hote.selection = {id};
    detail += QStringLiteral("\nAffiche=") + serveur.Adresse() + QStringLiteral("/affiche.png");
    ouvrir([&](WRechercheInternet& f) {
        // Ticked: what the film lacks; its title, year, synopsis and poster are kept.
        const QList<int> c = cochees(f.LBDetail());
        // With the four rows of the next loop these make up rows 0 to 16, each once. Row 7 is
        // ticked because a stored runtime of 0 counts as missing.
        for (int ligne : {2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16})
            EXPECT_TRUE(c.contains(ligne)) << "row " << ligne;
        for (int ligne : {0, 1, 6, 10})
            EXPECT_FALSE(c.contains(ligne)) << "row " << ligne;
        chercherEtChoisir(f);
        EXPECT_EQ(colonne(f.LBDetail(), 2)[7], u"137 mn");
        // Unticking everything and then ticking row 10 leaves the synopsis as the one value to
        // write, although the detail also gave a title, a year, actors, a runtime and a poster.
        QTest::mouseClick(f.PBToutDecocher(), Qt::LeftButton);
        cocher(f.LBDetail(), 10, true);
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(rapport.erreurs.isEmpty()) << rapport.details.join(u'\n').toStdString();
    Reconnect();
    const auto film = relire(id);
    EXPECT_EQ(champ(film, "Synopsis"), u"Nouveau resume");
    EXPECT_EQ(champ(film, "TitreVF"), u"Garde");
    EXPECT_EQ(champ(film, "Annee"), u"1979");
    // "Ann" was found for this empty field, but its row was unticked, so it stays empty.
    EXPECT_EQ(champ(film, "Acteurs"), QString());
    EXPECT_EQ(film->GetValue(QStringLiteral("Duree")).toLongLong(), 0);
    EXPECT_EQ(film->GetValue(QStringLiteral("Affiche")).value<QImage>().width(), 40) << "the poster stays";
}

TEST_P(ComparaisonTest, TickedRowsApplyOnlyWhatADetailOrTheUserGave) {
    // The cases cross two sources of values, a detail and typing. A ticked row with neither must
    // leave the stored value alone instead of erasing it, which the first case checks with every
    // row ticked. BAType is compared because it follows the trailer: the stored path is of type
    // "Fichier", and a found web address turns it into "URL".
    const struct {
        const char* cas;
        bool chercher;
        const char* tape; // typed for the synopsis row; null: nothing typed
        const char* synopsis;
        const char* titre;
        const char* baType;
    } cas[] = {
        {"check all before any detail", false, nullptr, "Ancien", "Garde", "Fichier"},
        {"typed before any detail", false, "Tape\nsur deux lignes", "Tape\nsur deux lignes", "Garde",
         "Fichier"},
        {"check all after a detail", true, nullptr, "Nouveau resume", "Trouve", "URL"},
        {"a found value corrected", true, "Resume\ncorrige", "Resume\ncorrige", "Trouve", "URL"},
    };
    for (const auto& c : cas) {
        const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")},
                                   {QStringLiteral("Synopsis"), QStringLiteral("Ancien")},
                                   {QStringLiteral("BAChemin"), QStringLiteral("/films/ba.mkv")},
                                   {QStringLiteral("BAType"), QStringLiteral("Fichier")}});
        hote.selection = {id};
        ouvrir([&](WRechercheInternet& f) {
            if (c.chercher)
                chercherEtChoisir(f);
            if (c.tape) {
                // The row is selected before typing because the pane edits the selected row; with
                // no selection it is disabled.
                f.LBDetail()->selectRow(10);
                EXPECT_TRUE(f.STDetailLigne()->isEnabled()) << c.cas;
                EXPECT_FALSE(f.STDetailLigne()->isReadOnly()) << c.cas;
                taper(f.STDetailLigne(), QString::fromUtf8(c.tape));
                EXPECT_EQ(f.STDetailLigne()->toPlainText(), QString::fromUtf8(c.tape)) << c.cas;
                // The pane keeps the line break while the list shows a space: "Tape\nsur deux
                // lignes" becomes "Tape sur deux lignes" in column 2.
                EXPECT_EQ(f.LBDetail()->item(10, 2)->text(), QString::fromUtf8(c.tape).replace(u'\n', u' '))
                    << c.cas;
            }
            // Check all also ticks the title row, which is not ticked by default since the film
            // has a title. That is why "Garde" becomes "Trouve" in the cases with a detail, and
            // stays where nothing was found.
            QTest::mouseClick(f.PBToutCocher(), Qt::LeftButton);
            QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        });
        const auto film = relire(id);
        EXPECT_EQ(champ(film, "Synopsis"), QString::fromUtf8(c.synopsis)) << c.cas;
        EXPECT_EQ(champ(film, "TitreVF"), QString::fromUtf8(c.titre)) << c.cas;
        EXPECT_EQ(champ(film, "BAType"), QString::fromUtf8(c.baType)) << c.cas;
    }
}

// The main window reads films on the same connection while the search window is open.
TEST_P(ComparaisonTest, OkWritesTheFilmShownEvenAfterAnotherFilmWasReadOnTheConnection) {
    const qint64 autre = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Autre")}});
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Montre")}});
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        chercherEtChoisir(f);
        // This read falls between showing the film and pressing OK. If OK wrote to the record last
        // read on the connection, the new synopsis would land in `autre`.
        ASSERT_EQ(db->ReadID(QString::number(autre), true)->GetValue(QStringLiteral("TitreVF")).toString(),
                  u"Autre");
        EXPECT_EQ(f.LBDetail()->item(1, 3)->text(), u"Montre");
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(rapport.erreurs.isEmpty()) << rapport.details.join(u'\n').toStdString();
    EXPECT_EQ(champ(relire(id), "Synopsis"), u"Nouveau resume");
    // The title was found too, but the film already had one, so its row was not ticked by default
    // and "Montre" remains. The empty synopsis was ticked and is filled.
    EXPECT_EQ(champ(relire(id), "TitreVF"), u"Montre");
    EXPECT_EQ(champ(relire(autre), "Synopsis"), QString()) << "the other film is not written";
    EXPECT_EQ(champ(relire(autre), "TitreVF"), u"Autre");
}

// Another title: the panes leave the previous title's values, and its poster size goes with its poster.
TEST_P(ComparaisonTest, AnotherTitleClearsTheSelectionAndThePosterOfThePreviousOne) {
    serveur.repondre = [this](const RequeteRecue& r) {
        // Two titles here, told apart by the end of the detail request: key 11 has a poster, and
        // the last reply, for key 12, names none.
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Avec affiche\n12|Sans affiche"};
        if (r.cible.startsWith("/affiche.png"))
            return ReponseEssai{200, png(300, 400)};
        if (r.cible.endsWith("id=11"))
            return ReponseEssai{200, "TitreVF=Avec affiche\nSynopsis=Premier\nAffiche=" +
                                         serveur.Adresse().toUtf8() + "/affiche.png"};
        return ReponseEssai{200, "TitreVF=Sans affiche\nSynopsis=Second"};
    };
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")}});
    AddPoster(id, png(40, 60));
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        // The current poster: "WxH - size" in its row, the two parts on two lines under it.
        const QString actuelle = f.LBDetail()->item(0, 3)->text();
        EXPECT_TRUE(actuelle.startsWith(u"40x60 - ")) << actuelle.toStdString();
        // "40x60 - " followed by the file size in the row must read as two lines in the label, so
        // both texts are compared after swapping the separator for a line break.
        EXPECT_EQ(f.STTailleImageActuelle()->text(),
                  QString(actuelle).replace(QStringLiteral(" - "), QStringLiteral("\n")));

        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        // The list must be enabled again as well as filled, since the next step selects one of its
        // rows.
        MRT_ATTENDRE_VRAI_DELAI(f.LBTitres()->rowCount() == 2 && f.LBTitres()->isEnabled(), 5000);
        f.LBTitres()->selectRow(0);
        MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().image.isNull() && f.LBTitres()->isEnabled(), 5000);
        const QString trouvee = f.LBDetail()->item(0, 2)->text();
        EXPECT_TRUE(trouvee.startsWith(u"300x400 - ")) << trouvee.toStdString();
        EXPECT_EQ(f.STTailleImage()->text(),
                  QString(trouvee).replace(QStringLiteral(" - "), QStringLiteral("\n")));
        // Fills the pane with the first title's synopsis, so that the emptiness checked after the
        // next selection means something.
        f.LBDetail()->selectRow(10);
        EXPECT_EQ(f.STDetailLigne()->toPlainText(), u"Premier");

        f.LBTitres()->selectRow(1);
        // No event is processed between the selection and these three checks, so the panes must be
        // emptied by the selection itself, before the second detail has arrived.
        EXPECT_TRUE(f.LBDetail()->selectionModel()->selectedRows().isEmpty());
        EXPECT_TRUE(f.STDetailLigne()->toPlainText().isEmpty());
        EXPECT_FALSE(f.STDetailLigne()->isEnabled());
        MRT_ATTENDRE_EGAL_DELAI(f.LBDetail()->item(1, 2)->text(), QStringLiteral("Sans affiche"), 5000);
        EXPECT_TRUE(f.LBDetail()->item(0, 2)->text().isEmpty()) << "no poster for this title";
        // The size label goes with the poster: 300x400 belonged to the first title and must not
        // remain beside a title without a picture.
        EXPECT_TRUE(f.STTailleImage()->text().isEmpty());
        EXPECT_EQ(f.LBDetail()->item(10, 2)->text(), u"Second") << "nothing typed reached the new title";
    });
}

// A detail that fails after another title's was read: nothing of that other title shows or is applied.
TEST_P(ComparaisonTest, AFailedDetailLeavesNothingOfThePreviousTitleToApply) {
    // Two ways to fail: an HTTP error status, and a reply with status 200 whose text the reader
    // refuses. Both must leave the window in the same state.
    const struct {
        const char* cas;
        ReponseEssai echec;
    } cas[] = {
        {"HTTP 500", {500, "Internal error"}},
        {"a reply the reader cannot read", {200, "ILLISIBLE"}},
    };
    for (const auto& c : cas) {
        // The reply function is set again for each case because its last branch returns that
        // case's failure, which is what key 12 gets.
        serveur.repondre = [&](const RequeteRecue& r) {
            if (r.cible.startsWith("/api/search.php"))
                return ReponseEssai{200, "11|Premier\n12|Rate"};
            if (r.cible.startsWith("/affiche.png"))
                return ReponseEssai{200, png(300, 400)};
            if (r.cible.endsWith("id=11"))
                return ReponseEssai{200,
                                    "TitreVF=Premier\nCommentaires=Du premier\nBAChemin=https://video.test/"
                                    "premier\nAffiche=" +
                                        serveur.Adresse().toUtf8() + "/affiche.png"};
            return c.echec;
        };
        const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")}});
        AddPoster(id, png(40, 60));
        hote.selection = {id};
        ouvrir([&](WRechercheInternet& f) {
            choisirUnTitre(f, 2, 0);
            MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().image.isNull() && f.LBTitres()->isEnabled(), 5000);
            // Starting point for the checks below: the first title's values are on show and OK is
            // the default button. Without it, an empty column later would prove nothing.
            ASSERT_EQ(f.LBDetail()->item(15, 2)->text(), u"Du premier") << c.cas;
            ASSERT_TRUE(f.PBOK()->isDefault()) << c.cas;
            // Every row applied, the poster's too.
            QTest::mouseClick(f.PBToutCocher(), Qt::LeftButton);

            f.LBTitres()->selectRow(1);
            // A failed detail shows no new title to wait for, so the end is recognised by the
            // detail's progress flag and the running flag both being off.
            MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().barreDetail && !f.Flux().Etat().enCours, 5000);
            const QStringList trouves = colonne(f.LBDetail(), 2);
            for (qsizetype ligne = 0; ligne < trouves.size(); ++ligne)
                EXPECT_TRUE(trouves[ligne].isEmpty())
                    << c.cas << ", row " << ligne << ": " << trouves[ligne].toStdString();
            // With nothing left to apply the default button goes back from OK to Search, so Return
            // no longer stores anything.
            EXPECT_FALSE(f.PBOK()->isDefault()) << c.cas;
            EXPECT_TRUE(f.PBGo()->isDefault()) << c.cas;
            // The rows were all ticked before the failure, so if a value of the first title were
            // still held anywhere, this OK would write it. The window closes, and the film must be
            // as it was.
            QTest::mouseClick(f.PBOK(), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible()) << c.cas;
        });
        const auto film = relire(id);
        EXPECT_EQ(champ(film, "TitreVF"), u"Garde") << c.cas;
        EXPECT_EQ(champ(film, "Commentaires"), QString()) << c.cas;
        EXPECT_EQ(champ(film, "BAChemin"), QString()) << c.cas;
        // 40 is the width of the poster stored at the start; the first title's was 300 wide.
        EXPECT_EQ(film->GetValue(QStringLiteral("Affiche")).value<QImage>().width(), 40) << c.cas;
    }
}

// The built-in TMDb reader: a detail whose genres are null is refused whole, and nothing of the title
// read before it is written.
TEST_P(ComparaisonTest, ARefusedTmdbDetailWritesNothingOfTheTitleReadBefore) {
    reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"), QStringLiteral("#TMDB_FR"));
    // Puts the built-in readers in place of the fixture's own, so that the recorded TMDb replies
    // go through the real parsing.
    services.recherche.lecteurs = [](const QString& site) { return CreerLecteurIntegre(site); };
    services.recherche.adresses.tmdbImages = serveur.Adresse();
    services.recherche.cleTMDb = [] { return QStringLiteral("cle-essai"); };
    QByteArray sansGenres = donnee("tmdb/movie.json");
    const qsizetype genres = sansGenres.indexOf("\"genres\"");
    ASSERT_GE(genres, 0);
    // Replaces the text from the key up to and including the first closing bracket after it, so
    // "genres": [...] becomes "genres": null and the rest of the recording stays valid JSON. The
    // length is the bracket's position plus 1 minus the start. This relies on the genres holding
    // no nested array, where the first bracket would end too early.
    sansGenres.replace(genres, sansGenres.indexOf(']', genres) + 1 - genres, "\"genres\": null");
    serveur.repondre = [&](const RequeteRecue& r) {
        if (r.cible.startsWith("/3/search/movie"))
            return ReponseEssai{200, donnee("tmdb/search.json")};
        // The test for film 4321 has to stand before the one for the shorter prefix, which it also
        // matches; the other way round the first title would get the detail without genres as
        // well.
        if (r.cible.startsWith("/3/movie/4321"))
            return ReponseEssai{200, donnee("tmdb/movie.json")};
        if (r.cible.startsWith("/3/movie/"))
            return ReponseEssai{200, sansGenres};
        if (r.cible.startsWith("/t/p/original/"))
            return ReponseEssai{200, png(100, 150)};
        return ReponseEssai{404, {}};
    };
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")}});
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        // At least two titles are needed: the first is read in full, the second is refused.
        MRT_ATTENDRE_VRAI_DELAI(f.LBTitres()->rowCount() > 1 && f.LBTitres()->isEnabled(), 5000);
        f.LBTitres()->selectRow(0);
        MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().image.isNull() && f.LBTitres()->isEnabled(), 5000);
        ASSERT_FALSE(f.LBDetail()->item(14, 2)->text().isEmpty()) << "the trailer found";
        ASSERT_FALSE(f.LBDetail()->item(15, 2)->text().isEmpty()) << "the pictures' block";
        QTest::mouseClick(f.PBToutCocher(), Qt::LeftButton);
        // Counted just before the second title is chosen, so that the refusal adds exactly one to
        // whatever was reported earlier.
        const int erreurs = int(rapport.erreurs.size());

        f.LBTitres()->selectRow(1);
        MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().barreDetail && !f.Flux().Etat().enCours, 5000);
        EXPECT_EQ(rapport.erreurs.size(), erreurs + 1) << "the refused reply is told";
        for (const QString& trouve : colonne(f.LBDetail(), 2))
            EXPECT_TRUE(trouve.isEmpty()) << trouve.toStdString();
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    const auto film = relire(id);
    EXPECT_EQ(champ(film, "TitreVF"), u"Garde");
    EXPECT_EQ(champ(film, "BAChemin"), QString());
    EXPECT_EQ(champ(film, "Commentaires"), QString());
    // This film was stored without a poster, so a null image shows that the first title's picture,
    // fetched and ticked, was not written.
    EXPECT_TRUE(film->GetValue(QStringLiteral("Affiche")).value<QImage>().isNull());
}

// The keyword field: a click selects its text, and so does a move to another film.
TEST_P(ComparaisonTest, TheKeywordFieldIsSelectedOnAClickAndAfterAMove) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Premier film")}}),
                      AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Second film")}})};
    ouvrir([&](WRechercheInternet& f) {
        // In Qt a widget has the focus only inside the active window, so without this the
        // hasFocus() waits could not succeed.
        QApplication::setActiveWindow(&f);
        // The focus is first taken elsewhere, so that the click below brings it into the keyword
        // field and does not find it there already.
        f.LBDetail()->setFocus();
        MRT_ATTENDRE_VRAI_DELAI(f.LBDetail()->hasFocus(), 2000);
        // A click inside a line of text normally places the cursor and leaves no selection. The
        // selected text is therefore waited for, as it may come after the click has been handled.
        QTest::mouseClick(f.EFUrl(), Qt::LeftButton, {}, QPoint(8, f.EFUrl()->height() / 2));
        MRT_ATTENDRE_VRAI_DELAI(f.EFUrl()->hasFocus(), 2000);
        MRT_ATTENDRE_EGAL_DELAI(f.EFUrl()->selectedText(), QStringLiteral("Premier film"), 2000);

        // The order counts: from the first of two films the walk can go forward, and from the
        // second it can go back.
        for (QPushButton* b : {f.PBFilmSuivant(), f.PBFilmPrecedent()}) {
            f.LBDetail()->setFocus();
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_TRUE(f.EFUrl()->hasFocus()) << b->text().toStdString();
            EXPECT_EQ(f.EFUrl()->selectedText(), f.EFUrl()->text());
            // Rules out a pass by two empty strings, which would satisfy the comparison just
            // above.
            EXPECT_FALSE(f.EFUrl()->text().isEmpty());
        }
    });
}

// The comparison's look: the rows' separators and the selected row's blue, no grid; the current
// value pane grey; grey poster borders.
TEST_P(ComparaisonTest, TheComparisonDrawsItsOwnSeparatorsAndSelection) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")},
                               {QStringLiteral("Synopsis"), QStringLiteral("Un resume")}})};
    ouvrir([&](WRechercheInternet& f) {
        QTableWidget* t = f.LBDetail();
        EXPECT_FALSE(t->showGrid());
        t->selectRow(10);
        EXPECT_EQ(f.STDetailLigneActuelle()->text(), u"Un resume");
        EXPECT_EQ(f.STDetailLigneActuelle()->palette().color(QPalette::WindowText), QColor(0x66, 0x66, 0x66));
        // The colours are read from the drawn pixels, since the separators and the selection are
        // painted by the list itself and cannot be read from the grid setting.
        const QImage image = t->viewport()->grab().toImage();
        const QRect choisie = t->visualRect(t->model()->index(10, 1));
        // Sampled 2 pixels from the right edge of the cell, to stay away from the text drawn at
        // its left.
        EXPECT_EQ(QColor(image.pixel(choisie.right() - 2, choisie.center().y())), QColor(0x33, 0x6E, 0xBD));
        const QRect autre = t->visualRect(t->model()->index(3, 2));
        // The bottom pixel row of an unselected cell, where the separator is drawn; either of two
        // greys is accepted.
        const QColor separateur = QColor(image.pixel(autre.center().x(), autre.bottom()));
        EXPECT_TRUE(separateur == QColor(0xEE, 0xEE, 0xEE) || separateur == QColor(0x33, 0x33, 0x33))
            << separateur.name().toStdString();
        // No grid line between two cells of a row.
        EXPECT_EQ(QColor(image.pixel(autre.right(), autre.center().y())),
                  QColor(image.pixel(autre.right() - 3, autre.center().y())));
        const QList<mrtPicture*> affiches = f.GroupBox1()->findChildren<mrtPicture*>();
        ASSERT_EQ(affiches.size(), 2);
        for (const mrtPicture* a : affiches) {
            // The found and the current poster must have the same border, and neither may take the
            // keyboard focus.
            EXPECT_EQ(a->BorderColor, QColor(170, 170, 170));
            EXPECT_EQ(a->focusPolicy(), Qt::NoFocus);
        }
    });
}

TEST_P(ComparaisonTest, TheReaderIsToldTheDetailKeyAndMayUntickRows) {
    // "Decoche" names a field whose row the reader wants unticked. "Inconnu" matches no row and
    // must simply have no effect.
    detail += QStringLiteral("\nDecoche=Synopsis\nDecoche=Inconnu");
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")}});
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        // The synopsis is empty, so its row starts ticked; this shows that the reader's detail is
        // what unticks it.
        ASSERT_TRUE(cochees(f.LBDetail()).contains(10));
        chercherEtChoisir(f);
        EXPECT_EQ(lectures->cleDetail, u"11");
        const QList<int> c = cochees(f.LBDetail());
        EXPECT_FALSE(c.contains(10)) << "the reader's choice";
        EXPECT_TRUE(c.contains(8)) << "the other empty fields stay ticked";
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
    });
    const auto film = relire(id);
    // "Nouveau resume" was found, yet the row the reader unticked is not written, while the
    // actors, still ticked, are.
    EXPECT_EQ(champ(film, "Synopsis"), QString());
    EXPECT_EQ(champ(film, "Acteurs"), u"Ann");
}

// A film deleted meanwhile (by another program), after the window read it or before, is told as no longer
// in the database, by the title the window shows or else by its ID; a film that could not be read when it
// was shown is not written, its stored values never compared. Nothing is written back.
TEST_P(ComparaisonTest, AFailedWriteIsReportedAndTheWindowStays) {
    // Three moments for the trouble: the film is deleted after the window has read it, deleted
    // before the window opens, or still stored but unreadable when it is shown. The first knows
    // the title and names it in the message; the other two have just the ID.
    enum class Quand { PendantQuIlEstMontre, AvantLOuverture, IlliblePuisLa };
    const struct {
        Quand quand;
        const char* attendu; // %1: the film's ID
    } cas[] = {
        {Quand::PendantQuIlEstMontre, "Movie Disparu is no longer in the database"},
        {Quand::AvantLOuverture, "Movie %1 is no longer in the database"},
        {Quand::IlliblePuisLa, "Movie %1 could not be read when it was shown: nothing was saved"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        // Each case starts from an empty table, so that the row count at the end can tell a film
        // written back from one left by the case before.
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")));
        const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Disparu")}});
        const QString supprimer = QStringLiteral("DELETE FROM ") + T(QStringLiteral("films"));
        hote.selection = {id};
        if (c.quand == Quand::AvantLOuverture)
            Exec(supprimer);
        // Reset for each case, so that the reading function set for the unreadable film applies to
        // that case alone.
        services.lireFilm = nullptr;
        // Returns a null record for a film that does exist, which differs from a deleted film: the
        // row is there, but its values were not seen.
        if (c.quand == Quand::IlliblePuisLa)
            services.lireFilm = [](qint64) { return std::shared_ptr<mrtDBRecord>(); };
        ouvrir([&](WRechercheInternet& f) {
            // No film was read in these two cases, so there is no title to suggest a keyword, and
            // the test types one.
            if (c.quand != Quand::PendantQuIlEstMontre)
                QTest::keyClicks(f.EFUrl(), QStringLiteral("Disparu"));
            chercherEtChoisir(f);
            if (c.quand == Quand::PendantQuIlEstMontre)
                Exec(supprimer);
            // Drops what was reported up to here, such as the failed reading at opening, so that
            // the checks below see the errors of OK alone.
            rapport = RapportEssai();
            QTest::mouseClick(f.PBOK(), Qt::LeftButton);
            // The window stays open after the failure, so the values found are not lost with it.
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(rapport.erreurs, QStringList{QStringLiteral("Error")});
            QString attendu = QString::fromLatin1(c.attendu);
            if (attendu.contains(QLatin1String("%1")))
                attendu = attendu.arg(id);
            EXPECT_EQ(rapport.details.join(u'\n').toStdString(), attendu.toStdString());
        });
        // Here the row still exists and is read back: its synopsis must be empty. In the deleted
        // cases there is no row to read, and the count shows that OK did not insert one.
        if (c.quand == Quand::IlliblePuisLa)
            EXPECT_EQ(champ(relire(id), "Synopsis"), QString()) << "nothing was written";
        else
            EXPECT_EQ(CountRows(QStringLiteral("films")), 0) << "nothing was written back";
    }
}

TEST_P(ComparaisonTest, WalkingThreeFilmsSavesEachOnlyWithItsOwnFoundValues) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Un")}}),
                      AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Deux")}}),
                      AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Trois")}})};
    // The expected counter and the four walking buttons after a step. The plain moves depend on
    // the position in the selection; the saving moves also need found values.
    struct Boutons {
        const char* compteur;
        bool precedent, suivant, majPrecedent, majSuivant;
    };
    const auto verifier = [](WRechercheInternet& f, const Boutons& b, const char* quand) {
        EXPECT_EQ(f.STCompteur()->text(), QString::fromUtf8(b.compteur)) << quand;
        EXPECT_EQ(f.PBFilmPrecedent()->isEnabled(), b.precedent) << quand;
        EXPECT_EQ(f.PBFilmSuivant()->isEnabled(), b.suivant) << quand;
        EXPECT_EQ(f.PBFilmMAJPrecedent()->isEnabled(), b.majPrecedent) << quand;
        EXPECT_EQ(f.PBFilmMAJSuivant()->isEnabled(), b.majSuivant) << quand;
    };
    ouvrir([&](WRechercheInternet& f) {
        // At the first of three films there is nothing before it, and with nothing found yet
        // neither saving button is enabled.
        verifier(f, {"1/3", false, true, false, false}, "opened");
        chercherEtChoisir(f);
        // A detail has arrived, so saving and moving on is possible, but there is still no
        // previous film to move to.
        verifier(f, {"1/3", false, true, false, true}, "found at the first");
        f.LBDetail()->selectRow(10);
        EXPECT_EQ(f.STDetailLigne()->toPlainText(), u"Nouveau resume");
        QTest::mouseClick(f.PBFilmMAJSuivant(), Qt::LeftButton);
        // In the middle both plain moves are open. The saving ones are off again because the found
        // values stayed with the first film.
        verifier(f, {"2/3", true, true, false, false}, "saved and moved");
        EXPECT_TRUE(f.STDetailLigne()->toPlainText().isEmpty()) << "the panes leave the first film";
        EXPECT_EQ(f.LBDetail()->item(1, 3)->text(), u"Deux");
        EXPECT_TRUE(f.LBDetail()->item(10, 2)->text().isEmpty()) << "the first film's values are gone";
        // This move does not save, and nothing was searched for the second film, so its synopsis
        // must be empty at the end.
        QTest::mouseClick(f.PBFilmSuivant(), Qt::LeftButton);
        verifier(f, {"3/3", true, false, false, false}, "next");
        chercherEtChoisir(f);
        verifier(f, {"3/3", true, false, true, false}, "found at the last");
        // Saving at the end of the selection stores the film and stays there.
        f.Flux().MettreAJourEtSuivant();
        // The position and the buttons are those from before the save: there is no next film, so
        // the found values stay on show and can still be saved.
        verifier(f, {"3/3", true, false, true, false}, "saved at the last");
        QTest::mouseClick(f.PBFilmPrecedent(), Qt::LeftButton);
        verifier(f, {"2/3", true, true, false, false}, "previous");
        // Ticks every row of the second film with no found value in any of them; OK must then
        // write nothing, neither the third film's values nor empty ones over the title.
        QTest::mouseClick(f.PBToutCocher(), Qt::LeftButton);
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
    });
    EXPECT_TRUE(rapport.erreurs.isEmpty());
    // The titles are unchanged because their rows were not ticked by default. The first and third
    // films got the synopsis from their own search, and the second, passed through twice, got
    // none.
    const QStringList attendus[] = {{"Un", "Nouveau resume"}, {"Deux", ""}, {"Trois", "Nouveau resume"}};
    for (int i = 0; i < 3; ++i) {
        const auto film = relire(hote.selection[i]);
        EXPECT_EQ(champ(film, "TitreVF"), attendus[i][0]) << "film " << i;
        EXPECT_EQ(champ(film, "Synopsis"), attendus[i][1]) << "film " << i;
    }
}

TEST_P(ComparaisonTest, AMoveSuggestsTheNextTitleAndSearchesItWhenTheProfileAsks) {
    for (const bool automatique : {false, true}) {
        reglages.Profil(QStringLiteral("preferences_generales/recherche_internet_auto"), automatique);
        // Requests are counted for each pass, so those of the pass before are removed.
        serveur.requetes.clear();
        // The second title carries a note in brackets, which the suggested keyword leaves out:
        // "Deux (Edition Collector)" becomes "Deux".
        hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Un")}}),
                          AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Deux (Edition Collector)")}})};
        ouvrir([&](WRechercheInternet& f) {
            // With the automatic search on, opening the window already starts one for "Un"; it has
            // to end before the move.
            MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().enCours, 5000);
            QTest::mouseClick(f.PBFilmSuivant(), Qt::LeftButton);
            EXPECT_EQ(f.EFUrl()->text(), u"Deux") << automatique;
            // The search takes the focus from the keyword field to the comparison, as Search does.
            EXPECT_EQ(f.focusWidget(), automatique ? static_cast<QWidget*>(f.LBDetail()) : f.EFUrl())
                << testsupport::NomControle(f.focusWidget()).toStdString();
            if (automatique) {
                // Two requests: the one from opening and the one from the move. The last must
                // carry the second film's keyword.
                MRT_ATTENDRE_EGAL_DELAI(serveur.requetes.size(), 2, 5000);
                EXPECT_EQ(serveur.requetes.last().cible, "/api/search.php?title=Deux");
            } else {
                // Gives the event loop 50 ms in which a search started by mistake would reach the
                // server.
                QTest::qWait(50);
                EXPECT_TRUE(serveur.requetes.isEmpty());
            }
        });
    }
}

TEST_P(ComparaisonTest, AnAppliedPosterFollowsTheProfilesWidthRule) {
    // A width rule of -1 keeps the picture's own 800, 300 brings it down to 300, and 900 leaves it
    // at 800 because a poster is reduced but not enlarged.
    const struct {
        qint64 regle;
        int largeur;
    } cas[] = {{-1, 800}, {300, 300}, {900, 800}};
    detail = QStringLiteral("TitreVF=Trouve\nAffiche=") + serveur.Adresse() + QStringLiteral("/affiche.png");
    for (const auto& c : cas) {
        MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/reduire_affiches_taille_max"),
                                          c.regle);
        const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Sans affiche")}});
        hote.selection = {id};
        ouvrir([&](WRechercheInternet& f) {
            chercherEtChoisir(f);
            QTest::mouseClick(f.PBToutDecocher(), Qt::LeftButton);
            // The poster alone is ticked, so the width stored comes from this row and the found
            // title is left out.
            cocher(f.LBDetail(), 0, true);
            QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        });
        const QImage affiche = relire(id)->GetValue(QStringLiteral("Affiche")).value<QImage>();
        EXPECT_EQ(affiche.width(), c.largeur) << c.regle;
    }
}

TEST_P(ComparaisonTest, InTheEditorOkFillsTheFormAndTheEditorsCancelStoresNothing) {
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")},
                               {QStringLiteral("Genre"), QStringLiteral("Comedie")},
                               {QStringLiteral("BAChemin"), QStringLiteral("/films/ba.mkv")},
                               {QStringLiteral("BAType"), QStringLiteral("Fichier")}});
    WEdition editeur;
    ASSERT_TRUE(editeur.PreparerFiche(QStringLiteral("Modifier"), QString::number(id)));
    // Another tab than the first is shown on purpose: the check further down that tab 0 is current
    // can then pass only if filling the form has changed it.
    editeur.TabPanel1()->setCurrentIndex(2);
    Commun::gModeAffichage = QStringLiteral("Edition");
    // The request made by the editor replaces the fixture's, so OK hands the values to the form
    // instead of writing them to the database.
    demande = editeur.DemandeRecherche();
    ouvrir([&](WRechercheInternet& f) {
        chercherEtChoisir(f);
        // Ticked: the empty fields (the synopsis, the runtime...), then the trailer by hand.
        cocher(f.LBDetail(), 14, true);
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
    });
    EXPECT_EQ(editeur.EFSynopsis()->toPlainText(), u"Nouveau resume");
    // The form receives the bare number, where the comparison list shows "137 mn".
    EXPECT_EQ(editeur.EFDuree()->text(), u"137");
    EXPECT_EQ(editeur.EFTitreVF()->text(), u"Garde") << "an unticked row stays";
    EXPECT_EQ(editeur.CBGenre()->currentText(), u"Comedie");
    EXPECT_EQ(editeur.EFBAChemin()->text(), u"https://video.test/ba");
    // The type follows the trailer: replacing the file path by a web address changes it from
    // "Fichier" to "URL".
    EXPECT_EQ(editeur.sBAType, u"URL");
    EXPECT_EQ(editeur.TabPanel1()->currentIndex(), 0);
    // Leaving the editor by Cancel must drop what the search put into the form. The film read next
    // still has its empty synopsis, its file path and its type.
    editeur.PBAnnuler_Action();
    const auto film = relire(id);
    EXPECT_EQ(champ(film, "Synopsis"), QString());
    EXPECT_EQ(champ(film, "BAChemin"), u"/films/ba.mkv");
    EXPECT_EQ(champ(film, "BAType"), u"Fichier");
}

TEST_P(ComparaisonTest, ADvdfrSearchWaitsForItsTermsToBeAcknowledged) {
    // Takes away the acknowledgement, so that the terms come up at the first search.
    reglages.globales.remove(QStringLiteral("licence_dvdfr_ok"));
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        WMentionLegaleSite* termes = nullptr;
        // The pointer is looked up again at every poll, because the terms window does not exist
        // until the search has been asked for. It is then used to press its OK button.
        MRT_ATTENDRE_VRAI_DELAI((termes = f.findChild<WMentionLegaleSite*>()) && termes->isVisible(), 2000);
        // While the terms are shown nothing may be sent; the short wait lets a request sent too
        // early show up.
        QTest::qWait(50);
        EXPECT_TRUE(serveur.requetes.isEmpty());
        QTest::mouseClick(termes->PBOK(), Qt::LeftButton);
        // Accepting the terms carries on with the search already asked for: one request arrives
        // without a second click on Search, and the acknowledgement is kept in the settings.
        MRT_ATTENDRE_EGAL_DELAI(serveur.requetes.size(), 1, 5000);
        EXPECT_TRUE(reglages.globales.value(QStringLiteral("licence_dvdfr_ok")).toBool());
    });
}

// The built-in TMDb reader over recorded replies: the comparison rows and the pictures menu.
TEST_P(ComparaisonTest, TmdbSearchFillsTheComparisonAndOffersItsPictures) {
    reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"), QStringLiteral("#TMDB_FR"));
    services.recherche.lecteurs = [](const QString& site) { return CreerLecteurIntegre(site); };
    services.recherche.adresses.tmdbImages = serveur.Adresse();
    services.recherche.cleTMDb = [] { return QStringLiteral("cle-essai"); };
    serveur.repondre = [](const RequeteRecue& r) {
        if (r.cible.startsWith("/3/search/movie"))
            return ReponseEssai{200, donnee("tmdb/search.json")};
        if (r.cible.startsWith("/3/movie/4321"))
            return ReponseEssai{200, donnee("tmdb/movie.json")};
        // The width grows with the length of the requested path, so pictures whose paths differ in
        // length come out with different sizes.
        if (r.cible.startsWith("/t/p/original/"))
            return ReponseEssai{200, png(100 + int(r.cible.size()), 150)};
        return ReponseEssai{404, {}};
    };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Titre")}})};
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI_DELAI(f.LBTitres()->rowCount() > 0 && f.LBTitres()->isEnabled(), 5000);
        // The space of the title must be percent-encoded in the query.
        EXPECT_TRUE(serveur.requetes.first().cible.contains("query=Le%20Titre"));
        f.LBTitres()->selectRow(0);
        MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().image.isNull(), 5000);
        // The requests are kept in order of arrival: index 0 is the search and index 1 the detail
        // of the chosen title.
        EXPECT_TRUE(serveur.requetes[1].cible.startsWith("/3/movie/4321?"));
        const QStringList trouves = colonne(f.LBDetail(), 2);
        EXPECT_EQ(trouves[1], u"Le Titre");
        EXPECT_EQ(trouves[7], u"118 mn");
        EXPECT_EQ(trouves[6], u"2001");
        EXPECT_FALSE(trouves[0].isEmpty()) << "the poster's size";

        // The pictures menu: every picture, the one shown checked; a choice fetches another.
        const int n = int(f.Flux().Etat().urlsAffiches.size());
        // The test picks entry 2 below, so at least three pictures are needed.
        ASSERT_GE(n, 3);
        EXPECT_TRUE(f.PMListeAffiches()->isVisible());
        EXPECT_EQ(f.PMListeAffiches()->text(), QStringLiteral("%1 poster(s)").arg(n));
        // The button pressed, the check marks of the menu that pops up noted, the entry `indice` clicked
        // (none: the menu closed).
        const auto choisir = [&f](int indice, QList<bool>* coches) {
            // Queued before the button is clicked, because the open menu may hold the click until
            // it closes; the queued function then runs while the menu is up.
            QTimer::singleShot(0, [indice, coches] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // If no menu came up nothing is noted, and the count check made after the call
                // fails instead of the test hanging.
                if (!menu)
                    return;
                for (QAction* a : menu->actions())
                    coches->append(a->isChecked());
                if (indice < 0) {
                    menu->close();
                    return;
                }
                QAction* a = menu->actions().at(indice);
                // The entry is clicked at its place in the menu, as a user would, instead of being
                // triggered in code.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            });
            QTest::mouseClick(f.PMListeAffiches(), Qt::LeftButton);
        };
        QList<bool> coches;
        choisir(2, &coches);
        EXPECT_EQ(coches.size(), n);
        // value() gives false for a missing index, so a list that came out too short fails here
        // without reading out of range.
        EXPECT_TRUE(coches.value(0));
        const QString attendue = f.Flux().Etat().urlsAffiches[2];
        MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().image.isNull(), 5000);
        // The last request must be for the picture at index 2; the server sees just the path,
        // hence the comparison with the end of the full address.
        EXPECT_TRUE(attendue.endsWith(QString::fromUtf8(serveur.requetes.last().cible)));
        // `choisir` appends to the list, so the marks of the first opening are cleared before the
        // second.
        coches.clear();
        choisir(-1, &coches);
        EXPECT_TRUE(coches.value(2)) << "the chosen picture is checked next time";
        EXPECT_EQ(f.Flux().Etat().indiceImage, 2);
    });
}

// Without a key nothing is sent and the window says where to get one; a key TMDb refuses is named.
TEST_P(ComparaisonTest, ATmdbSearchWithoutAKeySaysWhatToDoAndARefusedKeyIsNamed) {
    reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"), QStringLiteral("#TMDB_EN"));
    services.recherche.lecteurs = [](const QString& site) { return CreerLecteurIntegre(site); };
    QString cle;
    // The key is captured by reference and read again at each search, so the test can go from no
    // key to a key without opening the window anew.
    services.recherche.cleTMDb = [&cle] { return cle; };
    serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{401, R"({"status_code":7})"}; };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Titre")}})};
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        // One message for the missing key. The search ends at once, with Search still enabled and
        // no request sent.
        EXPECT_EQ(rapport.alertes, QStringList{lsRechercheInternet::kCleTMDbManquante()});
        EXPECT_TRUE(rapport.alertes.value(0).contains(u"API settings of your TMDb account"));
        EXPECT_EQ(f.STEtatListe()->text(), u"No TMDb API key");
        EXPECT_TRUE(f.PBGo()->isEnabled()) << "nothing runs";
        QTest::qWait(50);
        EXPECT_TRUE(serveur.requetes.isEmpty());

        cle = QStringLiteral("00112233445566778899aabbccddeeff");
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI_DELAI(f.PBGo()->isEnabled(), 5000);
        // The earlier attempt sent nothing, so this one request belongs to the search with a key.
        ASSERT_EQ(serveur.requetes.size(), 1);
        EXPECT_EQ(f.STEtatListe()->text(), u"Error (HTTP Status = 401)");
        EXPECT_EQ(rapport.alertes.value(1), lsRechercheInternet::kCleTMDbRefusee());
        EXPECT_FALSE(f.STEtatListe()->text().contains(cle)) << "the key is never shown";
        EXPECT_FALSE(rapport.alertes.value(1).contains(cle)) << "the key is never shown";
    });
}

// The text of a key TMDb refuses is too long for the status line: a dialog shows it whole, in either
// language, and the status line keeps a text that fits.
TEST_P(ComparaisonTest, ARefusedTmdbKeyIsToldWholeInADialog) {
    reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"), QStringLiteral("#TMDB_EN"));
    services.recherche.lecteurs = [](const QString& site) { return CreerLecteurIntegre(site); };
    services.recherche.cleTMDb = [] { return QStringLiteral("00112233445566778899aabbccddeeff"); };
    serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{401, R"({"status_code":7})"}; };
    // The program's alert box, as the program installs it.
    RapportErreursFonctions dialogues({}, [](const QString& message) { Commun::AlertBox(message); });
    // Sends the errors to real message boxes instead of the fixture's recorder, since what matters
    // here is the text a user reads. The object lives until the end of the test, longer than the
    // windows that use it.
    services.erreurs = &dialogues;
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Titre")}})};
    const QString entier[] = {
        QStringLiteral("TMDb refused the API key (HTTP Status = 401): check it in the preferences, on the "
                       "\"Internet scripts\" page."),
        QStringLiteral(
            "TMDb a refusé la clé d'API (statut HTTP 401) : vérifiez-la dans les préférences, page "
            "« Scripts internet »."),
    };
    // In the same order as the expected texts above: index `l` picks the language and the text
    // together.
    const char* langues[] = {"en", "fr"};
    for (int l = 0; l < 2; ++l) {
        SCOPED_TRACE(langues[l]);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langues[l]));
        // Reads each alert that shows and leaves it by Return, as the user does.
        QStringList vues;
        QTimer veille;
        veille.setInterval(10);
        // A message box holds up the code that opened it until it is closed, so it has to be
        // answered from a timer, which goes on firing in the box's own event loop.
        QObject::connect(&veille, &QTimer::timeout, [&vues] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* boite = qobject_cast<QMessageBox*>(w);
                // Other top-level windows and boxes already closed are passed over; since Return
                // closes the box, it is noted once.
                if (!boite || !boite->isVisible())
                    continue;
                vues << boite->text();
                QTest::keyClick(boite, Qt::Key_Return);
            }
        });
        veille.start();
        ouvrir([&](WRechercheInternet& f) {
            QTest::mouseClick(f.PBGo(), Qt::LeftButton);
            MRT_ATTENDRE_VRAI_DELAI(!vues.isEmpty() && f.PBGo()->isEnabled(), 5000);
            // The status line carries the short form with the HTTP status; the advice on what to
            // do is left to the dialog.
            EXPECT_EQ(f.STEtatListe()->text(), lsCommuns::kErreur() + QStringLiteral(" (HTTP Status = 401)"));
            EXPECT_LE(f.STEtatListe()->sizeHint().width(), f.STEtatListe()->width()) << "the status fits";
        });
        // Comparing whole lists also checks that one dialog was shown, not two.
        EXPECT_EQ(vues, QStringList{entier[l]});
    }
}

// Runs each test of the suite on both engines. GoogleTest matches the suite by name when the
// program starts, so the tests written below this line are covered too.
INSTANTIATE_TEST_SUITE_P(Moteurs, ComparaisonTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// The panes show a row's values whole, line breaks included, where the list shows them on one line: a stored
// value joined by carriage returns, alone or followed by a line feed, reads on as many lines.
TEST_P(ComparaisonTest, TheDatabaseValuePaneKeepsTheLineBreaksOfTheStoredValue) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("A bout de souffle")},
                               {QStringLiteral("Acteurs"), QStringLiteral("Jean-Paul Belmondo\rJean Seberg")},
                               {QStringLiteral("Synopsis"), QStringLiteral("Michel vole une voiture.\r\n"
                                                                           "Il tue un policier.")}})};
    ouvrir([&](WRechercheInternet& f) {
        QTableWidget* t = f.LBDetail();
        // The two rows join their lines differently in the list: actors separated by a carriage
        // return get a comma, and the synopsis lines, separated by a carriage return and a line
        // feed, get a space. In the pane both become a single line break.
        const struct {
            int ligne;
            const char* liste;
            const char* panneau;
        } cas[] = {
            {8, "Jean-Paul Belmondo, Jean Seberg", "Jean-Paul Belmondo\nJean Seberg"},
            {10, "Michel vole une voiture. Il tue un policier.",
             "Michel vole une voiture.\nIl tue un policier."},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.ligne);
            const QModelIndex cellule = t->model()->index(c.ligne, 3);
            // Row 10 may lie outside the visible part of the list; scrolling first makes
            // visualRect give a point the click can reach.
            t->scrollTo(cellule);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(cellule).center());
            EXPECT_EQ(t->item(c.ligne, 3)->text().toStdString(), c.liste);
            EXPECT_EQ(f.STDetailLigneActuelle()->text().toStdString(), c.panneau);
            // Drawn on two lines.
            const QLabel* panneau = f.STDetailLigneActuelle();
            const QFontMetrics mesure(panneau->font());
            // Measures the text with the label's own font and width: a single line would be about
            // one line high, so at least twice that is asked for.
            EXPECT_GE(
                mesure.boundingRect(panneau->contentsRect(), Qt::TextWordWrap, panneau->text()).height(),
                2 * mesure.height());
        }
    });
}

// Another picture chosen in the pictures menu whose download fails: the preview stays empty, and so do its
// size and the poster row, which no longer tell the last picture's size; nothing of a poster is applied.
TEST_P(ComparaisonTest, APictureThatCannotBeDownloadedLeavesThePosterRowEmpty) {
    reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"), QStringLiteral("#TMDB_FR"));
    services.recherche.lecteurs = [](const QString& site) { return CreerLecteurIntegre(site); };
    services.recherche.adresses.tmdbImages = serveur.Adresse();
    services.recherche.cleTMDb = [] { return QStringLiteral("cle-essai"); };
    QString manquante; // the picture the server has lost
    serveur.repondre = [&manquante](const RequeteRecue& r) {
        if (r.cible.startsWith("/3/search/movie"))
            return ReponseEssai{200, donnee("tmdb/search.json")};
        if (r.cible.startsWith("/3/movie/4321"))
            return ReponseEssai{200, donnee("tmdb/movie.json")};
        // While `manquante` is empty it ends with no requested path, so the pictures are served.
        // Once it holds an address, the picture with that path falls through to the 404.
        if (r.cible.startsWith("/t/p/original/") && !manquante.endsWith(QString::fromUtf8(r.cible)))
            return ReponseEssai{200, png(600, 900)};
        return ReponseEssai{404, {}};
    };
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Titre")}});
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI_DELAI(f.LBTitres()->rowCount() > 0 && f.LBTitres()->isEnabled(), 5000);
        f.LBTitres()->selectRow(0);
        MRT_ATTENDRE_VRAI_DELAI(!f.Flux().Etat().image.isNull() && f.LBTitres()->isEnabled(), 5000);
        ASSERT_TRUE(f.LBDetail()->item(0, 2)->text().startsWith(u"600x900 - "));
        ASSERT_GE(f.Flux().Etat().urlsAffiches.size(), 3);
        // Set after the first poster has arrived, so that the loss concerns the third picture,
        // which the test chooses next.
        manquante = f.Flux().Etat().urlsAffiches.at(2);
        // The state waited for below already holds before the choice; the request count is what
        // shows that the new download was really asked for.
        const qsizetype avant = serveur.requetes.size();
        ASSERT_TRUE(
            testsupport::ChoisirDansMenu(f.PMListeAffiches(), [](const QString& d) { return d == u"2"; }));
        MRT_ATTENDRE_VRAI_DELAI(serveur.requetes.size() > avant && f.LBTitres()->isEnabled() &&
                                    !f.Flux().Etat().barreAffiche,
                                5000);
        EXPECT_TRUE(f.Flux().Etat().image.isNull());
        // The found poster's preview, above the current one's.
        QList<mrtPicture*> apercus = f.GroupBox1()->findChildren<mrtPicture*>();
        ASSERT_EQ(apercus.size(), 2);
        // findChildren gives the pictures in the order of the object tree, which need not be that
        // of the screen, so they are sorted from top to bottom.
        std::sort(apercus.begin(), apercus.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        EXPECT_TRUE(apercus.first()->imageOriginal().isNull());
        EXPECT_TRUE(f.STTailleImage()->text().isEmpty()) << f.STTailleImage()->text().toStdString();
        EXPECT_TRUE(f.LBDetail()->item(0, 2)->text().isEmpty())
            << f.LBDetail()->item(0, 2)->text().toStdString();
        // The film has no poster, so its row is ticked by default and OK does try to apply it;
        // with no image to give, the stored poster must stay null.
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
    });
    Reconnect();
    EXPECT_TRUE(relire(id)->GetValue(QStringLiteral("Affiche")).value<QImage>().isNull());
}

// A picture already downloaded, chosen while another one comes, is the one shown and stored: the download
// still on its way is dropped.
TEST_P(ComparaisonTest, APictureTakenFromTheCacheWhileAnotherComesIsTheOneKept) {
    QStringList adresses;
    for (int i = 0; i < 4; ++i)
        adresses << serveur.Adresse() + QStringLiteral("/p%1.png").arg(i);
    // "Affiche" is the poster fetched with the detail, and "Affiches" the comma-separated list for
    // the pictures menu. The first picture is in both, so it has been downloaded by the time the
    // menu is used.
    detail +=
        QStringLiteral("\nAffiche=") + adresses.first() + QStringLiteral("\nAffiches=") + adresses.join(u',');
    // Picture n is 100 + n wide; picture 3 waits until the test lets it go.
    serveur.repondre = [this](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Trouve"};
        if (r.cible.startsWith("/p")) {
            // The digit after "/p" is the picture's number: "/p3.png" gives 3, a picture 103 wide
            // whose reply is held back.
            const int n = r.cible.mid(2, 1).toInt();
            ReponseEssai reponse{200, png(100 + n, 150)};
            reponse.retenue = n == 3;
            return reponse;
        }
        return ReponseEssai{200, detail.toUtf8()};
    };
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Garde")}});
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        chercherEtChoisir(f);
        ASSERT_EQ(f.Flux().Etat().image.width(), 100);
        const auto choisir = [&f](const char* indice) {
            return testsupport::ChoisirDansMenu(
                f.PMListeAffiches(), [indice](const QString& d) { return d == QLatin1String(indice); });
        };
        ASSERT_TRUE(choisir("3"));
        // Picture 3 must have reached the server before the next choice; otherwise there would be
        // no download under way to drop.
        MRT_ATTENDRE_VRAI(std::any_of(serveur.requetes.cbegin(), serveur.requetes.cend(),
                                      [](const RequeteRecue& r) { return r.cible == "/p3.png"; }));
        // Picture 0 was downloaded with the detail, so it can be shown at once, without waiting
        // for the held reply.
        ASSERT_TRUE(choisir("0"));
        MRT_ATTENDRE_VRAI(f.Flux().Etat().image.width() == 100 && !f.Flux().Etat().barreAffiche);
        serveur.Liberer();
        // Until the held picture's fate is known: its request dropped, or the picture shown.
        MRT_ATTENDRE_VRAI(serveur.retenuesCoupees == 1 || f.Flux().Etat().image.width() == 103);
        EXPECT_EQ(serveur.retenuesCoupees, 1) << "the download no longer wanted is dropped";
        EXPECT_EQ(f.Flux().Etat().image.width(), 100);
        EXPECT_TRUE(f.LBDetail()->item(0, 2)->text().startsWith(u"100x150 - "))
            << f.LBDetail()->item(0, 2)->text().toStdString();
        // The film has no poster, so the row is ticked and the next click stores the picture on
        // show.
        ASSERT_TRUE(cochees(f.LBDetail()).contains(0));
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    Reconnect();
    // 100 is picture 0; a width of 103 would mean that the late download had replaced it.
    EXPECT_EQ(relire(id)->GetValue(QStringLiteral("Affiche")).value<QImage>().width(), 100);
}
