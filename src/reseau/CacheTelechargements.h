#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The download cache's map from a request (method, address and body) to the file that holds its
// reply. Only a reply received whole with status 200 answers later requests: a request still under
// way, stopped, failed or answered with an error is sent again. It lasts for the run; the start-up
// empties it.
class CacheTelechargements {
public:
    // The key of a request: its method, its address and its body.
    static QString Cle(const QString& methode, const QString& url, const QByteArray& corps = {});

    // The file of a successful reply to that request, when it still exists; empty otherwise.
    QString Fichier(const QString& cle) const;
    // A request sent into `fichier`: it answers nothing until Confirmer.
    void Noter(const QString& cle, const QString& fichier);
    // The reply in `fichier` came whole with status 200.
    void Confirmer(const QString& cle, const QString& fichier);
    void Retirer(const QString& cle) { entrees_.remove(cle); }
    void Vider() { entrees_.clear(); }
    qsizetype Taille() const { return entrees_.size(); }

private:
    struct Entree {
        QString fichier;
        bool reussie = false;
    };
    QHash<QString, Entree> entrees_;
};
