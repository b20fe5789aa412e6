#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <utility>

// A JSON object that keeps its members in the order they were added (QJsonObject sorts them): the
// site's interface reads the film record in the order it is written.
class ObjetJsonOrdonne {
public:
    void Ajouter(const QString& cle, const QJsonValue& valeur) { membres_.append({cle, valeur}); }
    bool Contient(const QString& cle) const;
    QJsonValue Valeur(const QString& cle) const;
    const QList<std::pair<QString, QJsonValue>>& Membres() const { return membres_; }
    // Compact JSON text, UTF-8.
    QByteArray Compact() const;

private:
    QList<std::pair<QString, QJsonValue>> membres_;
};
