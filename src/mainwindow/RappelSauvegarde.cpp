#include "mainwindow/RappelSauvegarde.h"

#include "core/CommunDates.h"

#include <QRegularExpression>

namespace RappelSauvegarde {

namespace {
// Days a last backup may lie ahead of the clock: the widest gap between two time zones, and some.
constexpr double kAvanceToleree = 2.0;
} // namespace

std::optional<double> AgeEnJours(const QString& derniereSauvegarde, const QDateTime& maintenant) {
    // The stamp is the wall clock of the backup: it is counted against the wall clock now.
    const QDateTime derniere = Commun::MomentStocke(derniereSauvegarde);
    if (!derniere.isValid())
        return std::nullopt;
    return static_cast<double>(derniere.secsTo(Commun::MomentMural(maintenant))) / 86400.0;
}

double ValeurNumerique(const QString& texte) {
    static const QRegularExpression nombre(QStringLiteral("^\\s*([-+]?\\d+(?:\\.\\d+)?)"));
    const auto m = nombre.match(texte);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

bool SauvegardeDue(bool sauvegardeAuto, const QString& derniereSauvegarde, const QVariant& frequence,
                   const QDateTime& maintenant) {
    const std::optional<double> age = AgeEnJours(derniereSauvegarde, maintenant);
    if (!sauvegardeAuto)
        return false;
    if (derniereSauvegarde == QLatin1String(kJamais))
        return true;
    // A date that cannot be read is treated like no backup at all: offering one is the safe side.
    if (!age)
        return true;
    // A stamp days ahead was written under a wrong clock: waiting for it would leave the reminder off until
    // then. A few hours ahead is a trip across time zones.
    if (*age < -kAvanceToleree)
        return true;
    return *age >= ValeurNumerique(frequence.toString());
}

} // namespace RappelSauvegarde
