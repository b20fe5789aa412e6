// The detail page as the web engine draws it: in the dark appearance every text reads on what lies under it
// and the engine's own scroll bar is dark with the page; in a narrow pane the loans keep their words whole.
#include "XvfbDisplay.h"
#include "support/AttenteQt.h"

#include "db/mrtDBRecord.h"
#include "detailview/PageDetail.h"
#include "detailview/PretsEssai.h"
#include "detailview/gui/VueDetail.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <gtest/gtest.h>
#include <optional>

namespace {

// On a dark page: each element's own text whose contrast with the colour under it (WCAG's ratio) is below
// 4.5, as "text: ratio", and each element drawn light ("light: element"); when there is none, how many texts
// were read. A button drawn on a gradient of its own colour (Lend, Return, Not seen) keeps its white text.
constexpr char kDefautsDeLaPageSombre[] = R"(
(() => {
  const rgba = (c) => { const m = c.match(/[\d.]+/g).map(Number); return m.length > 3 ? m : m.concat([1]); };
  const lum = (c) => {
    const v = c.slice(0, 3).map((x) => { x /= 255; return x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4); });
    return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
  };
  const fond = (e) => {
    for (; e; e = e.parentElement) {
      const c = rgba(getComputedStyle(e).backgroundColor);
      if (c[3] > 0) return c;
    }
    return [255, 255, 255, 1];
  };
  const degrade = (e) => {
    for (; e; e = e.parentElement)
      if (getComputedStyle(e).backgroundImage.startsWith('linear-gradient')) return e;
    return null;
  };
  const defauts = [];
  let lus = 0;
  for (const e of document.body.querySelectorAll('*')) {
    if (e.getClientRects().length === 0) continue;
    const style = getComputedStyle(e);
    const fondPropre = rgba(style.backgroundColor);
    const premierPalier = (style.backgroundImage.match(/rgba?\([^)]*\)/) || [])[0];
    if ((fondPropre[3] > 0 && lum(fondPropre) > 0.7) || (premierPalier && lum(rgba(premierPalier)) > 0.7))
      defauts.push('light: ' + e.tagName + '.' + e.className);
    const texte = Array.from(e.childNodes).filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    if (!texte) continue;
    ++lus;
    const d = degrade(e);
    if (d && /\bbtn-(warning|info|success)\b/.test(d.className)) continue;
    const a = lum(rgba(style.color)), b = lum(fond(e));
    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    if (ratio < 4.5) defauts.push(texte + ': ' + ratio.toFixed(2));
  }
  return defauts.length ? defauts.join('\n') : 'read ' + lus;
})()
)";

// The words of the loans' table that the page sets over more than one line; when there is none, how many were
// read.
constexpr char kMotsCoupes[] = R"(
(() => {
  const coupes = [];
  let lus = 0;
  for (const td of document.querySelectorAll('table.prets td')) {
    const parcours = document.createTreeWalker(td, NodeFilter.SHOW_TEXT);
    for (let n = parcours.nextNode(); n; n = parcours.nextNode()) {
      for (const m of n.textContent.matchAll(/\S+/g)) {
        const r = document.createRange();
        r.setStart(n, m.index);
        r.setEnd(n, m.index + m[0].length);
        ++lus;
        if (new Set(Array.from(r.getClientRects()).map((x) => Math.round(x.top))).size > 1) coupes.push(m[0]);
      }
    }
  }
  return coupes.length ? 'split: ' + coupes.join(', ') : 'read ' + lus;
})()
)";

class PageDessinee : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb::Disponible())
            GTEST_SKIP() << "no X server for web views";
        vue_.resize(800, 500);
        vue_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue_, attente::Delai(5000)));
    }

    void afficher(const QString& page) {
        QSignalSpy chargee(&vue_, &VueDetail::PageChargee);
        ASSERT_TRUE(vue_.AfficherPage(page, dossier_.filePath(QStringLiteral("temp.html"))));
        ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
    }

    QString executer(const char* script) {
        std::optional<QString> resultat;
        // The page's own scripts are off: this runs in the program's world.
        vue_.page()->runJavaScript(QString::fromUtf8(script), QWebEngineScript::ApplicationWorld,
                                   [&resultat](const QVariant& v) { resultat = v.toString(); });
        QTest::qWaitFor([&resultat] { return resultat.has_value(); }, attente::Delai(20000));
        return resultat.value_or(QStringLiteral("(the page did not answer)"));
    }

    QTemporaryDir dossier_;
    VueDetail vue_;
};

// A film seen, lent now and before, with a trailer and a synopsis longer than the view.
mrtDBRecord film() {
    mrtDBRecord f;
    f.SetValue(QStringLiteral("TitreVF"), QStringLiteral("La Bête humaine"));
    f.SetValue(QStringLiteral("Genre"), QStringLiteral("Drame"));
    f.SetValue(QStringLiteral("PretEnCours"), QStringLiteral("OUI"));
    f.SetValue(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
    f.SetValue(QStringLiteral("BAChemin"), QStringLiteral("/films/bete-humaine-ba.mkv"));
    QStringList lignes;
    for (int i = 0; i < 80; ++i)
        lignes << QStringLiteral("Jacques Lantier, mécanicien, ligne %1.").arg(i);
    f.SetValue(QStringLiteral("Synopsis"), lignes.join(u'\r'));
    return f;
}

} // namespace

// The film's page, the page of no selection and the page of a film that could not be read, each in the dark
// appearance: the loans' dates and headings, the plain buttons and the notices read at 4.5 to 1 at least.
TEST_F(PageDessinee, ChaqueTexteSeLitSurSonFond) {
    ActionsPageDetail actions;
    actions.preter = actions.affiche = actions.liens = true;
    const ReglagesPageDetail r;
    const QList<std::pair<const char*, QString>> pages{
        {"film", PageDetail::Film(film(), DeuxPrets(), r, actions, true)},
        {"no selection", PageDetail::Placeholder(0, true)},
        {"unreadable", PageDetail::Illisible(QStringLiteral("database is locked"), true)},
    };
    for (const auto& [nom, page] : pages) {
        SCOPED_TRACE(nom);
        ASSERT_NO_FATAL_FAILURE(afficher(page));
        const QString lus = executer(kDefautsDeLaPageSombre);
        EXPECT_TRUE(lus.startsWith(QStringLiteral("read ")) && lus != QStringLiteral("read 0"))
            << qPrintable(lus);
    }
}

// The page longer than the view has a scroll bar, drawn dark on the dark page and light on the light one.
TEST_F(PageDessinee, LaBarreDeDefilementSuitLaPage) {
    ActionsPageDetail actions;
    actions.liens = true;
    for (const bool sombre : {true, false}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        ASSERT_NO_FATAL_FAILURE(afficher(PageDetail::Film(film(), {}, {}, actions, sombre)));
        ASSERT_EQ(executer("String(document.documentElement.scrollHeight > innerHeight)"),
                  QStringLiteral("true"));
        // The page's own background shows at its left edge once the view has drawn it.
        const QRgb fondAttendu = sombre ? qRgb(0x22, 0x22, 0x22) : qRgb(0xFF, 0xFF, 0xFF);
        QImage image;
        MRT_ATTENDRE_VRAI_DELAI(
            (image = vue_.grab().toImage(), image.pixel(2, image.height() / 2) == fondAttendu), 20000);
        // The scroll bar's track, at the right edge, between its arrows.
        const int gris = qGray(image.pixel(image.width() - 4, image.height() / 2));
        if (sombre)
            EXPECT_LT(gris, 110);
        else
            EXPECT_GT(gris, 180);
    }
}

// In a pane as narrow as the main window gives it at its smallest, each word of the loans' table (a borrower,
// a heading) stays on one line.
TEST_F(PageDessinee, LesPretsGardentLeursMotsEntiersDansUnVoletEtroit) {
    vue_.resize(200, 500);
    ASSERT_NO_FATAL_FAILURE(afficher(PageDetail::Film(film(), DeuxPrets(), {}, {}, false)));
    const QString lus = executer(kMotsCoupes);
    EXPECT_TRUE(lus.startsWith(QStringLiteral("read ")) && lus != QStringLiteral("read 0"))
        << qPrintable(lus);
}
