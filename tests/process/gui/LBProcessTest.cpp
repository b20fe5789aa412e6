/*
 * Checks what LBProcess paints and how it answers the mouse, the keyboard and tooltips, by filling
 * a real list with messages and reading back its pixels, model and selection. The painting tests
 * grab the viewport as an image, take a row's place from visualRect and look for colours in parts
 * of it: picture, text, right edge and bottom line. The expected colours come from Apparence and
 * CouleursLisibles, so the appearance has to be forced and the palette set before the grab. The
 * other tests show the list and send it clicks and keys, or compare the tooltip with the whole
 * message.
 */
#include "process/gui/LBProcess.h"
#include "core/Apparence.h"
#include "core/gui/CouleursLisibles.h"
#include "process/ModeleMessagesProcess.h"
#include "process/ProcessIcons.h"
#include "support/TextesVisibles.h"

#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Forces one appearance for as long as it lives and hands the choice back to the system when it
// goes, so that a dark pass does not leak into the tests that follow.
struct Apparences {
    explicit Apparences(bool sombre) {
        Apparence::Forcer(sombre ? Apparence::Mode::Sombre : Apparence::Mode::Clair);
    }
    ~Apparences() { Apparence::Forcer(Apparence::Mode::Systeme); }
};

// True as soon as one pixel of the part of `r` inside the image is within `tolerance` of `c` on
// each of red, green and blue; 0 asks for the exact colour. A rectangle wholly outside the image
// gives an empty zone, so the loops do not run and the answer is false.
bool contient(const QImage& img, const QRect& r, const QColor& c, int tolerance) {
    const QRect zone = r.intersected(img.rect());
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
                std::abs(p.blue() - c.blue()) <= tolerance)
                return true;
        }
    return false;
}

// The fill colour of each kind's picture (none for the others).
QColor couleurImage(int icone) {
    switch (icone) {
    case Process::Alert:
        return QColor(0xE9, 0xA3, 0x1B);
    case Process::Info:
        return QColor(0x2F, 0x6F, 0xD6);
    case Process::Error:
        return QColor(0xD0, 0x45, 0x3A);
    case Process::OK:
        return QColor(0x3A, 0x9D, 0x4A);
    default:
        // The invalid colour tells the caller that no picture is expected, and it then checks that
        // none of the four fills appears.
        return {};
    }
}

} // namespace

TEST(processList, RowsPaintPictureTextColourAndLine) {
    struct Cas {
        int icone;
        bool selectionnee;
        QColor texte; // invalid: the ordinary text colour
    };
    const QColor blanc(Qt::white), bleu(0x0F, 0x7F, 0xFE), rouge(0xFF, 0x00, 0x00);
    // The kinds 7 and -1 have no picture: such a row must still paint its text and its line, as a
    // plain message does.
    const Cas cas[] = {
        {Process::Alert, false, {}},
        {Process::Alert, true, blanc},
        {Process::Info, false, bleu},
        {Process::Info, true, bleu},
        {Process::Error, false, rouge},
        {Process::Error, true, rouge},
        {Process::OK, false, {}},
        {Process::OK, true, blanc},
        {Process::Plain, true, blanc},
        {7, false, {}},
        {-1, true, blanc},
    };
    for (const bool sombre : {false, true}) {
        Apparences apparence(sombre);
        const QColor ligne = sombre ? QColor(0x33, 0x33, 0x33) : QColor(0xEE, 0xEE, 0xEE);
        LBProcess liste;
        liste.resize(400, 400);
        QPalette palette = liste.palette(); // as the application's palette of that appearance
        palette.setColor(QPalette::Base, Apparence::CouleurFond());
        liste.setPalette(palette);
        for (const Cas& c : cas)
            liste.AddLine(QStringLiteral("WWWWWWWW"), c.icone);
        // One grab serves all the unselected cases. Selected ones are grabbed again further down,
        // after the selection has moved to their row.
        const QImage vide = liste.viewport()->grab().toImage(); // nothing selected yet
        for (int row = 0; row < int(std::size(cas)); ++row) {
            const Cas& c = cas[row];
            SCOPED_TRACE(testing::Message() << "kind " << c.icone << (c.selectionnee ? " selected" : "")
                                            << (sombre ? " dark" : " light"));
            const QModelIndex index = liste.model()->index(row, 0);
            liste.selectionModel()->clearSelection();
            if (c.selectionnee)
                liste.selectionModel()->select(index, QItemSelectionModel::Select);
            const QImage img = c.selectionnee ? liste.viewport()->grab().toImage() : vide;
            const QRect r = liste.visualRect(index);
            const QRect image(r.topLeft(), QSize(16, 16));
            // Starts where the text does and stops one pixel short of the row's bottom, which
            // belongs to the separating line.
            const QRect texte(r.left() + 20, r.top(), 80, r.height() - 1);

            // Blue and red as they are on a light list, made readable on a dark list and on the selection.
            const QColor fond = c.selectionnee ? QColor(0x33, 0x6E, 0xBD) : Apparence::CouleurFond();
            // Coloured text is compared with what Lisible gives for the background the row really
            // has, so the same blue may be expected in two shades, one on the list and one on the
            // selection.
            const QColor attendue =
                !c.texte.isValid() ? Apparence::CouleurTexte() : CouleursLisibles::Lisible(c.texte, fond);
            if (c.texte.isValid() && c.selectionnee) {
                const double l = Apparence::Luminance(attendue), lf = Apparence::Luminance(fond);
                // The contrast ratio of WCAG: the lighter luminance plus 0.05 over the darker plus
                // 0.05, 21 for white on black, with 4.5 as the least for ordinary text. The hue
                // check then makes sure that the colour was only lightened or darkened; white has
                // no hue and gives -1 on both sides.
                EXPECT_GE((std::max(l, lf) + 0.05) / (std::min(l, lf) + 0.05), 4.5);
                EXPECT_EQ(attendue.hslHue(), c.texte.hslHue());
            }
            EXPECT_TRUE(contient(img, texte, attendue, 60));
            // The rectangle covers columns 1 to 18 of the row, and moving its left edge by 16
            // leaves columns 17 and 18: the gap between the 16 pixel picture and the text.
            EXPECT_FALSE(contient(img, QRect(r.left() + 1, r.top(), 18, r.height() - 1).adjusted(16, 0, 0, 0),
                                  attendue, 60)); // the text starts at 20
            const QColor dessin = couleurImage(c.icone);
            if (dessin.isValid()) {
                EXPECT_TRUE(contient(img, image, dessin, 8));
            } else {
                for (int k = Process::Alert; k <= Process::OK; ++k)
                    EXPECT_FALSE(contient(img, image, couleurImage(k), 8));
            }
            // A strip near the right edge, beyond the text, shows that the selection fills the
            // row's width. Tolerance 0 keeps a near blue from passing for it.
            EXPECT_EQ(
                contient(img, QRect(r.right() - 10, r.top(), 5, r.height() - 1), QColor(0x33, 0x6E, 0xBD), 0),
                c.selectionnee);
            // The line keeps its colour under a selected row too.
            EXPECT_EQ(img.pixelColor(r.right() - 20, r.bottom()), ligne);
        }
        // Row places below the last message get the line alone.
        const QRect derniere = liste.visualRect(liste.model()->index(int(std::size(cas)) - 1, 0));
        // Adding one row height to the last row's bottom gives the bottom of the next, empty
        // place. With rows 20 high, a bottom at 219 would lead to 239.
        EXPECT_EQ(vide.pixelColor(200, derniere.bottom() + derniere.height()), ligne);
    }
}

TEST(processList, AClickSelectsNothingAndTheNewestRowIsInView) {
    LBProcess liste;
    liste.resize(300, 120);
    liste.show();
    for (int i = 0; i < 1000; ++i) {
        liste.AddLine(QStringLiteral("line %1").arg(i), i % 5);
        // Looks at rows 249, 499, 749 and 999 just after each is added, when the list must already
        // have scrolled to it.
        if (i % 250 == 249) {
            EXPECT_TRUE(liste.viewport()->rect().contains(liste.visualRect(liste.model()->index(i, 0))));
        }
    }
    liste.AjouterLignes({{QStringLiteral("batch a"), 1}, {QStringLiteral("batch b"), 2}});
    const QModelIndex derniere = liste.model()->index(1001, 0);
    EXPECT_TRUE(liste.viewport()->rect().contains(liste.visualRect(derniere)));

    // Selects a row by code first, so that the click on another row has something to clear; an
    // empty selection afterwards shows both that the old one went and that no new one came.
    liste.selectionModel()->select(liste.model()->index(1000, 0), QItemSelectionModel::Select);
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, liste.visualRect(derniere).center());
    EXPECT_TRUE(liste.selectionModel()->selectedIndexes().isEmpty());
    QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, liste.visualRect(derniere).center());
    EXPECT_TRUE(liste.selectionModel()->selectedIndexes().isEmpty());
    EXPECT_TRUE(liste.viewport()->findChildren<QWidget*>().isEmpty()); // no editor

    liste.UpdateLastLine(QStringLiteral("batch b, done"));
    EXPECT_EQ(derniere.data().toString(), QStringLiteral("batch b, done"));
    // Only the text was replaced: the icon given with the batch is still 2.
    EXPECT_EQ(derniere.data(ModeleMessagesProcess::RoleIcone).toInt(), 2);
}

// The keyboard goes through the messages as through any list: Home and Page Up bring back the first ones,
// End the newest.
TEST(processList, LesTouchesParcourentLesMessages) {
    LBProcess liste;
    liste.resize(300, 120);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    for (int i = 0; i < 200; ++i)
        liste.AddLine(QStringLiteral("line %1").arg(i), i % 5);
    liste.setFocus(Qt::TabFocusReason);
    // A row partly in view counts, since `intersects` is enough. A row scrolled away has its
    // rectangle outside the viewport.
    const auto enVue = [&liste](int ligne) {
        return liste.viewport()->rect().intersects(liste.visualRect(liste.model()->index(ligne, 0)));
    };
    ASSERT_TRUE(enVue(199));
    QTest::keyClick(&liste, Qt::Key_Home);
    EXPECT_TRUE(enVue(0));
    EXPECT_EQ(liste.currentIndex().row(), 0);
    QTest::keyClick(&liste, Qt::Key_End);
    EXPECT_TRUE(enVue(199));
    QTest::keyClick(&liste, Qt::Key_PageUp);
    QTest::keyClick(&liste, Qt::Key_PageUp);
    EXPECT_FALSE(enVue(199));
    QTest::keyClick(&liste, Qt::Key_Up);
    // From row 199, Up alone would give 198. A lower row proves that Page Up moved the current row
    // and not just the scroll position.
    EXPECT_LT(liste.currentIndex().row(), 198);
}

// A message the list cuts is read whole in a tooltip over its row, as text; a row shown whole raises none.
TEST(processList, AMessageCutByTheListIsReadWholeInItsTooltip) {
    LBProcess liste;
    liste.resize(300, 120);
    liste.show();
    const QString longue =
        QStringLiteral("/home/user/Films/export.xml could not be written: the file could not "
                       "be written whole (disk full or file too large)");
    const QString deuxLignes = QStringLiteral("Unable to save export.xml\n/home/user/export.xml: disk full");
    liste.AjouterLignes(
        {{QStringLiteral("Done"), Process::OK}, {longue, Process::Error}, {deuxLignes, Process::Error}});
    // An empty `bulle` means that no tooltip is raised. The line break of the third message is
    // told as a dash, so that it reads on one line.
    const struct {
        int ligne;
        QString bulle;
    } cas[] = {{0, QString()},
               {1, longue},
               {2, QStringLiteral("Unable to save export.xml \u2013 /home/user/export.xml: disk full")}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        const QModelIndex index = liste.model()->index(c.ligne, 0);
        // The model offers the whole text for each row, cut or not; it is what BulleDe finds shown
        // that depends on the room.
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), index.data().toString());
        EXPECT_EQ(testsupport::BulleDe(liste, index), c.bulle);
    }
    EXPECT_TRUE(testsupport::TextesCoupesSansBulle(liste).isEmpty())
        << testsupport::TextesCoupesSansBulle(liste).join(u'\n').toStdString();

    // A message that looks like a page (a title imported as a tag) is told as its characters: the tooltip
    // neither draws it nor loads the picture it names.
    liste.AjouterLignes(
        {{QStringLiteral("<img src=\"/tmp/absent.png\"><b>Imported</b> with a title far too long "
                         "for the list to show whole"),
          Process::OK}});
    const QString bulle = testsupport::BulleDe(liste, liste.model()->index(3, 0));
    // The tags must arrive escaped, since a Qt tooltip draws text that looks like HTML as rich
    // text.
    EXPECT_TRUE(bulle.contains(QStringLiteral("&lt;img")) &&
                bulle.contains(QStringLiteral("&lt;b&gt;Imported")))
        << bulle.toStdString();
    EXPECT_FALSE(bulle.contains(QStringLiteral("<img"))) << bulle.toStdString();
}

// A desktop's middle grey list (qt6ct's "dusk"): the blue and red lines read as the others do.
TEST(processList, ColouredLinesReadOnAMiddleGreyList) {
    LBProcess liste;
    liste.resize(400, 200);
    QPalette palette = liste.palette();
    const QColor gris(0x7F, 0x7F, 0x7F);
    palette.setColor(QPalette::Base, gris);
    palette.setColor(QPalette::Window, gris);
    palette.setColor(QPalette::Text, Qt::black);
    liste.setPalette(palette);
    liste.AddLine(QStringLiteral("WWWWWWWW"), Process::Info);
    liste.AddLine(QStringLiteral("WWWWWWWW"), Process::Error);
    const QImage img = liste.viewport()->grab().toImage();
    const auto luminance = [](const QColor& c) { return Apparence::Luminance(c); };
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QRect r = liste.visualRect(liste.model()->index(row, 0));
        // 1 is the ratio of a colour with itself, the lowest there is. The best pixel is kept
        // because smoothed letter edges blend into the grey and would fail on their own.
        double meilleur = 1;
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left() + 20; x < r.left() + 100; ++x) {
                const double l = luminance(img.pixelColor(x, y)), lf = luminance(gris);
                meilleur = std::max(meilleur, (std::max(l, lf) + 0.05) / (std::min(l, lf) + 0.05));
            }
        EXPECT_GE(meilleur, 4.5);
    }
}
