/*
 * Converts dates between their stored and displayed forms and checks typed ones. The two
 * directions work differently: a stored date is cut at fixed positions without being checked,
 * while a typed one is split at its separator, checked by ControleDate and only then written in
 * stored form. An unknown format never raises an error; it gives false, an empty text or the
 * no-date value. The last two functions build moments in UTC so that they can be compared with
 * each other.
 */
#include "core/CommunDates.h"

#include "core/CommunNombres.h"

#include <QStringList>
#include <QTimeZone>
#include <cmath>

namespace {

enum class Ordre { JourMoisAnnee, MoisJourAnnee, AnneeMoisJour, Inconnu };

Ordre ordreDe(const QString& format) {
    if (format.compare(u"JJ/MM/AAAA", Qt::CaseInsensitive) == 0)
        return Ordre::JourMoisAnnee;
    if (format.compare(u"MM/JJ/AAAA", Qt::CaseInsensitive) == 0)
        return Ordre::MoisJourAnnee;
    if (format.compare(u"AAAA-MM-JJ", Qt::CaseInsensitive) == 0)
        return Ordre::AnneeMoisJour;
    return Ordre::Inconnu;
}

bool estSansDate(const QString& texte) {
    const QString debut = texte.left(10);
    return texte.isEmpty() || debut == u"00/00/0000" || debut == u"0000-00-00";
}

// Day, month and year of a typed date, each read leniently as a whole number (0 when missing).
// Kept as doubles so that an absurdly long field cannot overflow before it is range-checked.
struct Champs {
    double jour = 0;
    double mois = 0;
    double annee = 0;
};

Champs decouper(const QString& texte, Ordre ordre) {
    const QChar separateur = ordre == Ordre::AnneeMoisJour ? u'-' : u'/';
    const QStringList morceaux = texte.split(separateur);
    auto champ = [&](qsizetype i) {
        // A missing piece counts as 0, which ControleDate refuses in every position, since days
        // and months start at 1 and years at 1950. Decimals are dropped.
        return i < morceaux.size() ? std::trunc(Commun::LectureNombre(morceaux[i])) : 0.0;
    };
    switch (ordre) {
    case Ordre::JourMoisAnnee:
        return {champ(0), champ(1), champ(2)};
    case Ordre::MoisJourAnnee:
        return {champ(1), champ(0), champ(2)};
    // Year first. Inconnu would land here too, but both callers turn it away before splitting.
    default:
        return {champ(2), champ(1), champ(0)};
    }
}

bool bissextile(int annee) {
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

QString deuxChiffres(double nombre) {
    return QStringLiteral("%1").arg(static_cast<int>(nombre), 2, 10, QChar(u'0'));
}

} // namespace

namespace Commun {

bool ControleDate(const QString& texte, const QString& format) {
    if (estSansDate(texte))
        return true;
    const Ordre ordre = ordreDe(format);
    if (ordre == Ordre::Inconnu)
        return false;
    const Champs c = decouper(texte, ordre);
    // These bounds come before any conversion to int, and they keep the year at four digits, so
    // ConversionDate can write it without padding.
    if (c.jour < 1 || c.jour > 31 || c.mois < 1 || c.mois > 12 || c.annee < 1950 || c.annee > 2100)
        return false;
    const int mois = static_cast<int>(c.mois);
    // February 30 still passes here and is caught by the leap-year test below.
    if ((mois == 2 || mois == 4 || mois == 6 || mois == 9 || mois == 11) && c.jour > 30)
        return false;
    // Gregorian rule: 2000 is a leap year, 2100 is not.
    if (mois == 2 && c.jour > (bissextile(static_cast<int>(c.annee)) ? 29 : 28))
        return false;
    return true;
}

QString ConversionDate(const QString& valeur, const QString& direction, const QString& format) {
    const Ordre ordre = ordreDe(format);
    if (VersAffichage(direction)) {
        // Only the first ten characters count, so a stored date with its time reads the same.
        const QString date = valeur.left(10);
        if (date.isEmpty() || date == u"0000-00-00" || date == u"0-00-00")
            return {};
        // Cut by position: "2024-03-05 14:30:00" gives 2024, 03 and 05, shown as 05/03/2024 in
        // JJ/MM/AAAA.
        const QString annee = date.mid(0, 4);
        const QString mois = date.mid(5, 2);
        const QString jour = date.mid(8, 2);
        switch (ordre) {
        case Ordre::JourMoisAnnee:
            return jour + u'/' + mois + u'/' + annee;
        case Ordre::MoisJourAnnee:
            return mois + u'/' + jour + u'/' + annee;
        case Ordre::AnneeMoisJour:
            return date;
        case Ordre::Inconnu:
            break;
        }
        return {};
    }

    const QString sansDate = QStringLiteral("0000-00-00");
    // ControleDate accepts a no-date entry as valid, so it has to be singled out here; otherwise
    // it would be split and written as a date of zeros with a time.
    if (!ControleDate(valeur, format) || estSansDate(valeur) || ordre == Ordre::Inconnu)
        return sansDate;
    // For example 5/3/2024 in JJ/MM/AAAA becomes "2024-03-05 00:00:00".
    const Champs c = decouper(valeur, ordre);
    return QString::number(static_cast<int>(c.annee)) + u'-' + deuxChiffres(c.mois) + u'-' +
           deuxChiffres(c.jour) + QStringLiteral(" 00:00:00");
}

QString ConversionDateHeure(const QString& valeur, const QString& direction, const QString& format) {
    const QString date = ConversionDate(valeur.left(10), direction, format);
    // No date or an unknown format: the time is not shown on its own.
    if (date.isEmpty())
        return {};
    // A value without its time shows its date alone.
    if (valeur.size() <= 10)
        return date;
    return date + u' ' + valeur.right(8);
}

QDateTime MomentStocke(const QString& texte) {
    const QString t = texte.trimmed();
    // Exactly 19 characters with a space in the middle: a date alone, a "T" separator or fractions
    // of a second give an invalid moment.
    if (t.size() != 19 || t[10] != u' ')
        return {};
    const QDate jour = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime heure = QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss"));
    if (!jour.isValid() || !heure.isValid())
        return {};
    // UTC serves as a clock without daylight-saving jumps, not as the zone the time was taken in.
    return QDateTime(jour, heure, QTimeZone::utc());
}

QDateTime MomentMural(const QDateTime& moment) {
    // The clock reading is kept, not converted: 14:30 in a zone two hours ahead becomes 14:30 UTC,
    // not 12:30.
    return QDateTime(moment.date(), moment.time(), QTimeZone::utc());
}

} // namespace Commun
