#include "SortieFixture.h"
#include "db/VerrouSQLite.h"

#include "controls/gui/LigneEtat.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/TexteMenu.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "sortie/gui/WSortirFilm.h"
#include "sortie/gui/WSuppDefinitive.h"
#include "support/PoliceAppliquee.h"
#include "support/QuandModale.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

using WSortirFilmTest = SortieTest;

// The window over the host's selection, with the services a test gives.
QPointer<WSortirFilm> ouvrir(HoteSortie& hote, ServicesSortie s = {}) {
    s.hote = &hote;
    auto* w = new WSortirFilm(hote.selection, s);
    w->show();
    return w;
}

// Three films, the second already out: it keeps its values unless the box asks for them.
TEST_P(WSortirFilmTest, MarquageDeTroisFilmsDontUnDejaSorti) {
    for (const bool pourDejaSortis : {false, true}) {
        SCOPED_TRACE(pourDejaSortis);
        for (const char* table : {"films", "affiches", "emprunteurs"})
            Exec(QStringLiteral("DELETE FROM ") + T(QString::fromLatin1(table)));
        const qint64 a = FilmComplet(QStringLiteral("Alpha"));
        const qint64 b = FilmComplet(QStringLiteral("Bravo"), QStringLiteral("OUI"));
        const qint64 c = FilmComplet(QStringLiteral("Charlie"));
        hote.selection = {a, b, c};
        hote.appels.clear();
        QPointer<WSortirFilm> w = ouvrir(hote);
        EXPECT_EQ(w->STTitre()->text(), QStringLiteral("Removing 3 movie(s)"));
        EXPECT_TRUE(w->CBUtiliserParametres()->isVisible());
        EXPECT_EQ(w->STSortieEuro1()->text(), QStringLiteral("$"));
        w->CBSortieType()->setEditText(QStringLiteral("Don"));
        w->CBLieuVente()->setEditText(QStringLiteral("Bob"));
        w->EFDateVente()->setText(QStringLiteral("15/03/2024"));
        w->EFPrixVente()->setText(QStringLiteral("4,50"));
        w->CBUtiliserParametres()->setChecked(pourDejaSortis);
        w->PBOK()->click();
        ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));

        const QString attendu =
            pourDejaSortis ? QStringLiteral("3 movie(s) updated") : QStringLiteral("2 movie(s) updated");
        // Taken-out films leave a view that leaves them out, and the list is recounted.
        EXPECT_EQ(hote.appels, (QStringList{QStringLiteral("selection"), QStringLiteral("vue"),
                                            QStringLiteral("compteurs"), attendu}));
        for (const qint64 id : {a, c}) {
            EXPECT_EQ(Valeur(id, QStringLiteral("Sortie")), QStringLiteral("OUI"));
            EXPECT_EQ(Valeur(id, QStringLiteral("SortieDestinataire")), QStringLiteral("Bob"));
            EXPECT_EQ(Valeur(id, QStringLiteral("SortieDate")).left(10), QStringLiteral("2024-03-15"));
            EXPECT_DOUBLE_EQ(Valeur(id, QStringLiteral("SortiePrix")).toDouble(), 4.5);
            EXPECT_EQ(Affiche(id), QByteArray("poster-") + Valeur(id, QStringLiteral("TitreVF")).toUtf8());
        }
        EXPECT_EQ(Valeur(b, QStringLiteral("SortieType")),
                  pourDejaSortis ? QStringLiteral("Don") : QStringLiteral("Vente"));
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), 3);
        EXPECT_TRUE(dialogues.isEmpty());
    }
}

// A bad price and date stop OK with one dialog, whichever action is chosen; nothing is written.
TEST_P(WSortirFilmTest, FicheRefuseeNEcritRien) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bravo"));
    hote.selection = {a, b};
    for (const bool suppression : {false, true}) {
        SCOPED_TRACE(suppression);
        dialogues.clear();
        int confirmations = 0;
        ServicesSortie s;
        s.confirmer = [&](const QString&) { return ++confirmations > 0; };
        QPointer<WSortirFilm> w = ouvrir(hote, s);
        (suppression ? w->RBSupprimerDefinitivement() : w->RBMarquerCommeSorti())->setChecked(true);
        EXPECT_EQ(w->GBParametres()->isEnabled(), !suppression);
        w->EFPrixVente()->setText(QStringLiteral("12a"));
        w->EFDateVente()->setText(QStringLiteral("31/13/2024"));
        w->PBOK()->click();
        ASSERT_EQ(dialogues.size(), 1);
        EXPECT_EQ(dialogues[0].titre, lsCommuns::kLesErreursSuivantesSeSontProduites());
        EXPECT_EQ(dialogues[0].detail.count(u'\r'), 3);
        EXPECT_EQ(w->PagePanel1()->currentIndex(), 0);
        EXPECT_EQ(w->Travail(), nullptr);
        EXPECT_EQ(confirmations, 0);
        w->PBAnnuler()->click();
        ASSERT_TRUE(Attendre([&] { return w.isNull(); }));
    }
    EXPECT_EQ(CountRows(QStringLiteral("films")), 2);
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Sortie = 'OUI'")), 0);
    EXPECT_TRUE(hote.appels.isEmpty());
}

// Without a database OK starts nothing: the window stays on its choice, its controls usable.
TEST_P(WSortirFilmTest, SansBaseOKNeLanceRien) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    hote.selection = {a};
    Commun::currentDB.reset();
    QPointer<WSortirFilm> w = ouvrir(hote);
    w->EFDateVente()->setText(QStringLiteral("15/03/2024"));
    w->EFPrixVente()->setText(QStringLiteral("4,50"));
    w->PBOK()->click();
    EXPECT_EQ(w->Travail(), nullptr);
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 0);
    EXPECT_TRUE(w->RBMarquerCommeSorti()->isEnabled());
    EXPECT_TRUE(w->GBParametres()->isEnabled());
    EXPECT_TRUE(w->isVisible());
    w->PBAnnuler()->click();
    ASSERT_TRUE(Attendre([&] { return w.isNull(); }));
    EXPECT_EQ(Valeur(a, QStringLiteral("Sortie")), QStringLiteral("NON"));
    EXPECT_TRUE(hote.appels.isEmpty());
    EXPECT_TRUE(dialogues.isEmpty());
}

// More films than a slice takes, with the program's own slices; Stop as soon as the first film is told
// gone: exactly the films told as deleted are gone, each with its loans and poster, and the others
// keep theirs.
TEST_P(WSortirFilmTest, SuppressionArreteeAvecLesTranchesDuProgramme) {
    hote.selection = PlusQuUneTranche();
    const qint64 total = hote.selection.size();
    Commun::gNbDVDBase = total;
    ServicesSortie s;
    s.confirmer = [total](const QString& designation) {
        return designation == QStringLiteral("%1 movie(s)").arg(total);
    };
    QPointer<WSortirFilm> w = ouvrir(hote, s);
    w->RBSupprimerDefinitivement()->setChecked(true);
    w->PBOK()->click();
    ASSERT_NE(w->Travail(), nullptr);
    QList<qint64> montres;
    QObject::connect(w->Travail(), &TravailFilms::FilmTraite, [&](qint64 id, TravailFilms::Issue issue) {
        if (issue == TravailFilms::Issue::Fait)
            montres << id;
        if (montres.size() == 1)
            w->PBArreter()->click();
    });
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));

    // The slice under way is committed whole and told whole; no film after it is touched.
    const qint64 faits = montres.size();
    ASSERT_GE(faits, 1);
    ASSERT_LT(faits, total);
    EXPECT_EQ(montres, hote.selection.mid(0, faits));
    for (const char* table : {"films", "affiches", "emprunteurs"})
        EXPECT_EQ(CountRows(QString::fromLatin1(table)), total - faits) << table;
    for (const qint64 id : {montres.last(), hote.selection.at(faits)}) {
        const qint64 attendu = montres.contains(id) ? 0 : 1;
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("ID = ?"), {id}), attendu) << id;
        EXPECT_EQ(CountRows(QStringLiteral("affiches"), QStringLiteral("IDFilm = ?"), {id}), attendu) << id;
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {id}), attendu)
            << id;
    }
    EXPECT_EQ(Commun::gNbDVDBase, total - faits);
    // The films deleted leave the list without a read.
    EXPECT_EQ(hote.appels, (QStringList{QStringLiteral("supprimes"), QStringLiteral("compteurs"),
                                        QStringLiteral("%1 movie(s) updated").arg(faits)}));
    EXPECT_EQ(hote.sortis, hote.selection.first(faits));
}

// A take-out stopped half-way: the list whose search leaves out the films taken out is filled again
// and recounted, so that its count agrees with the source list's.
TEST_P(WSortirFilmTest, SortieArreteeLaListeSuitLesFilmsSortis) {
    struct HoteRecherche : HoteSortie {
        mrtDBSearch recherche;
        const mrtDBSearch* RechercheCourante() const override { return &recherche; }
    } hoteRecherche;
    for (int i = 0; i < 8; ++i)
        hoteRecherche.selection << FilmComplet(QStringLiteral("Film %1").arg(i));
    ServicesSortie s;
    s.cadence.filmsMax = 1;
    s.hote = &hoteRecherche;
    QPointer<WSortirFilm> w = new WSortirFilm(hoteRecherche.selection, s);
    w->show();
    w->PBOK()->click();
    ASSERT_NE(w->Travail(), nullptr);
    int faits = 0;
    QObject::connect(w->Travail(), &TravailFilms::FilmTraite, [&](qint64, TravailFilms::Issue issue) {
        if (issue == TravailFilms::Issue::Fait && ++faits == 3)
            w->PBArreter()->click();
    });
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Sortie = 'OUI'")), 3);
    EXPECT_EQ(hoteRecherche.appels,
              (QStringList{QStringLiteral("selection"), QStringLiteral("vue"), QStringLiteral("compteurs"),
                           QStringLiteral("3 movie(s) updated")}));
    EXPECT_EQ(hoteRecherche.sortis, hoteRecherche.selection.first(3));

    // A search that shows the films taken out keeps the rows as they are.
    hoteRecherche.appels.clear();
    hoteRecherche.recherche.SetIncludeOut(true);
    hoteRecherche.selection = {FilmComplet(QStringLiteral("Autre"))};
    w = new WSortirFilm(hoteRecherche.selection, s);
    w->show();
    w->PBOK()->click();
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
    EXPECT_EQ(hoteRecherche.appels,
              (QStringList{QStringLiteral("selection"), QStringLiteral("1 movie(s) updated")}));
}

// A title longer than the head's line ends with "…" there and is read whole in its tooltip and by a screen
// reader; a short one shows whole.
TEST_P(WSortirFilmTest, UnLongTitreSeLitEntier) {
    const QString titre = QStringLiteral("Le titre qui ne finit pas ").repeated(9) + QStringLiteral("fin");
    hote.selection = {FilmComplet(titre)};
    QPointer<WSortirFilm> w = ouvrir(hote);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString entier = QStringLiteral("Removing '%1'").arg(titre);
    LigneEtat* tete = w->STTitre();
    EXPECT_EQ(tete->Message(), entier);
    ASSERT_TRUE(tete->text().endsWith(QStringLiteral("…"))) << tete->text().toStdString();
    EXPECT_TRUE(entier.startsWith(tete->text().chopped(1)));
    EXPECT_LE(QFontMetrics(tete->font()).horizontalAdvance(tete->text()), tete->contentsRect().width());
    EXPECT_EQ(tete->toolTip(), entier);
    EXPECT_EQ(tete->accessibleName(), entier);
    // Cut, not drawn smaller than the window's text as a caption too long for its place is.
    EXPECT_EQ(tete->font().pointSizeF(), w->font().pointSizeF());
    w->PBAnnuler()->click();
    ASSERT_TRUE(Attendre([&] { return w.isNull(); }));
}

// Declining the confirmation leaves everything as it was, on the first page.
TEST_P(WSortirFilmTest, SuppressionRefusee) {
    const qint64 a = FilmComplet(QStringLiteral("The Kid"));
    hote.selection = {a};
    QString nomme;
    ServicesSortie s;
    s.confirmer = [&](const QString& designation) {
        nomme = designation;
        return false;
    };
    QPointer<WSortirFilm> w = ouvrir(hote, s);
    EXPECT_EQ(w->STTitre()->text(), QStringLiteral("Removing 'The Kid'"));
    EXPECT_TRUE(w->CBUtiliserParametres()->isChecked());
    EXPECT_FALSE(w->CBUtiliserParametres()->isVisible());
    // No film was ever taken out: each list offers one empty row.
    for (const mrtComboBox* liste : {w->CBSortieType(), w->CBLieuVente()}) {
        ASSERT_EQ(liste->count(), 1);
        EXPECT_TRUE(liste->itemText(0).isEmpty());
    }
    w->RBSupprimerDefinitivement()->setChecked(true);
    w->PBOK()->click();
    EXPECT_EQ(nomme, QStringLiteral("'The Kid'"));
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 0);
    EXPECT_TRUE(w->RBSupprimerDefinitivement()->isEnabled());
    EXPECT_EQ(CountRows(QStringLiteral("films")), 1);
    w->PBAnnuler()->click();
    ASSERT_TRUE(Attendre([&] { return w.isNull(); }));
    EXPECT_TRUE(hote.appels.isEmpty());
}

// "Do not anymore confirm" with "Don't remove" turns the question off for the next OK of the same
// window, which then deletes without asking.
TEST_P(WSortirFilmTest, ConfirmationRelueAChaqueOK) {
    hote.selection = {FilmComplet(QStringLiteral("Alpha")), FilmComplet(QStringLiteral("Bravo"))};
    QPointer<WSortirFilm> w = ouvrir(hote);
    QTest::mouseClick(w->RBSupprimerDefinitivement(), Qt::LeftButton, {},
                      QPoint(8, w->RBSupprimerDefinitivement()->height() / 2));
    ASSERT_TRUE(w->RBSupprimerDefinitivement()->isChecked());
    // Each question is answered as the user does: the box ticked, then "Don't remove".
    int questions = 0;
    QTimer repondeur;
    repondeur.setInterval(5);
    QObject::connect(&repondeur, &QTimer::timeout, [&] {
        auto* d = qobject_cast<WSuppDefinitive*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        ++questions;
        QTest::mouseClick(d->CBNePlusConfirmer(), Qt::LeftButton, {},
                          QPoint(8, d->CBNePlusConfirmer()->height() / 2));
        QTest::mouseClick(d->PBNePasSupprimer(), Qt::LeftButton);
    });
    repondeur.start();
    QTest::mouseClick(w->PBOK(), Qt::LeftButton);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 0);
    EXPECT_EQ(CountRows(QStringLiteral("films")), 2);

    QTest::mouseClick(w->PBOK(), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(CountRows(QStringLiteral("films")), 0);
}

// An SQLite file another program holds locked, even for reading: the job stops at the first refusal, and
// its report names the films left by the titles the list shows once a title cannot be read, by their IDs when
// the list shows none, waiting the lock out no more than once again, rather than once for each film it names.
TEST_P(WSortirFilmTest, UneBaseVerrouilleeNAttendPasUneFoisParFilmNomme) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file locked by another program";
    for (int i = 0; i < 20; ++i)
        hote.selection << FilmComplet(QStringLiteral("Film %1").arg(i));
    for (const bool titres : {true, false}) {
        SCOPED_TRACE(titres ? "titles in the list" : "no title column");
        hote.titres.clear();
        if (titres)
            for (int i = 0; i < 20; ++i)
                hote.titres.insert(hote.selection[i], QStringLiteral("Liste %1").arg(i));
        dialogues.clear();
        ServicesSortie s;
        s.base = db.get();
        QPointer<WSortirFilm> w = ouvrir(hote, s);
        w->CBSortieType()->setEditText(QStringLiteral("Don"));
        const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName());
        int attentes = 0;
        {
            const dbtest::VerrouSQLite verrou(connexion.databaseName(), true);
            ASSERT_TRUE(verrou.Pris());
            dbtest::CompterAttentes(connexion, &attentes);
            w->PBOK()->click();
            ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
        }
        dbtest::AttendreCommeLePilote(connexion);
        EXPECT_LE(attentes, 2);
        ASSERT_EQ(dialogues.size(), 1);
        // The last film named of the fifteen.
        const QString nom = titres ? QStringLiteral("Liste 14") : QString::number(hote.selection[14]);
        EXPECT_TRUE(dialogues[0].detail.contains(QString(u'\r' + nom + u'\r')))
            << dialogues[0].detail.toStdString();
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Sortie = 'NON'")), 20);
        if (w)
            w->close();
    }
}

// A write that the engine refuses counts as failed and is undone alone; the films around it are kept.
TEST_P(WSortirFilmTest, EcritureRefuseeCompteeEnEchec) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bloqué"));
    const qint64 c = FilmComplet(QStringLiteral("Charlie"));
    const QString declencheur = T(QStringLiteral("refus"));
    if (mysql())
        Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW BEGIN IF NEW.ID = %3 THEN "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'; END IF; END")
                 .arg(declencheur, T(QStringLiteral("films")))
                 .arg(b));
    else
        Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 WHEN NEW.ID = %3 BEGIN "
                            "SELECT RAISE(ABORT, 'refus'); END")
                 .arg(declencheur, T(QStringLiteral("films")))
                 .arg(b));
    hote.selection = {a, b, c};
    QPointer<WSortirFilm> w = ouvrir(hote);
    w->PBOK()->click();
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
    if (mysql())
        Exec(QStringLiteral("DROP TRIGGER ") + declencheur);

    EXPECT_EQ(hote.appels.value(3), QStringLiteral("2 movie(s) updated - 1 movie(s) could not be written"));
    EXPECT_EQ(Valeur(a, QStringLiteral("Sortie")), QStringLiteral("OUI"));
    EXPECT_EQ(Valeur(b, QStringLiteral("Sortie")), QStringLiteral("NON"));
    EXPECT_EQ(Valeur(c, QStringLiteral("Sortie")), QStringLiteral("OUI"));
    ASSERT_EQ(dialogues.size(), 1);
    // The film is named by its title, which the user knows, not by its ID.
    EXPECT_TRUE(dialogues[0].detail.contains(QStringLiteral("\rBloqué (refus)")))
        << dialogues[0].detail.toStdString();
    EXPECT_FALSE(dialogues[0].detail.contains(QString::number(b) + QStringLiteral(" (")));
}

// A long title asks its question within the question's lines: a word no line holds is cut in its middle,
// a title of many words at its end; the question's first text stays on its two lines.
TEST_P(WSortirFilmTest, LaQuestionTientUnLongTitre) {
    const struct {
        QString titre;
        QString montre;
    } cas[] = {
        {QString(250, u'W'), QString(15, u'W') + u'…' + QString(14, u'W')},
        {QStringLiteral("Mot ").repeated(60), QStringLiteral("Mot ").repeated(20).first(79) + u'…'},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.montre.toStdString());
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")));
        hote.selection = {FilmComplet(c.titre)};
        QPointer<WSortirFilm> w = ouvrir(hote);
        QTest::mouseClick(w->RBSupprimerDefinitivement(), Qt::LeftButton, {},
                          QPoint(8, w->RBSupprimerDefinitivement()->height() / 2));
        bool vue = false;
        testsupport::QuandModale<WSuppDefinitive>([&](WSuppDefinitive* d) {
            vue = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            for (const QLabel* l : {d->StaticText1(), d->StaticText2()}) {
                const QRect place = l->contentsRect();
                const QFontMetrics fm(l->font());
                const QRect texte = fm.boundingRect(place, Qt::TextWordWrap | Qt::AlignLeft, l->text());
                EXPECT_LE(texte.width(), place.width()) << l->text().toStdString();
                if (l == d->StaticText1())
                    EXPECT_LE(texte.height(), 2 * fm.lineSpacing()) << l->text().toStdString();
            }
            EXPECT_TRUE(d->StaticText1()->text().contains(u'\'' + c.montre + u'\''));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        ASSERT_TRUE(vue);
        EXPECT_EQ(CountRows(QStringLiteral("films")), 1);
        w->PBAnnuler()->click();
        ASSERT_TRUE(Attendre([&] { return w.isNull(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, WSortirFilmTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

} // namespace

// At 14 and 16 points, in English and in French, each caption of the values' group stands inside the group's
// frame, clear of it, its text whole.
TEST_P(WSortirFilmTest, LesLegendesDuGroupeRestentDansSonCadreEnGrand) {
    if (mysql())
        GTEST_SKIP() << "the window is laid out the same on both engines";
    hote.selection = {FilmComplet(QStringLiteral("A")), FilmComplet(QStringLiteral("B"))};
    for (const char* langue : {"en", "fr"}) {
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        for (const qreal points : {14.0, 16.0}) {
            SCOPED_TRACE(std::string(langue) + ' ' + std::to_string(int(points)));
            testsupport::PoliceAppliquee police(points);
            QPointer<WSortirFilm> w = ouvrir(hote);
            QApplication::processEvents();
            const auto* groupe = w->findChild<QGroupBox*>(QStringLiteral("GBParametres"));
            ASSERT_TRUE(groupe);
            const QRect dedans = groupe->contentsRect().adjusted(3, 0, -3, 0);
            int vues = 0;
            for (const QLabel* l : groupe->findChildren<QLabel*>()) {
                if (!l->isVisible() || l->text().isEmpty())
                    continue;
                ++vues;
                const QRect r = l->geometry();
                EXPECT_TRUE(r.left() >= dedans.left() && r.right() <= dedans.right())
                    << l->objectName().toStdString() << " at " << r.left() << ".." << r.right() << " in "
                    << dedans.left() << ".." << dedans.right();
                EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(Commun::TexteSansMarque(l->text())),
                          r.width())
                    << l->objectName().toStdString() << " is cut";
            }
            EXPECT_EQ(vues, 5) << "the four captions and the currency";
            delete w;
        }
    }
}
