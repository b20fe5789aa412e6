// What a screen reader hears of the program on the accessibility bus, in English and in French: the main
// window and every window of the registry, opened through the main window as the program opens them, each
// read on the bus on every tab and toolbar page (bus::EcouteMalMeneeDansLesPages) and left by Escape.
#include "BusAccessibilite.h"
#include "EcouteBus.h"
#include "app/RegistreEssai.h"
#include "support/ChienDeGarde.h"

using namespace registre;

namespace {

class BusDuRegistre : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }
    void SetUp() override {
        if (!bus::Disponible())
            GTEST_SKIP() << "no accessibility bus: " << bus::Absence().toStdString();
        RegistreEssai::SetUp();
        ASSERT_TRUE(lecteur_.Demarrer()) << lecteur_.Erreur().toStdString();
    }
    bus::Lecteur lecteur_;
};

} // namespace

TEST_P(BusDuRegistre, ChaqueFenetreSeLitSurLeBus) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    const QStringList principale = bus::EcouteMalMeneeDansLesPages(fenetre(), lecteur_);
    EXPECT_TRUE(principale.isEmpty()) << "Window1: " << principale.join(u"; ").toStdString();

    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        const std::string nom = f.nom.toStdString();
        SCOPED_TRACE(nom);
        // Each window has a bound of its own: the walk through all of them is long.
        garde::Borner(std::chrono::seconds(90));
        QStringList problemes;
        const Issue issue = passer(
            {ouvrir(f.nom, f.remplir),
             {},
             Sortie::Echap,
             [&](QWidget& w) {
                 if (f.preparer)
                     f.preparer(w);
                 if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, attente::Delai(0)))
                     problemes << QStringLiteral("never the active window");
                 else
                     problemes << bus::EcouteMalMeneeDansLesPages(w, lecteur_);
             },
             f.lues});
        ASSERT_FALSE(issue.classe.isEmpty()) << nom << ": nothing opened";
        EXPECT_TRUE(issue.partie) << nom << " (" << issue.classe.toStdString() << ") is still there";
        EXPECT_TRUE(problemes.isEmpty())
            << nom << " (" << issue.classe.toStdString() << "): " << problemes.join(u"; ").toStdString();
        principaleRepond(nom);
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, BusDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });
