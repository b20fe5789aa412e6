#include "SortieFixture.h"

#include "db/LienRefuse.h"
#include "sortie/gui/WEditionMultiple.h"
#include "sortie/gui/WSortirFilm.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// The server's session killed: MySQL only.
using OuvertureSansServeurTest = SortieTest;

// The server turns the program away once the link is lost: opening the take-out window or the multi-film
// editor tries to connect once, when its first value list finds the link gone, and reads neither the
// other lists nor the film's title after that.
TEST_P(OuvertureSansServeurTest, UnSeulEssaiDeConnexion) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bravo"));
    const struct {
        const char* fenetre;
        QList<qint64> films;
        std::function<std::unique_ptr<QWidget>(HoteSortie&)> ouvrir;
        std::function<QString(QWidget*)> titre; // the film's title, when the window reads it
        QString attendu;
    } cas[] = {
        {"take-out",
         {a},
         [](HoteSortie& h) {
             ServicesSortie s;
             s.hote = &h;
             return std::make_unique<WSortirFilm>(h.selection, s);
         },
         [](QWidget* w) { return static_cast<WSortirFilm*>(w)->STTitre()->text(); },
         QStringLiteral("Removing 1 movie(s)")},
        {"multi-film editor",
         {a, b},
         [](HoteSortie& h) {
             ServicesEditionMultiple s;
             s.hote = &h;
             return std::make_unique<WEditionMultiple>(h.selection, s);
         },
         nullptr,
         QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fenetre);
        LienRefuse lien(*db, prefix);
        ASSERT_TRUE(lien.Pret());
        lien.Refuser();
        hote.selection = c.films;
        const std::unique_ptr<QWidget> w = c.ouvrir(hote);
        EXPECT_EQ(lien.Essais(), 1);
        if (c.titre)
            EXPECT_EQ(c.titre(w.get()), c.attendu);
        EXPECT_TRUE(dialogues.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, OuvertureSansServeurTest, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

} // namespace
