/*
 * Draws the custom-painted controls into images and checks them pixel by pixel: fills, frames,
 * icons, captions and see-through parts. A typical test fixes the appearance with a scoped
 * ForcedAppearance, sizes the control, sets its content, renders it and samples points or zones
 * chosen from the expected geometry; kUnder is the colour that shows where a control paints
 * nothing. Tests of text search a zone for ink instead, because the exact glyph pixels depend on
 * the font. Palette, forced appearance and application font are shared by the whole process, so a
 * test that changes one does so in a scope or puts the old value back.
 */
#include "Rendering.h"

#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtImages.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtRoundedMessage.h"
#include "controls/gui/mrtSelectPict.h"
#include "controls/gui/mrtStatusBar.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/gui/EchelleFormulaires.h"
#include "support/PoliceAppliquee.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace {

QPixmap square(int size, QColor c) {
    QPixmap pm(size, size);
    pm.fill(c);
    return pm;
}

QImage filledImage(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

TEST(Appearance, FollowsThePaletteUnlessForced) {
    QPalette light, dark;
    light.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    EXPECT_FALSE(Apparence::PaletteSombre(light));
    EXPECT_TRUE(Apparence::PaletteSombre(dark));

    Apparence::Observateur observer;
    QSignalSpy changes(&observer, &Apparence::Observateur::Changement);
    {
        // Forcing the opposite of the current appearance makes a real change whatever the
        // desktop's theme. The end of the scope undoes it, which is the second signal counted
        // below.
        ForcedAppearance forced(!Apparence::ModeSombre());
        EXPECT_EQ(changes.count(), 1);
    }
    EXPECT_EQ(changes.count(), 2);

    // The palette belongs to the whole application: it is saved here and put back at the end, so
    // that later tests start from the same one.
    const QPalette before = QGuiApplication::palette();
    QGuiApplication::setPalette(dark);
    EXPECT_TRUE(Apparence::ModeSombre());
    // A lower bound, as one palette change may be announced more than once; what counts is that
    // the last signal says dark.
    EXPECT_GE(changes.count(), 3);
    EXPECT_TRUE(changes.last().at(0).toBool());
    {
        // A forced appearance wins over the palette, which is still the dark one here.
        ForcedAppearance forced(false);
        EXPECT_FALSE(Apparence::ModeSombre());
        EXPECT_EQ(Apparence::CouleurTexte(), QColor(0, 0, 0));
    }
    QGuiApplication::setPalette(before);
}

TEST(FlatButton, FillFrameAndCornersInBothAppearances) {
    struct Case {
        bool dark;
        QRgb fill, frame;
    };
    const Case cases[] = {{false, qRgb(0xFF, 0xFF, 0xFF), qRgb(0xCC, 0xCC, 0xCC)},
                          {true, qRgb(0x44, 0x44, 0x44), qRgb(0x66, 0x66, 0x66)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark);
        ForcedAppearance appearance(c.dark);
        mrtButton b;
        b.resize(32, 21);
        QImage img = render(b);
        EXPECT_EQ(rgb(img, 16, 10), c.fill); // no icon, no caption: fill and frame only
        EXPECT_EQ(rgb(img, 16, 0), c.frame);
        EXPECT_EQ(rgb(img, 31, 10), c.frame);
        // Fills and frames have a green of at least 0x44, which is 68, so a value under 64 has to
        // come from what lies beneath the button.
        EXPECT_LT(qGreen(rgb(img, 0, 0)), 64); // rounded: the corner shows through (but for antialiasing)
        b.setRounded(false);
        img = render(b);
        EXPECT_EQ(rgb(img, 0, 0), c.frame);
    }
}

TEST(FlatButton, ADisabledButtonShowsItsIconFaded) {
    ForcedAppearance light(false);
    mrtButton b;
    b.resize(32, 21);
    b.setLightModeIcon(square(10, Qt::red));
    EXPECT_EQ(rgb(render(b), 16, 10), qRgb(255, 0, 0));
    b.setEnabled(false);
    const QRgb fane = rgb(render(b), 16, 10);
    // Red stays full because the icon and the white fill both have it. Green and blue come from
    // the fill alone: over 120 of 255, nearly half of the white shows through the icon.
    EXPECT_EQ(qRed(fane), 255);
    EXPECT_GT(qGreen(fane), 120); // red mixed with the white fill
    EXPECT_GT(qBlue(fane), 120);
}

TEST(FlatButton, IconOfTheAppearanceCentredAndRaisedByACaption) {
    mrtButton b;
    b.resize(60, 67);
    b.setLightModeIcon(square(10, Qt::red));
    {
        ForcedAppearance light(false);
        // Icon from 28.5 to 38.5 without caption, 5 pixels higher with one.
        QImage img = render(b);
        EXPECT_EQ(rgb(img, 30, 37), qRgb(255, 0, 0));
        EXPECT_NE(rgb(img, 30, 27), qRgb(255, 0, 0));
        // Raised by 5, the icon spans 23.5 to 33.5: row 25 is now inside it, and row 37, red a
        // moment ago, lies below it.
        b.setCaption("Internet");
        img = render(b);
        EXPECT_EQ(rgb(img, 30, 25), qRgb(255, 0, 0));
        EXPECT_NE(rgb(img, 30, 37), qRgb(255, 0, 0));
        EXPECT_TRUE(contains(img, QRect(0, 48, 60, 10), Apparence::CouleurTexte())); // baseline at 57
    }
    ForcedAppearance dark(true);
    QImage img = render(b);
    EXPECT_NE(rgb(img, 30, 25), qRgb(255, 0, 0)); // no dark icon: none drawn
    // The light icon is still set but does not stand in for the missing dark one; the dark icon
    // then takes the same raised place, as the caption is still there.
    b.setDarkModeIcon(square(10, Qt::green));
    img = render(b);
    EXPECT_EQ(rgb(img, 30, 25), qRgb(0, 255, 0));
}

// An icon drawn for a screen of twice the pixels (a larger scale or font) is centred by the size it shows at.
TEST(FlatButton, IconOfASharperScreenCentredByItsShownSize) {
    ForcedAppearance light(false);
    mrtButton b;
    b.resize(60, 67);
    QPixmap icone = square(20, Qt::red);
    icone.setDevicePixelRatio(2);
    b.setLightModeIcon(icone);
    // From 25 to 35 across and from 28.5 to 38.5 down, as a 10-pixel icon.
    const QImage img = render(b);
    // An offset worked out from the 20 raw pixels would put the icon at 20 to 30 across: column 23
    // would be red and column 34 would not.
    EXPECT_EQ(rgb(img, 26, 30), qRgb(255, 0, 0));
    EXPECT_EQ(rgb(img, 34, 37), qRgb(255, 0, 0));
    EXPECT_NE(rgb(img, 23, 30), qRgb(255, 0, 0));
    EXPECT_NE(rgb(img, 30, 26), qRgb(255, 0, 0));
}

TEST(FlatButton, LargeIconIsCutNotShrunk) {
    ForcedAppearance light(false);
    mrtButton b;
    b.resize(32, 21);
    b.setLightModeIcon(square(40, Qt::blue));
    const QImage img = render(b);
    // A 40-pixel icon centred in 32 x 21 starts at -4 and -9.5, so it covers the points just
    // inside two opposite corners. Shrunk to the height of 21 it would leave column 1 white.
    EXPECT_EQ(rgb(img, 1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(rgb(img, 30, 19), qRgb(0, 0, 255));
}

TEST(FlatButton, ActionOnThePressItself) {
    QWidget window;
    auto* b = new mrtButton(&window);
    b->resize(32, 21);
    window.show();
    QSignalSpy action(b, &mrtButton::Action);
    // The count is read before any release, so the signal can only come from the press. The
    // release far outside the button must neither add a second one nor matter otherwise.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(action.count(), 1);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(action.count(), 1);
    // Without a focus policy, a click leaves the keyboard focus on the field being edited.
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
}

TEST(Pictures, EveryNamedPictureHasBothVariants) {
    const QStringList names{"M_Editer",
                            "M_Internet",
                            "M_Imprimer",
                            "M_Stats",
                            "M_Emprunts",
                            "M_Importer",
                            "M_Exporter",
                            "M_Mobile",
                            "M_Publier",
                            "Librairie_TousMesFilms",
                            "Librairie_FilmsNonVus",
                            "Librairie_PretEnCours",
                            "Librairie_DerniersAjouts",
                            "Librairie_Recherche",
                            "Jaquette_DVD_slim",
                            "Jaquette_CD_standard",
                            "Jaquette_CD_2_faces",
                            "Jaquette_CD_1_face",
                            "Jaquette_CD_1_face_classeur",
                            "Jaquette_VHS",
                            "Jaquette_DVD_standard"};
    for (const QString& n : names) {
        EXPECT_FALSE(mrtImages::Image(n).isNull()) << n.toStdString();
        // A null picture has an empty size, so equality with a picture just found not null also
        // proves that the dark variant exists.
        EXPECT_EQ(mrtImages::Image(n).size(), mrtImages::Image(n + "_DM").size()) << n.toStdString();
    }
    // These three are held to a fixed size and are not looked up in a dark variant.
    for (const char* n : {"M_Ajouter", "M_Supprimer", "M_Jaquette"})
        EXPECT_EQ(mrtImages::Image(n).size(), QSize(16, 16));
    // The dark name here ends in "DM" without the underscore, so this pair cannot join the loop
    // above.
    EXPECT_EQ(mrtImages::Image("Edition_Internet").size(), mrtImages::Image("Edition_InternetDM").size());
    EXPECT_TRUE(mrtImages::Image("NoSuchPicture").isNull());
}

TEST(TitleBand, SameDarkBandInBothAppearances) {
    for (bool dark : {false, true}) {
        ForcedAppearance appearance(dark);
        mrtTopTitle t;
        t.resize(300, 45);
        QImage img = render(t);
        EXPECT_EQ(rgb(img, 5, 5), qRgb(0x33, 0x33, 0x33));
        // The band has no white of its own, so the white found after setCaption can only be the
        // caption's. It is looked for in the middle third, columns 100 to 199 of 300.
        EXPECT_FALSE(contains(img, img.rect(), Qt::white));
        t.setTextColor(Qt::white);
        t.setCaption("Edit");
        img = render(t);
        EXPECT_TRUE(contains(img, QRect(100, 0, 100, 45), Qt::white));
        EXPECT_EQ(rgb(img, 5, 5), qRgb(0x33, 0x33, 0x33));
    }
}

// A window narrower than its form scrolls the band sideways with the form: the caption is centred in the
// part that shows, wherever the form is scrolled to.
TEST(TitleBand, CentredInThePartThatShows) {
    QScrollArea zone;
    zone.setFrameShape(QFrame::NoFrame);
    zone.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* forme = new QWidget;
    forme->setFixedSize(1200, 200);
    auto* t = new mrtTopTitle(forme);
    t->setGeometry(0, 0, 1200, 45);
    t->setCaption("Edit");
    // The scroll area takes ownership of the form, and the form owns the band, so neither is
    // deleted by hand.
    zone.setWidget(forme);
    zone.resize(400, 260);
    zone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
    // The middle of the caption's white, across the band.
    const auto milieu = [t] {
        // grab() paints the whole band, including what is scrolled out of sight, so the columns
        // found are the band's own coordinates and not the viewport's.
        const QImage img = t->grab().toImage();
        int gauche = INT_MAX, droite = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) == qRgb(0xFF, 0xFF, 0xFF)) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
        // Without any white pixel the result is -1, which is too far from the expected positions
        // to pass.
        return droite < 0 ? -1 : (gauche + droite) / 2;
    };
    const int vue = zone.viewport()->width();
    for (const int defile : {0, 500, zone.horizontalScrollBar()->maximum()}) {
        SCOPED_TRACE(defile);
        zone.horizontalScrollBar()->setValue(defile);
        // With a viewport of 400 the maximum is 1200 - 400 = 800, and the caption's middle is
        // expected near 200, 700 and 1000. The 3 pixels allow for rounding and for the uneven
        // blank space around the letters.
        EXPECT_NEAR(milieu(), defile + vue / 2, 3);
    }
}

TEST(TitleBand, WideCaptionIsCutNotWrapped) {
    mrtTopTitle t;
    t.resize(60, 45);
    t.setTextColor(Qt::white);
    t.setCaption("A very long caption that cannot fit");
    const QImage img = render(t);
    // White at both ends means that the caption runs over the left and the right edge alike: it is
    // still centred, and cut on both sides. Wrapped or shortened text would not have to reach
    // them.
    EXPECT_TRUE(contains(img, QRect(0, 0, 5, 45), Qt::white));
    EXPECT_TRUE(contains(img, QRect(55, 0, 5, 45), Qt::white));
}

TEST(StatusBar, ColoursInBothAppearances) {
    struct Case {
        bool dark;
        QColor background, separator, text;
    };
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        ForcedAppearance appearance(dark);
        // In dark the background and text are the shared appearance colours, while the separator
        // has its own; in light all three are the bar's own greys.
        const Case c =
            dark ? Case{true, Apparence::CouleurFond(), QColor(0x55, 0x55, 0x55), Apparence::CouleurTexte()}
                 : Case{false, QColor(0xD0, 0xD0, 0xD0), QColor(0xA5, 0xA4, 0xA5), QColor(0x66, 0x66, 0x66)};
        mrtStatusBar bar;
        bar.resize(400, 25);
        QImage img = render(bar);
        EXPECT_EQ(rgb(img, 200, 0), c.separator.rgb());
        EXPECT_EQ(rgb(img, 200, 12), c.background.rgb());
        // Row 0 is left out because it holds the separator. With no text colour found before the
        // messages are set, what is found afterwards is theirs.
        EXPECT_FALSE(contains(img, QRect(0, 1, 400, 24), c.text));
        bar.setLeftMessage("IIII");
        bar.setCenterMessage("IIII");
        bar.setRightMessage("IIII");
        img = render(bar);
        // The three zones are the left end, the 30 pixels around the middle at 200, and the right
        // end, which stops 5 pixels short of the edge.
        EXPECT_TRUE(contains(img, QRect(5, 4, 30, 14), c.text, 24));
        EXPECT_TRUE(contains(img, QRect(185, 4, 30, 14), c.text, 24));
        EXPECT_TRUE(contains(img, QRect(360, 4, 35, 14), c.text, 24));
        EXPECT_FALSE(contains(img, QRect(0, 18, 400, 7), c.text, 24)); // all on baseline 17
        EXPECT_FALSE(contains(img, QRect(0, 1, 4, 24), c.text, 24));
    }
}

TEST(RoundedMessage, TextColourFollowsTheAppearanceAndNothingElseIsDrawn) {
    mrtRoundedMessage m;
    m.resize(200, 49);
    QSignalSpy paints(&m, &mrtRoundedMessage::Paint);
    QImage img = render(m);
    // The signal is sent once per drawing, even when there is no text to draw.
    EXPECT_EQ(paints.count(), 1);
    EXPECT_FALSE(contains(img, img.rect(), QColor(0, 0, 0))); // empty: see-through
    EXPECT_TRUE(contains(img, img.rect(), kUnder));

    m.setText("/Users/someone/Library/Application Support/Marovinta/Collection.sqlite");
    m.setLightModeTextColor(QColor(0x07, 0x3F, 0x80));
    m.setDarkModeTextColor(QColor(0x0F, 0x7F, 0xFE));
    {
        ForcedAppearance light(false);
        img = render(m);
        // The message is 200 wide with margins of about 10: text must appear between them on the
        // first and the second line, and the two checks below keep it out of columns 0 to 8 and
        // 191 to 199.
        EXPECT_TRUE(contains(img, QRect(10, 0, 180, 20), QColor(0x07, 0x3F, 0x80)));
        EXPECT_TRUE(contains(img, QRect(10, 20, 180, 25), QColor(0x07, 0x3F, 0x80))); // wrapped
        EXPECT_FALSE(contains(img, QRect(0, 0, 9, 49), QColor(0x07, 0x3F, 0x80)));
        EXPECT_FALSE(contains(img, QRect(191, 0, 9, 49), QColor(0x07, 0x3F, 0x80)));
    }
    ForcedAppearance dark(true);
    img = render(m);
    EXPECT_TRUE(contains(img, QRect(10, 0, 180, 20), QColor(0x0F, 0x7F, 0xFE)));
    // The light colour must be gone altogether, so that the two are never mixed in one drawing.
    EXPECT_FALSE(contains(img, img.rect(), QColor(0x07, 0x3F, 0x80)));
}

TEST(PictureTile, HoverFrameAndAction) {
    QWidget window;
    auto* tile = new mrtSelectPict(&window);
    tile->resize(60, 60);
    tile->setBackdrop(square(100, Qt::yellow)); // larger: cut at the edges
    window.show();
    QImage img = render(*tile);
    EXPECT_EQ(rgb(img, 0, 0), qRgb(255, 255, 0));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers at once and leaves the event to its sender, so the next render already
    // shows the frame and the same event can serve again for the second tile.
    QApplication::sendEvent(tile, &enter);
    img = render(*tile);
    EXPECT_EQ(rgb(img, 0, 30), qRgb(0, 0, 0));
    EXPECT_EQ(rgb(img, 59, 59), qRgb(0, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tile, &leave);
    img = render(*tile);
    EXPECT_EQ(rgb(img, 0, 30), qRgb(255, 255, 0));

    QSignalSpy action(tile, &mrtSelectPict::Action);
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(action.count(), 1);

    mrtSelectPict empty;
    empty.resize(20, 20);
    // Without a backdrop the frame is still drawn on hover, and the inside stays see-through.
    QApplication::sendEvent(&empty, &enter);
    img = render(empty);
    EXPECT_EQ(rgb(img, 10, 10), kUnder.rgb());
    EXPECT_EQ(rgb(img, 0, 10), qRgb(0, 0, 0));
}

TEST(PictureView, FitsAndCentresInBothAppearances) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        ForcedAppearance appearance(dark);
        mrtPicture v;
        v.resize(85, 104);
        v.BorderColor = QColor(0xAA, 0xAA, 0xAA);
        v.BackGroundColor = QColor(0xEE, 0xEE, 0xEE);
        v.setHasBorder(true);
        // 100 x 200 is scaled by 104 / 200 = 0.52 to 52 x 104, so the picture runs from 16.5 to
        // 68.5. Columns 18 and 66 lie just inside it, 8 and 78 outside.
        v.SetBackdrop(filledImage(100, 200, Qt::green));
        QImage img = render(v);
        // 52 x 104 at x = 16.5: green in the middle, see-through at the sides, the border all round.
        EXPECT_EQ(rgb(img, 42, 52), qRgb(0, 255, 0));
        EXPECT_EQ(rgb(img, 18, 52), qRgb(0, 255, 0));
        EXPECT_EQ(rgb(img, 66, 52), qRgb(0, 255, 0));
        EXPECT_EQ(rgb(img, 8, 52), kUnder.rgb());
        EXPECT_EQ(rgb(img, 78, 52), kUnder.rgb());
        EXPECT_EQ(rgb(img, 0, 52), qRgb(0xAA, 0xAA, 0xAA));
        EXPECT_EQ(rgb(img, 84, 52), qRgb(0xAA, 0xAA, 0xAA));

        v.setHasBackground(true);
        img = render(v);
        EXPECT_EQ(rgb(img, 8, 52), qRgb(0xEE, 0xEE, 0xEE));
        // Erasing takes away the picture alone: the background fills its place, and the border
        // remains even once the background is off too.
        v.EraseBackdrop();
        img = render(v);
        EXPECT_EQ(rgb(img, 42, 52), qRgb(0xEE, 0xEE, 0xEE));
        v.setHasBackground(false);
        img = render(v);
        EXPECT_EQ(rgb(img, 42, 52), kUnder.rgb());
        EXPECT_EQ(rgb(img, 0, 0), qRgb(0xAA, 0xAA, 0xAA));
    }
}

// A layout that resizes the view (a new font) draws the kept picture and the border at the new size, larger
// or smaller, not the old buffer in a corner.
TEST(PictureView, FollowsItsNewSize) {
    ForcedAppearance light(false);
    QWidget fenetre;
    auto* v = new mrtPicture(&fenetre);
    v->setGeometry(0, 0, 85, 104);
    v->BorderColor = QColor(0xAA, 0xAA, 0xAA);
    v->setHasBorder(true);
    v->SetBackdrop(filledImage(100, 100, Qt::green));
    fenetre.resize(300, 300);
    fenetre.show();
    // At 170 x 208 the square becomes 170 x 170 from row 19, at 60 x 70 it becomes 60 x 60 from
    // row 5; row 3 is therefore see-through at both sizes, under the border.
    for (const QSize taille : {QSize(170, 208), QSize(60, 70)}) {
        SCOPED_TRACE(taille.width());
        v->resize(taille);
        EXPECT_EQ(v->tampon().size(), taille);
        const QImage img = render(*v);
        const int w = taille.width(), h = taille.height();
        for (const QPoint bord :
             {QPoint(w - 1, h / 2), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w / 2, 0)})
            EXPECT_EQ(rgb(img, bord.x(), bord.y()), qRgb(0xAA, 0xAA, 0xAA)) << bord.x() << "," << bord.y();
        // The square picture fills the width, centred across the height.
        EXPECT_EQ(rgb(img, w / 2, h / 2), qRgb(0, 255, 0));
        EXPECT_EQ(rgb(img, 3, h / 2), qRgb(0, 255, 0));
        EXPECT_EQ(rgb(img, w / 2, 3), kUnder.rgb());
    }
    // The original keeps its own size through both resizes, so the picture can be scaled from it
    // again and not from an already shrunken copy.
    EXPECT_EQ(v->imageOriginal().size(), QSize(100, 100));
}

TEST(PictureView, TooltipAndZeroSize) {
    mrtPicture v;
    v.resize(44, 60);
    // A fixed text replaces the byte count, which would otherwise make the tooltip depend on how
    // the picture is measured.
    v.setSizeText([](quint64) { return QStringLiteral("12,0 Kb"); });
    v.SetBackdrop(filledImage(300, 300, Qt::red), true, " (Click to enlarge)");
    EXPECT_EQ(v.toolTip(), QStringLiteral("300x300 - 12,0 Kb (Click to enlarge)"));
    // Without the second argument the tooltip is left as it was, still describing the 300 x 300
    // picture.
    v.SetBackdrop(filledImage(10, 10, Qt::red));
    EXPECT_EQ(v.toolTip(), QStringLiteral("300x300 - 12,0 Kb (Click to enlarge)"));
    // The reflection adds a third of the height, 300 + 100 = 400. The tooltip and Image() count
    // it, while the original is kept without it.
    v.Reflection = true;
    v.SetBackdrop(filledImage(300, 300, Qt::red), true);
    EXPECT_EQ(v.toolTip(), QStringLiteral("300x400 - 12,0 Kb"));
    EXPECT_EQ(v.Image().size(), QSize(300, 400));
    EXPECT_EQ(v.imageOriginal().size(), QSize(300, 300));
    v.EraseBackdrop();
    EXPECT_TRUE(v.toolTip().isEmpty());

    mrtPicture plain; // the shared byte-size text by default
    plain.resize(44, 60);
    plain.SetBackdrop(filledImage(300, 400, Qt::red), true);
    // The byte count is not known in advance, so the pattern accepts both forms: kilobytes with a
    // decimal comma, or whole bytes.
    EXPECT_TRUE(
        QRegularExpression("^300x400 - \\d+(,\\d+ Kb| byte\\(s\\))$").match(plain.toolTip()).hasMatch())
        << plain.toolTip().toStdString();

    mrtPicture flat;
    flat.resize(0, 50);
    flat.SetBackdrop(filledImage(10, 10, Qt::red));
    // A view with no width keeps neither the picture nor a buffer: setting a backdrop on it leaves
    // both null.
    EXPECT_TRUE(flat.imageOriginal().isNull());
    EXPECT_TRUE(flat.tampon().isNull());
}

namespace {

// The rows of `r` in `img` where some pixel is dark and grey (a black text's letters, antialiased): the
// first and the last, or (-1, -1) when none.
std::pair<int, int> inkRows(const QImage& img, const QRect& r) {
    int first = -1, last = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = rgb(img, x, y);
            // The second condition keeps a red icon out. Pure red has a grey value of 87, dark
            // enough to pass the first, but its red and green differ by 255.
            if (qGray(p) < 140 && std::abs(qRed(p) - qGreen(p)) < 40) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    return {first, last};
}

QFont fontOf(qreal points) {
    QFont f = QGuiApplication::font();
    f.setPointSizeF(points);
    return f;
}

} // namespace

// A caption with letters above the capitals and below the line stays whole inside the button, below its
// icon, whatever the font: its place comes from the font's metrics.
TEST(FlatButton, TheCaptionStaysInsideAtALargerFont) {
    struct Case {
        qreal points;
        QSize size;
        int icon; // 0: none
    };
    // Sizes grow with the font as a form's would: 60 x 67 at 10 points becomes 96 x 107 at 16 and
    // 120 x 134 at 20. The icon stays at 32 pixels, so the room under it changes in another
    // proportion than the text.
    const Case cases[] = {{10, {60, 20}, 0},  {13, {78, 26}, 0},   {16, {96, 32}, 0},
                          {10, {60, 67}, 32}, {16, {96, 107}, 32}, {20, {120, 134}, 32}};
    ForcedAppearance light(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " pt, " << c.size.width() << 'x' << c.size.height());
        mrtButton b;
        b.setFont(fontOf(c.points));
        b.resize(c.size);
        if (c.icon)
            b.setLightModeIcon(square(c.icon, Qt::red));
        b.setCaption(QStringLiteral("Égypte"));
        const QImage img = render(b);
        const auto [top, bottom] = inkRows(img, QRect(2, 0, c.size.width() - 4, c.size.height()));
        ASSERT_GE(top, 0) << "no caption drawn";
        EXPECT_GE(top, 1) << "cut at the top";
        EXPECT_LE(bottom, c.size.height() - 2) << "cut at the bottom";
        // Centred in its band (below the icon): the capital's accent and the descender keep about as much
        // room above as below.
        const int band = c.icon ? (c.size.height() + c.icon) / 2 - 5 : 0;
        // For 60 x 67 with an icon of 32, the icon ends at (67 + 32) / 2 - 5 = 44. Ink on rows 47
        // to 62 would leave 3 rows above and 4 below, which passes.
        EXPECT_GE(top, band) << "over the icon";
        EXPECT_LE(std::abs((top - band) - (c.size.height() - 1 - bottom)), 3);
    }
}

// The status bar's messages stand inside it below its top line, at the design font and at a larger one
// in the bar the form gives it then.
TEST(StatusBar, MessagesStayInsideAtALargerFont) {
    struct Case {
        qreal points;
        int height;
    };
    ForcedAppearance light(false);
    for (const Case& c : {Case{10, 25}, Case{16, 40}, Case{20, 50}}) {
        SCOPED_TRACE(c.points);
        mrtStatusBar bar;
        bar.setFont(fontOf(c.points));
        bar.resize(600, c.height);
        bar.setLeftMessage(QStringLiteral("Égypte"));
        bar.setCenterMessage(QStringLiteral("Égypte"));
        bar.setRightMessage(QStringLiteral("Égypte"));
        const QImage img = render(bar);
        // One zone per message, at the left, around the middle at 300 and at the right, each from
        // row 1 so as to skip the separator. The text's 0x66 is under the ink limit of 140, the
        // background's 0xD0 over it.
        for (const QRect& zone : {QRect(0, 1, 150, c.height - 1), QRect(225, 1, 150, c.height - 1),
                                  QRect(450, 1, 150, c.height - 1)}) {
            const auto [top, bottom] = inkRows(img, zone);
            ASSERT_GE(top, 0) << "no message drawn";
            EXPECT_GE(top, 2) << "cut at the top";
            EXPECT_LE(bottom, c.height - 2) << "cut at the bottom";
        }
    }
}

namespace {

// The first and last rows and columns of `r` in `img` with a pixel that `encre` takes for the text's, or
// all -1 when none.
template <typename Encre> QRect inkBounds(const QImage& img, const QRect& r, Encre encre) {
    int haut = -1, bas = -1, gauche = INT_MAX, droite = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (encre(rgb(img, x, y))) {
                haut = haut < 0 ? y : haut;
                bas = y;
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    // The corners are both included, so the height is the last row minus the first plus one. The
    // empty result has its top at -1, which fails the callers' check that the top is at least 1.
    return haut < 0 ? QRect(-1, -1, 0, 0) : QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

} // namespace

// The title band's caption and the message's lines take the sizes and places the design gives them times the
// form's factor, as the band and the message themselves do: at twice the factor the letters are twice as tall
// and stay whole inside, the message's margin twice as wide.
TEST(DrawnTexts, GrowWithTheFormAtALargerApplicationFont) {
    ForcedAppearance light(false);
    // White letters are told from the band's 0x33 by a limit of 200, black ones as in inkRows.
    const auto blanc = [](QRgb p) { return qGray(p) > 200; };
    const auto noir = [](QRgb p) { return qGray(p) < 140 && std::abs(qRed(p) - qGreen(p)) < 40; };
    QRect titre[2], message[2];
    for (int i = 0; i < 2; ++i) {
        const qreal points =
            i == 0 ? EchelleFormulaires::kPointsConception : 2 * EchelleFormulaires::kPointsConception;
        SCOPED_TRACE(points);
        testsupport::PoliceAppliquee police(points);
        const int f = i + 1;
        // The sizes below are multiplied by f, which stands for what a form would do only if the
        // application font really gives that factor.
        ASSERT_DOUBLE_EQ(EchelleFormulaires::Facteur(), f);

        mrtTopTitle t;
        t.resize(300 * f, 45 * f);
        t.setTextColor(Qt::white);
        t.setCaption(QStringLiteral("Égypte"));
        titre[i] = inkBounds(render(t), QRect(QPoint(), t.size()), blanc);
        ASSERT_GE(titre[i].top(), 1) << "no caption, or cut at the top";
        EXPECT_LE(titre[i].bottom(), t.height() - 2) << "cut at the bottom";

        mrtRoundedMessage m;
        m.resize(200 * f, 49 * f);
        // The design puts the first baseline about an ascent below the top: an accent over a capital
        // touches it.
        m.setText(QStringLiteral("Egypte"));
        message[i] = inkBounds(render(m), QRect(QPoint(), m.size()), noir);
        ASSERT_GE(message[i].top(), 1) << "no text, or cut at the top";
        // One pixel per unit of the factor is allowed off the margin of 10: the text may start at
        // 9, then at 18.
        EXPECT_GE(message[i].left(), 9 * f) << "inside the margin";
    }
    for (const auto& [petit, grand] : {std::pair{titre[0], titre[1]}, std::pair{message[0], message[1]}}) {
        // Whole pixels and the font's own rounding keep the double from being exact: letters 15
        // rows tall may measure 26 to 34 at twice the factor.
        EXPECT_NEAR(grand.height(), 2.0 * petit.height(), 4) << "letters at the factor";
        EXPECT_NEAR(grand.top(), 2.0 * petit.top(), 4) << "placed at the factor";
    }
}

// A desktop's middle grey window (qt6ct's "dusk"), which counts as dark: the texts the controls draw read as
// ordinary text does, on the button's dark fill and on the window.
TEST(Appearance, DrawnTextsReadOnAMiddleGreyWindow) {
    const QPalette before = QGuiApplication::palette();
    QPalette grey = before;
    const QColor window(0x7F, 0x7F, 0x7F);
    grey.setColor(QPalette::Window, window);
    grey.setColor(QPalette::Button, window);
    grey.setColor(QPalette::WindowText, Qt::black);
    QGuiApplication::setPalette(grey);
    ASSERT_TRUE(Apparence::ModeSombre());
    const auto contrast = [](const QImage& img, const QRect& r, const QColor& under) {
        double best = 1;
        const double lu = Apparence::Luminance(under);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const double l = Apparence::Luminance(img.pixelColor(x, y));
                // Contrast as the accessibility guidelines define it: lighter over darker, each
                // plus 0.05, from 1 for equal colours up to 21. The best pixel counts, since
                // antialiased edges are paler than the heart of a stroke.
                best = std::max(best, (std::max(l, lu) + 0.05) / (std::min(l, lu) + 0.05));
            }
        return best;
    };
    mrtButton button;
    button.setCaption(QStringLiteral("Internet"));
    button.resize(90, 24);
    const QImage b = render(button);
    // 4.5 is the guidelines' minimum for ordinary text. On the 0x44 fill the palette's black would
    // reach about 2.2 and white about 9.7. The zone stays 4 pixels inside, so that neither the
    // frame nor the corners count.
    EXPECT_GE(contrast(b, QRect(4, 4, 82, 16), QColor(0x44, 0x44, 0x44)), 4.5);

    mrtRoundedMessage message;
    message.resize(300, 49);
    message.setText(QStringLiteral("/home/someone/.local/share/Marovinta/collection.data"));
    message.setLightModeTextColor(QColor(0x07, 0x3F, 0x80));
    message.setDarkModeTextColor(QColor(0x0F, 0x7F, 0xFE));
    QImage m(message.size(), QImage::Format_ARGB32);
    // The message is see-through, so the image is first filled with the window's grey, against
    // which its text has to be read.
    m.fill(window);
    message.render(&m);
    // Neither colour set above would do on this grey: the dark one gives about 1.05 and the light
    // one about 2.6. The message has to draw in another, such as black at about 5.2; even white
    // would stop near 4.
    EXPECT_GE(contrast(m, QRect(10, 0, 280, 40), window), 4.5);
    QGuiApplication::setPalette(before);
}
