/*
 * Prepares the list of cover fonts: Arial is added when missing, exact repeats go, and the names
 * are sorted.
 */
#include "jaquettes/PolicesJaquette.h"

#include <QFontDatabase>
#include <algorithm>

QStringList PolicesJaquette(QStringList familles) {
    if (!familles.contains(QStringLiteral("Arial"), Qt::CaseInsensitive))
        familles << QStringLiteral("Arial");
    familles.removeDuplicates();
    std::sort(familles.begin(), familles.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case are ordered by character code, so the input order does not
        // matter.
        return c != 0 ? c < 0 : a < b;
    });
    return familles;
}

QStringList PolicesJaquette() {
    return PolicesJaquette(QFontDatabase::families());
}
