#include "core/CommunNombres.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Adds one to a text of decimal digits ("0999" gives "1000"); the text may grow by one digit.
QString plusUn(QString chiffres) {
    for (qsizetype i = chiffres.size() - 1; i >= 0; --i) {
        if (chiffres[i] != u'9') {
            chiffres[i] = QChar(chiffres[i].unicode() + 1);
            return chiffres;
        }
        chiffres[i] = u'0';
    }
    return u'1' + chiffres;
}

// The number with exactly two decimals, rounded half away from zero on its shortest decimal
// writing, so that what was stored as 1.15 shows as 1,15 and 12.996 as 13,00.
QString deuxDecimales(double nombre, const QString& separateur) {
    if (!std::isfinite(nombre))
        nombre = 0;
    QString texte = QString::number(nombre, 'f', QLocale::FloatingPointShortest);
    const bool negatif = texte.startsWith(u'-');
    if (negatif)
        texte.remove(0, 1);
    const qsizetype point = texte.indexOf(u'.');
    const QString entier = point < 0 ? texte : texte.left(point);
    const QString fraction = (point < 0 ? QString() : texte.mid(point + 1)).leftJustified(3, u'0');

    QString centimes = entier + fraction.left(2);
    if (fraction[2] >= u'5')
        centimes = plusUn(centimes);
    QString partieEntiere = centimes.left(centimes.size() - 2);
    while (partieEntiere.size() > 1 && partieEntiere.startsWith(u'0'))
        partieEntiere.remove(0, 1);
    if (partieEntiere.isEmpty())
        partieEntiere = QStringLiteral("0");

    const bool zero = partieEntiere == u"0" && centimes.endsWith(u"00");
    return (negatif && !zero ? QStringLiteral("-") : QString()) + partieEntiere + separateur +
           centimes.right(2);
}

// A typed number whose whole part is grouped by thousands: "1.234,5", "12 345", "1,234.50".
// Gives its plain stored text, or a null text when `texte` is not such a number.
QString sansGroupement(const QString& texte, const QString& separateur) {
    static const QRegularExpression groupe(QStringLiteral(
        R"(^\s*([+-]?)(\d{1,3}(?:([., \x{A0}\x{202F}])\d{3})(?:\3\d{3})*)(?:([.,])(\d*))?\s*$)"));
    const QRegularExpressionMatch m = groupe.match(texte);
    if (!m.hasMatch())
        return {};
    const QString marque = m.captured(3);
    const QString decimale = m.captured(4);
    if (marque == separateur)
        return {}; // the profile's separator is the decimal mark, never a group mark
    if (!decimale.isEmpty() && decimale != separateur)
        return {};
    // A lone point with the "," separator stays a decimal point ("1.234" is 1.234).
    if (marque == u"." && decimale.isEmpty() && m.captured(2).count(u'.') < 2)
        return {};
    QString chiffres = m.captured(2);
    // A whole part of 0 has no thousands ("0,500" is half a unit, never 500).
    if (std::all_of(chiffres.cbegin(), chiffres.cbegin() + chiffres.indexOf(marque),
                    [](QChar c) { return c == u'0'; }))
        return {};
    chiffres.remove(marque);
    const QString decimales = m.captured(5);
    return m.captured(1) + chiffres + (decimales.isEmpty() ? QString() : u'.' + decimales);
}

} // namespace

namespace Commun {

double LectureNombre(const QString& texte) {
    static const QRegularExpression debut(
        QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch m = debut.match(texte);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double nombre = m.captured(1).toDouble(&ok);
    return ok && std::isfinite(nombre) ? nombre : 0;
}

qint64 LectureEntier(const QString& texte) {
    const double nombre = LectureNombre(texte);
    constexpr double kBorne = 9223372036854775808.0; // 2^63: no double below it converts past the range
    if (nombre >= kBorne)
        return std::numeric_limits<qint64>::max();
    if (nombre < -kBorne)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(nombre);
}

double LecturePrixTexte(QString texte) {
    // A currency sign or word before the amount, and the blanks that group its digits, go.
    const auto debut = std::find_if(texte.cbegin(), texte.cend(), [](QChar c) {
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.' || c == u',';
    });
    texte.remove(0, debut - texte.cbegin());
    static const QRegularExpression groupes(QStringLiteral(R"((?<=\d)[ \x{00A0}\x{202F}](?=\d))"));
    texte.remove(groupes);
    // With both marks, the last is the decimal one; one mark seen more than once groups thousands.
    const qsizetype point = texte.lastIndexOf(u'.');
    const qsizetype virgule = texte.lastIndexOf(u',');
    if (point >= 0 && virgule >= 0) {
        texte.remove(point > virgule ? u',' : u'.');
        texte.replace(u',', u'.');
    } else if (texte.count(u',') > 1 || texte.count(u'.') > 1) {
        texte.remove(virgule >= 0 ? u',' : u'.');
    } else {
        texte.replace(u',', u'.');
    }
    return LectureNombre(texte);
}

bool DecimalSimple(const QString& texte) {
    // More whole digits than a price column keeps are no amount either, nor cents past the digits it keeps
    // them with (999999999999999.99 would be kept as 1000000000000000).
    static const QRegularExpression forme(QStringLiteral(R"(^\s*[+-]?0*([0-9]*)(\.[0-9]*)?\s*$)"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch() || m.captured(1).size() > kChiffresEntiersMax)
        return false;
    const bool fraction = std::any_of(m.capturedView(2).cbegin(), m.capturedView(2).cend(),
                                      [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (fraction && m.captured(1).size() > kChiffresEntiersAvecCentimes)
        return false;
    // At least one digit, on either side of the point.
    return std::any_of(texte.cbegin(), texte.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString ConversionDecimale(const QString& valeur, const QString& direction, const QString& separateur) {
    if (VersAffichage(direction))
        return deuxDecimales(LectureNombre(valeur), separateur);

    // Digits around the one mark (the usual "12,50"): the mark becomes the point, as below, without
    // the pattern, since a group mark equal to the decimal mark is never taken for one.
    const auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (separateur.size() == 1 && !chiffre(separateur[0]) && valeur.count(separateur[0]) == 1 &&
        std::all_of(valeur.cbegin() + (valeur.startsWith(u'-') || valeur.startsWith(u'+') ? 1 : 0),
                    valeur.cend(), [&](QChar c) { return chiffre(c) || c == separateur[0]; })) {
        QString stocke = valeur;
        return stocke.replace(separateur[0], u'.');
    }
    const QString simple = sansGroupement(valeur, separateur);
    if (!simple.isNull())
        return simple;
    if (separateur.isEmpty() || separateur == u".")
        return valeur;
    QString stocke = valeur;
    return stocke.replace(separateur, QStringLiteral("."));
}

} // namespace Commun
