#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Whether the backup reminder is due at start.
namespace RappelSauvegarde {

inline constexpr const char* kJamais = "0000-00-00 00:00:00";

// Age in days of the last backup ("yyyy-MM-dd HH:mm:ss", local time) at `maintenant`, with its fraction;
// nothing when the stored text is not a valid date-time (the never-marker included).
std::optional<double> AgeEnJours(const QString& derniereSauvegarde, const QDateTime& maintenant);

// The leading decimal number of a text ("30" -> 30, "7 days" -> 7, "abc" -> 0).
double ValeurNumerique(const QString& texte);

// True when the backup window is to be offered: the reminder is on, and either no backup was ever made,
// the stored date cannot be read, or the last backup is at least `frequence` days old.
bool SauvegardeDue(bool sauvegardeAuto, const QString& derniereSauvegarde, const QVariant& frequence,
                   const QDateTime& maintenant);

} // namespace RappelSauvegarde
