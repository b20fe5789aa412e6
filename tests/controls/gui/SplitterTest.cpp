/*
 * Drives an imSplitter through moves, drags, docking and painting, and checks where the bar and
 * its neighbours end up. Fixture stands in for the mouse: the bar reads the pointer from Fixture's
 * own `pointer`, and the mouse events are sent straight to it. Showing the window raises Open,
 * where the two panes are attached, so a test starts with a bar ready to move. A move, from a drag
 * or from MoveSplitter, is either accepted whole, taking the attached controls along, or refused
 * with nothing changed; docking builds on such moves and is also reached by double click, release
 * or Dock.
 */
#include "controls/gui/imSplitter.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A window 800 x 600 with a vertical bar at x = 400, the list before it and the detail after it.
struct Fixture {
    // Parent of the bar and the panes, so it deletes them; the raw pointers below own nothing.
    QWidget window;
    imSplitter* bar;
    QWidget* list;
    QWidget* detail;
    // The pointer on the screen. The starting point doesn't matter, since the bar works from
    // differences between two readings.
    QPoint pointer{1000, 1000};

    // The horizontal layout puts the bar at y = 300 with panes of 300 and 290 around its 10
    // pixels; both layouts fill the window exactly.
    explicit Fixture(bool horizontal = false) {
        window.resize(800, 600);
        bar = new imSplitter(&window);
        list = new QWidget(&window);
        detail = new QWidget(&window);
        if (horizontal) {
            bar->setGeometry(0, 300, 800, 10);
            list->setGeometry(0, 0, 800, 300);
            detail->setGeometry(0, 310, 800, 290);
        } else {
            bar->setGeometry(400, 0, 10, 600);
            list->setGeometry(0, 0, 400, 600);
            detail->setGeometry(410, 0, 390, 600);
        }
        // Keeps the real cursor out of the tests: the bar asks this function where the pointer is.
        bar->setPointerSource([this] { return pointer; });
        // Connected before show(), which raises Open. The flag says which side a control is on:
        // true for one that ends at the bar and grows with it, false for one that starts after it.
        QObject::connect(bar, &imSplitter::Open, [this] {
            bar->AddControl(list, true);
            bar->AddControl(detail, false);
        });
        window.show();
    }

    // The local position stays at (5, 5) for every event; what tells the bar of a movement is
    // `pointer`.
    void send(QEvent::Type type, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(pointer), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    }
    void press() { send(QEvent::MouseButtonPress); }
    // The pointer moves before the event goes out, as the bar reads it while handling the event.
    void dragBy(int dx, int dy) {
        pointer += QPoint(dx, dy);
        send(QEvent::MouseMove);
    }
    void release() { send(QEvent::MouseButtonRelease, Qt::NoButton); }
    // The order in which Qt delivers a double click: the second press arrives as
    // MouseButtonDblClick and has its own release.
    void doubleClick() {
        press();
        release();
        send(QEvent::MouseButtonDblClick);
        release();
    }
};

} // namespace

// A bar wider than it is high is horizontal; a square one, 10 x 10, counts as vertical. The shape
// is read once, on opening.
TEST(Splitter, OrientationFollowsShapeWhenOpened) {
    struct Case {
        QSize size;
        bool horizontal;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {{{10, 600}, false, Qt::SplitHCursor},
                          {{600, 10}, true, Qt::SplitVCursor},
                          {{10, 10}, false, Qt::SplitHCursor}};
    for (const Case& c : cases) {
        QWidget window;
        auto* bar = new imSplitter(&window);
        bar->resize(c.size);
        // Starts as the opposite of what is expected, so the check fails if Open is never raised.
        bool horizontalAtOpen = !c.horizontal;
        QObject::connect(bar, &imSplitter::Open, [&] { horizontalAtOpen = bar->IsHorizontalSplitter(); });
        window.show();
        EXPECT_EQ(horizontalAtOpen, c.horizontal);
        EXPECT_EQ(bar->cursor().shape(), c.cursor);
        EXPECT_EQ(bar->IsDockedPosition(), imSplitterIs::NotDocked);
        bar->resize(c.size.transposed()); // not re-evaluated
        EXPECT_EQ(bar->IsHorizontalSplitter(), c.horizontal);
    }
}

TEST(Splitter, BoundsAreInclusiveAndRefusedMovesChangeNothing) {
    struct Case {
        int dx;
        bool accepted;
    };
    // From 400 with MinBeforeArea 300 and the after bound 800 - 50 = 750.
    const Case cases[] = {{-100, true}, {-101, false}, {350, true}, {351, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Fixture f;
        f.bar->MinBeforeArea = 300;
        // The after bound limits the bar's left edge, not its far one: at x = 750 the bar ends at
        // 760 and the detail keeps 40 pixels, not 50.
        f.bar->MinAfterArea = 50;
        QSignalSpy moved(f.bar, &imSplitter::SplitterMoved);
        f.bar->MoveSplitter(c.dx, 0);
        EXPECT_EQ(moved.count(), c.accepted ? 1 : 0);
        EXPECT_EQ(f.bar->x(), c.accepted ? 400 + c.dx : 400);
        EXPECT_EQ(f.list->width(), c.accepted ? 400 + c.dx : 400);
        EXPECT_EQ(f.detail->geometry(),
                  c.accepted ? QRect(410 + c.dx, 0, 390 - c.dx, 600) : QRect(410, 0, 390, 600));
        // The signal carries the new x and y of the bar, not the distance moved.
        if (c.accepted) {
            EXPECT_EQ(moved.at(0).at(0).toInt(), 400 + c.dx);
            EXPECT_EQ(moved.at(0).at(1).toInt(), 0);
        }
    }
}

// Covers the two ways to attach a control. AddControl stretches or shrinks it, while
// AddControlNoResize shifts it and keeps its size.
TEST(Splitter, AttachedControlsFollowADrag) {
    Fixture f;
    auto* twice = new QWidget(&f.window);
    twice->setGeometry(0, 0, 100, 100);
    auto* traveller = new QWidget(&f.window);
    traveller->setGeometry(420, 10, 30, 30);
    f.bar->AddControl(twice, true);
    // Attached a second time on purpose: duplicates are kept, so each move applies twice, and 20
    // pixels turn a width of 100 into 140.
    f.bar->AddControl(twice, true);
    f.bar->AddControlNoResize(traveller, false);
    QSignalSpy drags(f.bar, &imSplitter::MouseDrag);

    f.press();
    // The 7 is lost, since a vertical bar moves along x only.
    f.dragBy(20, 7);
    EXPECT_EQ(f.bar->x(), 420);
    EXPECT_EQ(f.list->geometry(), QRect(0, 0, 420, 600));
    EXPECT_EQ(f.detail->geometry(), QRect(430, 0, 370, 600)); // right edge stays
    EXPECT_EQ(twice->width(), 140);
    EXPECT_EQ(traveller->geometry(), QRect(440, 10, 30, 30));
    // Counted from the last accepted move, not from the press: 420 - 5 = 415.
    f.dragBy(-5, 0);
    EXPECT_EQ(f.bar->x(), 415);
    EXPECT_EQ(drags.count(), 2);
}

// A move past the bound is refused, not cut short: the bar stays at 392 and doesn't go on to 390.
// The pointer position it measures from stays too, at 992, so the pointer going to 987 and then
// 995 gives +3.
TEST(Splitter, DragPastABoundStopsAndPicksUpThePointerAgain) {
    Fixture f;
    f.bar->MinBeforeArea = 390;
    f.press();
    f.dragBy(-8, 0);
    EXPECT_EQ(f.bar->x(), 392);
    f.dragBy(-5, 0); // 387: refused, last position kept
    EXPECT_EQ(f.bar->x(), 392);
    f.dragBy(8, 0); // pointer movement since the last accepted move: +3
    EXPECT_EQ(f.bar->x(), 395);
}

// An offset of 0 along the bar's axis is not "stay here" but "follow the pointer". Code that means
// to leave the bar alone can't rely on passing 0.
TEST(Splitter, ZeroOffsetStandsForThePointerMovement) {
    Fixture f;
    f.press();
    // Moved without sending an event, so MoveSplitter has to read the pointer itself: 1012 - 1000
    // = 12, and 400 + 12 = 412.
    f.pointer += QPoint(12, 3);
    f.bar->MoveSplitter(0, 25); // vertical bar: dy is ignored, dx comes from the pointer
    EXPECT_EQ(f.bar->x(), 412);
    EXPECT_EQ(f.bar->y(), 0);
    f.bar->MoveSplitter(0, 0); // pointer still: nothing
    EXPECT_EQ(f.bar->x(), 412);
}

// The 15 lies across the axis and changes no position, yet the move counts as accepted and raises
// SplitterMoved with y still 300. A listener must expect the signal without a change of place.
TEST(Splitter, HorizontalBarAcceptsAMoveAcrossItsAxis) {
    Fixture f(true);
    QSignalSpy moved(f.bar, &imSplitter::SplitterMoved);
    f.press();
    f.bar->MoveSplitter(15, 0);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 300);
    EXPECT_EQ(f.list->height(), 300);
    EXPECT_EQ(f.detail->geometry(), QRect(0, 310, 800, 290));
}

// Action 2 docks at the after end, at 600 - 50 = 550, which leaves the detail 800 x 40 below the
// 10 pixel bar. While docked, the bar ignores both double clicks and Dock; a drag is what frees
// it.
TEST(Splitter, DoubleClickDocksAndTheNextDragUndocks) {
    Fixture f(true);
    f.bar->MinBeforeArea = 150;
    f.bar->MinAfterArea = 50;
    f.bar->DoubleClickAction = 2;
    QSignalSpy docked(f.bar, &imSplitter::Docked);
    QSignalSpy undocked(f.bar, &imSplitter::Undocked);
    QSignalSpy doubles(f.bar, &imSplitter::DoubleClick);

    f.doubleClick();
    EXPECT_EQ(f.bar->y(), 550);
    EXPECT_EQ(f.list->height(), 550);
    EXPECT_EQ(f.detail->geometry(), QRect(0, 560, 800, 40));
    EXPECT_TRUE(f.bar->IsDocked());
    EXPECT_EQ(f.bar->IsDockedPosition(), imSplitterIs::DockedAfter);
    ASSERT_EQ(docked.count(), 1);
    // The signal's flag names the end: false for after, true for before.
    EXPECT_FALSE(docked.at(0).at(0).toBool());
    EXPECT_EQ(doubles.count(), 1);

    // Not even DoubleClick is raised this time, so the count stays at 1.
    f.doubleClick(); // docked: nothing at all
    EXPECT_EQ(doubles.count(), 1);
    f.bar->Dock(true); // a docked bar cannot dock at the other end directly
    EXPECT_EQ(f.bar->y(), 550);
    EXPECT_EQ(docked.count(), 1);

    // An ordinary drag from the docked place, 550 - 100 = 450. Undocked carries the flag of the
    // end being left.
    f.press();
    f.dragBy(0, -100);
    EXPECT_EQ(f.bar->y(), 450);
    EXPECT_FALSE(f.bar->IsDocked());
    EXPECT_EQ(f.bar->IsDockedPosition(), imSplitterIs::NotDocked);
    ASSERT_EQ(undocked.count(), 1);
    EXPECT_FALSE(undocked.at(0).at(0).toBool());
    // Released at 450, away from both ends, so the release doesn't dock it again.
    f.release();
    EXPECT_FALSE(f.bar->IsDocked());
}

// Values 0 and 3 lie on either side of the docking ones; the event still reaches listeners, but
// the bar stays where it is.
TEST(Splitter, DoubleClickActionsOtherThanOneAndTwoOnlyRaiseTheEvent) {
    for (int action : {0, 3}) {
        Fixture f;
        f.bar->DoubleClickAction = action;
        QSignalSpy doubles(f.bar, &imSplitter::DoubleClick);
        f.doubleClick();
        EXPECT_EQ(doubles.count(), 1);
        EXPECT_FALSE(f.bar->IsDocked());
        EXPECT_EQ(f.bar->x(), 400);
    }
}

// The drag itself only moves the bar; the release decides on docking from where it stands. From
// 400, -361 gives 39 and 361 gives 761, each just inside a zone.
TEST(Splitter, ReleaseInsideADockingZoneDocks) {
    struct Case {
        int dx;
        imSplitterIs expected;
    };
    // Zones of 40: a release at 39 docks before, at 40 does not; at 761 docks after, at 760 does not.
    const Case cases[] = {{-361, imSplitterIs::DockedBefore},
                          {-360, imSplitterIs::NotDocked},
                          {361, imSplitterIs::DockedAfter},
                          {360, imSplitterIs::NotDocked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Fixture f;
        // Both handlers write to one list, so it shows that MouseUp comes before Docked and, with
        // a size of 1, that no docking followed.
        QStringList order;
        QObject::connect(f.bar, &imSplitter::MouseUp, [&] { order << "up"; });
        QObject::connect(f.bar, &imSplitter::Docked, [&] { order << "docked"; });
        f.press();
        f.dragBy(c.dx, 0);
        f.release();
        EXPECT_EQ(f.bar->IsDockedPosition(), c.expected);
        if (c.expected == imSplitterIs::DockedBefore) {
            EXPECT_EQ(f.bar->x(), 0);
        }
        if (c.expected == imSplitterIs::DockedAfter) {
            // With no minimum set after it, the bar's left edge goes to the window's right edge,
            // 800.
            EXPECT_EQ(f.bar->x(), 800);
        }
        EXPECT_EQ(order.value(0), QStringLiteral("up"));
        EXPECT_EQ(order.size(), c.expected == imSplitterIs::NotDocked ? 1 : 2);
    }
}

// Dock first tries to reach the end and marks the bar docked only if it stands there afterwards.
TEST(Splitter, DockIsMarkedOnlyWhenTheBarReachesItsPlace) {
    // Window too small for both minimum areas: no position is allowed.
    Fixture f;
    // The before bound is 500 and the after bound 800 - 400 = 400, so each position breaks one of
    // them.
    f.bar->MinBeforeArea = 500;
    f.bar->MinAfterArea = 400;
    QSignalSpy docked(f.bar, &imSplitter::Docked);
    f.bar->Dock(true);
    EXPECT_FALSE(f.bar->IsDocked());
    EXPECT_EQ(docked.count(), 0);

    // Already at the before bound: docks without moving, even if the pointer moved meanwhile.
    Fixture g;
    // The bar already stands at 400, so the distance to its place is 0.
    g.bar->MinBeforeArea = 400;
    // An offset of 0 handed to MoveSplitter would follow the pointer and take the bar to 430; Dock
    // must not let that happen.
    g.pointer += QPoint(30, 0);
    QSignalSpy gDocked(g.bar, &imSplitter::Docked);
    g.bar->Dock(true);
    EXPECT_EQ(g.bar->x(), 400);
    EXPECT_TRUE(g.bar->IsDocked());
    ASSERT_EQ(gDocked.count(), 1);
    EXPECT_TRUE(gDocked.at(0).at(0).toBool());
}

// An attached control may be deleted before the bar. The next move has to pass over it and still
// resize the one that remains.
TEST(Splitter, BarWithoutControlsAndDeletedControls) {
    Fixture f;
    delete f.detail;
    f.bar->MoveSplitter(10, 0);
    EXPECT_EQ(f.bar->x(), 410);
    EXPECT_EQ(f.list->width(), 410);
}

// The bar shows what lies under it unless HasBackColor is set. BackColor() has a grey from the
// start, but that alone paints nothing.
TEST(Splitter, PaintsOnlyItsOptionalBackColour) {
    imSplitter bar;
    bar.resize(10, 40);
    QSignalSpy paints(&bar, &imSplitter::Paint);
    QImage img(bar.size(), QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    // DrawChildren alone leaves out the window background, which would otherwise cover the
    // magenta.
    bar.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(img.pixel(5, 20), QColor(Qt::magenta).rgb());
    EXPECT_EQ(bar.BackColor(), QColor(0xC0, 0xC0, 0xC0));
    bar.HasBackColor = true;
    bar.setBackColor(QColor(0x12, 0x34, 0x56));
    bar.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(img.pixel(5, 20), qRgb(0x12, 0x34, 0x56));
    // Paint is raised on both renders, with or without a back colour, so a listener can draw on a
    // bar that paints nothing itself.
    EXPECT_EQ(paints.count(), 2);
}
