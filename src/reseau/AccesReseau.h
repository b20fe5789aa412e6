#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

// The download cache's map from a request's address to the file that holds its content. It lasts
// for the run; the start-up empties it.
class CacheTelechargements {
public:
    QString Fichier(const QString& url) const { return fichiers_.value(url); }
    bool Contient(const QString& url) const { return fichiers_.contains(url); }
    void Ajouter(const QString& url, const QString& fichier) { fichiers_.insert(url, fichier); }
    void Retirer(const QString& url) { fichiers_.remove(url); }
    void Vider() { fichiers_.clear(); }
    qsizetype Taille() const { return fichiers_.size(); }

private:
    QHash<QString, QString> fichiers_;
};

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
