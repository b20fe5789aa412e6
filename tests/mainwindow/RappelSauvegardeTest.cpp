/*
 * Checks when a backup reminder is due: it must be on, and either the age of the last backup in
 * days has reached the frequency, or the stored date gives no believable age. The table counts
 * from a fixed moment, so its results do not depend on the day of the run.
 */
#include "mainwindow/RappelSauvegarde.h"

#include "support/ZoneLocale.h"

#include <gtest/gtest.h>

namespace {

struct Cas {
    const char* nom;
    bool autoOn;
    QString derniere;
    QVariant frequence;
    bool due;
};

const QDateTime kMaintenant(QDate(2026, 3, 15), QTime(12, 0, 0));

// A negative count gives a stamp ahead of kMaintenant, as the cases of a backup in the future
// need.
QString ilYA(qint64 secondes) {
    return kMaintenant.addSecs(-secondes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

TEST(RappelSauvegarde, CasDuRappel) {
    const qint64 jour = 86400;
    // The bound is included: 7 days for a frequency of 7 is due, an hour less, about 6.96, is not.
    // A date ahead gives a negative age: one day is let pass, three days count as a wrong stamp
    // and bring the reminder.
    const Cas cas[] = {
        {"never backed up, reminder on", true, QStringLiteral("0000-00-00 00:00:00"), 7, true},
        {"never backed up, reminder off", false, QStringLiteral("0000-00-00 00:00:00"), 7, false},
        {"reminder off, old backup", false, ilYA(400 * jour), 7, false},
        {"exactly 7 days, frequency 7", true, ilYA(7 * jour), 7, true},
        {"6 days 23 hours, frequency 7", true, ilYA(7 * jour - 3600), 7, false},
        {"frequency 0, backup now", true, ilYA(0), 0, true},
        {"frequency 0, backup in the future", true, ilYA(-3600), 0, false},
        {"frequency 7, backup a day ahead (a trip across zones)", true, ilYA(-jour), 7, false},
        {"frequency 7, backup a year ahead (a wrong clock)", true, ilYA(-400 * jour), 7, true},
        {"frequency 7, backup three days ahead", true, ilYA(-3 * jour), 7, true},
        {"frequency as text \"30\", 30 days", true, ilYA(30 * jour), QStringLiteral("30"), true},
        {"frequency as text \"30\", 29 days", true, ilYA(29 * jour), QStringLiteral("30"), false},
        {"frequency text without a number counts 0", true, ilYA(1), QStringLiteral("abc"), true},
        {"frequency missing counts 0", true, ilYA(1), QVariant(), true},
        {"unreadable date, reminder on", true, QStringLiteral("garbage"), 7, true},
        {"empty date, reminder on", true, QString(), 7, true},
        {"unreadable date, reminder off", false, QStringLiteral("garbage"), 7, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RappelSauvegarde::SauvegardeDue(c.autoOn, c.derniere, c.frequence, kMaintenant), c.due);
    }
}

TEST(RappelSauvegarde, AgeGardeSaFractionEtNombreEnTete) {
    EXPECT_DOUBLE_EQ(*RappelSauvegarde::AgeEnJours(ilYA(36 * 3600), kMaintenant), 1.5);
    EXPECT_FALSE(RappelSauvegarde::AgeEnJours(QStringLiteral("0000-00-00 00:00:00"), kMaintenant));
    EXPECT_DOUBLE_EQ(RappelSauvegarde::ValeurNumerique(QStringLiteral("14 jours")), 14.0);
    EXPECT_DOUBLE_EQ(RappelSauvegarde::ValeurNumerique(QStringLiteral("")), 0.0);
}

// The stamp is the wall clock of the backup: one the present zone skips still counts its age, and the age
// runs on the wall clock across the change of hour.
TEST(RappelSauvegarde, ABackupTimeTheZoneSkipsStillCounts) {
    const testsupport::ZoneLocale zone("Europe/Paris");
    // On the wall clock, 02:30 to 14:30 the next day is 36 hours, or 1.5 days, though only 35
    // hours passed: the clocks went from 02:00 to 03:00.
    const QDateTime maintenant(QDate(2024, 4, 1), QTime(14, 30, 0));
    const std::optional<double> age =
        RappelSauvegarde::AgeEnJours(QStringLiteral("2024-03-31 02:30:00"), maintenant);
    ASSERT_TRUE(age);
    EXPECT_DOUBLE_EQ(*age, 1.5);
    // A stamp taken as unreadable would make the reminder due; 1.5 days against 7 does not.
    EXPECT_FALSE(RappelSauvegarde::SauvegardeDue(true, QStringLiteral("2024-03-31 02:30:00"), 7, maintenant));
}
