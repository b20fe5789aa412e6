#pragma once

#include <QString>
#include <QtGlobal>

// What a job last reported of its progress: a percentage (or 0 of 0 when it gave no total) and its
// status text.
struct ProgressionProcess {
    qint64 valeur = 0;
    qint64 maximum = 100;
    QString texte;

    bool operator==(const ProgressionProcess&) const = default;
};

// value x 100 / maximum in integer arithmetic, truncated toward zero and not clamped (5 of 4 gives
// 125); a maximum of 0 or less gives 0 of 0. Results beyond the 64-bit range saturate.
ProgressionProcess CalculerProgression(qint64 valeur, qint64 maximum, const QString& texte);
