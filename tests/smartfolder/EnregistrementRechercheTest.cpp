/*
 * Saves searches into a temporary folder and checks the resulting files, messages and questions.
 * EnregistrerRecherche takes the search, a request describing the folder, the names already listed
 * and the file it came from, and callbacks through which it warns or asks before replacing. The
 * fixture answers those callbacks and keeps their texts, so a test sets the request, saves, then
 * compares the texts and the folder's content. Failed writes are provoked by a blocked path, a
 * size limit, a read-only folder and a full disk, and the old file must survive them. The last two
 * tests call FichierRecherche::Ecrire directly.
 */
#include "smartfolder/EnregistrementRecherche.h"
#include "db/mrtDBSearch.h"
#include "smartfolder/FichierRecherche.h"

#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A search that exercises the delicate parts of the format: an accent, an apostrophe that is
// stored doubled, the XML characters & and <, and a range that needs both values. The flag and the
// "OR" are set explicitly so that the reading test can check that they were carried over.
mrtDBSearch deuxCriteres(const QString& nom) {
    mrtDBSearch s;
    s.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("Contient"),
                  QStringLiteral("L'été & <co>"), QString());
    s.AddCriteria(QStringLiteral("Numerique"), QStringLiteral("Duree"), QStringLiteral("Est entre"),
                  QStringLiteral("90"), QStringLiteral("120"));
    s.SetName(nom);
    s.SetIncludeOut(true);
    s.SetLogicalOperator(QStringLiteral("OR"));
    return s;
}

// Holds one request and one set of callbacks for a whole test. Requests keep their values between
// two saves, so a loop must reset whatever its previous round changed. The callbacks capture this
// object and append to its lists, which is why tests clear the alerts before counting them again.
class Enregistrement : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true); // the Trash of a test home
        d.dossier = dossier.path();
        d.version = QStringLiteral("3.11.1");
        // Positions matter: a ligneChoisie of 2 in the tests below designates "Vus", and "Drames"
        // at 3 is then the name of another search.
        d.nomsListe = {QStringLiteral("Last search"), QStringLiteral("SEARCHES"), QStringLiteral("Vus"),
                       QStringLiteral("Drames")};
        r.alerte = [this](const QString& m) { alertes << m; };
        // Records the question before answering, so a refused replacement can be checked as well
        // as an accepted one.
        r.confirmerRemplacement = [this](const QString& m) {
            questions << m;
            return remplacer;
        };
    }
    QString chemin(const QString& nom) const { return dossier.filePath(nom); }
    // Replaces any content the file already had. A failed assertion here leaves only this helper,
    // not the test that called it.
    void poser(const QString& nom, const QByteArray& contenu = "<recherche/>") {
        QFile f(chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // Gives the same name to the request, which decides the file name, and to the search, which
    // carries the name written inside the file.
    bool enregistrer(const QString& nom) {
        d.nom = nom;
        return EnregistrerRecherche(deuxCriteres(nom), d, r);
    }

    QTemporaryDir dossier;
    DemandeEnregistrement d;
    ReponsesEnregistrement r;
    QStringList alertes, questions;
    // Replacement is accepted unless a test says otherwise, so tests about other matters are not
    // stopped by the question.
    bool remplacer = true;
};

} // namespace

TEST_F(Enregistrement, WrittenFileReadsBackAsTheSameSearch) {
    ASSERT_TRUE(enregistrer(QStringLiteral("Été 2023")));
    mrtDBSearch lue;
    ASSERT_TRUE(mrtDBSearch::LectureRecherche(chemin(QStringLiteral("Été 2023.XML")), lue));
    // Built again from the same helper instead of kept from the save, so both sides hold values in
    // their stored form and can be compared directly.
    const mrtDBSearch ecrite = deuxCriteres(QStringLiteral("Été 2023"));
    EXPECT_EQ(lue.name, ecrite.name);
    EXPECT_TRUE(lue.includeOut);
    EXPECT_EQ(lue.logicalOperator, QStringLiteral("OR"));
    // Must stop the test on a mismatch, because the loop below relies on two filled slots.
    ASSERT_EQ(lue.numberOfItem, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lue.item[i], ecrite.item[i]);
        EXPECT_EQ(lue.itemType[i], ecrite.itemType[i]);
        EXPECT_EQ(lue.itemOperator[i], ecrite.itemOperator[i]);
        EXPECT_EQ(lue.firstValue[i], ecrite.firstValue[i]);
        EXPECT_EQ(lue.secondValue[i], ecrite.secondValue[i]);
    }
    EXPECT_EQ(lue.firstValue[0], QStringLiteral("L''été & <co>")); // the stored, doubled form

    // The elements in the order other readers may expect.
    QFile f(chemin(QStringLiteral("Été 2023.XML")));
    QDomDocument doc;
    ASSERT_TRUE(f.open(QIODevice::ReadOnly) && doc.setContent(&f));
    QStringList ordre;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ordre << e.tagName() + u'=' + (e.tagName() == u"item" ? e.firstChildElement().text() : e.text());
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("recherche"));
    EXPECT_EQ(ordre, (QStringList{"version=3.11.1", "nom=Été 2023", "inclure_sortis=OUI", "nombre_elements=2",
                                  "operateur_logique=OR", "item=TitreVF", "item=Duree"}));
    EXPECT_TRUE(alertes.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
}

// A value or a name made of spaces is read back as it was written, not as an empty text that every film
// matches.
TEST_F(Enregistrement, ValuesAndNamesOfSpacesReadBackUnchanged) {
    // XML readers may drop text made only of white space, so spaces alone, spaces around a letter
    // and a tab are all tried.
    for (const char* texte : {" ", "  ", " a ", "\t "}) {
        SCOPED_TRACE(std::string("'") + texte + "'");
        const QString valeur = QString::fromUtf8(texte);
        mrtDBSearch s;
        s.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("Commence par"),
                      valeur, QString());
        // Puts the spaces in the second value as well, since it is stored separately from the
        // first.
        s.AddCriteria(QStringLiteral("Numerique"), QStringLiteral("Duree"), QStringLiteral("Est entre"),
                      QStringLiteral("90"), valeur);
        s.SetName(valeur);
        // The file name comes from the request and the inner name from the search, so the file can
        // be "Espaces.XML" while the name read back is a single space.
        d.nom = QStringLiteral("Espaces");
        ASSERT_TRUE(EnregistrerRecherche(s, d, r));
        mrtDBSearch lue;
        ASSERT_TRUE(mrtDBSearch::LectureRecherche(chemin(QStringLiteral("Espaces.XML")), lue));
        EXPECT_EQ(lue.firstValue[0], valeur);
        EXPECT_EQ(lue.secondValue[1], valeur);
        EXPECT_EQ(lue.name, valeur);
        EXPECT_EQ(lue.itemOperator[0], QStringLiteral("Commence par"));
        // Each round must create its own file; a leftover would raise the replacement question and
        // could hide a save that wrote nothing.
        ASSERT_TRUE(QFile::remove(chemin(QStringLiteral("Espaces.XML"))));
    }
}

TEST_F(Enregistrement, RefusedNamesWriteNothing) {
    const struct {
        const char* nom;
        const char* ancien;
        int choisie;
        const char* alerte;
    } cas[] = {
        {"", "", -1, "Template name cannot be empty"},
        {"-", "", -1, "You cannot name a template '-'"},
        {"a/b", "", -1, "You cannot name a template 'a/b'"},
        {"..", "", -1, "You cannot name a template '..'"},
        {"a\\b", "", -1, "You cannot name a template 'a\\b'"},
        {"vus", "", -1, "This name already exists"}, // a listed search, other letter case
        {"VUS", "", 2, "This name already exists"},  // a new search meets its selected row too
        {"last SEARCH", "", -1, "This name already exists"},
        {"searches", "", -1, "This name already exists"},
        {"drames", "Vus", 2, "This name already exists"}, // an edited search takes another's name
    };
    // The comparison with listed names ignores letter case, and the row selected excuses nothing
    // by itself: "VUS" with row 2 selected is refused because ancienNom is empty, which marks a
    // new search. With ancienNom "Vus", "drames" is still refused, as it belongs to row 3.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        alertes.clear();
        d.ancienNom = QString::fromUtf8(c.ancien);
        d.ligneChoisie = c.choisie;
        EXPECT_FALSE(enregistrer(QString::fromUtf8(c.nom)));
        // Exactly one alert, so a refused name is not reported twice nor followed by a second
        // complaint.
        EXPECT_EQ(alertes, QStringList{QString::fromUtf8(c.alerte)});
        // The folder starts empty and no round may add to it, so one check after each refusal is
        // enough.
        EXPECT_TRUE(QDir(dossier.path()).isEmpty());
    }
}

TEST_F(Enregistrement, StoringAgainUnderItsOwnNameAsksBeforeReplacing) {
    // "ancien" is not a valid search, so its presence or absence later tells without doubt whether
    // the file was rewritten.
    poser(QStringLiteral("Vus.XML"), "ancien");
    d.ancienNom = QStringLiteral("Vus");
    d.fichierOrigine = QStringLiteral("Vus.XML");
    d.ligneChoisie = 2;

    // A refused replacement makes the save return false, and the old bytes must still be there.
    remplacer = false;
    EXPECT_FALSE(enregistrer(QStringLiteral("Vus")));
    EXPECT_EQ(questions, QStringList{"The file 'Vus.XML' already exists. Do you want to replace it?"});
    QFile f(chemin(QStringLiteral("Vus.XML")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "ancien");
    f.close();

    remplacer = true;
    // Same request, other answer: the name is accepted although it is listed, because it is the
    // search's own.
    EXPECT_TRUE(enregistrer(QStringLiteral("Vus")));
    mrtDBSearch lue;
    ASSERT_TRUE(mrtDBSearch::LectureRecherche(chemin(QStringLiteral("Vus.XML")), lue));
    EXPECT_EQ(lue.numberOfItem, 2);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{"Vus.XML"});
}

TEST_F(Enregistrement, RenamingRemovesOnlyTheSearchsOwnOldFile) {
    // In each case "Autre.XML" stands for somebody else's file and has to remain. The old file
    // goes only if fichierOrigine is a plain name in the folder with the XML extension in either
    // letter case: "Vus.xml" is removed, "Autre.txt" and "../Autre.XML" are not.
    const struct {
        const char* origine; // the file the search was read from
        const char* nouveau;
        QStringList restent;
        const char* ancien = "Vus"; // the name read from the file
    } cas[] = {
        {"Vus.XML", "Déjà vus", {"Autre.XML", "Déjà vus.XML"}},
        {"Vus.xml", "Vus", {"Autre.XML", "Vus.XML"}}, // a lower-case extension is replaced
        {"vus.XML", "Vus", {"Autre.XML", "Vus.XML"}}, // a change of letter case leaves one file
        {"../Autre.XML", "Vus2", {"Autre.XML", "Vus2.XML", "vus.XML"}}, // never outside the folder
        {"Autre.txt", "Vus3", {"Autre.XML", "Autre.txt", "Vus3.XML", "vus.XML"}},
        // A file without a name of its own, stored under its row's name.
        {"Vus.XML", "Vus", {"Autre.XML", "Vus.XML"}, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.origine);
        // Empties the folder by deleting it, then creates it again at the same path, so d.dossier
        // stays valid from one round to the next.
        dossier.remove();
        ASSERT_TRUE(QDir().mkpath(dossier.path()));
        // Keeps the part after the last slash, so "../Autre.XML" puts "Autre.XML" inside the
        // folder. Code that merely stripped the path before deleting would remove that file and
        // fail the comparison.
        poser(QString::fromUtf8(c.origine).section(u'/', -1));
        poser(QStringLiteral("Autre.XML"));
        // For this origin and the ".txt" one, a "vus.XML" resembling the old name is added. It
        // must stay too: the old name alone is no reason to delete a file.
        if (QString::fromUtf8(c.origine).startsWith(u".."))
            poser(QStringLiteral("vus.XML"));
        if (QString::fromUtf8(c.origine).endsWith(u".txt"))
            poser(QStringLiteral("vus.XML"));
        d.ancienNom = QString::fromUtf8(c.ancien);
        d.fichierOrigine = QString::fromUtf8(c.origine);
        d.ligneChoisie = 2;
        EXPECT_TRUE(enregistrer(QString::fromUtf8(c.nouveau)));
        QStringList restent = QDir(dossier.path()).entryList(QDir::Files);
        // Both lists are sorted the same way, because the order given by QDir need not match that
        // of a plain string sort.
        restent.sort();
        QStringList attendus = c.restent;
        attendus.sort();
        EXPECT_EQ(restent, attendus);
    }
}

TEST_F(Enregistrement, AFailedWriteIsReportedAndKeepsTheOldFile) {
    // Captures the log from here on, so the single line expected below comes from this failed
    // save.
    testsupport::LogCapture log;
    poser(QStringLiteral("Vus.XML"), "ancien");
    // The new name's file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("Bloque.XML")));
    d.ancienNom = QStringLiteral("Vus");
    d.fichierOrigine = QStringLiteral("Vus.XML");
    d.ligneChoisie = 2;
    // The rename fails at its first step, the writing. The old file may be removed only once the
    // new one exists, otherwise the search would be lost altogether.
    EXPECT_FALSE(enregistrer(QStringLiteral("Bloque")));
    ASSERT_EQ(alertes.size(), 1);
    // Only the beginning is compared, as the cause after the colon depends on the system.
    EXPECT_TRUE(alertes.first().startsWith("Unable to save Bloque.XML\n" +
                                           QDir::toNativeSeparators(chemin(QStringLiteral("Bloque.XML"))) +
                                           ": "))
        << alertes.first().toStdString();
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Erreur à l'écriture de Bloque.XML(")));
    EXPECT_TRUE(QFileInfo::exists(chemin(QStringLiteral("Vus.XML"))));

    // No folder to write into is a failure too.
    alertes.clear();
    // The folder itself is missing this time, and the message names it instead of the file.
    d.dossier = dossier.filePath(QStringLiteral("absent"));
    EXPECT_FALSE(enregistrer(QStringLiteral("Neuf")));
    EXPECT_EQ(alertes, QStringList{"Unable to save Neuf.XML\n" + QDir::toNativeSeparators(d.dossier) +
                                   ": the folder does not exist"});
}

// A search that a file-size limit cuts, or that a read-only folder refuses, says which file and why, in the
// interface's language; the old file stays as it was.
TEST_F(Enregistrement, AFailedWriteSaysWhichFileAndWhyInTheInterfacesLanguage) {
    struct Cas {
        const char* langue;
        const char* impossible;
        const char* incomplete;
    };
    const Cas cas[] = {
        {"en", "Unable to save Vus.XML", "the file could not be written whole (disk full or file too large)"},
        {"fr", "Impossible d'enregistrer Vus.XML",
         "le fichier n'a pas pu être écrit en entier (disque plein ou fichier trop gros)"},
    };
    // Set once for both languages: the search is saved under its own name, so the replacement is
    // accepted and the write itself is what fails.
    d.ancienNom = QStringLiteral("Vus");
    d.fichierOrigine = QStringLiteral("Vus.XML");
    d.ligneChoisie = 2;
    testsupport::DossierLectureSeule lectureSeule;
    ASSERT_TRUE(lectureSeule.Pret());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.langue);
        testsupport::ForcedLanguage langue(QString::fromLatin1(c.langue));
        const QString fichier = chemin(QStringLiteral("Vus.XML"));
        // Restores the old content for each language, so the check that it survived does not
        // depend on the previous round.
        poser(QStringLiteral("Vus.XML"), "ancien");
        alertes.clear();
        {
            // Lives in its own block, so that the limit concerns this save alone and not the files
            // prepared afterwards. The search with its two criteria does not fit within 64.
            testsupport::LimiteTailleFichier limite(64);
            ASSERT_TRUE(limite.Active());
            EXPECT_FALSE(enregistrer(QStringLiteral("Vus")));
        }
        EXPECT_EQ(alertes,
                  QStringList{QString::fromUtf8(c.impossible) + u'\n' + QDir::toNativeSeparators(fichier) +
                              QStringLiteral(": ") + QString::fromUtf8(c.incomplete)});
        EXPECT_EQ(testsupport::Lire(fichier), "ancien");
        // Hidden files are listed as well, so that a temporary file left by the cut write would be
        // noticed.
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Vus.XML"});

        // A folder that takes no file: the file and the system's cause.
        alertes.clear();
        const QString avant = d.dossier;
        d.dossier = lectureSeule.Dossier();
        // The search has no file of origin in that other folder. Both fields are put back after
        // the save, since the next language starts from them.
        d.fichierOrigine.clear();
        EXPECT_FALSE(enregistrer(QStringLiteral("Vus")));
        d.dossier = avant;
        d.fichierOrigine = QStringLiteral("Vus.XML");
        const QString debut = QString::fromUtf8(c.impossible) + u'\n' +
                              QDir::toNativeSeparators(QDir(lectureSeule.Dossier()).filePath("Vus.XML")) +
                              ": ";
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_TRUE(alertes.first().startsWith(debut)) << alertes.first().toStdString();
        // Something must follow the colon: the cause comes from the system and its wording is not
        // compared, but it may not be empty.
        EXPECT_GT(alertes.first().size(), debut.size()) << alertes.first().toStdString();
    }
}

TEST_F(Enregistrement, AFullDiskKeepsTheSavedSearchAsItWas) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    d.dossier = disque.Dossier();
    d.ancienNom = QStringLiteral("Vus");
    d.fichierOrigine = QStringLiteral("Vus.XML");
    d.ligneChoisie = 2;
    // A first save while there is still room gives a complete file to protect, and also leaves
    // d.nom set to "Vus" for the direct call further down.
    ASSERT_TRUE(enregistrer(QStringLiteral("Vus")));
    QFile f(QDir(disque.Dossier()).filePath(QStringLiteral("Vus.XML")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are kept so that the comparison after the failure covers the whole file, not just
    // its presence.
    const QByteArray avant = f.readAll();
    f.close();
    ASSERT_FALSE(avant.isEmpty());

    disque.Remplir();
    EXPECT_FALSE(EnregistrerRecherche(deuxCriteres(QStringLiteral("Vus")), d, r));
    EXPECT_EQ(alertes, QStringList{"Unable to save Vus.XML\n" + QDir::toNativeSeparators(f.fileName()) +
                                   ": the file could not be written whole (disk full or file too large)"});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    // No temporary file left beside it.
    QStringList fichiers = QDir(disque.Dossier()).entryList(QDir::Files);
    fichiers.sort();
    // Besides the saved search only the file used to fill the disk may be there.
    EXPECT_EQ(fichiers, (QStringList{QStringLiteral("Vus.XML"), QStringLiteral("remplissage")}));
}

TEST(FichierRecherche, NeverAnnouncesMoreCriteriaThanItHolds) {
    QTemporaryDir dossier;
    mrtDBSearch s = deuxCriteres(QStringLiteral("x"));
    // Just two slots are filled, but the count claims six. The count written must be cut to 5, or
    // a reader would look for a sixth criterion that the file does not contain.
    s.numberOfItem = 6; // a search read with more criteria than a file may hold
    const QString f = dossier.filePath(QStringLiteral("x.XML"));
    ASSERT_TRUE(FichierRecherche::Ecrire(s, f, QStringLiteral("3.11.1")));
    mrtDBSearch lue;
    ASSERT_TRUE(mrtDBSearch::LectureRecherche(f, lue));
    EXPECT_EQ(lue.numberOfItem, 5);
}

// A saved search that is a link to a file elsewhere: writing it replaces the link, not what it points to.
TEST(FichierRecherche, ALinkInTheFolderIsReplacedNotWrittenThrough) {
    QTemporaryDir dossier, ailleurs;
    const QString cible = ailleurs.filePath(QStringLiteral("notes.txt"));
    {
        QFile notes(cible);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        // Nine is the length of the text; checking it makes sure the target really holds something
        // before it is compared at the end.
        ASSERT_EQ(notes.write("mes notes"), 9);
    }
    const QString f = dossier.filePath(QStringLiteral("x.XML"));
    ASSERT_TRUE(QFile::link(cible, f));
    ASSERT_TRUE(FichierRecherche::Ecrire(deuxCriteres(QStringLiteral("x")), f, QStringLiteral("3.11.1")));
    // Looks at the path itself: after the write it has to be an ordinary file. Reading it back as
    // "x" shows that the search landed there, and the notes must still hold their own nine bytes.
    EXPECT_FALSE(QFileInfo(f).isSymLink());
    mrtDBSearch lue;
    ASSERT_TRUE(mrtDBSearch::LectureRecherche(f, lue));
    EXPECT_EQ(lue.name, QStringLiteral("x"));
    QFile notes(cible);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("mes notes"));
}
