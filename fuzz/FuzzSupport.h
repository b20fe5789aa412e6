#pragma once

#include "core/SystemLog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

// What the fuzz targets share: a Qt application, a private folder and a quiet system log.
namespace fuzz {

inline void Initialiser(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    SystemLog::InstallerCapture([](const QString&) {});
}

// The folder the targets write their file into, the same for the whole run.
inline const QString& Dossier() {
    static QTemporaryDir dossier;
    if (!dossier.isValid())
        std::abort();
    static const QString chemin = dossier.path();
    return chemin;
}

// Writes the input over `nom` in the folder; returns its path.
inline QString Ecrire(const char* nom, const uint8_t* data, size_t size) {
    const QString chemin = Dossier() + u'/' + QLatin1String(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return chemin;
}

inline QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A property of the reader that does not hold: a crash the fuzzer reports with its input.
inline void Exiger(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace fuzz
