#include "scripts/gui/MenuSources.h"

#include <QAction>
#include <QMenu>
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

} // namespace
