// The legacy export window: its option rules, its runs a slice per tick with their trace, Stop, the
// full backup, and its files against the export window's.
#include "export/gui/WExporterOld.h"
#include "../../import/ImportFixtures.h"
#include "../../preferences/FermeurDialogues.h"
#include "../FichiersOuverts.h"
#include "../ProfilExport.h"
#include "HoteExport.h"
#include "RepondeurQuestions.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtLBTrace.h"
#include "controls/gui/mrtTextField.h"
#include "core/CommunImages.h"
#include "core/TexteMenu.h"
#include "core/TravailFond.h"
#include "db/ProfilFixture.h"
#include "export/ExportFilms.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "import/EcritureImport.h"
#include "import/LectureXML.h"
#include "prefs/ReglagesPreferences.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/FichierLimite.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

namespace {

// A file that can't be opened gives an empty array, just as an empty file does: a count of tags in
// it is then 0 and a search finds nothing.
QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The window calls back into this fixture through lambdas that hold `this`, so the fixture's
// members have to outlive it. The tests drive the window's own widgets, then read `alertes`,
// `remplacements`, `choix` and the trace to learn what it did.
class FenetreAncienne : public ProfilExport {
protected:
    // The profile's name holds a slash and a colon on purpose: the backup tests expect them as
    // underscores in the file names, "a/b:c" giving the prefix "a_b_c_".
    FenetreAncienne() : ProfilExport(QStringLiteral("a/b:c")) {}
    void TearDown() override {
        // The window goes before the profile is torn down and while the members its callbacks use
        // still live. If it has already closed and deleted itself, the QPointer is null and the
        // delete does nothing.
        delete fenetre.data();
        ProfilTest::TearDown();
    }

    // Films "Film 1".. with a loan each and a poster for the odd ones.
    QList<qint64> Remplir(int n) {
        // The ids come back in the order of creation, so the first one is "Film 1". Every film has
        // one loan, which is why the tests expect as many loans as films when both are exported.
        QList<qint64> ids;
        for (int k = 1; k <= n; ++k) {
            // The "&" makes the XML escape count: a film written properly reads "Film 1 &amp; co".
            // The price has a decimal part, so the profile's decimal comma comes into play in the
            // backup's round trip.
            const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Film %1 & co").arg(k)},
                                       {QStringLiteral("EntreePrix"), 9.5}});
            AddLoan(id, QStringLiteral("Ami %1").arg(k), QStringLiteral("2024-01-01"),
                    QStringLiteral("0000-00-00"));
            // Odd numbers have the poster: 3 films give 2 posters (1 and 3), 5 films give 3 (1, 3
            // and 5). The poster counts expected further down rest on this.
            if (k % 2)
                AddPoster(id, Commun::EncoderImage(TestPicture(40, 60, Qt::blue), "JPG"));
            ids << id;
        }
        return ids;
    }

    // The window as the File menu's opener shows it, the folder dialog answering `dossier`.
    // Without `dossier`, the platform's chooser of the window itself.
    WExporterOld* ouvrir(const std::optional<QString>& dossier = QString()) {
        // The default argument is an optional that holds a QString, not an empty optional:
        // `ouvrir()` still installs the chooser below, and `std::nullopt` has to be passed to
        // leave `choisirDossier` unset.
        DemandeFenetre d;
        d.contexte = &contexte;
        ServicesExporterOld s;
        s.connexion = contexte.Connexion();
        s.profil = QStringLiteral("a/b:c");
        if (dossier)
            s.choisirDossier = [this, dossier = *dossier](QWidget*, const QString&, const QString&) {
                // Counted so that a test can show that a run was refused before any folder was
                // asked for.
                ++choix;
                return dossier;
            };
        s.alerte = [this](QWidget*, const QString& m) { alertes << m; };
        // `remplacer` is read when the question comes, not when the window opens, so a test can
        // decline at one press and accept at the next with the same window.
        s.confirmerRemplacement = [this](QWidget*, const QStringList& noms) {
            remplacements << noms;
            return remplacer;
        };
        // A fixed clock makes the backup folder's name predictable: 2024-03-05 09:07:02 gives
        // "Marovinta_backup_20240305090702". Two backups of one test thus fall in the same second.
        s.maintenant = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)); };
        // With a slice of zero the run hands control back between films. The tests that act when
        // the progress bar reaches 1 or 2 need this: a longer slice could take several films
        // before a click, a key or a close is handled.
        s.trancheMs = 0;
        WExporterOld::Ouvrir(hote, d, std::move(s));
        // The window is looked up among the children of the host's window, and null comes back if
        // there is none. A window left from an earlier round could be the one found, so the loops
        // below get rid of theirs before they open the next.
        fenetre = hote.fenetre.findChild<WExporterOld*>();
        return fenetre;
    }
    // This goes through `fenetre` without a null check, so it suits runs whose window stays open.
    // The test that closes its window amid the run has a wait of its own.
    void attendreFin() { MRT_ATTENDRE_VRAI_DELAI(!fenetre->EnCours(), 30000); }
    // The trace lines without their date, with their level.
    QStringList trace() const {
        // Takes off the leading timestamp, so that a line of level 1 reading "2024-03-05 09:07:02
        // : Start of export" becomes "1 Start of export". The level stays in front, which lets the
        // tests pick out the failures with "^2 ".
        static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d : "));
        QStringList t;
        for (const TraceLigne& l : fenetre->LBErreurs()->Lignes())
            t << QString::number(l.niveau) + u' ' + QString(l.texte).remove(date);
        return t;
    }

    HoteExport hote;
    ReglagesPreferences reglages;
    // Keeps the address of `reglages`, declared just above and so destroyed after it.
    ContexteFenetre contexte{.reglages = &reglages, .liste = {}};
    // Becomes null as soon as the window is deleted, by a test or by itself; the Escape and close
    // tests read that as the sign that it has closed.
    QPointer<WExporterOld> fenetre;
    QTemporaryDir dossier;
    QStringList alertes;
    int choix = 0;
    QList<QStringList> remplacements; // the outputs the window asked to replace
    // Yes by default, so that tests which aren't about replacing aren't held up by the question.
    bool remplacer = true;
};

TEST_P(FenetreAncienne, CascadesEtRemiseAZeroParOnglet) {
    // No film is added for these ids: the label's "3 movie(s)" comes from the length of the host's
    // list.
    hote.selection = {1, 2, 3};
    WExporterOld* w = ouvrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(Commun::TexteSansMarque(w->RBExporterSelection()->text()),
              QStringLiteral("Export selection - 3 movie(s)"));
    EXPECT_EQ(w->EFNomFichierFilms()->text(), QStringLiteral("Marovinta_Movies.XML"));
    EXPECT_EQ(w->EFNomFichierEmpruntsCSV()->text(), QStringLiteral("Marovinta_Lent.CSV"));
    EXPECT_EQ(w->PMEncodageCSV()->currentText(), QStringLiteral("UTF8"));
    EXPECT_FALSE(w->PBExporter()->isEnabled());
    EXPECT_FALSE(w->bSauvegarde());

    // The steps share one window and run in order, each starting from the options the one before
    // left. "les deux decoches", for example, unticks just the loans, because the films were
    // unticked a step earlier. Moving or removing a step changes what the next ones test.
    struct Pas {
        const char* action;
        std::function<void()> faire;
        std::function<bool()> attendu;
    };
    const QList<Pas> pas{
        {"prets coches", [w] { w->CBExporterEmprunts()->setChecked(true); },
         [w] {
             return w->EFNomFichierEmprunts()->isEnabled() && w->CBInclureNomFilm()->isEnabled() &&
                    w->PBExporter()->isEnabled();
         }},
        {"titre puis prets decoches",
         [w] {
             // The title option depends on the loans: unticking the loans has to untick and
             // disable it, and with nothing left to export the Export button goes grey too.
             w->CBInclureNomFilm()->setChecked(true);
             w->CBExporterEmprunts()->setChecked(false);
         },
         [w] {
             return !w->CBInclureNomFilm()->isChecked() && !w->CBInclureNomFilm()->isEnabled() &&
                    !w->PBExporter()->isEnabled();
         }},
        {"affiches reduites puis decochees",
         [w] {
             // Unticking the posters clears and disables the resize option, but the width typed
             // stays in its disabled field, ready if the option is ticked again.
             w->CBExporterAffiches()->setChecked(true);
             w->CBRedimensionnerAffiches()->setChecked(true);
             w->EFAfficheLargeurMax()->setText(QStringLiteral("200"));
             w->CBExporterAffiches()->setChecked(false);
         },
         [w] {
             return !w->CBRedimensionnerAffiches()->isChecked() &&
                    !w->CBRedimensionnerAffiches()->isEnabled() && !w->EFAfficheLargeurMax()->isEnabled() &&
                    w->EFAfficheLargeurMax()->text() == QLatin1String("200");
         }},
        {"films et prets, un decoche",
         [w] {
             // One ticked output is enough to keep Export enabled; the next step removes the last
             // one.
             w->CBExporterFilms()->setChecked(true);
             w->CBExporterEmprunts()->setChecked(true);
             w->CBExporterFilms()->setChecked(false);
         },
         [w] { return w->PBExporter()->isEnabled(); }},
        {"les deux decoches", [w] { w->CBExporterEmprunts()->setChecked(false); },
         [w] { return !w->PBExporter()->isEnabled(); }},
        {"onglet Media Center",
         [w] {
             // Every option here is moved off its default before the tab changes, so that a reset
             // can be seen: encoding 0 goes back to 2, separator 1 to 0, the labels box is ticked
             // again and the ISO box unticked. The original title box is the exception and keeps
             // its tick.
             w->CBExporterFilms()->setChecked(true);
             w->PMEncodageCSV()->setCurrentIndex(0);
             w->PMSeparateurCSV()->setCurrentIndex(1);
             w->CBLibellesCSV()->setChecked(false);
             w->CBXBMCCreerFichierISO()->setChecked(true);
             w->CBXBMCTitreVO()->setChecked(true);
             w->TabPanel1()->setCurrentIndex(2);
         },
         [w] {
             // On this tab Export is enabled although the films box has just been unticked, which
             // is why later tests go to tab 2 and tick nothing. `isHidden` tells whether the
             // button itself was hidden, even when the window isn't on screen.
             return w->PBExporter()->isEnabled() && w->PBSauvegarde()->isHidden() &&
                    !w->CBExporterFilms()->isChecked() && w->PMEncodageCSV()->currentIndex() == 2 &&
                    w->PMSeparateurCSV()->currentIndex() == 0 && w->CBLibellesCSV()->isChecked() &&
                    !w->CBXBMCCreerFichierISO()->isChecked() && w->CBXBMCTitreVO()->isChecked();
         }},
        {"retour a XML", [w] { w->TabPanel1()->setCurrentIndex(0); },
         [w] { return !w->PBExporter()->isEnabled() && !w->PBSauvegarde()->isHidden(); }},
        {"selection", [w] { w->RBExporterSelection()->setChecked(true); },
         [w] { return !w->PBRecherche()->isEnabled(); }},
        {"resultat de recherche", [w] { w->RBExporterResultatRecherche()->setChecked(true); },
         [w] { return w->PBRecherche()->isEnabled(); }},
    };
    // An expectation that fails doesn't stop the loop: the later steps still run, from whatever
    // state the failed one left, so the first step reported is the one to look at.
    for (const Pas& p : pas) {
        p.faire();
        EXPECT_TRUE(p.attendu()) << p.action;
    }
}

TEST_P(FenetreAncienne, LesNomsSontVerifiesAvantToutEcrit) {
    struct Cas {
        QString films;
        QString emprunts;
        QString attendu;
    };
    // In the first case both names are bad but one message is expected: the films' name is checked
    // first and the check stops there. The last case shows that names differing by case alone
    // count as the same file.
    const QList<Cas> cas{
        {QString(), QStringLiteral("a/b"), QStringLiteral("File name is required")},
        {QStringLiteral("-"), QStringLiteral("ok"), QStringLiteral("Filemame ‘-’ is incorrect")},
        {QStringLiteral(".."), QStringLiteral("ok"), QStringLiteral("Filemame ‘..’ is incorrect")},
        {QStringLiteral("ok"), QStringLiteral("x:y"), QStringLiteral("Filemame ‘x:y’ is incorrect")},
        {QStringLiteral("export.xml"), QStringLiteral("Export.XML"),
         QStringLiteral("File name ‘Export.XML’ is already used in this export")},
    };
    WExporterOld* w = ouvrir(dossier.path());
    w->CBExporterFilms()->setChecked(true);
    w->CBExporterEmprunts()->setChecked(true);
    for (const Cas& c : cas) {
        // Emptied for each case, so that the comparison below also proves that a press gives
        // exactly one alert.
        alertes.clear();
        w->EFNomFichierFilms()->setText(c.films);
        w->EFNomFichierEmprunts()->setText(c.emprunts);
        w->PBExporter_Action();
        EXPECT_EQ(alertes, QStringList({c.attendu}));
    }
    // The names are checked before the folder is asked for: five refused presses and the chooser
    // was not called once. The window is still on its options page, index 0.
    EXPECT_EQ(choix, 0);
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 0);
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

// The film under way shows its poster, also in an export that writes no poster file: none is written.
TEST_P(FenetreAncienne, LAfficheDuFilmSeVoitSansFichierDAffiche) {
    const struct {
        const char* onglet;
        const char* caseFilms;
        const char* fichier;
    } cas[] = {{"XML", "CBExporterFilms", "Marovinta_Movies.XML"},
               {"CSV", "CBExporterFilmsCSV", "Marovinta_Movies.CSV"}};
    // Film 1 has a poster and film 2 has none, so a picture seen at the start of the second tick
    // can't come from film 2.
    hote.selection = Remplir(2);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.onglet);
        // A folder for each round, so that the listing further down holds this round's output and
        // nothing of the other's.
        QTemporaryDir sortie;
        WExporterOld* w = ouvrir(sortie.path());
        ASSERT_TRUE(w);
        QTabBar* onglets = w->TabPanel1()->tabBar();
        // The tab is found by its visible text, without the menu mark, rather than by its
        // position. It stays at -1 if no tab has that text, and the assertion stops the test
        // before an invalid rectangle is clicked.
        int onglet = -1;
        for (int i = 0; i < onglets->count(); ++i)
            if (Commun::TexteSansMarque(onglets->tabText(i)) == QLatin1String(c.onglet))
                onglet = i;
        ASSERT_GE(onglet, 0);
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(onglet).center());
        auto* films = w->findChild<QCheckBox*>(QLatin1String(c.caseFilms));
        ASSERT_TRUE(films);
        QTest::mouseClick(films, Qt::LeftButton);
        ASSERT_TRUE(films->isChecked());
        QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("RBExporterSelection")), Qt::LeftButton);
        // A tick sets the bar before it shows its film: as the second film's tick starts, the first film's
        // title and picture are in view.
        std::optional<QString> titre;
        // `titre` stays without a value if the bar never reaches 2, so the comparison fails
        // instead of passing on an empty label; `image` stays false likewise.
        bool image = false;
        // The slot runs inside the bar's `setValue`, before the tick goes on to film 2. It writes
        // to locals of this round, which is sound because the window, and the connection with it,
        // is deleted before they go out of scope.
        QObject::connect(w->ProgressBar1(), &QProgressBar::valueChanged, w, [w, &titre, &image](int v) {
            if (v != 2)
                return;
            titre = w->STTitreFilm()->text();
            image = !w->Canvas1()->pixmap().isNull();
        });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PBExporter")), Qt::LeftButton);
        attendreFin();
        EXPECT_EQ(titre, QStringLiteral("Film 1 & co"));
        EXPECT_TRUE(image);
        QStringList fichiers;
        // Hidden entries and subfolders are listed too, so an empty Posters folder or a leftover
        // temporary file would make the comparison fail.
        for (QDirIterator it(sortie.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            fichiers << QDir(sortie.path()).relativeFilePath(it.next());
        EXPECT_EQ(fichiers, QStringList{QLatin1String(c.fichier)});
        EXPECT_TRUE(trace().contains(QStringLiteral("0 0 poster(s) exported")))
            << trace().join(u'\n').toStdString();
        delete fenetre.data();
    }
}

// Three films as XML: the trace, and files equal to the export window's but for the film element.
TEST_P(FenetreAncienne, TroisFilmsEnXML) {
    const QList<qint64> ids = Remplir(3);
    hote.selection = ids;
    WExporterOld* w = ouvrir(dossier.path());
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    w->CBExporterEmprunts()->setChecked(true);
    w->CBInclureNomFilm()->setChecked(true);
    w->PBExporter_Action();
    attendreFin();
    // One line per kind of output, posters included: their box isn't ticked, so their count is 0
    // although films 1 and 3 have one. These five lines are also what the label's "5 line(s)"
    // counts.
    EXPECT_EQ(trace(), QStringList({"1 Start of export", "0 3 movie(s) exported", "0 3 lent(s) exported",
                                    "0 0 poster(s) exported", "1 --- End of export  ---"}));
    EXPECT_EQ(w->STErreurs()->text(), QStringLiteral("5 line(s)"));
    EXPECT_FALSE(w->PBArreter()->isEnabled());
    EXPECT_TRUE(w->PBFermer()->isEnabled());

    QTemporaryDir autre;
    // The same films, in the same order and under the same file names, are exported straight
    // through `ExporterFilms` to a second folder, which gives the reference to compare with. An
    // option added to the window's run above has to be set here as well.
    ParametresExport p;
    p.etape = ParametresExport::XML;
    p.films = ParametresExport::Films::Liste;
    p.ids = ids;
    p.dossier = autre.path();
    p.fichierFilms = QStringLiteral("Marovinta_Movies.XML");
    p.fichierEmprunts = QStringLiteral("Marovinta_Lent.XML");
    p.inclureTitre = true;
    RapportEnregistre rapport;
    ExporterFilms(p, *db, rapport);
    QByteArray attendu = Lire(QDir(autre.path()).filePath(p.fichierFilms));
    // The element's case is the one difference allowed: the window writes <Film> where
    // `ExporterFilms` writes <film>. Once both tags are changed in the reference, the films files
    // have to match byte for byte; the loans files match as they are.
    attendu.replace("<film>", "<Film>").replace("</film>", "</Film>");
    EXPECT_EQ(Lire(QDir(dossier.path()).filePath(p.fichierFilms)), attendu);
    EXPECT_EQ(Lire(QDir(dossier.path()).filePath(p.fichierEmprunts)),
              Lire(QDir(autre.path()).filePath(p.fichierEmprunts)));
}

// The outputs of an earlier export in the folder chosen are replaced only once the user says so; declined,
// nothing is written and the options stay shown.
TEST_P(FenetreAncienne, UnExportAnterieurNEstRemplaceQueSurAccord) {
    hote.selection = Remplir(3);
    const QDir d(dossier.path());
    ASSERT_TRUE(d.mkdir(QStringLiteral("Posters")));
    // A text that no export would write, so that finding it again proves the file wasn't touched.
    const QByteArray ancien("MY OLD EXPORT - precious");
    for (const QString& f :
         {QStringLiteral("Marovinta_Movies.XML"), QStringLiteral("Posters/Marovinta_00001.JPG")})
        ASSERT_TRUE(testsupport::EcrireAncien(d.filePath(f), ancien));
    WExporterOld* w = ouvrir(dossier.path());
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    w->CBExporterAffiches()->setChecked(true);
    remplacer = false;
    QTest::mouseClick(w->PBExporter(), Qt::LeftButton);
    // An assertion rather than an expectation, because `first()` on an empty list isn't allowed.
    ASSERT_EQ(remplacements.size(), 1);
    // The poster folder is named as a whole, with a slash at its end, and not file by file.
    EXPECT_EQ(remplacements.first(),
              (QStringList{QStringLiteral("Marovinta_Movies.XML"), QStringLiteral("Posters/")}));
    EXPECT_FALSE(w->EnCours());
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 0);
    EXPECT_EQ(Lire(d.filePath(QStringLiteral("Marovinta_Movies.XML"))), ancien);

    // The same window is used again: a refusal leaves the boxes ticked, so a second press is
    // enough. It has to ask anew, which brings the total of questions to 2.
    remplacer = true;
    QTest::mouseClick(w->PBExporter(), Qt::LeftButton);
    attendreFin();
    EXPECT_EQ(remplacements.size(), 2);
    EXPECT_TRUE(Lire(d.filePath(QStringLiteral("Marovinta_Movies.XML"))).contains("Film 1 &amp; co"));
}

TEST_P(FenetreAncienne, ArretApresDeuxFilms) {
    // Five films, so that a run that ignored Stop would show: it would give 5 where 2 are
    // expected.
    hote.selection = Remplir(5);
    WExporterOld* w = ouvrir(dossier.path());
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    // Stop pressed as the first film is shown done: the next tick still exports its film.
    QObject::connect(w->ProgressBar1(), &QProgressBar::valueChanged, w, [w](int v) {
        if (v == 1)
            w->PBArreter()->click();
    });
    w->PBExporter_Action();
    attendreFin();
    EXPECT_EQ(trace(),
              QStringList({"1 Start of export", "1 Export canceled (2)", "0 2 movie(s) exported",
                           "0 0 lent(s) exported", "0 0 poster(s) exported", "1 --- End of export  ---"}));
    // Stop keeps what was already exported: the file is in place with the two films done, unlike a
    // window closed amid its run, which gives its files up.
    const QByteArray films = Lire(QDir(dossier.path()).filePath(QStringLiteral("Marovinta_Movies.XML")));
    EXPECT_EQ(films.count("<Film>"), 2);
    EXPECT_TRUE(w->STCompteur()->text().isEmpty());
}

// Escape amid a backup leaves the run going, as in the export window; once it has ended, Escape closes
// the window. A window closed amid the run gives its files up, and the backup's own posters and folder
// go: no backup with part of its posters and no films file is left behind.
TEST_P(FenetreAncienne, EchapOuFermetureEnCoursDeSauvegarde) {
    const struct {
        const char* nom;
        bool fermer;
    } cas[] = {{"Echap", false}, {"Fermeture", true}};
    // `selection` is left empty: the backup saves the five films without it. They are added once
    // and serve both rounds.
    Remplir(5);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir parent;
        WExporterOld* w = ouvrir(parent.path());
        QObject::connect(w->ProgressBar1(), &QProgressBar::valueChanged, w, [w, &c](int v) {
            if (v != 1)
                return;
            // The window closed as the user closes it, between two ticks.
            if (c.fermer)
                QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
            else
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
        });
        QTest::mouseClick(w->PBSauvegarde(), Qt::LeftButton);
        // The null test comes first because in the closing round the window can delete itself
        // during the wait; `attendreFin` would then go through a null pointer.
        MRT_ATTENDRE_VRAI_DELAI(fenetre.isNull() || !fenetre->EnCours(), 30000);
        const QDir sauvegarde(
            QDir(parent.path()).filePath(QStringLiteral("Marovinta_backup_20240305090702")));
        if (c.fermer) {
            // The window may take another turn of the event loop to be deleted, and the folder is
            // looked at after that. The whole backup folder has to be gone, not just its files.
            MRT_ATTENDRE_VRAI(fenetre.isNull());
            EXPECT_TRUE(QDir(parent.path()).isEmpty())
                << QDir(parent.path())
                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                       .join(u' ')
                       .toStdString();
            continue;
        }
        // If Escape did close the window, the failure is recorded with what the folder holds and
        // the round ends here, since `trace()` and the second Escape need a live window.
        if (fenetre.isNull()) {
            ADD_FAILURE()
                << "the window closed amid the run: "
                << sauvegarde.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
            continue;
        }
        EXPECT_TRUE(trace().contains(QStringLiteral("0 5 movie(s) exported")))
            << trace().join(u'\n').toStdString();
        EXPECT_EQ(Lire(sauvegarde.filePath(QStringLiteral("a_b_c_Marovinta_Movies.XML"))).count("<Film>"), 5);
        // Films 1, 3 and 5 have a poster.
        EXPECT_EQ(QDir(sauvegarde.filePath(QStringLiteral("a_b_c_Posters"))).entryList(QDir::Files).size(),
                  3);
        // The same key as during the run, sent the same way to the widget with the focus: with the
        // run over, it now closes the window.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
        MRT_ATTENDRE_VRAI(fenetre.isNull());
    }
}

TEST_P(FenetreAncienne, DossierDesAffichesOteEnCoursDeRoute) {
    hote.selection = Remplir(5);
    WExporterOld* w = ouvrir(dossier.path());
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    w->CBExporterEmprunts()->setChecked(true);
    w->CBExporterAffiches()->setChecked(true);
    bool ote = false;
    QObject::connect(w->ProgressBar1(), &QProgressBar::valueChanged, w, [this, &ote](int v) {
        // Removed from inside the bar's signal, when film 1 is done and its poster's folder
        // exists. `ote` is checked afterwards, for without a real removal the test would prove
        // nothing.
        if (v == 1)
            ote = QDir(QDir(dossier.path()).filePath(QStringLiteral("Posters"))).removeRecursively();
    });
    w->PBExporter_Action();
    attendreFin();
    EXPECT_TRUE(ote);
    const QStringList t = trace();
    // Films 3 and 5 still had a poster to write, yet one failure line is expected, not one per
    // poster. The films and loans carry on to the end, all 5 of each.
    EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^2 "))).size(), 1) << t.join(u'\n').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("0 5 movie(s) exported")));
    EXPECT_TRUE(t.contains(QStringLiteral("0 5 lent(s) exported")));
    EXPECT_EQ(Lire(QDir(dossier.path()).filePath(QStringLiteral("Marovinta_Movies.XML"))).count("<Film>"), 5);
    EXPECT_EQ(Lire(QDir(dossier.path()).filePath(QStringLiteral("Marovinta_Lent.XML"))).count("<Emprunt>"),
              5);
}

// Beside a film's media, the description a media centre wrote: one question before the run, as in the export
// window; kept, its end lines say so; replaced only when the user says; cancelled, nothing runs.
TEST_P(FenetreAncienne, LesFichiersDuCentreMultimediaGardesSontDits) {
    QTemporaryDir medias;
    // The test works on a copy of the fixture tree, since its last round rewrites a file in it.
    ASSERT_TRUE(CopierArbre(DossierCentre(), medias.path()));
    const QDir m(medias.path());
    const QString nfo = m.filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011).nfo"));
    const QByteArray avant = Lire(nfo);
    // Were the file missing, `avant` would be empty and the later comparisons would hold between
    // two empty contents.
    ASSERT_FALSE(avant.isEmpty());
    // The film's media has the same folder and base name as the description read above, which puts
    // that file in the way of the export.
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Jardin")},
                               {QStringLiteral("MediaType"), QStringLiteral("FICHIER")},
                               {QStringLiteral("MediaChemin"),
                                m.filePath(QStringLiteral("Le Jardin (2011)/Le Jardin (2011).avi"))}})};
    // The order matters: "Remplacer" comes last because it changes the file, while the rounds
    // before it expect the content of `avant` to be intact.
    const struct {
        const char* bouton;
        const char* ligne; // the trace's line about it; none: no run
        bool remplace;
    } cas[] = {
        {"Annuler", nullptr, false},
        {"Garder", "0 1 file(s) that another program wrote beside the movies kept, not exported", false},
        {"Remplacer", "0 1 file(s) that another program wrote beside the movies replaced", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bouton);
        WExporterOld* w = ouvrir(dossier.path());
        w->show();
        w->TabPanel1()->setCurrentIndex(2);
        QTest::mouseClick(w->RBExporterSelection(), Qt::LeftButton);
        ASSERT_TRUE(w->RBExporterSelection()->isChecked());
        {
            // Has to exist before the click: the question is modal, so the click doesn't return
            // until it is answered. The 5 ms timer fires in the box's own event loop and presses
            // the button that has this object name.
            const RepondeurQuestions repondeur(c.bouton);
            QTest::mouseClick(w->PBExporter(), Qt::LeftButton);
            EXPECT_EQ(repondeur.questions, 1);
            EXPECT_TRUE(repondeur.texte.startsWith(QStringLiteral("1 file(s) beside the movies")))
                << repondeur.texte.toStdString();
        }
        if (c.ligne) {
            attendreFin();
            const QStringList t = trace();
            EXPECT_TRUE(t.contains(QLatin1String(c.ligne))) << t.join(u'\n').toStdString();
            EXPECT_EQ(t.last(), QStringLiteral("1 --- End of export  ---"));
        } else {
            EXPECT_FALSE(w->EnCours());
            EXPECT_TRUE(trace().isEmpty());
        }
        // Both directions in one test: the content must be unchanged when the file was kept or the
        // run cancelled, and must differ when it was replaced.
        EXPECT_EQ(Lire(nfo) == avant, !c.remplace);
        // Deleting `w` also clears `fenetre`, so `TearDown` doesn't delete the window a second
        // time.
        delete w;
    }
}

// The trace holding the keyboard as the run ends stands on its last line, the end of the export, which a
// screen reader says.
TEST_P(FenetreAncienne, LaTraceAuClavierFinitSurSaDerniereLigne) {
    hote.selection = Remplir(2);
    WExporterOld* w = ouvrir(dossier.path());
    // `hasFocus` is true just in an active window, so without this the focus set below wouldn't
    // count.
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    w->PBExporter_Action();
    // The focus is given while the run is under way, so that the list has it when the last lines
    // arrive.
    w->LBErreurs()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w->LBErreurs()->hasFocus());
    attendreFin();
    const QModelIndex courante = w->LBErreurs()->currentIndex();
    EXPECT_EQ(courante.row(), w->LBErreurs()->topLevelItemCount() - 1);
    // `value` gives an empty string for a row out of range, so with no current line (row -1) this
    // fails cleanly instead of stopping on a bad index.
    EXPECT_EQ(trace().value(courante.row()), QStringLiteral("1 --- End of export  ---"));
}

// Each button's folder chooser has its title as its prompt; cancelled, it leaves the window on its options.
TEST_P(FenetreAncienne, LesChoixDeDossierDisentLeurAction) {
    Remplir(1);
    WExporterOld* w = ouvrir(std::nullopt);
    ASSERT_TRUE(w);
    w->show();
    struct Cas {
        int onglet;
        QPushButton* bouton;
        const char* titre;
        const char* action;
    };
    // Each button is tried on a tab where it can be used: Export on tab 2, where it is enabled
    // with nothing ticked, and the backup on tab 0, since tab 2 hides its button.
    for (const Cas& c :
         {Cas{2, w->PBExporter(), "Export", "Export"}, Cas{0, w->PBSauvegarde(), "Full Backup", "Backup"}}) {
        SCOPED_TRACE(c.titre);
        w->TabPanel1()->setCurrentIndex(c.onglet);
        // A click on a hidden or disabled button would bring up no chooser, and the failure
        // further on would say less about the cause.
        ASSERT_TRUE(c.bouton->isVisible() && c.bouton->isEnabled());
        // In place before the click, because the chooser holds the click until it is closed.
        FermeurDialogues fermeur;
        QTest::mouseClick(c.bouton, Qt::LeftButton);
        ASSERT_EQ(fermeur.vus.size(), 1);
        EXPECT_EQ(fermeur.vus[0].titre, QLatin1String(c.titre));
        EXPECT_EQ(fermeur.vus[0].invite, QLatin1String(c.titre));
        EXPECT_EQ(Commun::TexteSansMarque(fermeur.vus[0].action), QLatin1String(c.action));
        EXPECT_TRUE(trace().isEmpty());
        EXPECT_FALSE(w->EnCours());
    }
}

TEST_P(FenetreAncienne, SauvegardeCompleteEtRetour) {
    Remplir(3);
    WExporterOld* w = ouvrir(dossier.path());
    w->PBSauvegarde_Action();
    attendreFin();
    const QDir sauvegarde(QDir(dossier.path()).filePath(QStringLiteral("Marovinta_backup_20240305090702")));
    EXPECT_EQ(trace().first(),
              QStringLiteral("0 Backup in the folder ") + QDir::toNativeSeparators(sauvegarde.path()));
    EXPECT_TRUE(trace().contains(QStringLiteral("0 2 poster(s) exported")));
    const QString films = sauvegarde.filePath(QStringLiteral("a_b_c_Marovinta_Movies.XML"));
    const QString prets = sauvegarde.filePath(QStringLiteral("a_b_c_Marovinta_Lent.XML"));
    // The posters go to their own subfolder, and none is left beside the XML files. With three
    // films the subfolder holds two, for films 1 and 3.
    EXPECT_EQ(sauvegarde.entryList({QStringLiteral("*.JPG")}, QDir::Files).size(), 0);
    EXPECT_EQ(QDir(sauvegarde.filePath(QStringLiteral("a_b_c_Posters"))).entryList(QDir::Files).size(), 2);
    // Has both files parsed by an outside tool, where it is installed; exit code 0 means
    // well-formed XML. Without the tool this check is passed over and the import below still reads
    // the files.
    if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        for (const QString& f : {films, prets})
            EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), f}), 0);
    }

    // A second backup in the same second gets a folder of its own.
    delete fenetre.data();
    // The clock hasn't moved, so the second backup asks for the name of the first, which still
    // exists, and gets it with "_02" added.
    w = ouvrir(dossier.path());
    w->PBSauvegarde_Action();
    attendreFin();
    EXPECT_TRUE(QFileInfo(QDir(dossier.path()).filePath(QStringLiteral("Marovinta_backup_20240305090702_02")))
                    .isDir());

    // The backup imports back equal.
    QStringList avant;
    // Rows are kept as "title|price" and sorted by title, so the comparison at the end doesn't
    // depend on the order in which the import inserts the films.
    for (QSqlQuery q = Exec(QStringLiteral("SELECT TitreVF, EntreePrix FROM ") + T("films") +
                            QStringLiteral(" ORDER BY TitreVF"));
         q.next();)
        avant << q.value(0).toString() + u'|' + q.value(1).toString();
    // The films go last, after the tables of their loans and posters. With all three emptied, what
    // is read at the end can have come from the backup alone.
    for (const char* t : {"emprunteurs", "affiches", "films"})
        Exec(QStringLiteral("DELETE FROM ") + T(QLatin1String(t)));
    ParametresImport p;
    p.MoviePath = films;
    p.BorrowingPath = prets;
    p.PosterPath = sauvegarde.filePath(QStringLiteral("a_b_c_Posters"));
    p.LireProfil(ReglagesPreferences());
    DonneesImport d;
    RapportEnregistre lecture;
    XMLImport(p, d, lecture);
    ResultatEcritureImport r;
    TravailFond fil(TravailFond::Fil::ParTravail);
    const ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
    RapportEnregistre ecriture;
    // The job runs on another thread and uses `r`, `d`, `p`, `c` and `ecriture` by reference.
    // `Attendre` has to come before `r` is read and before those locals go away.
    fil.Demarrer([&](const std::atomic<bool>&) { r = ImportDatabase(d, p, c, ecriture); });
    fil.Attendre();
    EXPECT_EQ(r.films, 3);
    EXPECT_EQ(r.emprunts, 3);
    EXPECT_EQ(r.affiches, 2);
    // The import was given connection parameters, not the test's own connection; the fixture
    // connects again before it reads the result.
    Reconnect();
    QStringList apres;
    for (QSqlQuery q = Exec(QStringLiteral("SELECT TitreVF, EntreePrix FROM ") + T("films") +
                            QStringLiteral(" ORDER BY TitreVF"));
         q.next();)
        apres << q.value(0).toString() + u'|' + q.value(1).toString();
    EXPECT_EQ(apres, avant);
}

// A backup that wrote nothing (no film to save) leaves no empty folder of its own: its files are given up
// before the folder goes, so that none, named or not, is left in it then (a file system without unnamed
// temporary files would keep the folder for a named one). An export into the chosen folder leaves that
// folder as it was.
TEST_P(FenetreAncienne, UneSauvegardeRateeNeLaissePasSonDossierVide) {
    WExporterOld* w = ouvrir(dossier.path());
    const QString sauvegarde = QDir::toNativeSeparators(
        QDir(dossier.path()).filePath(QStringLiteral("Marovinta_backup_20240305090702")));
    // Without a value until the removal line appears, so the comparison with 0 fails if that line
    // never comes.
    std::optional<int> ouvertsAuRetrait;
    // The count is taken the moment the removal line is added, not after the run, when files
    // closed too late would no longer show. `OuvertsDans` reads the process's open descriptors, so
    // it also sees unnamed files that a folder listing can't show.
    QObject::connect(w->LBErreurs(), &mrtLBTrace::LinesAdded, w, [&] {
        const QList<TraceLigne> lignes = w->LBErreurs()->Lignes();
        if (!lignes.isEmpty() && lignes.last().texte.contains(QStringLiteral("has been removed")))
            ouvertsAuRetrait = OuvertsDans(QDir::fromNativeSeparators(sauvegarde));
    });
    QTest::mouseClick(w->PBSauvegarde(), Qt::LeftButton);
    attendreFin();
    EXPECT_EQ(ouvertsAuRetrait, 0);
    const QStringList t = trace();
    EXPECT_EQ(t.value(0), QStringLiteral("0 Backup in the folder ") + sauvegarde);
    EXPECT_TRUE(t.contains(QStringLiteral("2 No movie to export!"))) << t.join(u'\n').toStdString();
    EXPECT_TRUE(t.contains(
        QStringLiteral("1 The folder '%1' has been removed: nothing could be written in it").arg(sauvegarde)))
        << t.join(u'\n').toStdString();
    // The backup's own folder is gone, but the folder the user chose stays, empty as it was.
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFileInfo(dossier.path()).isDir());
}

TEST_P(FenetreAncienne, AucunFilm) {
    WExporterOld* w = ouvrir(dossier.path());
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    w->PBExporter_Action();
    attendreFin();
    // The missing films are told as an error and the end line still comes; no count line is
    // written, not even with 0. The films file isn't created either.
    EXPECT_EQ(trace(), QStringList({"1 Start of export", "2 Error while exporting", "2 No movie to export!",
                                    "1 --- End of export  ---"}));
    EXPECT_FALSE(QFileInfo::exists(QDir(dossier.path()).filePath(QStringLiteral("Marovinta_Movies.XML"))));
}

// With the profile's server stopped, each way of starting a run tells the failure to reach the films once,
// with the engine's words, and ends there: no "no movie to export", no counts, nothing written.
TEST_P(FenetreAncienne, UnServeurArreteNeDitQueLEchecDeLaLecture) {
    if (!mysql())
        GTEST_SKIP() << "a server to stop";
    // The films have to be added first: once the profile's address points to a closed port,
    // nothing more can be written through it.
    hote.selection = Remplir(3);
    ArreterServeur();
    const struct {
        const char* nom;
        int onglet;
        bool selection;
        bool sauvegarde;
    } cas[] = {
        {"recherche", 0, false, false},
        {"selection", 1, true, false},
        {"centre multimedia", 2, true, false},
        {"sauvegarde", 0, false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir ici;
        WExporterOld* w = ouvrir(ici.path());
        w->show();
        w->TabPanel1()->setCurrentIndex(c.onglet);
        // The first two tabs need a ticked box before Export is enabled; the media centre tab
        // doesn't.
        if (c.onglet < 2)
            (c.onglet == 0 ? w->CBExporterFilms() : w->CBExporterFilmsCSV())->setChecked(true);
        QTest::mouseClick(c.selection ? w->RBExporterSelection() : w->RBExporterResultatRecherche(),
                          Qt::LeftButton);
        QTest::mouseClick(c.sauvegarde ? w->PBSauvegarde() : w->PBExporter(), Qt::LeftButton);
        attendreFin();
        const QStringList t = trace();
        const QString tout = t.join(u'\n');
        // One failure in all, and it is the SQL error: the next line finds that same single line
        // by its text. A second message about the same cause would make this 2.
        EXPECT_EQ(t.filter(QRegularExpression(QStringLiteral("^2 "))).size(), 1) << tout.toStdString();
        EXPECT_EQ(t.filter(QStringLiteral("2 SQL error ")).size(), 1) << tout.toStdString();
        EXPECT_TRUE(tout.contains(QStringLiteral("Can't connect"))) << tout.toStdString();
        EXPECT_FALSE(tout.contains(QStringLiteral("No movie")) || tout.contains(QStringLiteral("exported")))
            << tout.toStdString();
        EXPECT_EQ(t.last(), QStringLiteral("1 --- End of export  ---"));
        EXPECT_TRUE(QDir(ici.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << tout.toStdString();
        EXPECT_FALSE(w->EnCours());
        delete fenetre.data();
    }
}

// An XML export that the file-size limit cuts: the list's lines, the failures with their cause in the
// interface's language, read whole (the column takes the widest line, a tooltip shows the part out of view).
TEST_P(FenetreAncienne, UnXMLCoupeSeLitEnEntierDansLaListe) {
    // The language is set before the window opens and changes more than the messages: the default
    // file name is "Marovinta_Films.XML" here, not "Marovinta_Movies.XML".
    testsupport::ForcedLanguage francais(QStringLiteral("fr"));
    hote.selection = Remplir(3);
    AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Long")},
             {QStringLiteral("Synopsis"), QString(60000, u'x')}});
    WExporterOld* w = ouvrir(dossier.path());
    w->show();
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    w->CBExporterEmprunts()->setChecked(true);
    {
        // The limit holds inside this block, which also waits for the run to end; it is lifted
        // before the trace is read and measured.
        testsupport::LimiteTailleFichier limite(120);
        ASSERT_TRUE(limite.Active());
        QTest::mouseClick(w->PBExporter(), Qt::LeftButton);
        attendreFin();
    }
    const QString cause = QStringLiteral(" n'a pas pu être écrit : le fichier n'a pas pu être écrit en "
                                         "entier (disque plein ou fichier trop gros)");
    const QString films = QDir(dossier.path()).filePath(QStringLiteral("Marovinta_Films.XML"));
    const QStringList t = trace();
    // The films file is named on a single line of level 2, made of its full path and the cause, so
    // one failed file isn't reported twice.
    EXPECT_EQ(t.filter(QStringLiteral("Films.XML")), QStringList{QStringLiteral("2 ") + films + cause})
        << t.join(u'\n').toStdString();
    mrtLBTrace* liste = w->LBErreurs();
    const QFontMetrics fm(liste->font());
    // Every line has to fit in the column, not just the first: the widest one sets the width.
    for (const TraceLigne& l : liste->Lignes())
        EXPECT_GE(liste->columnWidth(0), fm.horizontalAdvance(l.texte)) << l.texte.toStdString();
    EXPECT_TRUE(testsupport::TextesCoupesSansBulle(*liste).isEmpty())
        << testsupport::TextesCoupesSansBulle(*liste).join(u'\n').toStdString();
    // The failure, the longest line, is out of view past the list's right edge: the tooltip gives it whole.
    QTreeWidgetItem* echec = liste->findItems(films, Qt::MatchContains).value(0);
    ASSERT_NE(echec, nullptr);
    // The tooltip has to give the item's whole text, path and cause, and not a shortened form of
    // it.
    EXPECT_EQ(testsupport::BulleDe(*liste, liste->indexFromItem(echec)), echec->text(0));
}

// With MRT_CAPTURES set to a folder, the two pages are saved there as pictures to look at.
TEST_P(FenetreAncienne, Captures) {
    const QString captures = qEnvironmentVariable("MRT_CAPTURES");
    // Skipped with MySQL as well, so the pictures are saved once, by the SQLite run.
    if (captures.isEmpty() || mysql())
        GTEST_SKIP() << "MRT_CAPTURES not set";
    hote.selection = Remplir(3);
    WExporterOld* w = ouvrir(dossier.path());
    w->CBExporterFilms()->setChecked(true);
    w->CBExporterAffiches()->setChecked(true);
    // Lets the pending layout and paint events run before the picture is taken.
    QTest::qWait(200);
    w->grab().save(QDir(captures).filePath(QStringLiteral("ancien_options.png")));
    w->TabPanel1()->setCurrentIndex(1);
    QTest::qWait(100);
    w->grab().save(QDir(captures).filePath(QStringLiteral("ancien_csv.png")));
    w->TabPanel1()->setCurrentIndex(0);
    // The trip to the CSV tab and back has unticked the films box, so the options are set again
    // before the run.
    w->RBExporterSelection()->setChecked(true);
    w->CBExporterFilms()->setChecked(true);
    w->CBExporterAffiches()->setChecked(true);
    w->PBExporter_Action();
    attendreFin();
    QTest::qWait(200);
    w->grab().save(QDir(captures).filePath(QStringLiteral("ancien_progression.png")));
}

// Runs each test above once per engine, with the engine's name as the suffix; the tests that suit
// just one of them skip themselves by asking `mysql()`.
INSTANTIATE_TEST_SUITE_P(Moteurs, FenetreAncienne, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });
