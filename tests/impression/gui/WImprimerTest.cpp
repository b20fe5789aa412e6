#include "impression/gui/WImprimer.h"

#include "TcpRelay.h"
#include "core/RapportErreurs.h"
#include "core/TexteMenu.h"
#include "core/lsCommuns.h"
#include "db/ProfilFixture.h"
#include "detailview/lsImpression.h"
#include "hote/ContexteFenetre.h"
#include "prefs/ReglagesMemoire.h"
#include "prefs/ReglagesPreferences.h"
#include "support/ClavierFenetres.h"
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/HoteNeutre.h"
#include "support/MenuEssai.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The printer dialogs of a test: each records its call and answers as told, the printer writing a
// PDF file on an A6 page, landscape.
class DialoguesEssai : public DialoguesImpression {
public:
    QString fichier;
    bool accepterFormat = true;
    bool accepterImprimante = true;
    int premiere = 0;
    int derniere = 0;
    int copies = 1;
    QStringList appels;
    QPrinter* imprimante = nullptr;
    // The page chosen in the printer's dialog, when a case sets one.
    std::function<void(QPrinter&)> page;

    bool FormatImpression(QPrinter& p, QWidget*) override {
        appels << "format";
        if (accepterFormat) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setPageSize(QPageSize(QPageSize::A6));
            p.setPageOrientation(QPageLayout::Landscape);
            p.setPageMargins(QMarginsF(0, 0, 0, 0));
        }
        return accepterFormat;
    }
    bool Imprimante(QPrinter& p, QWidget*) override {
        appels << "imprimante";
        imprimante = &p;
        p.setOutputFileName(fichier);
        if (premiere > 0) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(premiere, derniere);
        } else {
            p.setPrintRange(QPrinter::AllPages);
        }
        p.setCopyCount(copies);
        if (page)
            page(p);
        return accepterImprimante;
    }
    void Alerte(const QString& message, QWidget*) override { appels << "alerte " + message; }
};

QString executer(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(30000))
        return QStringLiteral("(no answer)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Imprimer : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        ActiverProfil(QStringLiteral("Ma maison"), profil);
        contexte.reglages = &reglages;
        contexte.erreurs = &erreurs;
        dialogues.fichier = dossier.filePath(QStringLiteral("sortie.pdf"));
    }
    void TearDown() override {
        limite.Retablir();
        ProfilTest::TearDown();
    }

    std::unique_ptr<WImprimer> fenetre() {
        ServicesImpression s;
        s.dialogues = &dialogues;
        s.ligneProduit = QStringLiteral("Marovinta 3.11.1 - http://127.0.0.1/");
        return std::make_unique<WImprimer>(&hote, contexte, s);
    }
    template <class T> static T* controle(WImprimer& w, const char* nom) {
        return w.Controle<T>(QString::fromLatin1(nom));
    }
    int pages() {
        const QString info = executer(QStringLiteral("pdfinfo"), {dialogues.fichier});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString texte(int page = 0) {
        QStringList a{QStringLiteral("-layout")};
        if (page > 0)
            a << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
              << QString::number(page);
        return executer(QStringLiteral("pdftotext"), a << dialogues.fichier << QStringLiteral("-"));
    }

    QTemporaryDir dossier;
    HoteNeutre hote;
    ReglagesPreferences reglages;
    QStringList rapports;
    RapportErreursFonctions erreurs{[this](qint64, const QString& titre, const QString& detail) {
                                        rapports << titre + QStringLiteral(": ") + detail;
                                    },
                                    {}};
    ContexteFenetre contexte;
    DialoguesEssai dialogues;
    testsupport::LimiteEssai limite;
};

} // namespace

TEST_P(Imprimer, ThreeFilmsIntoAPdf) {
    AddFilm({{"TitreVF", "Alien"}, {"Genre", "SF"}});
    AddFilm({{"TitreVF", "Casablanca"}, {"Genre", "Drame"}});
    AddFilm({{"TitreVF", "Brazil"}, {"Genre", "Satire"}});
    auto w = fenetre();
    EXPECT_EQ(w->windowTitle(), "Printing of Ma maison");
    controle<QLineEdit>(*w, "EFTitre")->setText("Ma liste");
    EXPECT_EQ(w->windowTitle(), "Printing of Ma liste");
    // Template 2 from its menu.
    QMenu menu;
    w->ConstruireMenuTheme(menu);
    ASSERT_EQ(menu.actions().size(), 6);
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    w->ChoisirTheme(menu.actions()[1]);
    EXPECT_EQ(w->NomTheme(), "Titre VF - Genre");
    EXPECT_EQ(controle<QPushButton>(*w, "PBTheme")->text(), "Title-Genre");
    controle<QPushButton>(*w, "PBImprimer")->click();
    EXPECT_EQ(dialogues.appels, (QStringList{"format", "imprimante"}));
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join('\n').toStdString();
    EXPECT_EQ(pages(), 1);
    const QString t = texte();
    const QString date = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_TRUE(t.contains("Ma liste - Print on " + date)) << t.toStdString();
    for (const char* attendu :
         {"Title", "Genre", "Page 1", "Marovinta 3.11.1", "Ma maison", "Alien", "Satire"})
        EXPECT_TRUE(t.contains(attendu)) << attendu << '\n' << t.toStdString();
    // By title: Alien, Brazil, Casablanca.
    EXPECT_LT(t.indexOf("Alien"), t.indexOf("Brazil"));
    EXPECT_LT(t.indexOf("Brazil"), t.indexOf("Casablanca"));
}

// A print whose file cannot be written says so, instead of closing as if it had printed.
TEST_P(Imprimer, UnwritableFileIsReported) {
    AddFilm({{"TitreVF", "Alien"}});
    dialogues.fichier = dossier.filePath(QStringLiteral("missing/folder/sortie.pdf"));
    dialogues.copies = 3;
    auto w = fenetre();
    controle<QPushButton>(*w, "PBImprimer")->click();
    EXPECT_EQ(dialogues.appels, (QStringList{"format", "imprimante"}));
    ASSERT_EQ(rapports.size(), 1);
    // The file and the system's cause.
    const QString debut = "Error while writing file: Unable to save sortie.pdf\n" + dialogues.fichier + ": ";
    EXPECT_TRUE(rapports.first().startsWith(debut)) << rapports.first().toStdString();
    EXPECT_GT(rapports.first().size(), debut.size()) << rapports.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dialogues.fichier));
    // The window stays for another file, with the copies asked.
    EXPECT_EQ(dialogues.imprimante->copyCount(), 3);
}

// A catalogue, whose pages hold the posters, printed to a PDF file that cannot be written whole, on a full
// disk or on a file that takes only part of what it is given: the earlier PDF stays as it was, nothing of
// the failed print is left beside it, and the error is shown.
TEST_P(Imprimer, AFailedWriteKeepsTheOldPdfAndSaysSo) {
    if (mysql())
        GTEST_SKIP() << "the file is written the same on both engines";
    enum class Echec { Limite, DisquePlein };
    struct Cas {
        const char* nom;
        Echec echec;
        QStringList fichiers; // the folder's afterwards
        const char* langue;
        const char* message; // before the file's line
        const char* cause;
    };
    const char* const incomplete = "the file could not be written whole (disk full or file too large)";
    // The full disk last: where it cannot be mounted, the cases before it have run.
    const Cas cas[] = {
        {"file-size limit at half the file",
         Echec::Limite,
         {"sortie.pdf"},
         "en",
         "Error while writing file: Unable to save sortie.pdf",
         incomplete},
        {"file-size limit, in French",
         Echec::Limite,
         {"sortie.pdf"},
         "fr",
         "Erreur à l'écriture du fichier: Impossible d'enregistrer sortie.pdf",
         "le fichier n'a pas pu être écrit en entier (disque plein ou fichier trop gros)"},
        {"full disk",
         Echec::DisquePlein,
         {"remplissage", "sortie.pdf"},
         "en",
         "Error while writing file: Unable to save sortie.pdf",
         incomplete},
    };
    const QImage bruit = testsupport::ImageBruit(500, 750);
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bruit.save(&tampon, "JPG", 95));
    for (int i = 0; i < 3; ++i)
        AddPoster(AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i)}}), jpeg);
    const auto imprimer = [&] {
        auto w = fenetre();
        w->show();
        QTest::mouseClick(controle<QRadioButton>(*w, "RBCatalogue"), Qt::LeftButton);
        EXPECT_TRUE(controle<QRadioButton>(*w, "RBCatalogue")->isChecked());
        QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
        return w;
    };
    const QByteArray ancien = "%PDF-1.4 the catalogue printed last week";
    testsupport::DisquePlein disque;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        testsupport::ForcedLanguage langue(QString::fromLatin1(c.langue));
        rapports.clear();
        dialogues.fichier = dossier.filePath(QStringLiteral("sortie.pdf"));
        imprimer();
        ASSERT_TRUE(rapports.isEmpty()) << rapports.join('\n').toStdString();
        const qint64 taille = QFileInfo(dialogues.fichier).size();
        ASSERT_GT(taille, 200 * 1024);
        if (c.echec == Echec::DisquePlein) {
            MRT_REQUIRE_MONTE(disque);
            dialogues.fichier = QDir(disque.Dossier()).filePath(QStringLiteral("sortie.pdf"));
        }
        ASSERT_TRUE(testsupport::EcrireAncien(dialogues.fichier, ancien));
        if (c.echec == Echec::DisquePlein)
            disque.Remplir();
        else
            ASSERT_TRUE(limite.Limiter(taille / 2));
        const std::unique_ptr<WImprimer> w = imprimer();
        limite.Retablir();
        // The window stays, with what the user chose, for another try.
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->result(), QDialog::Accepted);
        EXPECT_TRUE(controle<QRadioButton>(*w, "RBCatalogue")->isChecked());
        ASSERT_EQ(rapports.size(), 1);
        EXPECT_EQ(rapports.first(), QString::fromUtf8(c.message) + u'\n' + dialogues.fichier +
                                        QStringLiteral(": ") + QString::fromUtf8(c.cause));
        EXPECT_EQ(testsupport::Lire(dialogues.fichier), ancien);
        EXPECT_EQ(QFileInfo(dialogues.fichier).dir().entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  c.fichiers);
    }
}

// A print whose database is out of reach (a MySQL server that stopped answering, an SQLite file gone)
// shows the error and writes nothing: an earlier PDF stays as it was, none is made where there was none.
TEST_P(Imprimer, ADatabaseOutOfReachWritesNoPdf) {
    AddFilm({{"TitreVF", "Alien"}});
    std::unique_ptr<TcpRelay> relais;
    if (mysql()) {
        const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
        relais = std::make_unique<TcpRelay>(serveur.host, serveur.port);
        db->SetMySQLTimeouts({1, 1, 1});
        Reglage("database/host", QStringLiteral("127.0.0.1"));
        Reglage("database/port", qint64(relais->port()));
        relais->Freeze(true);
    } else {
        Reglage("database/filename", dossier.filePath(QStringLiteral("partie.data")));
    }
    const QByteArray ancien = "%PDF-1.4 the list printed last week";
    for (const bool avant : {true, false}) {
        SCOPED_TRACE(avant ? "over an earlier PDF" : "no earlier PDF");
        rapports.clear();
        QFile::remove(dialogues.fichier);
        if (avant) {
            ASSERT_TRUE(testsupport::EcrireAncien(dialogues.fichier, ancien));
        }
        auto w = fenetre();
        w->show();
        QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
        ASSERT_EQ(rapports.size(), 1);
        EXPECT_TRUE(rapports.first().startsWith("SQL error")) << rapports.first().toStdString();
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
                  avant ? QStringList{QStringLiteral("sortie.pdf")} : QStringList());
        if (avant) {
            EXPECT_EQ(testsupport::Lire(dialogues.fichier), ancien);
        }
    }
}

TEST_P(Imprimer, PageRangeAndCopies) {
    if (mysql())
        GTEST_SKIP() << "the page loop is the same on both engines";
    Exec("BEGIN");
    for (int i = 1; i <= 95; ++i)
        AddFilm({{"TitreVF", QString("Film %1").arg(i, 3, 10, QChar('0'))}});
    Exec("COMMIT");
    {
        auto w = fenetre();
        controle<QPushButton>(*w, "PBImprimer")->click();
        ASSERT_EQ(pages(), 6); // 17 rows a page
    }
    {
        dialogues.premiere = 3;
        dialogues.derniere = 4;
        auto w = fenetre();
        controle<QPushButton>(*w, "PBImprimer")->click();
        EXPECT_EQ(pages(), 2);
        EXPECT_TRUE(texte(1).contains("Page 3"));
        EXPECT_TRUE(texte(2).contains("Page 4"));
        EXPECT_FALSE(texte().contains("Page 5"));
    }
    {
        // A range from the last page: its pages were counted on the printer's measures as drawn.
        dialogues.premiere = dialogues.derniere = 6;
        auto w = fenetre();
        controle<QPushButton>(*w, "PBImprimer")->click();
        EXPECT_EQ(pages(), 1);
        EXPECT_TRUE(texte(1).contains("Page 6"));
        EXPECT_TRUE(texte(1).contains("Film 095"));
    }
    {
        // Two copies: twice the pages, each copy starting on a sheet of its own.
        dialogues.premiere = 0;
        dialogues.copies = 2;
        auto w = fenetre();
        controle<QPushButton>(*w, "PBImprimer")->click();
        EXPECT_EQ(pages(), 12);
        EXPECT_EQ(dialogues.imprimante->copyCount(), 1); // the printer makes one of each sheet
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(texte(p).count(QRegularExpression("Page \\d")), 1) << p;
        EXPECT_TRUE(texte(7).contains("Page 1"));
    }
}

// A range past the last page prints nothing: the PDF chosen keeps what it held, the user is told, and
// the window stays for another range.
TEST_P(Imprimer, ARangePastTheLastPageKeepsTheOldPdf) {
    if (mysql())
        GTEST_SKIP() << "the page loop is the same on both engines";
    AddFilm({{"TitreVF", "Alien"}});
    AddFilm({{"TitreVF", "Casablanca"}});
    const QByteArray ancien = "%PDF-1.4 the list printed last week";
    ASSERT_TRUE(testsupport::EcrireAncien(dialogues.fichier, ancien));
    dialogues.premiere = 2;
    dialogues.derniere = 3;
    auto w = fenetre();
    w->show();
    QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
    EXPECT_EQ(dialogues.appels.last(), "alerte No page of the print falls within the chosen range.");
    EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
    EXPECT_EQ(testsupport::Lire(dialogues.fichier), ancien);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sortie.pdf"});
    EXPECT_TRUE(w->isVisible());

    dialogues.premiere = dialogues.derniere = 1;
    QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
    EXPECT_EQ(pages(), 1);
    EXPECT_TRUE(texte().contains("Casablanca"));
    EXPECT_FALSE(w->isVisible());
}

// A page whose margins leave no room for one row under the header prints nothing, where each film would
// take a sheet of its own: the PDF keeps what it held, the user is told, and the window stays for another
// page setup.
TEST_P(Imprimer, APageWithNoRoomForARowPrintsNothing) {
    if (mysql())
        GTEST_SKIP() << "the page loop is the same on both engines";
    AddFilm({{"TitreVF", "Alien"}});
    AddFilm({{"TitreVF", "Casablanca"}});
    const QByteArray ancien = "%PDF-1.4 the list printed last week";
    for (const char* disposition : {"RBListe", "RBCatalogue", "RBPlanche"}) {
        SCOPED_TRACE(disposition);
        ASSERT_TRUE(testsupport::EcrireAncien(dialogues.fichier, ancien));
        dialogues.appels.clear();
        // A4 with 148 mm at the top and the bottom: 1 mm is left.
        dialogues.page = [](QPrinter& p) {
            p.setPageSize(QPageSize(QPageSize::A4));
            p.setPageOrientation(QPageLayout::Portrait);
            p.setPageMargins(QMarginsF(10, 148, 10, 148), QPageLayout::Millimeter);
        };
        dialogues.copies = 2;
        auto w = fenetre();
        w->show();
        QTest::mouseClick(controle<QRadioButton>(*w, disposition), Qt::LeftButton);
        QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
        EXPECT_EQ(dialogues.appels.last(), "alerte " + lsImpression::kPageTropPetite());
        EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
        EXPECT_EQ(testsupport::Lire(dialogues.fichier), ancien);
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sortie.pdf"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogues.imprimante->copyCount(), 2);

        dialogues.page = [](QPrinter& p) {
            p.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        };
        dialogues.copies = 1;
        QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
        EXPECT_EQ(pages(), 1);
        EXPECT_FALSE(w->isVisible());
    }
}

// A long print (a catalogue, a contact sheet) shows its progress: its Cancel or Escape stops it there, the
// PDF printed before is kept and the window stays for another try, which prints the whole; a short print
// shows none.
TEST_P(Imprimer, ALongPrintShowsItsProgressAndStopsWhenAsked) {
    if (mysql())
        GTEST_SKIP() << "the page loop is the same on both engines";
    qint64 premier = 0;
    for (qsizetype i = 0; i < WImprimer::kLignesSuiviesAffiches; ++i) {
        const qint64 id = AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i, 3, 10, QChar(u'0'))}});
        premier = premier == 0 ? id : premier;
    }
    const QByteArray ancien = "%PDF-1.4 the catalogue printed last week";
    // Each time the progress shows, it is stopped as the case says.
    std::function<void(QProgressDialog&)> arreter;
    int montree = 0;
    QTimer guet;
    guet.setInterval(0);
    QObject::connect(&guet, &QTimer::timeout, [&] {
        auto* p = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!p || !p->isVisible() || p->objectName() != u"WProgressionImpression" || p->wasCanceled())
            return;
        ++montree;
        if (arreter)
            arreter(*p);
    });
    guet.start();
    const std::pair<const char*, std::function<void(QProgressDialog&)>> arrets[] = {
        {"Cancel",
         [](QProgressDialog& p) {
             QPushButton* annuler = p.findChild<QPushButton*>(QStringLiteral("PBArreterImpression"));
             ASSERT_TRUE(annuler);
             EXPECT_EQ(annuler->text(), lsCommuns::kAnnuler());
             EXPECT_EQ(p.focusWidget(), annuler);
             EXPECT_EQ(p.windowTitle(), lsImpression::kImpressionEnCours());
             QTest::mouseClick(annuler, Qt::LeftButton);
         }},
        {"Escape", [](QProgressDialog& p) { QTest::keyClick(&p, Qt::Key_Escape); }},
    };
    for (const char* disposition : {"RBCatalogue", "RBPlanche"}) {
        SCOPED_TRACE(disposition);
        ASSERT_TRUE(testsupport::EcrireAncien(dialogues.fichier, ancien));
        auto w = fenetre();
        w->show();
        QTest::mouseClick(controle<QRadioButton>(*w, disposition), Qt::LeftButton);
        for (const auto& [nom, arret] : arrets) {
            SCOPED_TRACE(nom);
            montree = 0;
            arreter = arret;
            QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
            EXPECT_GT(montree, 0);
            EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
            EXPECT_EQ(testsupport::Lire(dialogues.fichier), ancien);
            EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sortie.pdf"});
            EXPECT_TRUE(w->isVisible());
        }
        montree = 0;
        arreter = nullptr;
        QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
        EXPECT_GT(montree, 0);
        EXPECT_GT(pages(), 0);
        EXPECT_NE(testsupport::Lire(dialogues.fichier), ancien);
        EXPECT_FALSE(w->isVisible());
    }

    // One row fewer: no progress.
    Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
         {premier});
    montree = 0;
    auto court = fenetre();
    court->show();
    QTest::mouseClick(controle<QRadioButton>(*court, "RBCatalogue"), Qt::LeftButton);
    QTest::mouseClick(controle<QPushButton>(*court, "PBImprimer"), Qt::LeftButton);
    EXPECT_EQ(montree, 0);
    EXPECT_FALSE(court->isVisible());
}

// Nothing begins on the printer before the rows are gathered and a range's pages counted: a job once
// begun cannot always be cancelled. Here the job cannot begin (its PDF file's folder is not there), so what
// the user is told shows what came first: the range with no page, the database out of reach.
TEST_P(Imprimer, TheRowsAndTheRangeComeBeforeTheJob) {
    AddFilm({{"TitreVF", "Alien"}});
    dialogues.fichier = dossier.filePath(QStringLiteral("missing/folder/sortie.pdf"));
    {
        SCOPED_TRACE("a range past the last page");
        dialogues.premiere = 2;
        dialogues.derniere = 3;
        auto w = fenetre();
        w->show();
        QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
        EXPECT_EQ(dialogues.appels.last(), "alerte No page of the print falls within the chosen range.");
        EXPECT_TRUE(rapports.isEmpty()) << rapports.join(u'\n').toStdString();
        EXPECT_TRUE(w->isVisible());
    }
    {
        SCOPED_TRACE("a database out of reach");
        dialogues.premiere = 0;
        Reglage(mysql() ? "database/base" : "database/filename",
                mysql() ? QStringLiteral("absente") : dossier.filePath(QStringLiteral("absente.data")));
        auto w = fenetre();
        w->show();
        QTest::mouseClick(controle<QPushButton>(*w, "PBImprimer"), Qt::LeftButton);
        ASSERT_EQ(rapports.size(), 1);
        EXPECT_TRUE(rapports.first().startsWith("SQL error")) << rapports.first().toStdString();
    }
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_P(Imprimer, DateAndPageSetupChecks) {
    auto w = fenetre();
    controle<QRadioButton>(*w, "RBSelectionDepuisLe")->setChecked(true);
    EXPECT_TRUE(controle<QLineEdit>(*w, "EFDepuisLe")->isEnabled());
    controle<QLineEdit>(*w, "EFDepuisLe")->setText("31/02/2020");
    controle<QPushButton>(*w, "PBImprimer")->click();
    EXPECT_EQ(dialogues.appels, QStringList{"alerte Incorrect date."});
    EXPECT_FALSE(w->PageChoisie());

    dialogues.appels.clear();
    controle<QLineEdit>(*w, "EFDepuisLe")->setText("01/02/2020");
    dialogues.accepterFormat = false;
    controle<QPushButton>(*w, "PBImprimer")->click();
    EXPECT_EQ(dialogues.appels, QStringList{"format"});
    EXPECT_EQ(rapports, QStringList{"Error: You must choose a print setup."});
    // The next press asks for the page setup again; a cancelled printer dialog keeps it.
    dialogues.accepterFormat = true;
    dialogues.accepterImprimante = false;
    controle<QPushButton>(*w, "PBImprimer")->click();
    EXPECT_EQ(dialogues.appels, (QStringList{"format", "format", "imprimante"}));
    EXPECT_TRUE(w->PageChoisie());
    controle<QPushButton>(*w, "PBImprimer")->click();
    EXPECT_EQ(dialogues.appels.last(), "imprimante");
    EXPECT_EQ(dialogues.appels.count("format"), 2);
}

TEST_P(Imprimer, EntriesAndEnabling) {
    auto w = fenetre();
    EXPECT_FALSE(controle<QRadioButton>(*w, "RBSelectionListe")->isEnabled()); // nothing selected
    EXPECT_TRUE(controle<QRadioButton>(*w, "RBSelectionRecherche")->isChecked());
    EXPECT_FALSE(controle<QPushButton>(*w, "PBColonnes")->isEnabled());
    // The menu buttons start 5 points after their radio's caption and keep their right edge, as it shows.
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    QPushButton* theme = controle<QPushButton>(*w, "PBTheme");
    QPushButton* colonnes = controle<QPushButton>(*w, "PBColonnes");
    EXPECT_EQ(QRect(theme->mapTo(w.get(), QPoint()), theme->size()), QRect(336, 367, 234, 20));
    EXPECT_EQ(QRect(colonnes->mapTo(w.get(), QPoint()), colonnes->size()), QRect(404, 399, 166, 20));
    EXPECT_EQ(controle<QComboBox>(*w, "PMTri1")->currentText(), "Title");
    EXPECT_EQ(controle<QComboBox>(*w, "PMTri2")->currentIndex(), 8);
    EXPECT_EQ(controle<QComboBox>(*w, "PMSensTri1")->currentData().toInt(), 1);
    controle<QRadioButton>(*w, "RBListeReglage")->setChecked(true);
    w->ImprimerPretsEnCours();
    EXPECT_FALSE(controle<QGroupBox>(*w, "GBTri")->isEnabled());
    EXPECT_FALSE(controle<QGroupBox>(*w, "GBFormat")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(*w, "PMRecherche")->isEnabled());
    EXPECT_FALSE(w->Options().triActif);
    // Back to the search result: the column setting's button is the one enabled.
    controle<QRadioButton>(*w, "RBSelectionRecherche")->setChecked(true);
    EXPECT_TRUE(controle<QGroupBox>(*w, "GBTri")->isEnabled());
    EXPECT_TRUE(controle<QPushButton>(*w, "PBColonnes")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(*w, "PBTheme")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, Imprimer, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// The column-setting menu: a disabled heading, then every setting, the chosen one checked; the run
// reads the chosen setting's columns.
TEST(ImprimerReglages, ColumnSettingMenu) {
    ReglagesMemoire reglages;
    reglages.reglagesListe = {"Default", "Films"};
    reglages.reglageDefaut = "Default";
    ContexteFenetre contexte;
    contexte.reglages = &reglages;
    ServicesImpression s;
    QStringList lus;
    s.valeurReglageListe = [&lus](const QString& cle, const QString& reglage) -> QVariant {
        lus << cle + '@' + reglage;
        return cle == "colonnes" ? QVariant(QStringList{"TitreVF"}) : QVariant("20,100");
    };
    WImprimer w(nullptr, contexte, s);
    EXPECT_EQ(w.NomColonnes(), "Default");
    QMenu menu;
    w.ConstruireMenuColonnes(menu);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    EXPECT_EQ(menu.actions()[0]->text(), "Select a template");
    EXPECT_TRUE(menu.actions()[1]->isChecked());
    EXPECT_FALSE(menu.actions()[2]->isChecked());
    w.ChoisirColonnes(menu.actions()[0]);
    w.ChoisirColonnes(nullptr);
    EXPECT_EQ(w.NomColonnes(), "Default");
    w.ChoisirColonnes(menu.actions()[2]);
    EXPECT_EQ(w.NomColonnes(), "Films");
    EXPECT_EQ(w.Controle<QPushButton>("PBColonnes")->text(), "Films");
    w.Controle<QRadioButton>("RBListeReglage")->setChecked(true);
    const OptionsImpression o = w.Options();
    EXPECT_FALSE(o.listeModele);
    EXPECT_EQ(o.colonnes, QStringList{"TitreVF"});
    EXPECT_EQ(o.largeursColonnes, "20,100");
    EXPECT_EQ(lus, (QStringList{"colonnes@Films", "largeurs_colonnes@Films"}));
    // Without any setting the menu holds its heading alone.
    reglages.reglagesListe.clear();
    QMenu vide;
    w.ConstruireMenuColonnes(vide);
    EXPECT_EQ(vide.actions().size(), 1);
}

// A list setting named with "&" shows its name as typed on the button and its menu row, its row ticked;
// chosen there by mouse, it is the setting whose columns the run reads.
TEST(ImprimerReglages, ASettingNamedWithAnAmpersandShowsAndIsReadAsTyped) {
    ReglagesMemoire reglages;
    reglages.reglagesListe = {"A & B", "Default", "&&"};
    reglages.reglageDefaut = "A & B";
    ContexteFenetre contexte;
    contexte.reglages = &reglages;
    ServicesImpression s;
    QStringList lus;
    s.valeurReglageListe = [&lus](const QString& cle, const QString& reglage) -> QVariant {
        lus << cle + '@' + reglage;
        return cle == "colonnes" ? QVariant(QStringList{"TitreVF"}) : QVariant("20,100");
    };
    WImprimer w(nullptr, contexte, s);
    ASSERT_TRUE(testsupport::MontrerActive(w));
    QPushButton* bouton = w.Controle<QPushButton>("PBColonnes");
    QTest::mouseClick(w.Controle<QRadioButton>("RBListeReglage"), Qt::LeftButton);
    ASSERT_TRUE(bouton->isEnabled());
    // The menu's rows and those ticked, none chosen.
    const auto menu = [bouton](QStringList* cochees) {
        QStringList lignes;
        testsupport::ChoisirActionDuMenu(bouton, [&](const QAction* a) {
            lignes << a->text();
            if (a->isChecked())
                *cochees << a->text();
            return false;
        });
        return lignes;
    };

    EXPECT_EQ(Commun::TexteSansMarque(bouton->text()).toStdString(), "A & B");
    QStringList cochees;
    EXPECT_EQ(menu(&cochees).join(u'|').toStdString(), "A && B|Default|&&&&");
    EXPECT_EQ(cochees.join(u'|').toStdString(), "A && B");

    for (const char* nom : {"&&", "A & B"}) {
        SCOPED_TRACE(nom);
        lus.clear();
        cochees.clear();
        ASSERT_TRUE(testsupport::ChoisirDansMenuParTexte(bouton, Commun::TexteMenu(nom)));
        EXPECT_EQ(Commun::TexteSansMarque(bouton->text()).toStdString(), nom);
        EXPECT_EQ(w.NomColonnes().toStdString(), nom);
        menu(&cochees);
        EXPECT_EQ(cochees.join(u'|'), Commun::TexteMenu(nom));
        EXPECT_EQ(w.Options().nomColonnes.toStdString(), nom);
        EXPECT_EQ(lus, (QStringList{QStringLiteral("colonnes@") + nom,
                                    QStringLiteral("largeurs_colonnes@") + nom}));
    }
}

// Each layout, chosen by a click: Tab from Print goes through the layouts' chosen one, then the chosen option
// of the page that shows and its other controls, then the sort menus; the arrows on a layout stay among the
// layouts and leave the options of a hidden page as they were.
TEST(ImprimerClavier, TabReachesTheShownLayoutsOptions) {
    ReglagesMemoire reglages;
    reglages.reglagesListe = {"Default"};
    reglages.reglageDefaut = "Default";
    ContexteFenetre contexte;
    contexte.reglages = &reglages;
    const QStringList debut{"PBImprimer", "PBAnnuler", "PBFormatImpression"};
    const QStringList fin{"PMTri2",      "PMTri1",  "PMSensTri1", "PMSensTri2", "RBSelectionRecherche",
                          "PMRecherche", "EFTitre", "PBImprimer"};
    const struct {
        const char* format;
        const char* option; // clicked after the format, when given
        QStringList options;
    } cas[] = {
        {"RBListe", nullptr, {"RBListeModele", "PBTheme"}},
        {"RBCatalogue", nullptr, {"RBCatalogueReference"}},
        {"RBPlanche", nullptr, {"RBPlancheAvecTitre", "CBInclureSansAffiche"}},
        {"RBListe", "RBListeReglage", {"RBListeReglage", "PBColonnes"}},
        {"RBCatalogue", "RBCatalogueID", {"RBCatalogueID"}},
        {"RBPlanche", "RBPlancheSansTitre", {"RBPlancheSansTitre", "CBInclureSansAffiche"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.format) + " " + (c.option ? c.option : ""));
        WImprimer w(nullptr, contexte, ServicesImpression());
        ASSERT_TRUE(testsupport::MontrerActive(w));
        QTest::mouseClick(w.Controle<QRadioButton>(c.format), Qt::LeftButton);
        if (c.option)
            QTest::mouseClick(w.Controle<QRadioButton>(c.option), Qt::LeftButton);
        ASSERT_TRUE(testsupport::AllerParTab("PBImprimer"));
        EXPECT_EQ(testsupport::TourParTab().join(u' ').toStdString(),
                  (debut + QStringList{c.format} + c.options + fin).join(u' ').toStdString());
    }

    WImprimer w(nullptr, contexte, ServicesImpression());
    ASSERT_TRUE(testsupport::MontrerActive(w));
    auto* catalogue = w.Controle<QRadioButton>("RBCatalogue");
    QTest::mouseClick(catalogue, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), catalogue);
    const QStringList formats{"RBListe", "RBCatalogue", "RBPlanche"};
    for (Qt::Key touche : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(QKeySequence(touche).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), touche);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && focus->isVisible());
        EXPECT_TRUE(formats.contains(testsupport::NomControle(focus)))
            << testsupport::NomControle(focus).toStdString();
        EXPECT_TRUE(static_cast<QRadioButton*>(focus)->isChecked());
    }
    EXPECT_TRUE(w.Controle<QRadioButton>("RBListeModele")->isChecked());
    EXPECT_FALSE(w.Controle<QRadioButton>("RBListeReglage")->isChecked());
    EXPECT_TRUE(w.Controle<QRadioButton>("RBCatalogueReference")->isChecked());
    EXPECT_TRUE(w.Controle<QRadioButton>("RBPlancheAvecTitre")->isChecked());
    EXPECT_TRUE(w.Options().listeModele);
}
