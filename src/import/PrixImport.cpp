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
    bool ok = false;
    const double v = texte.mid(debut, i - debut).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString FormeStockee(const QString& prix, const QString& separateur) {
    const QString texte = prix.trimmed();
    if (separateur.isEmpty() || separateur == u"." || !texte.contains(separateur))
        return texte;
    return Commun::ConversionDecimale(texte, QStringLiteral("UI2SQL"), separateur);
}

} // namespace PrixImport
