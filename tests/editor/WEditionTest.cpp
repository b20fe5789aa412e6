#include "EditeurFixture.h"
#include "db/LienRefuse.h"
#include "db/VerrouSQLite.h"
#include "editor/gui/WReduireTailleImage.h"
#include "support/Coller.h"
#include "support/QuandModale.h"
#include "support/TestSupport.h"

#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/CommunImages.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearchBuiltIn.h"
#include "editor/gui/WEdition.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

namespace {

QByteArray jpeg(const QImage& image) {
    return Commun::EncoderImage(image, "JPG");
}

} // namespace

class WEditionTest : public EditeurTest {
protected:
    std::unique_ptr<WEdition> Ouvrir(const QString& action, const QString& id) {
        ServicesEdition services;
        services.hote = &hote;
        auto editeur = std::make_unique<WEdition>(services);
        ouvert = editeur->PreparerFiche(action, id);
        return editeur;
    }
    // A dark green 60 x 80 picture on the clipboard as another program copies it, and the poster's tab shown
    // by a click on it.
    static void AfficheAuPressePapiers(WEdition& e) {
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        testsupport::ImageCopieeAilleurs(image);
        QTabBar* onglets = e.TabPanel1()->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    }
    bool ouvert = false;
};

// The server's session killed: MySQL only.
using WEditionServeurPerdu = WEditionTest;

// A new film with a title only goes in with the defaults and shows under "Latest additions".
TEST_P(WEditionTest, AjoutAvecUnTitreSeul) {
    const qint64 ancien = AddFilm({{"TitreVF", "Ancien"}, {"Support", "Blu-ray"}});
    Reconnect();
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    EXPECT_EQ(e->windowTitle(), "Add");
    EXPECT_EQ(e->CBSupport()->currentText(), "DVD");
    EXPECT_EQ(e->CBSupport()->currentIndex(), -1); // no stored film uses it yet
    EXPECT_EQ(e->PBZone()->text(), "2");
    EXPECT_EQ(e->PMNote()->currentText(), "7");
    EXPECT_EQ(e->EFDateAchat()->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(e->CBGenre()->currentText(), "");
    EXPECT_FALSE(e->GBVente()->isEnabled());
    EXPECT_EQ(e->STTailleAffiche()->text(), ""); // nothing to describe before a poster

    e->EFTitreVF()->setText("Nouveau");
    e->PBOk_Action();
    EXPECT_TRUE(dialogues.isEmpty());
    EXPECT_EQ(e->result(), QDialog::Accepted);
    const qint64 id = Commun::gCurID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(hote.appels, QStringList({"derniers ajouts", "compteurs", "Record updated"}));

    // The only film added since the connection.
    ASSERT_TRUE(db->SelectID(mrtDBSearchBuiltIn::DerniersAjouts(db->lastID, true).get()));
    EXPECT_EQ(db->IDList(), (QList<qint64>{id}));
    EXPECT_GT(id, ancien);
    auto film = db->ReadID(QString::number(id), true);
    EXPECT_EQ(film->GetValue("TitreVF").toString(), "Nouveau");
    EXPECT_EQ(film->GetValue("Support").toString(), "DVD");
    EXPECT_EQ(film->GetValue("Zone").toString(), "2");
    EXPECT_EQ(film->GetValue("Note").toLongLong(), 7);
    EXPECT_EQ(film->GetValue("Sortie").toString(), "NON");
    EXPECT_EQ(film->GetValue("SortieDate").toString(), "0000-00-00");
    EXPECT_EQ(film->GetValue("SortieType").toString(), "");
    EXPECT_DOUBLE_EQ(film->GetValue("SortiePrix").toDouble(), 0);
    EXPECT_DOUBLE_EQ(film->GetValue("EntreePrix").toDouble(), 0);
    EXPECT_EQ(film->GetValue("EntreeDate").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(film->GetValue("FilmVu").toString(), "NON");
    EXPECT_EQ(film->GetValue("BAType").toString(), "");
    EXPECT_FALSE(film->GetValue("Affiche").isValid());
}

// Opening a film and pressing OK writes back exactly what was stored, poster and loan included.
TEST_P(WEditionTest, ModificationSansChangementLaisseLaLigneIntacte) {
    const QImage poster(300, 425, QImage::Format_RGB32);
    const qint64 id = AddFilm({{"TitreVF", "Le Film"},
                               {"Genre", "drama"},
                               {"Pays", "France"},
                               {"Annee", "1999"},
                               {"Duree", 123},
                               {"Note", 8},
                               {"Synopsis", "Ligne 1\rLigne 2\r\rFin"},
                               {"Acteurs", "A\rB"},
                               {"Commentaires", "Dit \"oui\" \t tab"},
                               {"Support", "DVD"},
                               {"NombreSupport", 2},
                               {"Zone", "AB"},
                               {"EntreeDate", "2012-03-04"},
                               {"EntreePrix", 12.5},
                               {"EntreeSource", "Fnac"},
                               {"Sortie", "OUI"},
                               {"SortieDate", "2015-06-07"},
                               {"SortiePrix", 3.25},
                               {"SortieDestinataire", "Paul"},
                               {"SortieType", "Don"},
                               {"FilmVu", "OUI"},
                               {"PretEnCours", "OUI"},
                               {"BAChemin", "https://exemple.org/ba"},
                               {"BAType", "URL"},
                               {"MediaChemin", "/films/film.mkv"},
                               {"MediaType", "Fichier"}});
    AddFilm({{"TitreVF", "Autre"}, {"Genre", "Western"}});
    AddPoster(id, jpeg(poster));
    AddLoan(id, "Marc", "2020-01-02", "0000-00-00");
    const QStringList avant = Ligne(id);

    auto e = Ouvrir("Modifier", QString::number(id));
    ASSERT_TRUE(ouvert);
    EXPECT_EQ(e->windowTitle(), "Edit");
    EXPECT_EQ(e->CBGenre()->currentText(), "drama");
    EXPECT_EQ(e->EFDateAchat()->text(), "04/03/2012");
    EXPECT_EQ(e->EFPrixAchat()->text(), "12,50");
    EXPECT_TRUE(e->CBVendu()->isChecked());
    EXPECT_TRUE(e->GBVente()->isEnabled());
    EXPECT_EQ(e->EFDateVente()->text(), "07/06/2015");
    EXPECT_EQ(e->PMNote()->currentText(), "8");
    EXPECT_TRUE(e->BBLireBA()->isEnabled());
    EXPECT_TRUE(e->BBEffacerLienFilm()->isEnabled());
    EXPECT_EQ(e->sBAType, "URL");
    EXPECT_EQ(e->image.size(), QSize(300, 425));
    EXPECT_TRUE(e->STTailleAffiche()->text().startsWith("300x425 - "));
    EXPECT_TRUE(e->STTailleAffiche()->text().endsWith("\n(Click to enlarge)"));

    // A later read on the shared connection does not change the film being edited.
    db->ReadID(QString::number(id + 1), true);
    e->PBOk_Action();
    EXPECT_TRUE(dialogues.isEmpty());
    EXPECT_EQ(Ligne(id), avant);
    EXPECT_EQ(hote.appels, QStringList({"compteurs", "Record updated"}));

    // The same when the list shows the film: its row is rewritten.
    hote.lignes = {99, id};
    hote.appels.clear();
    auto e2 = Ouvrir("Modifier", QString::number(id));
    e2->PBOk_Action();
    EXPECT_EQ(Ligne(id), avant);
    EXPECT_EQ(hote.appels.value(0), "ligne 1");
}

// While the editor is open another copy of the program lends the film and writes its comment: the save
// keeps that loan and that comment, and writes the year typed here; and a return made meanwhile is kept
// as well.
TEST_P(WEditionTest, UnEnregistrementGardeCeQuUnAutreAChangePendantLEdition) {
    for (const bool preter : {true, false}) {
        SCOPED_TRACE(preter ? "lent meanwhile" : "returned meanwhile");
        const qint64 id = AddFilm({{"TitreVF", "Alpha"}, {"PretEnCours", preter ? "NON" : "OUI"}});
        const qint64 pret = preter ? -1 : AddLoan(id, "Dan", "2024-01-01", "0000-00-00");
        auto e = Ouvrir("Modifier", QString::number(id));
        ASSERT_TRUE(ouvert);
        e->show();
        if (preter) {
            AddLoan(id, "Bob", "2024-02-01", "0000-00-00");
            Exec("UPDATE " + T("films") + " SET PretEnCours = 'OUI', Commentaires = 'ailleurs' WHERE ID = ?",
                 {id});
        } else {
            Exec("UPDATE " + T("emprunteurs") + " SET DateRetour = '2024-03-01' WHERE ID = ?", {pret});
            Exec("UPDATE " + T("films") + " SET PretEnCours = 'NON', Commentaires = 'ailleurs' WHERE ID = ?",
                 {id});
        }
        e->EFAnnee()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e->EFAnnee(), "1999");
        QTest::mouseClick(e->findChild<QPushButton*>("PBOk"), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty());
        QSqlQuery f =
            Exec("SELECT Annee, Commentaires, PretEnCours FROM " + T("films") + " WHERE ID = ?", {id});
        ASSERT_TRUE(f.next());
        EXPECT_EQ(f.value(0).toString(), "1999");
        EXPECT_EQ(f.value(1).toString(), "ailleurs");
        EXPECT_EQ(f.value(2).toString(), preter ? "OUI" : "NON");
        QSqlQuery p =
            Exec("SELECT Emprunteur, CAST(DateRetour AS CHAR) FROM " + T("emprunteurs") + " WHERE IDFilm = ?",
                 {id});
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.value(0).toString(), preter ? "Bob" : "Dan");
        EXPECT_EQ(p.value(1).toString().left(10), preter ? "0000-00-00" : "2024-03-01");
        EXPECT_FALSE(p.next());
    }
}

// Prices with more decimals than the field shows: a save that leaves them alone stores the same amounts; a
// price the user types is stored as typed.
TEST_P(WEditionTest, UnPrixNonTouchEGardeSesDecimales) {
    const struct {
        const char* champ; // the field typed into, every character replaced
        const char* tape;
        double entree; // the amounts stored after OK; NaN for "as before"
        double sortie;
    } cas[] = {
        {"EFTitreVF", "Autre titre", NAN, NAN},
        {"EFPrixAchat", "7,125", 7.125, NAN},
        {"EFPrixVente", "0,005", NAN, 0.005},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        const qint64 id = AddFilm({{"TitreVF", "Film"},
                                   {"EntreePrix", 12.345},
                                   {"Sortie", "OUI"},
                                   {"SortieDate", "2015-06-07"},
                                   {"SortiePrix", 3.125}});
        const auto stockes = [&] {
            QSqlQuery q = Exec(QStringLiteral("SELECT EntreePrix, SortiePrix FROM ") +
                                   T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
                               {id});
            return q.next() ? QVariantList{q.value(0), q.value(1)} : QVariantList{};
        };
        const QVariantList avant = stockes();
        ASSERT_EQ(avant.size(), 2);
        auto e = Ouvrir("Modifier", QString::number(id));
        ASSERT_TRUE(ouvert);
        e->show();
        EXPECT_EQ(e->EFPrixAchat()->text(), "12,35");
        EXPECT_EQ(e->EFPrixVente()->text(), "3,13");
        auto* champ = e->findChild<QLineEdit*>(QString::fromLatin1(c.champ));
        ASSERT_NE(champ, nullptr);
        champ->setFocus(Qt::TabFocusReason);
        QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(champ, QString::fromLatin1(c.tape));
        QTest::mouseClick(e->PBOk(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty());
        const QVariantList apres = stockes();
        ASSERT_EQ(apres.size(), 2);
        const double attendus[] = {c.entree, c.sortie};
        for (int i = 0; i < 2; ++i) {
            if (std::isnan(attendus[i]))
                EXPECT_EQ(apres[i].toString().toStdString(), avant[i].toString().toStdString()) << i;
            else
                EXPECT_FLOAT_EQ(apres[i].toFloat(), float(attendus[i])) << i;
        }
    }
}

// A film whose names were stored with other line ends than the program's: a save that changes only the
// title leaves them byte for byte; a list the user edits is stored with the program's line break.
TEST_P(WEditionTest, UnChampNonTouchEGardeSesOctets) {
    const qint64 id = AddFilm({{"TitreVF", "Avant"},
                               {"Acteurs", "Anna\r\nTom"},
                               {"Realisateurs", "X\nY"},
                               {"Synopsis", "l1\r\nl2"}});
    const auto stocke = [&](const char* colonne) {
        QSqlQuery q = Exec(QStringLiteral("SELECT ") + QLatin1String(colonne) + QStringLiteral(" FROM ") +
                               T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
                           {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    };
    const auto modifier = [&](const std::function<void(WEdition&)>& saisie) {
        auto e = Ouvrir("Modifier", QString::number(id));
        ASSERT_TRUE(ouvert);
        e->show();
        saisie(*e);
        QTest::mouseClick(e->PBOk(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty());
    };
    modifier([](WEdition& e) {
        e.EFTitreVF()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.EFTitreVF(), Qt::Key_End);
        QTest::keyClicks(e.EFTitreVF(), " 2");
    });
    EXPECT_EQ(stocke("TitreVF"), "Avant 2");
    EXPECT_EQ(stocke("Acteurs"), "Anna\r\nTom");
    EXPECT_EQ(stocke("Realisateurs"), "X\nY");
    EXPECT_EQ(stocke("Synopsis"), "l1\r\nl2");

    modifier([](WEdition& e) {
        e.EFRealisateurs()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.EFRealisateurs(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(e.EFRealisateurs(), Qt::Key_Return);
        QTest::keyClicks(e.EFRealisateurs(), "Z");
    });
    EXPECT_EQ(stocke("Realisateurs"), "X\rY\rZ");
    EXPECT_EQ(stocke("Acteurs"), "Anna\r\nTom");

    // Names joined by CR LF show one a line, and a name added to them brings no empty one back.
    modifier([](WEdition& e) {
        EXPECT_EQ(e.EFActeurs()->toPlainText(), u"Anna\nTom");
        e.EFActeurs()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e.EFActeurs(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(e.EFActeurs(), Qt::Key_Return);
        QTest::keyClicks(e.EFActeurs(), "Bob");
    });
    EXPECT_EQ(stocke("Acteurs"), "Anna\rTom\rBob");
}

// Text typed at the end of a text area that holds no-break spaces (a French synopsis pasted from a web page,
// a character outside the BMP, a line break): the no-break spaces are stored as they were, the rest as typed.
TEST_P(WEditionTest, UneZoneEditeeGardeSesEspacesInsecables) {
    const struct {
        const char* colonne;
        mrtTextArea* (WEdition::*zone)() const;
        QString avant;
        bool retour; // a Return before the typed text
        QString tape;
        QString stocke;
    } cas[] = {
        {"Synopsis", &WEdition::EFSynopsis, u"Vraiment\u00A0!"_qs, false, u" Oui"_qs,
         u"Vraiment\u00A0! Oui"_qs},
        {"Synopsis", &WEdition::EFSynopsis, u"\u00AB\u00A0Bonjour\u00A0\u00BB\r\U0001F3AC Fin\u00A0?"_qs,
         false, u" Oui"_qs, u"\u00AB\u00A0Bonjour\u00A0\u00BB\r\U0001F3AC Fin\u00A0? Oui"_qs},
        {"Acteurs", &WEdition::EFActeurs, u"Jean\u00A0Dupont"_qs, true, u"Paul"_qs,
         u"Jean\u00A0Dupont\rPaul"_qs},
        {"Realisateurs", &WEdition::EFRealisateurs, u"X\r\nY"_qs, true, u"Z\u00A0Z"_qs, u"X\rY\rZ\u00A0Z"_qs},
        {"Commentaires", &WEdition::EFCommentaires, u"Prix\u00A0:"_qs, false, u" 5\u00A0%"_qs,
         u"Prix\u00A0: 5\u00A0%"_qs},
        {"Bonus", &WEdition::EFBonus, u"Making-of"_qs, false, u"\u00A0!"_qs, u"Making-of\u00A0!"_qs},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.colonne);
        const qint64 id = AddFilm({{"TitreVF", "Film"}, {c.colonne, c.avant}});
        auto e = Ouvrir("Modifier", QString::number(id));
        ASSERT_TRUE(ouvert);
        e->show();
        mrtTextArea* zone = ((*e).*c.zone)();
        zone->setFocus(Qt::TabFocusReason);
        QTest::keyClick(zone, Qt::Key_End, Qt::ControlModifier);
        if (c.retour)
            QTest::keyClick(zone, Qt::Key_Return);
        QTest::keyClicks(zone, c.tape);
        QTest::mouseClick(e->PBOk(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty());
        QSqlQuery q = Exec(QStringLiteral("SELECT ") + QLatin1String(c.colonne) + QStringLiteral(" FROM ") +
                               T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
                           {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toStdString(), c.stocke.toStdString());
    }
}

// A stored synopsis without a break opens wrapped anywhere, which Qt lays out at once, and is kept whole by
// an OK that changed nothing; a synopsis of words keeps its word wrap.
TEST_P(WEditionTest, UnSynopsisSansEspaceSOuvreCoupeNImporteOuEtResteEntier) {
    const struct {
        const char* nom;
        QString synopsis;
        QTextOption::WrapMode mode;
    } cas[] = {
        {"sans espace", QString(60000, u's'), QTextOption::WrapAnywhere}, // within MySQL's TEXT
        {"des mots", QStringLiteral("Un film. ").repeated(1000), QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const qint64 id = AddFilm({{"TitreVF", "Film"}, {"Synopsis", c.synopsis}});
        auto e = Ouvrir("Modifier", QString::number(id));
        ASSERT_TRUE(ouvert);
        e->show();
        EXPECT_EQ(e->EFSynopsis()->wordWrapMode(), c.mode);
        QTest::mouseClick(e->PBOk(), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        QSqlQuery q = Exec(QStringLiteral("SELECT Synopsis FROM ") + T(QStringLiteral("films")) +
                               QStringLiteral(" WHERE ID = ?"),
                           {id});
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toString() == c.synopsis);
    }
}

// Texts pasted with line breaks into one-line fields are stored as the fields show them: no line break at
// either end, one space for each inside; the value lists then offer them so.
TEST_P(WEditionTest, UnTexteCollEDansUnChampDUneLigneEstEnregistreCommeIlSAffiche) {
    const struct {
        const char* champ;
        int onglet; // -1: above the tabs
        QString colle;
        const char* colonne;
        QString stocke;
    } cas[] = {
        {"EFTitreVF", -1, u"Alien & <Co> 100%\nDirector's cut\n"_qs, "TitreVF",
         u"Alien & <Co> 100% Director's cut"_qs},
        {"EFTitreVO", -1, u"\r\nAlien\u2028\u2029Le huitième\tpassager "_qs, "TitreVO",
         u"Alien Le huitième passager "_qs},
        {"CBGenre", 0, u"Science-fiction\r\n"_qs, "Genre", u"Science-fiction"_qs},
        {"EFReference", 2, u"REF 1\n\n2\n"_qs, "Reference", u"REF 1 2"_qs},
        {"CBLieuAchat", 3, u"Amazon\n"_qs, "EntreeSource", u"Amazon"_qs},
    };
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    e->show();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        if (c.onglet >= 0) {
            QTabBar* onglets = e->TabPanel1()->tabBar();
            QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(c.onglet).center());
        }
        QLineEdit* champ = testsupport::CollerDans(e.get(), c.champ, c.colle);
        ASSERT_TRUE(champ);
        ASSERT_EQ(champ->text(), c.colle);
    }
    QTest::mouseClick(e->PBOk(), Qt::LeftButton);
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogues.isEmpty());
    const qint64 id = Commun::gCurID;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        QSqlQuery q = Exec(QStringLiteral("SELECT ") + QLatin1String(c.colonne) + QStringLiteral(" FROM ") +
                               T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
                           {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().toStdString(), c.stocke.toStdString());
    }
    e.reset();
    auto suivant = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    QStringList sources;
    for (int i = 0; i < suivant->CBLieuAchat()->count(); ++i)
        sources << suivant->CBLieuAchat()->itemText(i);
    EXPECT_EQ(sources, QStringList{"Amazon"});
}

TEST_P(WEditionTest, ToutesLesFautesDansUnSeulDialogue) {
    auto e = Ouvrir("Ajouter", "-1");
    e->EFDuree()->setText("90 mn");
    e->EFAnnee()->setText("1799");
    e->EFDateAchat()->setText("32/01/2012");
    e->EFPrixAchat()->setText("dix");
    e->EFPrixVente()->setText("x");
    e->EFDateVente()->setText("01/01/1900");
    e->PBOk_Action();
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_EQ(dialogues[0].titre, "The following errors occurred:");
    EXPECT_EQ(dialogues[0].texte, "The tiltle is required\r"
                                  "The runtime is not numeric (90 mn)\r"
                                  "The year is not correct (1799)\r"
                                  "'In' date is incorrect (32/01/2012)\r"
                                  "The 'In' price is not numeric (dix)\r"
                                  "The 'out' price is not numeric (x)\r"
                                  "'Out' date is incorrect (01/01/1900)\r"
                                  "\rYou must correct these errors to continue.");
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(CountRows("films"), 0);

    // Empty prices read "0,00" after the check, even when it fails for another reason.
    e->EFPrixAchat()->clear();
    e->EFPrixVente()->clear();
    e->PBOk_Action();
    EXPECT_EQ(e->EFPrixAchat()->text(), "0,00");
    EXPECT_EQ(e->EFPrixVente()->text(), "0,00");
}

// A database that refuses writes: nothing changes, the user is told, the editor stays open.
TEST_P(WEditionTest, BaseEnLectureSeule) {
    const qint64 id = AddFilm({{"TitreVF", "Avant"}});
    const QStringList avant = Ligne(id);
    Exec(mysql() ? "SET SESSION TRANSACTION READ ONLY" : "PRAGMA query_only = ON");

    auto e = Ouvrir("Modifier", QString::number(id));
    ASSERT_TRUE(ouvert);
    e->EFTitreVF()->setText("Après");
    e->PBOk_Action();
    ASSERT_EQ(dialogues.size(), 1);
    // A write refused is no connection failure; an SQLite file is named with its folder.
    EXPECT_EQ(dialogues[0].titre, "SQL error");
    if (mysql()) {
        EXPECT_TRUE(dialogues[0].texte.startsWith("SQL message\r"));
    } else {
        const QFileInfo fichier(QSqlDatabase::database(db->ConnectionName(), false).databaseName());
        EXPECT_TRUE(dialogues[0].texte.startsWith(
            "The database '" + fichier.fileName() + "' in the folder '" +
            QDir::toNativeSeparators(fichier.absolutePath()) + "' could not be written: "))
            << dialogues[0].texte.toStdString();
    }
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(e->EFTitreVF()->text(), "Après");
    EXPECT_TRUE(hote.appels.isEmpty());

    dialogues.clear();
    auto a = Ouvrir("Ajouter", "-1");
    a->EFTitreVF()->setText("Nouveau");
    a->PBOk_Action();
    // Told once, as for the change, not first with the engine's bare message.
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_EQ(dialogues[0].titre, "SQL error");
    if (!mysql())
        EXPECT_TRUE(dialogues[0].texte.startsWith("The database '")) << dialogues[0].texte.toStdString();
    EXPECT_EQ(Commun::gCurID, -1);
    EXPECT_NE(a->result(), QDialog::Accepted);

    Exec(mysql() ? "SET SESSION TRANSACTION READ WRITE" : "PRAGMA query_only = OFF");
    EXPECT_EQ(Ligne(id), avant);
    EXPECT_EQ(CountRows("films"), 1);

    // The database writable again, OK once more stores what the form shows.
    dialogues.clear();
    e->EFAnnee()->setText("1999");
    e->PBOk_Action();
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.value(0).texte.toStdString();
    const auto film = db->ReadID(QString::number(id), false);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->GetValue("TitreVF").toString(), "Après");
    EXPECT_EQ(film->GetValue("Annee").toString(), "1999");
}

// A film not marked 'Out' that holds 'Out' details (an import's, another program's) keeps them when saved, as
// the form shows none of them; unticking 'Out' on a film that was out empties them.
TEST_P(WEditionTest, LesDetailsDeSortieDUnFilmNonSortiRestent) {
    const qint64 id = AddFilm({{"TitreVF", "Revendu"},
                               {"Sortie", "NON"},
                               {"SortieType", "Vente"},
                               {"SortieDestinataire", "Paul"},
                               {"SortieDate", "2021-03-04"},
                               {"SortiePrix", 7.25}});
    const QStringList avant = Ligne(id);
    auto e = Ouvrir("Modifier", QString::number(id));
    ASSERT_TRUE(ouvert);
    EXPECT_FALSE(e->CBVendu()->isChecked());
    e->PBOk_Action();
    EXPECT_TRUE(dialogues.isEmpty());
    EXPECT_EQ(Ligne(id), avant);

    const qint64 sorti = AddFilm({{"TitreVF", "Donné"},
                                  {"Sortie", "OUI"},
                                  {"SortieType", "Don"},
                                  {"SortieDestinataire", "Anne"},
                                  {"SortieDate", "2022-01-02"},
                                  {"SortiePrix", 1.5}});
    auto e2 = Ouvrir("Modifier", QString::number(sorti));
    ASSERT_TRUE(ouvert);
    e2->CBVendu()->click();
    ASSERT_FALSE(e2->CBVendu()->isChecked());
    e2->PBOk_Action();
    const auto film = db->ReadID(QString::number(sorti), false);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->GetValue("Sortie").toString(), "NON");
    EXPECT_EQ(film->GetValue("SortieDestinataire").toString(), "");
    EXPECT_EQ(film->GetValue("SortieDate").toString(), "0000-00-00");
}

// A film opened, or saved, while another program holds the SQLite file locked: the lock is waited for once
// (not once for each of the editor's lists, nor again by the save's write), then told with the file's name;
// the editor does not open, or stays open.
TEST_P(WEditionTest, UneBaseVerrouilleeEstAttendueUneFoisEtNommee) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file's lock";
    const qint64 id = AddFilm({{"TitreVF", "Tenu"}, {"Genre", "Drame"}});
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName(), false);
    const QFileInfo fichier(connexion.databaseName());
    for (const bool enregistrer : {false, true}) {
        SCOPED_TRACE(enregistrer ? "saved" : "opened");
        dialogues.clear();
        std::unique_ptr<WEdition> e = enregistrer ? Ouvrir("Modifier", QString::number(id)) : nullptr;
        int attentes = 0;
        dbtest::CompterAttentes(connexion, &attentes);
        {
            dbtest::VerrouSQLite verrou(fichier.absoluteFilePath(), true);
            ASSERT_TRUE(verrou.Pris());
            if (enregistrer) {
                e->EFTitreVF()->setText("Change");
                e->PBOk_Action();
            } else {
                e = Ouvrir("Modifier", QString::number(id));
                EXPECT_FALSE(ouvert);
            }
        }
        dbtest::AttendreCommeLePilote(connexion);
        EXPECT_EQ(attentes, 1);
        ASSERT_EQ(dialogues.size(), 1);
        EXPECT_TRUE(dialogues[0].texte.startsWith(
            "The database '" + fichier.fileName() + "' in the folder '" +
            QDir::toNativeSeparators(fichier.absolutePath()) + "' is locked by another program"))
            << dialogues[0].texte.toStdString();
    }
    auto e = Ouvrir("Modifier", QString::number(id));
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(e->EFTitreVF()->text(), "Tenu");
}

// A save while another copy of the program writes to the SQLite file waits for that write to end, then is
// stored whole.
TEST_P(WEditionTest, UnEnregistrementAttendLEcritureDUneAutreCopie) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file's lock";
    const qint64 id = AddFilm({{"TitreVF", "Tenu"}, {"Genre", "Drame"}});
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName(), false);
    auto e = Ouvrir("Modifier", QString::number(id));
    ASSERT_TRUE(ouvert);
    dialogues.clear();
    int attentes = 0;
    dbtest::VerrouSQLite autreCopie(QFileInfo(connexion.databaseName()).absoluteFilePath(), false);
    ASSERT_TRUE(autreCopie.Pris());
    dbtest::LibererALAttente(connexion, &autreCopie, &attentes);
    e->EFTitreVF()->setText("Change");
    e->PBOk_Action();
    dbtest::AttendreCommeLePilote(connexion);
    EXPECT_EQ(attentes, 1);
    EXPECT_TRUE(dialogues.isEmpty()) << (dialogues.isEmpty() ? "" : dialogues[0].texte.toStdString());
    const auto film = db->ReadID(QString::number(id), false);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->GetValue("TitreVF").toString(), "Change");
}

// Cancel after changes to the fields, the poster and the links stores nothing.
TEST_P(WEditionTest, AnnulerNEcritRien) {
    const qint64 id = AddFilm({{"TitreVF", "Garde"}, {"BAChemin", "https://exemple.org"}, {"BAType", "URL"}});
    AddPoster(id, jpeg(QImage(50, 70, QImage::Format_RGB32)));
    const QStringList avant = Ligne(id);
    Commun::gCurID = 42;
    auto e = Ouvrir("Modifier", QString::number(id));
    e->EFTitreVF()->setText("Change");
    e->EffacerAffiche();
    e->BBEffacerBA_Action();
    e->PBAnnuler_Action();
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_EQ(Ligne(id), avant);
    EXPECT_EQ(Commun::gCurID, 42);
    EXPECT_TRUE(hote.appels.isEmpty());
}

// A title and a genre pasted with their accents apart from their letters are stored as typed ones, which the
// quick search and the lists of values then find as the same words.
TEST_P(WEditionTest, UnTexteAuxAccentsSeparesEstEnregistreCompose) {
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    e->show();
    const QString separe = QStringLiteral("Rene\u0301e et Ame\u0301lie");
    for (QWidget* champ : {static_cast<QWidget*>(e->EFTitreVF()), static_cast<QWidget*>(e->CBGenre())}) {
        QGuiApplication::clipboard()->setText(separe);
        champ->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    }
    ASSERT_EQ(e->EFTitreVF()->text(), separe);
    QTest::mouseClick(e->findChild<QPushButton*>("PBOk"), Qt::LeftButton);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    auto film = db->ReadID(QString::number(Commun::gCurID), true);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->GetValue("TitreVF").toString(), QString::fromUtf8("Renée et Amélie"));
    EXPECT_EQ(film->GetValue("Genre").toString(), QString::fromUtf8("Renée et Amélie"));
}

// A new film with a pasted poster then cleared by the mouse: the pressed button goes grey, and the clicks
// gave no button the focus; Return, as the program routes it, still presses OK, and the film is stored.
TEST_P(WEditionTest, RetourApresEffacerLAfficheEnregistreLeFilm) {
    const PolitiquesApplication politiques;
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    e->show();
    // The title the user clicked in and typed (the window, modal, is not made active here).
    e->EFTitreVF()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(e->EFTitreVF(), "Nouveau film");
    AfficheAuPressePapiers(*e);
    auto* coller = e->findChild<QPushButton*>("PBAfficheColler");
    auto* effacer = e->findChild<QPushButton*>("PBAfficheEffacer");
    ASSERT_TRUE(coller && effacer && coller->isVisible());
    QTest::mouseClick(coller, Qt::LeftButton);
    ASSERT_TRUE(effacer->isEnabled());
    QTest::mouseClick(effacer, Qt::LeftButton);
    EXPECT_FALSE(effacer->isEnabled());
    QWidget* focus = e->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(focus)) << focus->objectName().toStdString();
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(e->result(), QDialog::Accepted)
        << "Return with the focus on " << focus->objectName().toStdString();
    EXPECT_EQ(CountRows("films"), 1);
}

// Paste follows the clipboard while the editor is open: after the editor's own Copy, the poster cleared comes
// back by Paste; a text another program copies turns Paste off. A poster cleared from the keyboard leaves the
// focus on Open.
TEST_P(WEditionTest, CollerSuitLePressePapiersPendantLEdition) {
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    e->show();
    AfficheAuPressePapiers(*e);
    auto* coller = e->findChild<QPushButton*>("PBAfficheColler");
    auto* copier = e->findChild<QPushButton*>("PBAfficheCopier");
    auto* effacer = e->findChild<QPushButton*>("PBAfficheEffacer");
    ASSERT_TRUE(coller && copier && effacer && coller->isVisible());
    QTest::mouseClick(coller, Qt::LeftButton);
    ASSERT_TRUE(effacer->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("du texte"));
    EXPECT_FALSE(coller->isEnabled());
    QTest::mouseClick(copier, Qt::LeftButton);
    EXPECT_TRUE(coller->isEnabled());
    QTest::mouseClick(effacer, Qt::LeftButton);
    EXPECT_FALSE(effacer->isEnabled());
    QTest::mouseClick(coller, Qt::LeftButton);
    EXPECT_TRUE(effacer->isEnabled());
    EXPECT_EQ(e->image.size(), QSize(60, 80));

    // Cleared from the keyboard: the focus goes on to the button that opens a poster, not to Cancel, which a
    // second Return would press.
    effacer->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(e->focusWidget(), effacer);
    QTest::keyClick(effacer, Qt::Key_Space);
    EXPECT_FALSE(effacer->isEnabled());
    ASSERT_NE(e->focusWidget(), nullptr);
    EXPECT_EQ(e->focusWidget()->objectName(), QStringLiteral("PBAfficheImporter"));
    QTest::mouseClick(e->PBAnnuler(), Qt::LeftButton);
}

namespace {

// Clipboard data that counts the times it is asked for its formats, as another program is asked over X.
class FormatsComptes : public QMimeData {
public:
    explicit FormatsComptes(int* questions) : questions_(questions) {}
    QStringList formats() const override {
        ++*questions_;
        return QMimeData::formats();
    }

private:
    int* questions_;
};

} // namespace

// Each question to a clipboard owner that does not answer holds the program up for Qt's wait: the editor
// asks when the clipboard changes, not each time it becomes the active window again.
TEST_P(WEditionTest, LEditeurActiveDeNouveauNeQuestionnePasLePressePapiers) {
    int questions = 0;
    QByteArray png;
    {
        QBuffer tampon(&png);
        ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(&tampon, "PNG"));
    }
    auto* donnees = new FormatsComptes(&questions);
    donnees->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(donnees);
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    const auto activer = [](QWidget* w) {
        w->show();
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
    };
    ASSERT_TRUE(activer(e.get()));
    auto* coller = e->findChild<QPushButton*>("PBAfficheColler");
    ASSERT_TRUE(coller);
    EXPECT_TRUE(coller->isEnabled());
    const int aLOuverture = questions;
    EXPECT_GE(aLOuverture, 1);
    for (int fois = 0; fois < 3; ++fois) {
        SCOPED_TRACE(fois);
        QDialog autre;
        autre.setWindowModality(Qt::ApplicationModal);
        ASSERT_TRUE(activer(&autre));
        autre.close();
        ASSERT_TRUE(activer(e.get()));
    }
    EXPECT_EQ(questions, aLOuverture);
    EXPECT_TRUE(coller->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("du texte"));
    EXPECT_FALSE(coller->isEnabled());
    QTest::mouseClick(e->PBAnnuler(), Qt::LeftButton);
}

// "Import poster" opens a chooser whose filter is named in the interface language.
TEST_P(WEditionTest, LeFiltreDuChoixDAfficheSuitLaLangue) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    e->show();
    QTabBar* onglets = e->TabPanel1()->tabBar();
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    auto* importer = e->findChild<QPushButton*>("PBAfficheImporter");
    ASSERT_TRUE(importer && importer->isVisible());
    QStringList filtres;
    QTimer::singleShot(0, [&filtres] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filtres = d->nameFilters();
            d->reject();
        }
    });
    QTest::mouseClick(importer, Qt::LeftButton);
    EXPECT_EQ(filtres, QStringList{QStringLiteral("Fichiers image (*.jpg *.gif *.png)")});
}

// The editor does not open on a film it could not read.
TEST_P(WEditionTest, LectureImpossible) {
    AddFilm({{"TitreVF", "Seul"}});
    auto e = Ouvrir("Modifier", "987654");
    EXPECT_FALSE(ouvert);
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_EQ(dialogues[0].titre, "SQL error");
    EXPECT_TRUE(dialogues[0].texte.startsWith("SQL message\r"));
}

// The profile's poster width: a wider poster is stored at that width, a narrower one as it is.
TEST_P(WEditionTest, LargeurDesAffiches) {
    QTemporaryDir dossier;
    const QString large = dossier.filePath("large.png"), etroite = dossier.filePath("etroite.png");
    ASSERT_TRUE(QImage(500, 700, QImage::Format_RGB32).save(large));
    ASSERT_TRUE(QImage(400, 560, QImage::Format_RGB32).save(etroite));
    Reglage("preferences_generales/reduire_affiches_taille_max", qint64(400));

    for (const auto& [fichier, largeur, hauteur] :
         {std::tuple{large, 400, 560}, std::tuple{etroite, 400, 560}}) {
        auto e = Ouvrir("Ajouter", "-1");
        e->EFTitreVF()->setText("Affiche");
        ASSERT_TRUE(e->ChargerAffiche(fichier));
        EXPECT_TRUE(e->PBAfficheExporter()->isEnabled());
        e->PBOk_Action();
        QSqlQuery q = Exec("SELECT Affiche FROM " + T("affiches") + " WHERE IDFilm = ?", {Commun::gCurID});
        ASSERT_TRUE(q.next());
        const QImage stockee = QImage::fromData(q.value(0).toByteArray());
        EXPECT_EQ(stockee.size(), QSize(largeur, hauteur));
    }

    Reglage("preferences_generales/reduire_affiches_taille_max", qint64(-1));
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(e->ChargerAffiche(large));
    EXPECT_EQ(e->image.width(), 500);
    EXPECT_FALSE(e->ChargerAffiche(dossier.filePath("absent.png")));
    EXPECT_EQ(e->image.width(), 500);
}

// A picture past the reader's memory limit (here 1 MB, for a picture of 8 MB) is read at a quarter of its
// size: the reduction dialog's "Before" gives the size of the file or of the pasted data, not the size it was
// read at.
TEST_P(WEditionTest, AvantDitLaTailleDuFichierDUneAfficheLuePlusPetite) {
    QTemporaryDir dossier;
    const QString grande = dossier.filePath("grande.png");
    ASSERT_TRUE(QImage(2600, 800, QImage::Format_RGB32).save(grande));
    Reglage("preferences_generales/reduire_affiches_taille_max", qint64(0));
    for (const bool coller : {false, true}) {
        SCOPED_TRACE(coller ? "pasted" : "imported");
        auto e = Ouvrir("Ajouter", "-1");
        QString avant;
        testsupport::QuandModale<WReduireTailleImage>([&avant](WReduireTailleImage* d) {
            avant = d->TexteAvant()->text();
            d->BoutonOK()->click();
        });
        if (coller)
            testsupport::ImageCopieeAilleurs(QImage(grande));
        const int limite = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(1);
        bool chargee = true;
        if (coller)
            e->CollerAffiche();
        else
            chargee = e->ChargerAffiche(grande);
        QImageReader::setAllocationLimit(limite);
        ASSERT_TRUE(chargee);
        EXPECT_FALSE(e->image.isNull());
        const QByteArray octets =
            coller ? QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"))
                   : QByteArray();
        const quint64 taille = coller ? quint64(octets.size()) : quint64(QFileInfo(grande).size());
        EXPECT_EQ(avant.toStdString(),
                  QStringLiteral("2600x800 - %1").arg(Commun::ConvertiTailleOctets(taille)).toStdString());
        QGuiApplication::clipboard()->clear();
    }
}

namespace {

// Bytes no picture reader takes, and a picture to paste over them.
QByteArray OctetsIllisibles() {
    static constexpr char kOctets[] = "\x00\x01 no picture format starts like this";
    return QByteArray(kOctets, sizeof kOctets - 1);
}

QImage AfficheCollee() {
    QImage collee(60, 80, QImage::Format_RGB32);
    collee.fill(Qt::darkGreen);
    return collee;
}

} // namespace

// A stored poster that no image reader takes shows as none. A save that changes the title alone leaves
// its row as it is stored; a poster pasted in its place goes into that row.
TEST_P(WEditionTest, UneAfficheIlisibleResteJusquASonRemplacement) {
    const PolitiquesApplication politiques;
    const QByteArray illisible = OctetsIllisibles();
    const QImage collee = AfficheCollee();
    for (const bool coller : {false, true}) {
        SCOPED_TRACE(coller ? "poster pasted" : "title changed only");
        const qint64 id = AddFilm({{"TitreVF", "Avant"}});
        const qint64 p = AddPoster(id, illisible);
        auto e = Ouvrir("Modifier", QString::number(id));
        ASSERT_TRUE(ouvert);
        e->show();
        EXPECT_TRUE(e->image.isNull());
        e->EFTitreVF()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(e->EFTitreVF(), Qt::Key_End);
        QTest::keyClicks(e->EFTitreVF(), " 2");
        if (coller) {
            testsupport::ImageCopieeAilleurs(collee);
            QTabBar* onglets = e->TabPanel1()->tabBar();
            QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
            auto* bouton = e->findChild<QPushButton*>("PBAfficheColler");
            ASSERT_TRUE(bouton && bouton->isEnabled());
            QTest::mouseClick(bouton, Qt::LeftButton);
        }
        QTest::mouseClick(e->findChild<QPushButton*>("PBOk"), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty());
        QSqlQuery titre = Exec("SELECT TitreVF FROM " + T("films") + " WHERE ID = ?", {id});
        ASSERT_TRUE(titre.next());
        EXPECT_EQ(titre.value(0).toString(), "Avant 2");
        QSqlQuery q = Exec("SELECT ID, Affiche FROM " + T("affiches") + " WHERE IDFilm = ?", {id});
        if (!q.next()) {
            ADD_FAILURE() << "the poster row was deleted";
            continue;
        }
        EXPECT_EQ(q.value(0).toLongLong(), p);
        if (coller)
            EXPECT_EQ(QImage::fromData(q.value(1).toByteArray()).size(), collee.size());
        else
            EXPECT_EQ(q.value(1).toByteArray(), illisible);
        EXPECT_FALSE(q.next()) << "two poster rows for one film";
    }
}

// Clear removes a stored poster that no reader takes (the tab says it cannot be read), also after a
// picture was pasted over it; and clearing a poster removes the film's other poster rows (another
// program's), which would show in its place.
TEST_P(WEditionTest, EffacerRetireLAfficheStockeeMemeIllisible) {
    const PolitiquesApplication politiques;
    const QByteArray illisible = OctetsIllisibles();
    const QImage collee = AfficheCollee();
    const QByteArray jpeg = Commun::EncoderImage(collee, "JPG");
    const struct {
        const char* cas;
        QList<QByteArray> affiches;
        bool coller;
    } cas[] = {{"unreadable", {illisible}, false},
               {"unreadable, a picture pasted over it", {illisible}, true},
               {"two rows", {jpeg, jpeg}, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const qint64 id = AddFilm({{"TitreVF", "Avec affiche"}});
        for (const QByteArray& a : c.affiches)
            AddPoster(id, a);
        auto e = Ouvrir("Modifier", QString::number(id));
        ASSERT_TRUE(ouvert);
        e->show();
        QTabBar* onglets = e->TabPanel1()->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        auto* effacer = e->findChild<QPushButton*>("PBAfficheEffacer");
        ASSERT_NE(effacer, nullptr);
        if (c.affiches.first() == illisible) {
            auto* taille = e->findChild<QLabel*>("STTailleAffiche");
            ASSERT_NE(taille, nullptr);
            EXPECT_EQ(taille->text(), "The stored poster cannot be read");
        }
        if (c.coller) {
            testsupport::ImageCopieeAilleurs(collee);
            auto* coller = e->findChild<QPushButton*>("PBAfficheColler");
            ASSERT_TRUE(coller && coller->isEnabled());
            QTest::mouseClick(coller, Qt::LeftButton);
        }
        ASSERT_TRUE(effacer->isEnabled());
        QTest::mouseClick(effacer, Qt::LeftButton);
        EXPECT_FALSE(effacer->isEnabled());
        QTest::mouseClick(e->findChild<QPushButton*>("PBOk"), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty());
        QSqlQuery q = Exec("SELECT COUNT(*) FROM " + T("affiches") + " WHERE IDFilm = ?", {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
}

// A poster stored as a JPEG file is that file: its size is the file's, as the statistics count it, not
// that of another encoding of the picture, and "Export" writes the file byte for byte.
TEST_P(WEditionTest, LAfficheStockeeResteSonFichier) {
    QImage bruit(240, 340, QImage::Format_RGB32);
    quint32 graine = 7;
    for (int y = 0; y < bruit.height(); ++y)
        for (int x = 0; x < bruit.width(); ++x) {
            graine = graine * 1103515245u + 12345u;
            bruit.setPixel(x, y, graine >> 8);
        }
    QByteArray fichier;
    {
        QBuffer tampon(&fichier);
        tampon.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bruit.save(&tampon, "JPG", 95));
    }
    // Encoded again at the encoder's default quality, the picture takes another size.
    QImage relue;
    ASSERT_TRUE(relue.loadFromData(fichier));
    ASSERT_NE(jpeg(relue).size(), fichier.size());
    const qint64 id = AddFilm({{"TitreVF", "Bruit"}});
    AddPoster(id, fichier);
    auto e = Ouvrir("Modifier", QString::number(id));
    ASSERT_TRUE(ouvert);
    const QString attendu = QStringLiteral("240x340 - ") +
                            Commun::ConvertiTailleOctets(quint64(fichier.size())) +
                            QStringLiteral("\n(Click to enlarge)");
    EXPECT_EQ(e->STTailleAffiche()->text().toStdString(), attendu.toStdString());

    e->show();
    QTabBar* onglets = e->TabPanel1()->tabBar();
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    auto* exporter = e->findChild<QPushButton*>("PBAfficheExporter");
    ASSERT_TRUE(exporter && exporter->isVisible() && exporter->isEnabled());
    QTemporaryDir dossier;
    const QString exporte = dossier.filePath("bruit.jpg");
    testsupport::QuandModale<QFileDialog>([&exporte](QFileDialog* d) {
        d->selectFile(exporte);
        static_cast<QDialog*>(d)->accept();
    });
    QTest::mouseClick(exporter, Qt::LeftButton);
    QFile f(exporte);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == fichier) << "the stored file encoded again";
    e->reject();
}

// A PNG poster with a transparent background, imported as the user does, is exported and stored on white,
// not on the colour its transparent pixels hide.
TEST_P(WEditionTest, UneAfficheTransparenteEstSurBlanc) {
    QImage png(60, 90, QImage::Format_ARGB32);
    png.fill(qRgba(0, 255, 0, 0));
    for (int y = 30; y < 60; ++y)
        for (int x = 15; x < 45; ++x)
            png.setPixel(x, y, qRgb(255, 0, 0));
    QTemporaryDir dossier;
    const QString source = dossier.filePath("transparente.png");
    ASSERT_TRUE(png.save(source));
    auto e = Ouvrir("Ajouter", "-1");
    ASSERT_TRUE(ouvert);
    e->show();
    e->EFTitreVF()->setText("Transparente");
    QTabBar* onglets = e->TabPanel1()->tabBar();
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    const auto choisir = [](const QString& fichier) {
        testsupport::QuandModale<QFileDialog>([fichier](QFileDialog* d) {
            d->selectFile(fichier);
            static_cast<QDialog*>(d)->accept();
        });
    };
    choisir(source);
    QTest::mouseClick(e->findChild<QPushButton*>("PBAfficheImporter"), Qt::LeftButton);
    ASSERT_EQ(e->image.size(), png.size());
    const QString exporte = dossier.filePath("exportee.jpg");
    choisir(exporte);
    QTest::mouseClick(e->findChild<QPushButton*>("PBAfficheExporter"), Qt::LeftButton);
    QTest::mouseClick(e->findChild<QPushButton*>("PBOk"), Qt::LeftButton);
    ASSERT_EQ(e->result(), QDialog::Accepted);
    QSqlQuery q = Exec("SELECT Affiche FROM " + T("affiches") + " WHERE IDFilm = ?", {Commun::gCurID});
    ASSERT_TRUE(q.next());
    for (const QImage& affiche : {QImage(exporte), QImage::fromData(q.value(0).toByteArray())}) {
        ASSERT_EQ(affiche.size(), png.size());
        for (const QPoint p : {QPoint(0, 0), QPoint(59, 89)}) {
            const QColor c = affiche.pixelColor(p);
            EXPECT_TRUE(c.red() > 245 && c.green() > 245 && c.blue() > 245) << c.name().toStdString();
        }
        const QColor carre = affiche.pixelColor(30, 45);
        EXPECT_TRUE(carre.red() > 230 && carre.green() < 30 && carre.blue() < 30)
            << carre.name().toStdString();
    }
}

// The server turns the program away once the link is lost: opening the editor tries to connect once, when
// its first value list finds the link gone, and neither the other lists nor the film are read from it
// after that. A film to change is not shown, and why is told.
TEST_P(WEditionServeurPerdu, UnSeulEssaiDeConnexion) {
    const qint64 id = AddFilm({{"TitreVF", "Seul"}, {"Genre", "Drame"}, {"Pays", "France"}});
    const struct {
        const char* action;
        QString id;
        bool ouvert;
    } cas[] = {{"Modifier", QString::number(id), false}, {"Ajouter", "-1", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.action);
        dialogues.clear();
        LienRefuse lien(*db, prefix);
        ASSERT_TRUE(lien.Pret());
        lien.Refuser();
        auto e = Ouvrir(c.action, c.id);
        EXPECT_EQ(lien.Essais(), 1);
        EXPECT_EQ(ouvert, c.ouvert);
        if (c.ouvert) {
            EXPECT_TRUE(dialogues.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogues.size(), 1);
        EXPECT_EQ(dialogues[0].titre, "SQL error");
        EXPECT_TRUE(dialogues[0].texte.contains("locked")) << dialogues[0].texte.toStdString();
    }
}

// A save that finds the server gone tries it once.
TEST_P(WEditionServeurPerdu, UnEnregistrementEssaieLeServeurUneFois) {
    const qint64 id = AddFilm({{"TitreVF", "Seul"}, {"Genre", "Drame"}, {"Pays", "France"}});
    LienRefuse lien(*db, prefix);
    ASSERT_TRUE(lien.Pret());
    auto e = Ouvrir("Modifier", QString::number(id));
    ASSERT_TRUE(ouvert);
    lien.Refuser();
    e->EFTitreVF()->setText("Change");
    e->PBOk_Action();
    EXPECT_EQ(lien.Essais(), 1);
    EXPECT_EQ(dialogues.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Moteurs, WEditionTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
INSTANTIATE_TEST_SUITE_P(Moteurs, WEditionServeurPerdu, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
