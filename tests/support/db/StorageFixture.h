#pragma once

#include "db/mrtDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

// A fresh, empty collection on either engine: an SQLite file in a temporary folder, or prefixed
// tables in a test database of the private MariaDB server (skipped when there is none).
enum class Engine { SQLite, MySQL };

class StorageTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool mysql() const { return GetParam() == Engine::MySQL; }
    // A statement on the collection's own connection (tables named with T("films")...).
    QString T(const QString& table) const;
    QSqlQuery Exec(const QString& sql, const QVariantList& values = {});
    // Inserts a film row with the given columns and returns its ID.
    qint64 AddFilm(const QVariantMap& columns);
    qint64 AddLoan(qint64 film, const QString& name, const QString& lent, const QString& returned);
    qint64 AddPoster(qint64 film, const QByteArray& bytes);
    // The engine refuses, by a trigger, to insert into `table` a row whose `colonne` is `valeur`.
    void RefuserInsertion(const QString& table, const QString& colonne, const QString& valeur);
    // Connects the collection again (lastID is read anew).
    void Reconnect();
    // A second connection to the MySQL collection through a relay listening on 127.0.0.1 at `port`, with
    // short timeouts; none if it does not connect.
    std::shared_ptr<mrtDatabase> ConnectThrough(quint16 port);
    qint64 CountRows(const QString& table, const QString& where = QString(), const QVariantList& values = {});

    std::unique_ptr<mrtDatabase> db;
    QString prefix;

private:
    QTemporaryDir dir_;
    QString file_;
    QString connection_;
};

// A small JPEG picture of one colour.
QImage TestPicture(int width, int height, Qt::GlobalColor colour);

QString EngineName(const ::testing::TestParamInfo<Engine>& info);
