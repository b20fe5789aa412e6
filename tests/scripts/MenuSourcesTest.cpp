#include "scripts/gui/MenuSources.h"

#include "core/TexteMenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MenuSources, RowsBecomeActionsWithTheirTagsAndStates) {
    EtatSources e;
    e.dvdfr = true;
    e.movieCovers = false;
    e.tmdb = true;
    e.languesTMDb = {"EN"};
    const auto lignes = SourcesRecherche::ConstruitMenuScript(
        SourcesRecherche::ListeScriptsActifs(e, QString(), "English"), "#DVDFR");
    QMenu menu;
    menu.addAction("ancienne");
    MenuSources::Remplir(menu, lignes, true);
    QStringList vu;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator()) {
            vu << QStringLiteral("-");
            continue;
        }
        QString ligne = a->text();
        if (!a->isEnabled())
            ligne += QStringLiteral(" (off)");
        if (a->isChecked())
            ligne += QStringLiteral(" *");
        vu << ligne + QStringLiteral(" [") + a->data().toString().section(QStringLiteral("&&&"), 2, 2) + u']';
    }
    EXPECT_EQ(vu, (QStringList{"English (off) []", "TMDb [#TMDB_EN]", "-", "French (off) []",
                               "DVDfr * [#DVDFR]", "-", "Manage scripts []"}));
    EXPECT_EQ(menu.actions().last()->data().toString(), MenuSources::kTagGererScripts);
}

// A site's name shows as its script's header spells it, each "&" of it a plain character: the toolkit would
// read it as the mark of a shortcut letter.
TEST(MenuSources, ASitesNameShowsItsAmpersands) {
    QFile modele(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"));
    ASSERT_TRUE(modele.open(QIODevice::ReadOnly));
    const QByteArray texte = modele.readAll();
    const QByteArray nom = "<nom>Cin\xc3\xa9math\xc3\xa8que locale</nom>";
    ASSERT_TRUE(texte.contains(nom));
    const struct {
        QByteArray entete;
        const char* montre;
    } cas[] = {
        {"Films &amp; S\xc3\xa9ries", "Films & Séries"},
        {"Rock&amp;Roll", "Rock&Roll"},
        {"Pi\xc3\xa8ge&amp;&amp;&amp;Essai.XML", "Piège&&&Essai.XML"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.montre);
        QTemporaryDir actifs;
        QFile script(QDir(actifs.path()).filePath(QStringLiteral("Et.XML")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray(texte).replace(nom, QByteArray("<nom>" + c.entete + "</nom>")));
        script.close();
        EtatSources e;
        e.dvdfr = e.movieCovers = e.tmdb = false;
        QMenu menu;
        MenuSources::Remplir(menu,
                             SourcesRecherche::ConstruitMenuScript(
                                 SourcesRecherche::ListeScriptsActifs(e, actifs.path(), "English"), {}),
                             false);
        QStringList vus;
        for (const QAction* a : menu.actions())
            if (!a->data().toString().isEmpty())
                vus << Commun::TexteSansMarque(a->text());
        EXPECT_EQ(vus.join(u'|').toStdString(), c.montre);
    }
}

} // namespace
