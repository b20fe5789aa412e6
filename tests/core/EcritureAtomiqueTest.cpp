#include "core/EcritureAtomique.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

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
        QSaveFile f(chemin);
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
