#pragma once

#include "import/DonneesImport.h"
#include "support/RapportEnregistre.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The hand-written exports of tests/data/import.
inline QString FichierImport(const char* nom) {
    return QStringLiteral(MRT_TEST_DATA "/import/") + QLatin1String(nom);
}

// Writes `octets` as `nom` in `dossier`; returns its path.
inline QString EcrireFichier(const QString& dossier, const QString& nom, const QByteArray& octets) {
    const QString chemin = QDir(dossier).filePath(nom);
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
    return chemin;
}

// The XML fixture's parameters: films, loans and the poster folder.
inline ParametresImport ParametresXML() {
    ParametresImport p;
    p.MoviePath = FichierImport("films.xml");
    p.BorrowingPath = FichierImport("emprunts.xml");
    p.PosterPath = FichierImport("affiches");
    return p;
}

inline ParametresImport ParametresCSV() {
    ParametresImport p;
    p.MoviePath = FichierImport("films.csv");
    p.BorrowingPath = FichierImport("emprunts.csv");
    p.PosterPath = FichierImport("affiches");
    p.Ignore1stLine = true;
    p.Encoding = QStringLiteral("UTF8");
    p.separateurDecimal = QStringLiteral(",");
    return p;
}

// A reader's test: the reading's reporter and a folder for the files the test writes.
struct LectureEssai : ::testing::Test {
    QString ecrire(const char* nom, const QByteArray& octets) {
        return EcrireFichier(dossier.path(), QLatin1String(nom), octets);
    }
    // A fresh reporter for the next reading.
    void nouveau() { rapport = std::make_unique<RapportEnregistre>(); }
    std::unique_ptr<RapportEnregistre> rapport = std::make_unique<RapportEnregistre>();
    QTemporaryDir dossier;
};

// Copies the tree at `source` into the folder `cible` (made when missing), files byte for byte.
inline bool CopierArbre(const QString& source, const QString& cible) {
    const QDir s(source);
    if (!QDir().mkpath(cible))
        return false;
    for (const QFileInfo& e : s.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString vers = QDir(cible).filePath(e.fileName());
        if (e.isDir() ? !CopierArbre(e.filePath(), vers) : !QFile::copy(e.filePath(), vers))
            return false;
    }
    return true;
}

// The folder of a current media centre: one film a folder, as it names and writes its files.
inline QString DossierCentre() {
    return FichierImport("centre");
}
