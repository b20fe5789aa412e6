#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace testsupport {

// Lowers the process's file-size limit (RLIMIT_FSIZE) so that a write past `octets` into any file
// comes back short, and the next one fails with "File too large" (SIGXFSZ is ignored meanwhile so the
// process is not killed). Retablir(), or the destructor, gives back the limit and the signal's
// handling. The limit holds for the whole process: lower it only around the write under test.
class LimiteTailleFichier {
public:
    explicit LimiteTailleFichier(qint64 octets);
    ~LimiteTailleFichier() { Retablir(); }
    LimiteTailleFichier(const LimiteTailleFichier&) = delete;
    LimiteTailleFichier& operator=(const LimiteTailleFichier&) = delete;

    bool Active() const { return actif_; }
    void Retablir();

private:
    struct rlimit avant_ {};
    struct sigaction signalAvant_ {};
    bool actif_ = false;
};

// The limit as a fixture's member: Limiter() lowers it (false when it could not), Retablir() gives it
// back; a fixture calls Retablir() in its TearDown, since gtest runs every test of a program in one
// process.
class LimiteEssai {
public:
    bool Limiter(qint64 octets);
    void Retablir() { limite_.reset(); }

private:
    std::unique_ptr<LimiteTailleFichier> limite_;
};

// A fixture whose tests lower the limit through Limiter().
class EcritureCourteTest : public ::testing::Test {
protected:
    void Limiter(qint64 octets) { ASSERT_TRUE(limite_.Limiter(octets)) << "the file-size limit stays"; }
    void Retablir() { limite_.Retablir(); }
    void TearDown() override { Retablir(); }

private:
    LimiteEssai limite_;
};

// Writes `octets` into `chemin` in place of what it held: the earlier file that a failed write must
// leave as it was. True when all were written.
bool EcrireAncien(const QString& chemin, const QByteArray& octets);
// The bytes of `chemin`, none when it cannot be read.
QByteArray Lire(const QString& chemin);

// Runs `travail` in a child process that the system kills (SIGXFSZ) once it has written `octets` into a
// file, as abruptly as a killed program: no destructor runs. True when it was killed so.
bool TueApres(qint64 octets, const std::function<void()>& travail);

// A picture no encoder makes much smaller (noise): most of the file it is written into, for the tests
// whose write must outgrow a file-size limit.
QImage ImageBruit(int largeur, int hauteur);

} // namespace testsupport
