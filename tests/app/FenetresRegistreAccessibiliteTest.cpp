// What a screen reader reads of the program, in English and in French: the main window and every window of
// the registry, opened through the main window as the program opens them, each read through Qt's
// accessibility interfaces on every tab and toolbar page (testsupport::LectureEcranMalMenee) and left by
// Escape.
#include "RegistreEssai.h"

#include "support/AccessibiliteFenetres.h"

using namespace registre;

namespace {

class AccessibiliteDuRegistre : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }
};

} // namespace

TEST_P(AccessibiliteDuRegistre, ChaqueControleALeRoleLeNomEtLActionQuUnLecteurDEcranLit) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    const QStringList principale = testsupport::LectureEcranMalMenee(fenetre());
    EXPECT_TRUE(principale.isEmpty()) << "Window1: " << principale.join(u"; ").toStdString();

    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        const std::string nom = f.nom.toStdString();
        SCOPED_TRACE(nom);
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
                     problemes << testsupport::LectureEcranMalMenee(w);
             },
             f.lues});
        ASSERT_FALSE(issue.classe.isEmpty()) << nom << ": nothing opened";
        EXPECT_TRUE(issue.partie) << nom << " (" << issue.classe.toStdString() << ") is still there";
        EXPECT_TRUE(problemes.isEmpty())
            << nom << " (" << issue.classe.toStdString() << "): " << problemes.join(u"; ").toStdString();
        principaleRepond(nom);
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, AccessibiliteDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });
