/*
 * Runs a table of value and maximum pairs through CalculerProgression and checks the percentage,
 * the maximum that goes with it and the text, which must come back unchanged.
 */
#include "process/ProgressionProcess.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// One row: the two inputs, then the two expected results. An expected maximum of 100 goes with a
// percentage, 0 with a maximum that is zero or negative.
struct Cas {
    qint64 valeur;
    qint64 maximum;
    qint64 attendue;
    qint64 maximumAttendu;
};

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

} // namespace

TEST(processProgression, PercentTruncatedOrNoMeasure) {
    // For example, 2 of 3 is 200 / 3, cut to 66.
    const Cas cas[] = {
        {1, 3, 33, 100},        {2, 3, 66, 100},      {5, 4, 125, 100}, // not clamped
        {29, 100, 29, 100},                                             // a double product would give 28
        {57, 100, 57, 100},     {0, 3, 0, 100},       {-1, 3, -33, 100},
        {-1, 300, 0, 100},                                                       // truncated toward zero
        {7, 0, 0, 0},           {7, -1, 0, 0},        {kMax - 1, kMax, 99, 100}, // no overflow in the product
        {kMax, kMax, 100, 100}, {kMax, 1, kMax, 100},                            // saturates
        {kMin, 1, kMin, 100},
    };
    for (const Cas& c : cas) {
        const ProgressionProcess p = CalculerProgression(c.valeur, c.maximum, QStringLiteral("t"));
        EXPECT_EQ(p.valeur, c.attendue) << c.valeur << " of " << c.maximum;
        EXPECT_EQ(p.maximum, c.maximumAttendu) << c.valeur << " of " << c.maximum;
        EXPECT_EQ(p.texte, QStringLiteral("t"));
    }
}
