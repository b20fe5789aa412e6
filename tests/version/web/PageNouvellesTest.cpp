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
    QList<QUrl> ouvertes;
    QWebEngineView vue;
    auto* page = new PageEssai([&](const QUrl& u) { ouvertes << u; }, &vue);
    vue.setPage(page);
    vue.resize(400, 300);
    vue.show();
    EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));

    QSignalSpy fini(page, &QWebEnginePage::loadFinished);
    page->Afficher(QStringLiteral("<html><head><title>t</title><script>document.title='ran'</script></head>"
                                  "<body><a href='https://example.org/x'>x</a></body></html>"),
                   QUrl(QStringLiteral("https://www.marovinta.org/")));
    MRT_ATTENDRE_VRAI_DELAI(fini.count() == 1, 20000);
    EXPECT_TRUE(fini.first().first().toBool());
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
        EXPECT_FALSE(page->acceptNavigationRequest(QUrl(QString::fromLatin1(c.adresse)),
                                                   N::NavigationTypeLinkClicked, true));
        EXPECT_EQ(ouvertes.size(), c.ouverte ? 1 : 0) << c.adresse;
    }
    // Nor does anything else load in its place once the news are shown.
    EXPECT_FALSE(page->acceptNavigationRequest(QUrl(QStringLiteral("file:///etc/passwd")),
                                               N::NavigationTypeTyped, true));
    EXPECT_FALSE(page->acceptNavigationRequest(QUrl(QStringLiteral("https://example.org/")),
                                               N::NavigationTypeRedirect, true));
    EXPECT_TRUE(ouvertes.isEmpty());
}
