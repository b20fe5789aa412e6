/*
 * Drives the start-up splash and the About window and checks what they show through their child
 * controls, which are found by object name, so renaming a control breaks these tests. The About
 * window reports the links it would open to a callback; the fixture records them, and the tests
 * read the list in click order. Character offsets in the credits come from a second Credits built
 * from the same project identity as the window's, which keeps the offsets and the displayed text
 * in step.
 */
#include "support/TestSupport.h"

#include "app/gui/WAPropos.h"
#include "app/gui/WAbout.h"
#include "core/TexteMenu.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "support/PoliceAppliquee.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The two differ only in the second field: with 3 the windows show "v 3.11.1 (64-bit)", with 2
// they show "v 3.11.1 ß1 (64-bit)" and the splash takes the beta logo.
const VersionApp kFinale{QStringLiteral("3.11.1"), 3, 1};
const VersionApp kBeta{QStringLiteral("3.11.1"), 2, 1};

// The control of `f` named `nom`.
template <class T> T* controle(const QWidget& f, const char* nom) {
    // Gives null when no child of type T bears the name; the callers use the result directly, so
    // type and name must both match.
    return f.findChild<T*>(QString::fromLatin1(nom));
}

// Whether `etiquette` shows the picture named `nom`.
bool montre(const QLabel* etiquette, const char* nom) {
    // Compares pixels, since QPixmap has no equality of its own. Two null images are equal, which
    // is why the splash test also checks that the logo is not null.
    return etiquette->pixmap().toImage() == ImagesNommees::Image(QString::fromLatin1(nom)).toImage();
}

} // namespace

TEST(Splash, VersionLogoEtProgression) {
    WAbout finale(kFinale, QStringLiteral("© x"));
    EXPECT_EQ(controle<QLabel>(finale, "StaticText1")->text(), QStringLiteral("v 3.11.1 (64-bit)"));
    EXPECT_TRUE(montre(controle<QLabel>(finale, "CLogo"), "logo_marovinta_2013"));
    EXPECT_FALSE(controle<QLabel>(finale, "CLogo")->pixmap().isNull());
    EXPECT_EQ(controle<QLabel>(finale, "STProgression")->text(), QStringLiteral("Initialization..."));
    // isHidden reads the bar's own state; isVisible would be false for any child of a window not
    // yet shown.
    EXPECT_TRUE(controle<QProgressBar>(finale, "PBProgression")->isHidden());
    EXPECT_EQ(finale.size(), QSize(470, 285));

    finale.AfficherProgression(QStringLiteral("Checking internet search scripts"));
    finale.AfficherBarreOccupee();
    EXPECT_EQ(controle<QLabel>(finale, "STProgression")->text(),
              QStringLiteral("Checking internet search scripts"));
    EXPECT_FALSE(controle<QProgressBar>(finale, "PBProgression")->isHidden());
    // With its minimum also at 0, a maximum of 0 makes a QProgressBar show a busy indicator
    // instead of a percentage.
    EXPECT_EQ(controle<QProgressBar>(finale, "PBProgression")->maximum(), 0);

    WAbout beta(kBeta, QStringLiteral("© x"));
    EXPECT_EQ(controle<QLabel>(beta, "StaticText1")->text(), QString::fromUtf8("v 3.11.1 \u00DF1 (64-bit)"));
    EXPECT_TRUE(montre(controle<QLabel>(beta, "CLogo"), "logo_marovinta_beta"));
}

TEST(Splash, NeSeFermeQueParLeDemarrage) {
    auto* splash = new WAbout(kFinale, QStringLiteral("© x"));
    splash->show();
    // close() returns false when the window refuses the close event; Fermer is the way past that
    // refusal.
    EXPECT_FALSE(splash->close());
    EXPECT_TRUE(splash->isVisible());
    splash->Fermer();
    EXPECT_FALSE(splash->isVisible());
}

class FenetreAPropos : public ::testing::Test {
protected:
    std::unique_ptr<WAPropos> creer(const VersionApp& v = kFinale) {
        // The callback holds `this`, so a window must not outlive the fixture; the tests keep each
        // one in a local pointer.
        return std::make_unique<WAPropos>(v, IdentiteProjet(), [this](const QUrl& u) { ouvertes_ << u; });
    }
    // A press on the credits text at a character offset.
    void cliquer(WAPropos& f, qint64 offset) {
        QTextCursor c(controle<QTextEdit>(f, "EFNoms")->document());
        c.setPosition(static_cast<int>(offset));
        // cursorRect answers in viewport coordinates, so the press is sent to the viewport and not
        // to the text edit itself.
        const QPoint point = controle<QTextEdit>(f, "EFNoms")->cursorRect(c).center();
        QMouseEvent press(QEvent::MouseButtonPress, point,
                          controle<QTextEdit>(f, "EFNoms")->viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so a link that was hit is already in `ouvertes_` when this
        // returns.
        QCoreApplication::sendEvent(controle<QTextEdit>(f, "EFNoms")->viewport(), &press);
    }
    QList<QUrl> ouvertes_;
};

TEST_F(FenetreAPropos, OuvreSurLesCredits) {
    auto f = creer();
    // Page 1 holds the credits and page 0 the licence; the button's caption names the page it
    // would switch to.
    EXPECT_EQ(controle<QStackedWidget>(*f, "PagePanel1")->currentIndex(), 1);
    EXPECT_EQ(Commun::TexteSansMarque(controle<QPushButton>(*f, "BBLicence")->text()),
              QStringLiteral("License"));
    EXPECT_EQ(controle<QLabel>(*f, "STVersionMarovinta")->text(), QStringLiteral("v 3.11.1 (64-bit)"));
    EXPECT_TRUE(controle<QLabel>(*f, "CDev1")->isHidden());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("About Marovinta"));
    EXPECT_TRUE(controle<QPushButton>(*f, "PushButton1")->isDefault());
    EXPECT_TRUE(controle<QPlainTextEdit>(*f, "EFLicence")
                    ->toPlainText()
                    .startsWith(QStringLiteral("ENGLISH\n\nSOFTWARE LICENSE AGREEMENT")));

    auto beta = creer(kBeta);
    EXPECT_FALSE(controle<QLabel>(*beta, "CDev1")->isHidden());
    EXPECT_EQ(controle<QLabel>(*beta, "STVersionMarovinta")->text(),
              QString::fromUtf8("v 3.11.1 \u00DF1 (64-bit)"));
}

// OK's small system font is 12 points at the design's font, larger as the window grows with the
// application's.
TEST_F(FenetreAPropos, LePetitOKGranditAvecLaFenetre) {
    // The expected size is 12 * 10 / 10 = 12 points, then 12 * 20 / 10 = 24.
    for (const qreal points : {10.0, 20.0}) {
        SCOPED_TRACE(points);
        testsupport::PoliceAppliquee police(points);
        auto f = creer();
        EXPECT_DOUBLE_EQ(controle<QPushButton>(*f, "PushButton1")->font().pointSizeF(), 12 * points / 10);
    }
}

TEST_F(FenetreAPropos, BoutonLicenceAlterneLesPages) {
    auto f = creer();
    f->show();
    QTest::mouseClick(controle<QPushButton>(*f, "BBLicence"), Qt::LeftButton);
    EXPECT_EQ(controle<QStackedWidget>(*f, "PagePanel1")->currentIndex(), 0);
    EXPECT_EQ(Commun::TexteSansMarque(controle<QPushButton>(*f, "BBLicence")->text()),
              QStringLiteral("Informations"));
    QTest::mouseClick(controle<QPushButton>(*f, "BBLicence"), Qt::LeftButton);
    EXPECT_EQ(controle<QStackedWidget>(*f, "PagePanel1")->currentIndex(), 1);
    EXPECT_EQ(Commun::TexteSansMarque(controle<QPushButton>(*f, "BBLicence")->text()),
              QStringLiteral("License"));
}

TEST_F(FenetreAPropos, LiensDesCreditsEtPointeur) {
    auto f = creer();
    f->show();
    const Credits c = Credits::Construire(IdentiteProjet());
    // The end offset is inclusive: the hand still shows on it, and the arrow returns one character
    // later.
    EXPECT_EQ(f->FormePointeur(c.endURLBootstrap), Qt::PointingHandCursor);
    EXPECT_EQ(f->FormePointeur(c.endURLBootstrap + 1), Qt::ArrowCursor);
    EXPECT_EQ(f->FormePointeur(0), Qt::ArrowCursor);

    cliquer(*f, c.beginURLBootstrap + 2);
    cliquer(*f, c.beginURLGlyphish + 5);
    // Offset 3 lies outside both links, so three presses must record only two addresses.
    cliquer(*f, 3);
    ASSERT_EQ(ouvertes_.size(), 2);
    EXPECT_EQ(ouvertes_[0].host(), QStringLiteral("getbootstrap.com"));
    EXPECT_EQ(ouvertes_[1].host(), QStringLiteral("glyphicons.com"));
    // The click also moved the insertion point, as any click does.
    EXPECT_NE(controle<QTextEdit>(*f, "EFNoms")->textCursor().position(), 0);

    // Headings in bold link blue, links underlined.
    QTextCursor titre(controle<QTextEdit>(*f, "EFNoms")->document());
    // charFormat describes the character before the cursor, so position 1 reads the first
    // character; the + 1 on the link's start below does the same.
    titre.setPosition(1);
    EXPECT_EQ(titre.charFormat().fontWeight(), QFont::Bold);
    QTextCursor lien(controle<QTextEdit>(*f, "EFNoms")->document());
    lien.setPosition(static_cast<int>(c.beginURLBootstrap) + 1);
    EXPECT_TRUE(lien.charFormat().fontUnderline());
}

TEST_F(FenetreAPropos, DonSelonLaLangue) {
    auto f = creer();
    f->show();
    QTest::mouseClick(controle<QPushButton>(*f, "BBFaireUnDon"), Qt::LeftButton);
    {
        // The window was created before the language changed, so the second address shows that the
        // language is read at the click, not at creation.
        testsupport::ForcedLanguage fr(QStringLiteral("fr"));
        QTest::mouseClick(controle<QPushButton>(*f, "BBFaireUnDon"), Qt::LeftButton);
    }
    ASSERT_EQ(ouvertes_.size(), 2);
    EXPECT_EQ(ouvertes_[0].path(), QStringLiteral("/make-a-donation/"));
    EXPECT_EQ(ouvertes_[1].path(), QStringLiteral("/faire-un-don/"));
}
