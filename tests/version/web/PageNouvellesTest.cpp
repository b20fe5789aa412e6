/*
 * Drives a news page inside a real web view and checks that it shows its HTML without running
 * scripts or leaving that content. Each test gives the page a callback that records the addresses
 * it hands out, loads HTML through Afficher, and waits for loadFinished before probing further.
 * The first test calls the navigation decision directly with chosen addresses and navigation
 * types; the second sends real mouse clicks through the view. Both skip when no X server is
 * available.
 */
#include "detailview/web/XvfbDisplay.h"
#include "support/AttenteQt.h"

#include "version/gui/PageNouvelles.h"

#include <QSignalSpy>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {
// The page with its navigation decision within reach.
class PageEssai : public PageNouvelles {
public:
    using PageNouvelles::acceptNavigationRequest;
    using PageNouvelles::PageNouvelles;
};
} // namespace

TEST(PageNouvelles, NiJavaScriptNiNavigation) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    // Declared before the view, so it outlives the page, whose callback holds a reference to it;
    // the view is the page's parent and deletes it.
    QList<QUrl> ouvertes;
    QWebEngineView vue;
    auto* page = new PageEssai([&](const QUrl& u) { ouvertes << u; }, &vue);
    vue.setPage(page);
    vue.resize(400, 300);
    vue.show();
    EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));

    // The spy must exist before Afficher is called, or an early loadFinished could be missed.
    QSignalSpy fini(page, &QWebEnginePage::loadFinished);
    page->Afficher(QStringLiteral("<html><head><title>t</title><script>document.title='ran'</script></head>"
                                  "<body><a href='https://example.org/x'>x</a></body></html>"),
                   QUrl(QStringLiteral("https://www.marovinta.org/")));
    MRT_ATTENDRE_VRAI_DELAI(fini.count() == 1, 20000);
    EXPECT_TRUE(fini.first().first().toBool());
    // The script would change the title to "ran", so "t" shows both that the HTML was parsed and
    // that the script stayed off.
    EXPECT_EQ(page->title(), QStringLiteral("t")) << "the script did not run";

    // Clicked links: http and https go to the browser, nothing else, and the page stays.
    using N = QWebEnginePage::NavigationType;
    const struct {
        const char* adresse;
        bool ouverte;
    } cas[] = {
        {"https://example.org/a", true}, {"http://example.org/b", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},  {"mailto:a@b.c", false},        {"ftp://example.org/", false},
    };
    for (const auto& c : cas) {
        ouvertes.clear();
        // The answer is false even for http and https: those addresses go to the callback instead
        // of loading in the page.
        EXPECT_FALSE(page->acceptNavigationRequest(QUrl(QString::fromLatin1(c.adresse)),
                                                   N::NavigationTypeLinkClicked, true));
        EXPECT_EQ(ouvertes.size(), c.ouverte ? 1 : 0) << c.adresse;
    }
    // Nor does anything else load in its place once the news are shown.
    EXPECT_FALSE(page->acceptNavigationRequest(QUrl(QStringLiteral("file:///etc/passwd")),
                                               N::NavigationTypeTyped, true));
    // An https address is not enough: as a redirect it is refused and not handed to the callback
    // either. The list is still empty here because the last table row, ftp, opened nothing.
    EXPECT_FALSE(page->acceptNavigationRequest(QUrl(QStringLiteral("https://example.org/")),
                                               N::NavigationTypeRedirect, true));
    EXPECT_TRUE(ouvertes.isEmpty());
}

// A link asking for a new window (a target, a middle click, Ctrl+click) is taken as a plain click: an
// http or https address goes to the browser, nothing else.
TEST(PageNouvelles, UnLienVersUneNouvelleFenetreVaAuNavigateur) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    QStringList ouvertes;
    QWebEngineView vue;
    auto* page = new PageNouvelles([&](const QUrl& u) { ouvertes << u.toString(); }, &vue);
    vue.setPage(page);
    vue.resize(600, 400);
    vue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue, attente::Delai(5000)));
    QSignalSpy fini(page, &QWebEnginePage::loadFinished);
    // Each link covers 300 by 60 pixels from its given top, so the tops 0, 100 and 200 leave gaps
    // between links. The first arg call fills %1 and %2 together, leaving %3 for the height.
    const auto lien = [](int haut, const char* cible, const char* adresse) {
        return QStringLiteral("<a %1 href='%2' style='position:absolute;left:0;top:%3px;width:300px;"
                              "height:60px'>x</a>")
            .arg(QLatin1String(cible), QLatin1String(adresse))
            .arg(haut);
    };
    page->Afficher(QStringLiteral("<html><body style='margin:0'>") +
                       lien(0, "target='_blank'", "https://example.org/notes") +
                       lien(100, "target='_blank'", "file:///etc/passwd") +
                       lien(200, "", "https://example.org/simple") + QStringLiteral("</body></html>"),
                   QUrl(QStringLiteral("https://www.marovinta.org/")));
    // The clicks are sent to the focus proxy, the view's inner widget that takes input, so it must
    // exist as well as the page being loaded.
    MRT_ATTENDRE_VRAI_DELAI(fini.count() == 1 && vue.focusProxy(), 20000);
    ASSERT_TRUE(fini.first().first().toBool());

    const char* notes = "https://example.org/notes";
    const char* simple = "https://example.org/simple";
    // The heights are click positions: 30, 130 and 230 each fall 30 pixels inside the links
    // starting at 0, 100 and 200.
    const struct {
        int haut;
        Qt::MouseButton bouton;
        Qt::KeyboardModifiers touches;
        const char* ouverte; // none: nothing opens
    } clics[] = {
        {130, Qt::LeftButton, {}, nullptr},   {30, Qt::LeftButton, {}, notes},
        {230, Qt::LeftButton, {}, simple},    {230, Qt::MiddleButton, {}, simple},
        {130, Qt::MiddleButton, {}, nullptr}, {230, Qt::LeftButton, Qt::ControlModifier, simple},
    };
    QStringList attendues;
    for (const auto& c : clics) {
        QTest::mouseClick(vue.focusProxy(), c.bouton, c.touches, QPoint(100, c.haut));
        if (!c.ouverte)
            continue;
        // The clicks that open nothing come before one that does: a stray open would show first.
        attendues << QString::fromLatin1(c.ouverte);
        // The lists accumulate over the clicks, so order and repeats count: after the last row the
        // expected text is notes once, then simple three times.
        MRT_ATTENDRE_EGAL_DELAI(ouvertes.join(u' ').toStdString(), attendues.join(u' ').toStdString(), 10000);
    }
}
