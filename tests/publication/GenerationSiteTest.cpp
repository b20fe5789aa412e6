/*
 * Runs GenererSite on temporary folders and checks three things against each other: the result it
 * returns, the lines and questions it sends out through its callbacks, and what is then on disk.
 * Journal stands in for the user interface: it keeps each line and question and gives answers
 * prepared beforehand. Tests put files or folders in place first, so that the run meets names
 * already taken, and each run starts with its own replacement mode set to kRemplacer. Expected
 * messages are in English, except where a test forces another language.
 */
#include "publication/GenerationSite.h"
#include "core/Localisation.h"
#include "publication/ReglagesPublication.h"
#include "publication/SiteWebClass.h"
#include "support/DisquePlein.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Publication;

namespace {

// A file that cannot be opened reads as empty, just like an empty one. The callers compare with
// non-empty contents, so a missing file still fails the test.
QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file or empties an existing one, but does not create its folder, which must be there
// already. A short write counts as a failure.
bool ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}

// The callbacks from services() hold a pointer to this object, so it must stay in place and
// outlive the run that uses them. Answers are taken from the front of reponses, one per question.
struct Journal {
    QStringList lignes;
    QStringList questions;
    QList<int> reponses;
    ServicesGeneration services() {
        ServicesGeneration s;
        // The type number goes in front of the text, so one string comparison checks both: type 1
        // with "The folder 'css' has been created" gives "1 The folder 'css' has been created".
        s.ligne = [this](int type, const QString& texte) { lignes << QString::number(type) + u' ' + texte; };
        s.confirmerEcrasement = [this](const QString& nom) {
            questions << nom;
            // Once the prepared answers run out, a question gets kAnnuler: the file is kept, and
            // the extra name in questions shows that it was asked.
            return reponses.isEmpty() ? int(kAnnuler) : reponses.takeFirst();
        };
        return s;
    }
};

const QString kAucunFichier =
    QStringLiteral("No website file was written: the site's pages, styles and REST interface are not "
                   "available, so its folders are empty");

} // namespace

// 'js' is made beforehand, so it gives a type 0 line in the middle of the type 1 lines, and the
// count is 5 created and 1 already there.
TEST(GenerationSite, LesSixSousDossiersSontFaitsDansLOrdreEtUnDossierExistantEstGarde) {
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("js")));
    Journal j;
    int remplacer = kRemplacer;
    const ResultatGeneration r = GenererSite(dossier.path(), {}, j.services(), remplacer);
    EXPECT_EQ(j.lignes,
              QStringList({"3 Generating website files", "1 The folder 'css' has been created",
                           "1 The folder 'img' has been created", "1 The folder 'include' has been created",
                           "0 The folder 'js' already exists and has not been replaced",
                           "1 The folder 'rest' has been created", "1 The folder 'fonts' has been created",
                           "3 5 folder(s) created, 1 already there", "4 " + kAucunFichier}));
    // The folders are looked for on disk too, since the lines alone would not prove that they were
    // made.
    for (const QString& sous : SousDossiers())
        EXPECT_TRUE(QFileInfo(QDir(dossier.path()).filePath(sous)).isDir()) << sous.toStdString();
    // No file was written: the summary says so, and no closing lines follow.
    EXPECT_EQ(r.fichiersEcrits, 0);
    EXPECT_EQ(r.dossiersCrees, 5);
    EXPECT_EQ(r.dossiersExistants, 1);
    EXPECT_EQ(r.bilan, QStringList({"5 folder(s) created, 1 already there", kAucunFichier}));
    EXPECT_TRUE(r.erreurs.isEmpty());
}

// A folder that cannot be made ends the run, which still says what was made and what was not.
TEST(GenerationSite, UnDossierImpossibleArreteLaGenerationQuiDitCeQuiEstFait) {
    QTemporaryDir dossier;
    ASSERT_TRUE(ecrire(QDir(dossier.path()).filePath(QStringLiteral("include")), "un fichier"));
    const QList<FichierSite> fichiers{{QStringLiteral("rest"), QStringLiteral("api.php"), "a"}};
    // Both passes share one folder. The first makes 'css' and 'img', then stops at 'include',
    // taken by a file: 2 created, 0 already there. The second finds those two and stops at the
    // same place: 0 created, 2 already there, and its one file counts as not written.
    for (const bool avecFichiers : {false, true}) {
        SCOPED_TRACE(avecFichiers);
        Journal j;
        int remplacer = kRemplacer;
        const ResultatGeneration r = GenererSite(
            dossier.path(), avecFichiers ? fichiers : QList<FichierSite>(), j.services(), remplacer);
        ASSERT_EQ(r.erreurs.size(), 1);
        // The user's file is named, with why the folder could not be made.
        EXPECT_EQ(
            r.erreurs.first(),
            QStringLiteral(
                "Unable to save %1 (a file has its name, where the folder would go: it is left as it is)")
                .arg(QDir::toNativeSeparators(QDir(dossier.path()).filePath(QStringLiteral("include")))));
        EXPECT_EQ(r.bilan, QStringList({avecFichiers ? "0 folder(s) created, 2 already there"
                                                     : "2 folder(s) created, 0 already there",
                                        avecFichiers ? "0 file(s) written, 1 not written" : kAucunFichier}));
        // The two summary lines are the last ones, even after an error: nothing about generated
        // files may follow.
        EXPECT_EQ(j.lignes.mid(j.lignes.size() - 2), QStringList({"3 " + r.bilan[0], "4 " + r.bilan[1]}));
    }
}

// A folder that cannot be written: the run says which sub-folder could not be made and why, in the
// interface's language.
TEST(GenerationSite, UnDossierEnLectureSeuleDitPourquoi) {
    testsupport::DossierLectureSeule dossier;
    if (!dossier.Pret())
        GTEST_SKIP() << "no folder can be made read-only here";
    // 'css' is the first sub-folder tried, so it is the one named, and the run stops there with a
    // single error. The path has native separators, as in the message.
    const QString css = QDir::toNativeSeparators(QDir(dossier.Dossier()).filePath(QStringLiteral("css")));
    for (const auto& [langue, attendu] :
         {std::pair{"en", QStringLiteral("Unable to save %1 (the folder does not allow writing.)")},
          std::pair{"fr",
                    QStringLiteral("Impossible d'enregistrer %1 (le dossier n'autorise pas l'écriture.)")}}) {
        SCOPED_TRACE(langue);
        // Must be a named object created before the run: a temporary would be destroyed at once,
        // before the messages are built.
        testsupport::ForcedLanguage force(QString::fromLatin1(langue));
        Journal j;
        int remplacer = kRemplacer;
        const ResultatGeneration r = GenererSite(dossier.Dossier(), {}, j.services(), remplacer);
        EXPECT_EQ(r.erreurs, QStringList{attendu.arg(css)});
        EXPECT_TRUE(j.lignes.contains(u"2 " + attendu.arg(css))) << j.lignes.join(u'\n').toStdString();
    }
}

// Checked with default settings and both values of the flag.
TEST(GenerationSite, LaListeDesFichiersDuSiteEstVideTantQueLeurContenuEstInconnu) {
    EXPECT_TRUE(FichiersSite(ReglagesPublication(), SiteWebClass(), true).isEmpty());
    EXPECT_TRUE(FichiersSite(ReglagesPublication(), SiteWebClass(), false).isEmpty());
}

TEST(GenerationSite, UnFichierExistantNEstRemplaceQueSurLaReponseDeLUtilisateur) {
    struct Cas {
        const char* nom;
        QList<int> reponses;
        QStringList questions; // the files asked about
        QByteArray attendus;   // per file: 'n' new content, 'v' old content kept
    };
    // In the second case, a.php takes kRemplacer and b.css takes kToutRemplacer, so c.js is
    // replaced without a question. In the third, refusing a.php settles nothing for b.css, which
    // is asked about and replaced.
    const Cas cas[] = {
        {"Replace asks again for the next file",
         {kRemplacer, kRemplacer, kRemplacer},
         {"a.php", "b.css", "c.js"},
         "nnn"},
        {"Replace all asks no more", {kRemplacer, kToutRemplacer}, {"a.php", "b.css"}, "nnn"},
        {"Cancel keeps the file and asks again",
         {kAnnuler, kRemplacer, kAnnuler},
         {"a.php", "b.css", "c.js"},
         "vnv"},
    };
    for (const Cas& c : cas) {
        QTemporaryDir dossier;
        const QList<FichierSite> fichiers{{QStringLiteral("rest"), QStringLiteral("a.php"), "neuf a"},
                                          {QStringLiteral("css"), QStringLiteral("b.css"), "neuf b"},
                                          {QString(), QStringLiteral("c.js"), "neuf c"}};
        QDir racine(dossier.path());
        // These two are needed before the old files can be written, which is why the summary
        // counts 2 folders already there and 4 created. The third file has no sub-folder and goes
        // straight into the root.
        racine.mkpath(QStringLiteral("rest"));
        racine.mkpath(QStringLiteral("css"));
        for (const FichierSite& f : fichiers)
            ASSERT_TRUE(ecrire(QDir(racine.filePath(f.sousDossier)).filePath(f.nom), "vieux"));
        Journal j;
        j.reponses = c.reponses;
        int remplacer = kRemplacer;
        const ResultatGeneration r = GenererSite(dossier.path(), fichiers, j.services(), remplacer);
        EXPECT_EQ(j.questions, c.questions) << c.nom;
        int ecrits = 0;
        for (int i = 0; i < fichiers.size(); ++i) {
            const QByteArray contenu =
                lire(QDir(racine.filePath(fichiers[i].sousDossier)).filePath(fichiers[i].nom));
            const bool neuf = c.attendus.at(i) == 'n';
            ecrits += neuf;
            EXPECT_EQ(contenu, neuf ? fichiers[i].contenu : QByteArray("vieux")) << c.nom << " " << i;
        }
        EXPECT_EQ(r.fichiersEcrits, ecrits) << c.nom;
        // The summary, then the closing lines that follow written files.
        const QString fichiersDits =
            QStringLiteral("%1 file(s) written, %2 not written").arg(ecrits).arg(3 - ecrits);
        EXPECT_EQ(r.bilan, QStringList({"4 folder(s) created, 2 already there", fichiersDits})) << c.nom;
        // A refused file counts as not written and turns the summary line from type 3 to type 4:
        // the "vnv" case gives "4 1 file(s) written, 2 not written". The two closing lines follow
        // in either case.
        EXPECT_EQ(j.lignes.mid(j.lignes.size() - 4),
                  QStringList({"3 4 folder(s) created, 2 already there",
                               (ecrits < 3 ? "4 " : "3 ") + fichiersDits, "3 The files have been generated",
                               "4 You need to copy the files to your website before processing publishing"}))
            << c.nom;
    }
}

TEST(GenerationSite, UnFichierQuiNePeutEtreEcritEstSignaleEtLesAutresLeSont) {
    QTemporaryDir dossier;
    QDir racine(dossier.path());
    // A folder stands where the first file goes.
    ASSERT_TRUE(racine.mkpath(QStringLiteral("rest/api.php")));
    const QList<FichierSite> fichiers{{QStringLiteral("rest"), QStringLiteral("api.php"), "a"},
                                      {QStringLiteral("include"), QStringLiteral("config.inc.php"), "b"}};
    Journal j;
    // If the run asks about the name already taken, this answer lets it go on to the write; the
    // default kAnnuler would make it a refusal instead of an error.
    j.reponses = {kToutRemplacer};
    int remplacer = kRemplacer;
    const ResultatGeneration r = GenererSite(dossier.path(), fichiers, j.services(), remplacer);
    EXPECT_EQ(r.fichiersEcrits, 1);
    ASSERT_EQ(r.erreurs.size(), 1);
    EXPECT_TRUE(r.erreurs.first().contains(QStringLiteral("api.php")));
    EXPECT_TRUE(j.lignes.contains(u"2 " + r.erreurs.first()));
    // 'include' did not exist before the run, so this also shows that folders are made before
    // files, and that the first failure does not stop the second file.
    EXPECT_EQ(lire(racine.filePath(QStringLiteral("include/config.inc.php"))), QByteArray("b"));
    // value(1) gives an empty string if the summary is too short, so the test fails without
    // reading past the end.
    EXPECT_EQ(r.bilan.value(1), QStringLiteral("1 file(s) written, 1 not written"));
}
