/*
 * Checks the legal notice of DVDfr in two layers. Mention builds the terms text together with the
 * positions of its two addresses, and WMentionLegaleSite shows that text, marks the addresses and
 * answers clicks and keys on them. The window tests go through a small fixture that holds the
 * settings in memory and records the pages asked for, so each test can compare what was opened.
 * The last test goes through Demander, which shows the window until the terms are acknowledged and
 * then runs the caller's continuation.
 */
#include "sources/gui/WMentionLegaleSite.h"

#include "core/Apparence.h"
#include "prefs/ReglagesMemoire.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using Mention = MentionLegaleDVDfr;

// The order of the fields matters: they are destroyed in reverse, so `parent` goes first and takes
// its child window with it while the settings and the list of opened pages still exist. That is
// also why `fenetre` is a plain pointer that is not deleted here.
struct Fenetre {
    ReglagesMemoire reglages;
    QList<QUrl> ouvertes;
    QWidget parent;
    WMentionLegaleSite* fenetre = nullptr;

    Fenetre() {
        // The callback captures `this` to append to `ouvertes`, so a fixture must stay where it
        // was built and not be copied.
        fenetre = new WMentionLegaleSite(reglages, &parent, [this](const QUrl& u) { ouvertes.append(u); });
    }

    // A click on the character at `p` of the terms text.
    void cliquer(int p) {
        // cursorRect answers in the coordinates of the viewport, which is also the widget that
        // must receive the click. One pixel right of the cursor's left edge lands inside the
        // character at `p`, not on the one before it.
        QTextEdit* zone = fenetre->EFLicence();
        QTextCursor c(zone->document());
        c.setPosition(p);
        const QRect r = zone->cursorRect(c);
        QTest::mouseClick(zone->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 1, r.center().y()));
    }
};

} // namespace

TEST(MentionLegaleDVDfrTest, TextAndLinkPositions) {
    const Mention m = Mention::Construire(QStringLiteral("en"));
    EXPECT_TRUE(m.texte.startsWith(
        QStringLiteral("Legal notice of DVDfr website\n\nUsing data collected on the website "
                       "www.dvdfr.com must be strictly personal")));
    EXPECT_TRUE(m.texte.contains(QStringLiteral("must be \"reasonable\". www.dvdfr.com reserves")));
    EXPECT_TRUE(
        m.texte.endsWith(QStringLiteral("\n\nLicensing and Partnerships: ") + Mention::kAdresseLicensing));
    // Each address is a range that holds its begin position and stops before its end, so its
    // length is end minus begin.
    EXPECT_EQ(m.texte.mid(m.beginLienInfosLegales, m.endLienInfosLegales - m.beginLienInfosLegales),
              Mention::kAdresseInfosLegales);
    EXPECT_EQ(m.texte.mid(m.beginLienLicensing, m.endLienLicensing - m.beginLienLicensing),
              Mention::kAdresseLicensing);

    // LienA is wider by one than the text range: the position just after the last character still
    // answers with the page, as a text cursor can rest there. The position just before the first
    // character does not.
    const struct {
        int position;
        QString page;
    } cas[] = {
        {m.beginLienInfosLegales, Mention::kAdresseInfosLegales},
        {m.endLienInfosLegales - 1, Mention::kAdresseInfosLegales},
        {m.endLienInfosLegales, Mention::kAdresseInfosLegales},
        {m.beginLienInfosLegales - 1, QString()},
        {m.beginLienLicensing, Mention::kAdresseLicensing},
        {m.endLienLicensing, Mention::kAdresseLicensing},
        {0, QString()},
        {int(m.texte.indexOf(QStringLiteral("quotas"))), QString()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(m.LienA(c.position), c.page) << c.position;
    // The French terms hold the same addresses.
    const Mention fr = Mention::Construire(QStringLiteral("fr"));
    // Only the presence of the addresses is checked in French, as a position of 0 or more; the
    // English text above covers the exact ranges.
    EXPECT_GE(fr.beginLienInfosLegales, 0);
    EXPECT_GE(fr.beginLienLicensing, 0);
}

TEST(WMentionLegaleSiteTest, ShowsTheTermsWithTheirLinksMarked) {
    Fenetre f;
    WMentionLegaleSite& w = *f.fenetre;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Legals"));
    EXPECT_EQ(w.size(), QSize(640, 318));
    EXPECT_EQ(w.EFLicence()->geometry(), QRect(20, 14, 600, 253));
    EXPECT_EQ(w.PBOK()->geometry(), QRect(540, 279, 80, 20));
    EXPECT_TRUE(w.EFLicence()->isReadOnly());
    EXPECT_TRUE(w.PBOK()->isDefault());
    // No close button in the title bar: the window is left through OK, as the last test checks.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.EFLicence()->textCursor().hasSelection());

    // Bold only on the heading; blue and underlined only on the two addresses.
    const Mention& m = w.Mention();
    QTextCursor c(w.EFLicence()->document());
    // The whole text is walked because a mark that spills over by one character would show only at
    // the edges of a range. The format of character p is read with the cursor at p + 1.
    for (int p = 0; p < int(m.texte.size()); ++p) {
        c.setPosition(p + 1);
        const QTextCharFormat f = c.charFormat(); // the format of the character before the cursor
        const bool lien = (p >= m.beginLienInfosLegales && p < m.endLienInfosLegales) ||
                          (p >= m.beginLienLicensing && p < m.endLienLicensing);
        EXPECT_EQ(f.fontUnderline(), lien) << p;
        EXPECT_EQ(f.foreground().color() == QColor(0, 0, 255), lien) << p;
        EXPECT_EQ(f.fontWeight() == QFont::Bold, p < int(m.intro.size())) << p;
    }
}

TEST(WMentionLegaleSiteTest, LinksStayReadableInTheDarkAppearance) {
    // The appearance is forced before the window is built and put back before the checks, since it
    // is shared by the whole process and would reach the tests that follow. The colour is copied
    // out in between.
    Apparence::Forcer(Apparence::Mode::Sombre);
    Fenetre f;
    const Mention& m = f.fenetre->Mention();
    QTextCursor c(f.fenetre->EFLicence()->document());
    c.setPosition(m.beginLienLicensing + 1);
    const QColor couleur = c.charFormat().foreground().color();
    Apparence::Forcer(Apparence::Mode::Systeme);
    // The pure blue of the light appearance has a lightness of 0.5, so it would fail here; the
    // dark one has to be paler and still more blue than red.
    EXPECT_GT(couleur.lightnessF(), 0.6);
    EXPECT_GT(couleur.blue(), couleur.red());
}

TEST(WMentionLegaleSiteTest, ClicksOnAddressesOpenTheirPage) {
    Fenetre f;
    f.fenetre->show();
    const Mention& m = f.fenetre->Mention();
    f.cliquer(m.beginLienInfosLegales + 3);
    f.cliquer(m.beginLienLicensing + 3);
    // Position 5 is inside the heading, so this click must add nothing: the list below is compared
    // whole and holds two pages for three clicks.
    f.cliquer(5);
    EXPECT_EQ(f.ouvertes,
              QList<QUrl>({QUrl(Mention::kAdresseInfosLegales), QUrl(Mention::kAdresseLicensing)}));
}

// The keyboard reaches the terms' addresses: Tab goes from OK into the text, then from address to address
// (Shift+Tab back), Return opens the one reached, and Tab leaves the text for OK.
TEST(WMentionLegaleSiteTest, TheKeyboardOpensTheAddresses) {
    Fenetre f;
    WMentionLegaleSite& w = *f.fenetre;
    w.show();
    w.activateWindow();
    // Keyboard focus is only given inside the active window, so the steps below would mean nothing
    // without this wait.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
    w.PBOK()->setFocus(Qt::OtherFocusReason);
    const QUrl legales(Mention::kAdresseInfosLegales), licensing(Mention::kAdresseLicensing);
    // Each step starts from the focus and address left by the one before. The first Tab only
    // enters the text; the second reaches the first address, which is why Return then opens
    // `legales`. After Shift+Tab back to it, one Tab reaches the second address and the next
    // leaves for OK.
    const struct {
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        QWidget* focus;
        QUrl ouverte; // empty: none
    } etapes[] = {
        {Qt::Key_Tab, {}, w.EFLicence(), {}},
        {Qt::Key_Tab, {}, w.EFLicence(), {}},
        {Qt::Key_Return, {}, w.EFLicence(), legales},
        {Qt::Key_Tab, {}, w.EFLicence(), {}},
        {Qt::Key_Return, {}, w.EFLicence(), licensing},
        {Qt::Key_Tab, Qt::ShiftModifier, w.EFLicence(), {}},
        {Qt::Key_Return, {}, w.EFLicence(), legales},
        {Qt::Key_Tab, {}, w.EFLicence(), {}},
        {Qt::Key_Tab, {}, w.PBOK(), {}},
    };
    int i = 0;
    for (const auto& e : etapes) {
        SCOPED_TRACE(i++);
        // Emptied at each step, so a page is charged to the key that opened it and a Tab that
        // opens something is seen.
        f.ouvertes.clear();
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), e.touche, e.modificateurs);
        EXPECT_EQ(QApplication::focusWidget(), e.focus);
        EXPECT_EQ(f.ouvertes, e.ouverte.isEmpty() ? QList<QUrl>{} : QList<QUrl>{e.ouverte});
        // OK is the default button, so a Return pressed in the text must not reach it: the window
        // stays, and the acknowledgement checked after the loop is not written.
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_FALSE(f.reglages.globales.contains(QStringLiteral("licence_dvdfr_ok")));
}

TEST(WMentionLegaleSiteTest, OnlyOkLeavesAndKeepsTheAcknowledgement) {
    Fenetre f;
    int suites = 0;
    WMentionLegaleSite::Demander(f.reglages, &f.parent, [&suites] { ++suites; });
    // The first child is the fixture's own window; take the one Demander opened.
    const auto fenetres = f.parent.findChildren<WMentionLegaleSite*>();
    ASSERT_EQ(fenetres.size(), 2);
    WMentionLegaleSite* w = fenetres.last();
    ASSERT_TRUE(w->isVisible());

    // Neither Escape nor a close request may hide the window or run the continuation.
    QTest::keyClick(w, Qt::Key_Escape);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(suites, 0);

    QTest::keyClick(w->PBOK(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(suites, 1);
    EXPECT_EQ(f.reglages.globales.value(QStringLiteral("licence_dvdfr_ok")), QVariant(true));
    // One write in all, and the second call to Demander below adds none.
    EXPECT_EQ(f.reglages.ecritures, 1);

    // Acknowledged: the next search goes on at once, with no window.
    WMentionLegaleSite::Demander(f.reglages, &f.parent, [&suites] { ++suites; });
    EXPECT_EQ(suites, 2);
    EXPECT_EQ(f.reglages.ecritures, 1);
}
