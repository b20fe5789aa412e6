#pragma once

#include <QString>

// Stored loan dates in the profile's display format, as Commun::ConversionDate shows them, for lists
// that convert thousands of dates: the format is read once and each date costs one allocation.
class AffichageDates {
public:
    explicit AffichageDates(const QString& format);
    QString operator()(const QString& stockee) const;

private:
    enum class Ordre { JourMoisAnnee, MoisJourAnnee, AnneeMoisJour, Inconnu };
    Ordre ordre_;
};
