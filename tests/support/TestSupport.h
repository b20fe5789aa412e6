#pragma once

#include "core/Localisation.h"

#include <QByteArray>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <optional>

namespace testsupport {

// The private MariaDB server that ./test.sh starts (MAROVINTA_TEST_MYSQL_* variables).
struct MySqlServer {
    QString host;
    int port = 0;
    QString socket;
    QString user;
    QString password;
};
// The server, or nothing when the tests run without one (then MySQL tests are skipped by the caller).
std::optional<MySqlServer> mysqlServer();

// Collects the lines written to the system log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    QStringList lines() const;

private:
    struct State;
    State* state_;
};

// Forces the interface language for the lifetime of the object ("fr", "en", ...).
class ForcedLanguage {
public:
    explicit ForcedLanguage(const QString& language);
    ~ForcedLanguage();
    ForcedLanguage(const ForcedLanguage&) = delete;
    ForcedLanguage& operator=(const ForcedLanguage&) = delete;
};

// Sets the environment variable `nom` to `valeur` (unset for a null one) for the lifetime of the
// object, then gives it back its earlier value, or unsets it again.
class Env {
public:
    Env(const char* nom, const QByteArray& valeur);
    ~Env();
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

private:
    const char* nom_;
    QByteArray avant_;
    bool etait_;
};

// Checks that every entry has a text in `language` that keeps the placeholders %1..%4 of its English text.
void ExpectTranslated(const QList<TextEntry>& entrees, const QString& language = QStringLiteral("fr"));

// Picture files that cannot be decoded: a PDF document, and a valid PNG whose header claims
// `largeur` x `hauteur` pixels (with 20000 x 20000, beyond QImageReader's allocation limit).
QByteArray DocumentPDF();
QByteArray PngAnnonce(quint32 largeur, quint32 hauteur);
// A 30 x 20 drawing (SVG) that shows the picture file at `chemin`.
QByteArray DessinNommant(const QString& chemin);
// `image` on the clipboard as another program puts it there: its PNG data.
void ImageCopieeAilleurs(const QImage& image);

// `base` in a dark appearance: dark window, base and button colours, light texts, as a platform's
// dark theme gives them.
QPalette PaletteSombre(QPalette base = QPalette());

} // namespace testsupport

// Skips the current test when no MySQL server was given; otherwise binds `var` to it.
#define MRT_REQUIRE_MYSQL(var)                                                                               \
    const auto var##_opt = testsupport::mysqlServer();                                                       \
    if (!var##_opt) {                                                                                        \
        if (qEnvironmentVariableIsSet("CI"))                                                                 \
            FAIL() << "MAROVINTA_TEST_MYSQL_HOST is not set: run the tests through ./test.sh";               \
        GTEST_SKIP() << "no MySQL test server (run ./test.sh)";                                              \
    }                                                                                                        \
    const testsupport::MySqlServer& var = *var##_opt
