/*
 * Looks up and serialises the members in insertion order by walking the list from its start.
 * Adding a key twice keeps both members: the lookups see the first, while Compact writes both.
 */
#include "publication/ObjetJsonOrdonne.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// One value as JSON text: written inside an array, then the brackets taken off.
QByteArray texte(const QJsonValue& valeur) {
    // QJsonDocument takes only an array or an object at its root, hence the detour: the text a
    // becomes ["a"], and dropping the first and last byte leaves "a", quoted and escaped.
    const QByteArray tableau = QJsonDocument(QJsonArray{valeur}).toJson(QJsonDocument::Compact);
    return tableau.mid(1, tableau.size() - 2);
}

} // namespace

bool ObjetJsonOrdonne::Contient(const QString& cle) const {
    for (const auto& m : membres_) {
        if (m.first == cle)
            return true;
    }
    return false;
}

QJsonValue ObjetJsonOrdonne::Valeur(const QString& cle) const {
    for (const auto& m : membres_) {
        if (m.first == cle)
            return m.second;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QByteArray ObjetJsonOrdonne::Compact() const {
    QByteArray json("{");
    for (qsizetype i = 0; i < membres_.size(); ++i) {
        if (i > 0)
            json += ',';
        json += texte(membres_[i].first) + ':' + texte(membres_[i].second);
    }
    return json + '}';
}
