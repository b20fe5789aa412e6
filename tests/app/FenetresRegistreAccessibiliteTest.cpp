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
        SCOPED_TRACE(f.nom.toStdString());
        lireLaFenetre(f.nom, f.remplir, f.lues, [&f](QWidget& w) {
            return lireActive(w, f.preparer, [](QWidget& v) { return testsupport::LectureEcranMalMenee(v); });
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, AccessibiliteDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });
