/*
 * Reads, steps and checks the line counts of the back without keeping any count itself.
 */
#include "jaquettes/LignesVerso.h"

#include <QRegularExpression>

namespace LignesVerso {

qint64 Valeur(const QString& texte) {
    // Eighteen digits at most, so the number fits a qint64; "12 lines" gives 12.
    static const QRegularExpression debut(QStringLiteral(R"(^\s*([+-]?\d{1,18}))"));
    const QRegularExpressionMatch m = debut.match(texte);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

std::optional<qint64> Monter(qint64 compte, qint64 limite) {
    if (limite > compte)
        return compte + 1;
    return std::nullopt;
}

std::optional<qint64> Descendre(qint64 compte) {
    if (compte > 0)
        return compte - 1;
    return std::nullopt;
}

std::optional<qint64> Corriger(qint64 compte, qint64 limite) {
    if (compte < 0 || compte > limite)
        return limite;
    return std::nullopt;
}

qint64 AUneAutreEchelle(qint64 compte, qint64 limite) {
    // 7 of 7 gives 9999, 5 of 7 stays 5, 0 of 0 stays 0.
    return compte > 0 && compte >= limite ? kToutes : compte;
}

} // namespace LignesVerso
