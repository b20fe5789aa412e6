/*
 * Rearranges stored year-first dates by position, in an order chosen once from the format's name.
 */
#include "emprunts/DatesPrets.h"

AffichageDates::AffichageDates(const QString& format) {
    if (format.compare(u"JJ/MM/AAAA", Qt::CaseInsensitive) == 0)
        ordre_ = Ordre::JourMoisAnnee;
    else if (format.compare(u"MM/JJ/AAAA", Qt::CaseInsensitive) == 0)
        ordre_ = Ordre::MoisJourAnnee;
    else if (format.compare(u"AAAA-MM-JJ", Qt::CaseInsensitive) == 0)
        ordre_ = Ordre::AnneeMoisJour;
    else
        ordre_ = Ordre::Inconnu;
}

QString AffichageDates::operator()(const QString& stockee) const {
    // Ten characters drop any time of day: "2024-03-05 18:30:00" becomes "05/03/2024" in day-first
    // order.
    const QStringView date = QStringView(stockee).left(10);
    // Both spellings of the zero date count as no date, like empty text.
    if (date.isEmpty() || date == u"0000-00-00" || date == u"0-00-00")
        return {};
    const QStringView annee = date.mid(0, 4);
    const QStringView mois = date.mid(5, 2);
    const QStringView jour = date.mid(8, 2);
    switch (ordre_) {
    case Ordre::JourMoisAnnee:
        return jour % u'/' % mois % u'/' % annee;
    case Ordre::MoisJourAnnee:
        return mois % u'/' % jour % u'/' % annee;
    case Ordre::AnneeMoisJour:
        return date.toString();
    case Ordre::Inconnu:
        break;
    }
    // An unrecognised format shows nothing.
    return {};
}
