#include "core/EcritureAtomique.h"

#include "support/DisquePlein.h"
#include "support/FichierLimite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A device whose writes fail once `reste` bytes went through.
class DeviceQuiSature : public QIODevice {
public:
    explicit DeviceQuiSature(qint64 reste) : reste_(reste) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 taille) override {
        if (reste_ <= 0)
            return -1;
        const qint64 ecrit = std::min(taille, reste_);
        reste_ -= ecrit;
        return ecrit;
    }

private:
    qint64 reste_;
};

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(EcritureAtomique, UneEcritureCourteOuRefuseeEstUnEchec) {
    DeviceQuiSature plein(0);
    EXPECT_FALSE(EcritureAtomique::Ecrire(plein, "abc"));
    DeviceQuiSature presque(2);
    EXPECT_FALSE(EcritureAtomique::Ecrire(presque, "abc"));
    DeviceQuiSature assez(3);
    EXPECT_TRUE(EcritureAtomique::Ecrire(assez, "abc"));
}

TEST(EcritureAtomique, UnEchecGardeLAncienFichier) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("f.xml"));
    ASSERT_TRUE(EcritureAtomique::EcrireFichier(chemin, "ancien"));
    {
        EcritureAtomique::Fichier f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nouveau");
        const EcritureAtomique::Resultat r = EcritureAtomique::Terminer(f, false);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.code, QFileDevice::NoError);
    }
    EXPECT_EQ(lire(chemin), "ancien");
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.xml")});
    // A folder in the file's place: the cause is told.
    const EcritureAtomique::Resultat r = EcritureAtomique::EcrireFichier(dossier.path(), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.cause.isEmpty());
    ASSERT_TRUE(EcritureAtomique::EcrireFichier(chemin, "nouveau"));
    EXPECT_EQ(lire(chemin), "nouveau");
}

// A link at the path: followed, the file it points to is written; replaced, the new file takes the link's
// place and what it pointed to stays as it was (a link to nowhere included). Without a link both write the
// file.
TEST(EcritureAtomique, UnLienEstSuiviOuRemplace) {
    using EcritureAtomique::Lien;
    struct Cas {
        const char* nom;
        Lien lien;
        bool cibleLa; // the link points to a file that is there
    };
    for (const Cas& c : {Cas{"followed", Lien::Suivre, true}, Cas{"replaced", Lien::Remplacer, true},
                         Cas{"replaced, pointing nowhere", Lien::Remplacer, false}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier, ailleurs;
        const QString cible = ailleurs.filePath(QStringLiteral("notes.txt"));
        if (c.cibleLa)
            ASSERT_TRUE(EcritureAtomique::EcrireFichier(cible, "mes notes"));
        const QString chemin = dossier.filePath(QStringLiteral("f.xml"));
        ASSERT_TRUE(QFile::link(cible, chemin));
        ASSERT_TRUE(EcritureAtomique::EcrireFichier(chemin, "nouveau", c.lien));
        EXPECT_EQ(lire(chemin), "nouveau");
        if (c.lien == Lien::Suivre) {
            EXPECT_TRUE(QFileInfo(chemin).isSymLink());
            EXPECT_EQ(lire(cible), "nouveau");
        } else {
            EXPECT_FALSE(QFileInfo(chemin).isSymLink());
            EXPECT_EQ(QFileInfo::exists(cible), c.cibleLa);
            if (c.cibleLa)
                EXPECT_EQ(lire(cible), "mes notes");
        }
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::System),
                  QStringList{QStringLiteral("f.xml")});
    }
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("g.xml"));
    ASSERT_TRUE(EcritureAtomique::EcrireFichier(chemin, "un", EcritureAtomique::Lien::Remplacer));
    EXPECT_EQ(lire(chemin), "un");
}

// A folder that takes no new file is named as the cause, not the file the save was for; a folder that
// is not there keeps the system's words.
TEST(EcritureAtomique, UnDossierQuiRefuseEstLaCause) {
    testsupport::DossierLectureSeule lectureSeule;
    if (!lectureSeule.Pret())
        GTEST_SKIP() << "no folder can be made read-only here";
    const EcritureAtomique::Resultat r =
        EcritureAtomique::EcrireFichier(QDir(lectureSeule.Dossier()).filePath(QStringLiteral("f.xml")), "x");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.cause, QStringLiteral("the folder does not allow writing"));

    QTemporaryDir dossier;
    const EcritureAtomique::Resultat absent =
        EcritureAtomique::EcrireFichier(dossier.filePath(QStringLiteral("parti/f.xml")), "x");
    EXPECT_FALSE(absent.ok);
    EXPECT_FALSE(absent.cause.isEmpty());
    EXPECT_NE(absent.cause, QStringLiteral("the folder does not allow writing"));
}

// A file that does not allow writing, in a folder that does, is named as the cause in the interface's words,
// not the system's, which would name the file again. Written as another user when the tests run as the
// administrator, whose rights go past the file's.
TEST(EcritureAtomique, UnFichierQuiRefuseEstLaCause) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("f.xml"));
    ASSERT_TRUE(testsupport::EcrireAncien(chemin, "ancien"));
    ASSERT_TRUE(QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                          QFileDevice::WriteOther | QFileDevice::ExeOther));
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        const EcritureAtomique::Resultat r = EcritureAtomique::EcrireFichier(chemin, "nouveau");
        _exit(r.ok ? 1 : r.cause == QStringLiteral("the file does not allow writing") ? 0 : 2);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    if (WEXITSTATUS(etat) == 3)
        GTEST_SKIP() << "no other user to write as";
    EXPECT_EQ(WEXITSTATUS(etat), 0);
    EXPECT_EQ(testsupport::Lire(chemin), "ancien");
}

namespace {

// A writer as the program's writers use the file: it writes all it has, looking or not at what the
// file took, and says whether it thinks it succeeded.
struct Redacteur {
    const char* nom;
    std::function<bool(QIODevice&)> ecrire;
};

QList<Redacteur> Redacteurs() {
    return {
        {"one large write",
         [](QIODevice& f) { return EcritureAtomique::Ecrire(f, QByteArray(400000, 'x')); }},
        {"many small writes",
         [](QIODevice& f) {
             bool ok = true;
             for (int i = 0; i < 4000; ++i)
                 ok = EcritureAtomique::Ecrire(f, QByteArray(100, char('a' + i % 26))) && ok;
             return ok;
         }},
        {"a text stream",
         [](QIODevice& f) {
             QTextStream flux(&f);
             for (int i = 0; i < 20000; ++i)
                 flux << QStringLiteral("line %1 of the text\n").arg(i);
             flux.flush();
             return flux.status() == QTextStream::Ok;
         }},
        {"a JPEG picture",
         [](QIODevice& f) { return testsupport::ImageBruit(400, 400).save(&f, "JPG", 95); }},
        {"a PDF with a large picture",
         [](QIODevice& f) {
             QPdfWriter pdf(&f);
             pdf.setResolution(150);
             QPainter p;
             if (!p.begin(&pdf))
                 return false;
             p.drawImage(QRect(0, 0, 600, 600), testsupport::ImageBruit(500, 500));
             p.drawText(QPointF(10, 700), QStringLiteral("caption"));
             return p.end();
         }},
    };
}

struct EcritureCourte : testsupport::EcritureCourteTest {};

} // namespace

// A write that the file takes only in part (the disk full, the file at its size limit) fails the whole
// file whoever writes, even a writer that does not look at its writes: the old file stays, nothing is
// left beside it, and the cause is told.
TEST_F(EcritureCourte, UnFichierCoupeGardeLAncien) {
    for (const Redacteur& r : Redacteurs()) {
        SCOPED_TRACE(r.nom);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("sortie"));
        // Its whole size, unlimited.
        {
            EcritureAtomique::Fichier f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(r.ecrire(f));
            ASSERT_TRUE(EcritureAtomique::Terminer(f));
        }
        const qint64 taille = QFileInfo(chemin).size();
        ASSERT_GT(taille, 40000);
        ASSERT_TRUE(EcritureAtomique::EcrireFichier(chemin, "ancien"));

        Limiter(taille / 2);
        EcritureAtomique::Resultat resultat;
        {
            EcritureAtomique::Fichier f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const bool ecrit = r.ecrire(f);
            resultat = EcritureAtomique::Terminer(f, ecrit);
            EXPECT_TRUE(f.Court());
        }
        Retablir();
        EXPECT_FALSE(resultat.ok);
        EXPECT_EQ(resultat.code, QFileDevice::WriteError);
        EXPECT_EQ(resultat.cause, EcritureAtomique::CauseEcritureIncomplete());
        EXPECT_EQ(lire(chemin), "ancien");
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sortie"});
    }
}

// A small file still in the write buffer when it ends: the flush that the file takes only in part
// sets no error text of its own, and the cut is told as any other.
TEST_F(EcritureCourte, UnTamponCoupeALaFinDitSaCause) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("sortie"));
    ASSERT_TRUE(EcritureAtomique::EcrireFichier(chemin, "ancien"));
    Limiter(4000);
    EcritureAtomique::Resultat resultat;
    {
        EcritureAtomique::Fichier f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(EcritureAtomique::Ecrire(f, QByteArray(8000, 'x')));
        resultat = EcritureAtomique::Terminer(f);
        EXPECT_TRUE(f.Court());
    }
    Retablir();
    EXPECT_FALSE(resultat.ok);
    EXPECT_EQ(resultat.code, QFileDevice::WriteError);
    EXPECT_EQ(resultat.cause.toStdString(),
              "the file could not be written whole (disk full or file too large)");
    EXPECT_EQ(lire(chemin), "ancien");
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sortie"});
}

// Under a file-size limit (ulimit -f), as the program starts: a write past it fails and keeps the old file,
// and the program lives on to say so, where the system's signal would have ended it.
TEST(EcritureAtomique, AWritePastTheFileSizeLimitFailsWithoutEndingTheProgram) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("liste.xml"));
    ASSERT_TRUE(EcritureAtomique::EcrireFichier(chemin, "ancien"));
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // The default handling of the signal, as a program started from a shell has it.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limite {};
        getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limite);
        EcritureAtomique::SansArretParLaLimiteDeTaille();
        const EcritureAtomique::Resultat r =
            EcritureAtomique::EcrireFichier(chemin, QByteArray(256 * 1024, 'x'));
        _exit(r.ok ? 2 : 0);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_FALSE(WIFSIGNALED(etat)) << "ended by signal " << WTERMSIG(etat);
    EXPECT_EQ(WEXITSTATUS(etat), 0);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "ancien");
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"liste.xml"});
}
