#pragma once

#include "support/EnteteHttpEssai.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>

class QSslServer;

// A local HTTPS server on 127.0.0.1 whose certificate the tests' own authority signed: it records
// each request head and answers `statut` with `corps`, whole or a byte at a time.
class ServeurVersionEssai : public QObject {
    Q_OBJECT
public:
    ServeurVersionEssai();
    ~ServeurVersionEssai() override;

    // "https://127.0.0.1:<port>"
    QString Adresse() const;
    // The tests' authority, which the program does not trust by itself.
    static QList<QSslCertificate> Autorite();

    int statut = 200;
    QByteArray corps;
    QByteArray entetes; // header lines added to the answer ("Name: value\r\n" each)
    // Answers its head, then one byte of a longer body every `goutte` ms, for ever (0: the whole answer).
    int goutte = 0;
    // The first this many connections are taken and left silent: no handshake, no answer.
    int muettes = 0;
    int prises = 0; // the silent connections taken so far
    QList<EnteteHttpEssai> requetes;

private:
    QSslServer* serveur_;
};

// A version file offering `version`, with its news in English and French.
QByteArray FichierVersion(const QByteArray& version);
