#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A small tmpfs (1 MiB) mounted on a temporary folder for the test's life. Files written there
// before Remplir() stay readable; after it every write fails with "No space left on device".
// Mounting needs root: Monte() is false elsewhere.
class DisquePlein {
public:
    DisquePlein();
    ~DisquePlein();
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

    bool Monte() const { return monte_; }
    QString Dossier() const { return dossier_.path(); }
    // Fills the file system to its last byte, or to `libres` bytes from it.
    void Remplir(qint64 libres = 0);
    // Mounts it again read-only, as a share that takes no write: the files written before stay readable.
    // False when it could not (a file still open for writing).
    bool LectureSeule();
    // Mounts it again for writing, as a share given back its rights.
    bool LectureEcriture();

private:
    QTemporaryDir dossier_;
    bool monte_ = false;
};

// A folder that cannot be written for the test's life: a read-only tmpfs mounted on it (root), else
// the folder without its write permission (others). Pret() is false when neither holds.
class DossierLectureSeule {
public:
    DossierLectureSeule();
    ~DossierLectureSeule();
    DossierLectureSeule(const DossierLectureSeule&) = delete;
    DossierLectureSeule& operator=(const DossierLectureSeule&) = delete;

    bool Pret() const { return pret_; }
    QString Dossier() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
    bool monte_ = false;
    bool pret_ = false;
};

} // namespace testsupport

// Skips the current test (fails it under CI) when the DisquePlein `disque` could not be mounted.
#define MRT_REQUIRE_MONTE(disque)                                                                            \
    if (!(disque).Monte()) {                                                                                 \
        if (qEnvironmentVariableIsSet("CI"))                                                                 \
            FAIL() << "cannot mount a tmpfs: run the tests as root";                                         \
        GTEST_SKIP() << "cannot mount a tmpfs (not root)";                                                   \
    }

// Skips the current test (fails it under CI) when no small file system can be mounted; otherwise
// binds `var` to one.
#define MRT_REQUIRE_DISQUE_PLEIN(var)                                                                        \
    testsupport::DisquePlein var;                                                                            \
    MRT_REQUIRE_MONTE(var)
