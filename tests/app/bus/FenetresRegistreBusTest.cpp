// What a screen reader hears of the program on the accessibility bus, in English and in French: the main
// window and every window of the registry, opened through the main window as the program opens them, each
// read on the bus on every tab and toolbar page (bus::EcouteMalMeneeDansLesPages) and left by Escape.
#include "EssaiBus.h"
#include "support/ChienDeGarde.h"

#include <QLabel>

using namespace registre;

namespace {
using BusDuRegistre = EssaiBus;
} // namespace

TEST_P(BusDuRegistre, ChaqueFenetreSeLitSurLeBus) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    const QStringList principale = bus::EcouteMalMeneeDansLesPages(fenetre(), lecteur_);
    EXPECT_TRUE(principale.isEmpty()) << "Window1: " << principale.join(u"; ").toStdString();

    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        SCOPED_TRACE(f.nom.toStdString());
        // Each window has a bound of its own: the walk through all of them is long.
        garde::Borner(std::chrono::seconds(90));
        lireLaFenetre(f.nom, f.remplir, f.lues, [this, &f](QWidget& w) {
            return lireActive(w, f.preparer,
                              [this](QWidget& v) { return bus::EcouteMalMeneeDansLesPages(v, lecteur_); });
        });
    }
}

// The set-up wizard of a first start: each of its steps read on the bus; its support link, pressed through
// the bus, opens the page a click opens.
TEST_P(BusDuRegistre, LAssistantSeLitSurLeBus) {
    QStringList problemes;
    const Issue assistant = lireLAssistant(
        problemes, {}, [this](QWidget& w) { return bus::EcouteMalMeneeDansLesPages(w, lecteur_); },
        [&](QWidget& w) {
            auto* lien = w.findChild<QLabel*>(QStringLiteral("StaticText9"));
            ASSERT_TRUE(lien && lien->isVisible());
            const bus::Noeud racine = lecteur_.Fenetre();
            const bus::Noeud* n = bus::detail::Objet(bus::Tous(racine), lien, QStringLiteral("link"));
            if (!n || !n->actions.contains(u"Press")) {
                problemes << QStringLiteral("the support link is no link on the bus");
            } else {
                lecteur_.Envoyer(n->chemin, QStringLiteral("Press"));
                const bus::Lecteur::Appel appel = lecteur_.Attendre(bus::kJusquALaBorne);
                if (!appel.rendu || !appel.fait ||
                    !QTest::qWaitFor([&] { return ouvertes_.contains(QUrl(lien->text())); },
                                     bus::kJusquALaBorne))
                    problemes << QStringLiteral("the support link's press opened nothing ") + appel.erreur;
            }
        });
    EXPECT_EQ(assistant.classe, QStringLiteral("WPrefs_Assistant"));
    EXPECT_TRUE(assistant.partie);
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Langues, BusDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });
