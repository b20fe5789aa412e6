// What a screen reader reads of the detail page, through Qt's accessibility interfaces, with the web
// engine's accessibility turned on as the program turns it on at start-up: the page's heading, lines and
// links, the poster named by the film's title, each action met once, and the focus that Tab moves.
#include "XvfbDisplay.h"
#include "support/AttenteQt.h"

#include "db/mrtDBRecord.h"
#include "detailview/PageDetail.h"
#include "detailview/gui/VueDetail.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The interfaces under `i`, depth first.
void parcourir(QAccessibleInterface* i, QList<QAccessibleInterface*>& l, int niveau = 0) {
    if (!i || niveau > 30)
        return;
    l << i;
    for (int c = 0; c < i->childCount(); ++c)
        parcourir(i->child(c), l, niveau + 1);
}

QString nom(QAccessibleInterface* i) {
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

class LecturePageDetail : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb::Disponible())
            GTEST_SKIP() << "no X server for web views";
        vue_.resize(800, 500);
        vue_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue_, attente::Delai(5000)));
        // A screen reader turns the interfaces on; without a bus the views are told as the bridge tells them.
        QAccessible::setActive(true);
    }
    void TearDown() override {
        if (xvfb::Disponible())
            QAccessible::setActive(false);
    }

    // Shows `page` and waits until the page's interfaces hold `pret`.
    void afficher(const QString& page, const std::function<bool(const QList<QAccessibleInterface*>&)>& pret) {
        QSignalSpy chargee(&vue_, &VueDetail::PageChargee);
        ASSERT_TRUE(vue_.AfficherPage(page, dossier_.filePath(QStringLiteral("temp.html"))));
        ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
        MRT_ATTENDRE_VRAI_DELAI(pret(document()), 20000);
    }

    // What the page's document holds, itself first.
    QList<QAccessibleInterface*> document() {
        QList<QAccessibleInterface*> l;
        QList<QAccessibleInterface*> tout;
        parcourir(QAccessible::queryAccessibleInterface(&vue_), tout);
        for (QAccessibleInterface* i : std::as_const(tout))
            if (i->role() == QAccessible::WebDocument) {
                parcourir(i, l);
                break;
            }
        return l;
    }

    QTemporaryDir dossier_;
    VueDetail vue_;
};

bool avecRole(const QList<QAccessibleInterface*>& l, QAccessible::Role role, const QString& n) {
    return std::any_of(l.cbegin(), l.cend(),
                       [&](QAccessibleInterface* i) { return i->role() == role && nom(i) == n; });
}

mrtDBRecord film() {
    mrtDBRecord f;
    f.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Le Mépris"));
    f.SetValue(QStringLiteral("Genre"), QStringLiteral("Drame"));
    f.SetValue(QStringLiteral("Acteurs"), QStringLiteral("Brigitte Bardot\rMichel Piccoli"));
    QImage affiche(120, 170, QImage::Format_RGB32);
    affiche.fill(Qt::darkBlue);
    f.SetValue(QStringLiteral("Affiche"), affiche);
    return f;
}

} // namespace

// The film's page: its title as a heading, its lines, the poster an image named by the title inside a link of
// that name, each action one link of its label with nothing to press inside it; with no film, the page says
// so.
TEST_F(LecturePageDetail, LaPageSeLitAvecSonTitreSonAfficheEtSesActions) {
    ActionsPageDetail actions;
    actions.preter = actions.affiche = actions.liens = true;
    const QString titre = QStringLiteral("Le Mépris");
    ASSERT_NO_FATAL_FAILURE(afficher(PageDetail::Film(film(), {}, {}, actions, false), [&](const auto& l) {
        return avecRole(l, QAccessible::Heading, titre);
    }));
    const QList<QAccessibleInterface*> l = document();
    EXPECT_TRUE(avecRole(l, QAccessible::StaticText, QStringLiteral("Drame")));
    EXPECT_TRUE(avecRole(l, QAccessible::Graphic, titre));
    QStringList liens;
    for (QAccessibleInterface* i : l) {
        EXPECT_NE(i->role(), QAccessible::Button) << nom(i).toStdString();
        if (i->role() != QAccessible::Link)
            continue;
        liens << nom(i);
        QList<QAccessibleInterface*> dedans;
        parcourir(i, dedans);
        for (QAccessibleInterface* d : dedans.mid(1))
            EXPECT_NE(d->role(), QAccessible::Link) << nom(i).toStdString();
    }
    EXPECT_EQ(liens,
              (QStringList{titre, "Lend", "Movie not seen", "Print", "Brigitte Bardot", "Michel Piccoli"}));

    ASSERT_NO_FATAL_FAILURE(afficher(PageDetail::Placeholder(0, false), [](const auto& l) {
        return avecRole(l, QAccessible::StaticText, QStringLiteral("No selection"));
    }));
}

// Tab goes through the page one stop an action, and the view reports each stop focused.
TEST_F(LecturePageDetail, TabVaDUneActionALAutreEtLeFocusEstLu) {
    ActionsPageDetail actions;
    actions.preter = actions.affiche = actions.liens = true;
    ASSERT_NO_FATAL_FAILURE(afficher(PageDetail::Film(film(), {}, {}, actions, false), [](const auto& l) {
        return avecRole(l, QAccessible::Link, QStringLiteral("Print"));
    }));
    QWidget* cible = vue_.focusProxy() ? vue_.focusProxy() : &vue_;
    vue_.activateWindow();
    cible->setFocus(Qt::OtherFocusReason);
    const auto focus = [this] {
        QAccessibleInterface* v = QAccessible::queryAccessibleInterface(&vue_);
        QAccessibleInterface* f = v ? v->focusChild() : nullptr;
        return f && f->role() == QAccessible::Link && f->state().focused ? nom(f) : QString();
    };
    QStringList arrets;
    for (int t = 0; t < 6; ++t) {
        QTest::keyClick(cible, Qt::Key_Tab);
        const QString avant = arrets.isEmpty() ? QString() : arrets.last();
        MRT_ATTENDRE_VRAI_DELAI(!focus().isEmpty() && focus() != avant, 20000);
        arrets << focus();
    }
    EXPECT_EQ(arrets, (QStringList{"Le Mépris", "Lend", "Movie not seen", "Print", "Brigitte Bardot",
                                   "Michel Piccoli"}));
}
