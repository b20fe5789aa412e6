#include "XvfbDisplay.h"
#include "support/AttenteQt.h"

#include "detailview/gui/VueDetail.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A page with one button written like the detail page's, filling the view's top-left corner.
QString pageBouton(const char* mot) {
    return QStringLiteral(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
               "</head><body style=\"margin:0\"><a href = \"http://") +
           QLatin1String(mot) +
           QStringLiteral("\" class=\"btn\" style=\"position:absolute;left:0;top:0;width:300px;"
                          "height:150px\">Go</a>"
                          "<a style=\"position:absolute;left:0;top:200px;font-size:60px\" "
                          "href=\"http://example.org/page\">link</a></body></html>");
}

} // namespace

TEST(VueDetail, ClicksOnTheButtonsAndLinksReachTheWindowAndNeverNavigate) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    QTemporaryDir dossier;
    VueDetail vue;
    vue.resize(600, 400);
    vue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue, attente::Delai(5000)));
    QList<QUrl> demandes;
    vue.CancelLoad = [&demandes](const QUrl& url) { demandes << url; };
    QSignalSpy chargee(&vue, &VueDetail::PageChargee);
    const QString fichier = dossier.filePath(QStringLiteral("temp.html"));
    ASSERT_TRUE(vue.AfficherPage(pageBouton("preter"), fichier));
    ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
    EXPECT_TRUE(chargee.first().first().toBool());
    EXPECT_TRUE(demandes.isEmpty()); // the view's own load is not a request of the page

    QWidget* cible = vue.focusProxy() ? vue.focusProxy() : &vue;
    QTest::mouseClick(cible, Qt::LeftButton, {}, QPoint(100, 60));
    MRT_ATTENDRE_VRAI_DELAI(!demandes.isEmpty(), 10000);
    EXPECT_EQ(demandes.first().host(), QStringLiteral("preter"));

    QTest::mouseClick(cible, Qt::LeftButton, {}, QPoint(30, 240));
    MRT_ATTENDRE_VRAI_DELAI(demandes.size() >= 2, 10000);
    EXPECT_EQ(demandes.last(), QUrl(QStringLiteral("http://example.org/page")));
    QTest::qWait(300);
    EXPECT_EQ(vue.url(), QUrl::fromLocalFile(fichier)); // still on its page
}
