#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;
class QTimer;

// The total time limit of one reply, counted from its sending: Qt's transfer time-out starts again at
// every byte that comes, so a server that sends a byte now and then would hold the reply for ever. At the
// limit the reply is aborted (its finished() comes then) and Depassee() tells why it ended.
class EcheanceReponse : public QObject {
    Q_OBJECT
public:
    explicit EcheanceReponse(QObject* parent = nullptr);

    // Watches `reponse` for `delai` ms; a reply watched before is no longer.
    void Armer(QNetworkReply* reponse, int delai);
    // The reply ended (or was dropped) before its limit.
    void Arreter();
    // The watched reply was aborted at its limit.
    bool Depassee() const { return depassee_; }
    // What a transfer stopped at its limit says: "The transfer took longer than %1 seconds: it was stopped."
    QString Texte() const { return Texte(delai_); }
    static QString Texte(int delai);

private:
    QTimer* minuterie_;
    QPointer<QNetworkReply> reponse_;
    int delai_ = 0;
    bool depassee_ = false;
};
