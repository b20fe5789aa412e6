#include "import/PrixImport.h"

#include "core/CommunNombres.h"

#include <QLocale>
#include <cmath>

namespace PrixImport {

QString TexteNombre(double v) {
    if (!std::isfinite(v))
        return QStringLiteral("0");
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// The number at the start of a text (blanks, a sign, digits, a fraction, an exponent), 0 when the text
// does not start with one: the reading of Commun::LectureNombre, without a regular expression for every
// value of every film.
double NombreEnTete(QStringView texte) {
    qsizetype i = 0;
    const qsizetype n = texte.size();
    const auto chiffre = [&](qsizetype k) { return k < n && texte[k] >= u'0' && texte[k] <= u'9'; };
    while (i < n && texte[i].isSpace())
        ++i;
    const qsizetype debut = i;
    if (i < n && (texte[i] == u'+' || texte[i] == u'-'))
        ++i;
    qsizetype chiffres = 0;
    while (chiffre(i)) {
        ++i;
        ++chiffres;
    }
    if (i < n && texte[i] == u'.') {
        ++i;
        while (chiffre(i)) {
            ++i;
            ++chiffres;
        }
    }
    if (chiffres == 0)
        return 0;
    if (i < n && (texte[i] == u'e' || texte[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (texte[j] == u'+' || texte[j] == u'-'))
            ++j;
        if (chiffre(j)) {
            while (chiffre(j))
                ++j;
            i = j;
        }
    }
    double simple = 0;
    if (NombreSimple(texte.mid(debut, i - debut), simple))
        return simple;
    bool ok = false;
    const double v = texte.mid(debut, i - debut).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

bool NombreSimple(QStringView texte, double& valeur) {
    static constexpr double kPuissances[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const qsizetype n = texte.size();
    const bool negatif = i < n && texte[i] == u'-';
    if (i < n && (texte[i] == u'+' || texte[i] == u'-'))
        ++i;
    qint64 mantisse = 0;
    int chiffres = 0;
    int decimales = 0;
    bool point = false;
    const qsizetype debutChiffres = i;
    for (; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++chiffres > 15)
                return false;
            mantisse = mantisse * 10 + (c - u'0');
            decimales += point ? 1 : 0;
        } else if (c == u'.' && !point && i > debutChiffres) {
            point = true;
        } else {
            return false;
        }
    }
    if (chiffres == 0 || (point && decimales == 0))
        return false;
    // Exact: the mantissa and the power of ten are both exact doubles, so one division rounds once.
    const double v = double(mantisse) / kPuissances[decimales];
    valeur = negatif ? -v : v;
    return true;
}

QString FormeStockee(const QString& prix, const QString& separateur) {
    const QString texte = prix.trimmed();
    if (separateur.isEmpty())
        return texte;
    // Through the conversion also without the separator: "1 234" loses its grouping as "1 234,50" does.
    return Commun::ConversionDecimale(texte, QStringLiteral("UI2SQL"), separateur);
}

} // namespace PrixImport
