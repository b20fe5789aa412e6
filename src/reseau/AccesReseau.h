#pragma once

#include "reseau/CacheTelechargements.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;

// The program's network access: one manager for the script requests, one for the version requests,
// every transfer bounded by a time-out so that a dead server gives an error, and the download cache.
class AccesReseau : public QObject {
    Q_OBJECT
public:
    // Transfers idle for longer than this many milliseconds are aborted.
    static constexpr int kDelaiTransfert = 30000;

    explicit AccesReseau(QObject* parent = nullptr);
    ~AccesReseau() override;

    QNetworkAccessManager* URLConnectionScripts() const { return scripts_; }
    QNetworkAccessManager* URLConnectionVersion() const { return version_; }
    CacheTelechargements& FileCache() { return cache_; }

private:
    QNetworkAccessManager* scripts_;
    QNetworkAccessManager* version_;
    CacheTelechargements cache_;
};
