#pragma once

#include "prefs/ProfileDatabaseFactory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Stands in for the database layer: "creates" a database by writing a small file, names internal
// files "marovinta_db_" + time stamp + counter + ".data" in `dossier`, and can be told to fail.
class FakeProfileDatabases : public ProfileDatabaseFactory {
public:
    explicit FakeProfileDatabases(QString dossier) : dossier_(std::move(dossier)) {}

    Result CreateSQLiteDatabase(const QString& path) override {
        ++appels;
        if (echec)
            return {QString(), 14, QStringLiteral("unable to open database file")};
        QFile f(path);
        if (QFileInfo::exists(path) || !f.open(QIODevice::WriteOnly))
            return {QString(), 14, QStringLiteral("unable to open database file")};
        f.write("SQLite format 3");
        return {path, 0, QString()};
    }

    Result CreateInternalSQLiteDatabase() override {
        const QString base = QStringLiteral("marovinta_db_") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        QString chemin;
        for (int n = 1;; ++n) {
            chemin =
                QDir(dossier_).filePath(base + QStringLiteral("%1.data").arg(n, 2, 10, QLatin1Char('0')));
            if (!QFileInfo::exists(chemin))
                break;
        }
        Result r = CreateSQLiteDatabase(chemin);
        if (!r.ok())
            r.path.clear();
        return r;
    }

    bool echec = false;
    int appels = 0;

private:
    QString dossier_;
};
