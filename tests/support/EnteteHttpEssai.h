#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <optional>

// The head of an HTTP request as the tests' servers read it.
struct EnteteHttpEssai {
    QByteArray methode;
    QByteArray cible;                      // path and query, as sent
    QHash<QByteArray, QByteArray> entetes; // names in lower case
    qsizetype taille = 0;                  // bytes of the head, its blank line included
};

// The head at the start of `tampon` once it is whole (up to its blank line); none before.
inline std::optional<EnteteHttpEssai> LireEnteteHttp(const QByteArray& tampon) {
    const qsizetype fin = tampon.indexOf("\r\n\r\n");
    if (fin < 0)
        return std::nullopt;
    EnteteHttpEssai e;
    const QList<QByteArray> lignes = tampon.left(fin).split('\n');
    const QList<QByteArray> premiere = lignes.value(0).trimmed().split(' ');
    e.methode = premiere.value(0);
    e.cible = premiere.value(1);
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const qsizetype deux = lignes[i].indexOf(':');
        if (deux > 0)
            e.entetes.insert(lignes[i].left(deux).trimmed().toLower(), lignes[i].mid(deux + 1).trimmed());
    }
    e.taille = fin + 4;
    return e;
}
