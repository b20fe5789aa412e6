// The orientation segments: one of the two is selected; a user's choice is told, the program's is not.
#include "mainwindow/gui/SegmentsOrientation.h"
#include "support/ClavierFenetres.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(SegmentsOrientation, UnChoixDeLUtilisateurEstDitCeluiDuProgrammeNon) {
    QWidget fenetre;
    auto* segments = new SegmentsOrientation(&fenetre);
    QSignalSpy actions(segments, &SegmentsOrientation::Action);
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));
    EXPECT_EQ(segments->SelectedSegmentIndex(), 0);

    // A click on the other segment chooses it; on the one already selected, nothing changes.
    QTest::mouseClick(segments->Segment(1), Qt::LeftButton);
    QTest::mouseClick(segments->Segment(1), Qt::LeftButton);
    EXPECT_EQ(segments->SelectedSegmentIndex(), 1);
    EXPECT_FALSE(segments->Segment(0)->isChecked());
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.takeFirst().at(0).toInt(), 1);

    // The program's selection (the profile's stored layout) is not a choice to act on.
    segments->SetSelectedSegmentIndex(0);
    EXPECT_EQ(segments->SelectedSegmentIndex(), 0);
    EXPECT_TRUE(actions.isEmpty());

    // Space on the focused segment, then a screen reader's toggle of the other.
    segments->Segment(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(segments->Segment(1), Qt::Key_Space);
    EXPECT_EQ(segments->SelectedSegmentIndex(), 1);
    QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(segments->Segment(0));
    ASSERT_TRUE(lu && lu->actionInterface());
    EXPECT_EQ(lu->role(), QAccessible::RadioButton);
    lu->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return segments->SelectedSegmentIndex() == 0; }, attente::Delai(0)));
    ASSERT_EQ(actions.count(), 2);
    EXPECT_EQ(actions.at(0).at(0).toInt(), 1);
    EXPECT_EQ(actions.at(1).at(0).toInt(), 0);
}

// The control asks for room at its font: larger at a larger one, its two segments side by side.
TEST(SegmentsOrientation, SaPlaceSuitSaPolice) {
    SegmentsOrientation segments;
    QFont police = segments.font();
    police.setPointSizeF(10);
    segments.setFont(police);
    const QSize a10 = segments.sizeHint();
    police.setPointSizeF(16);
    segments.setFont(police);
    const QSize a16 = segments.sizeHint();
    EXPECT_GT(a16.width(), a10.width());
    EXPECT_GT(a16.height(), a10.height());
    EXPECT_EQ(a16.width(), 2 * segments.Segment(0)->sizeHint().width());
    EXPECT_GE(a16.height(), QFontMetrics(police).height());
}
