// Through the program as main() starts it, in the windows where a user tabbing through could not see which
// button Return or Space would press (the editor, the statistics, the backup, the loans, the preferences):
// every control that Tab stops on shows the focus, in the light and in the dark palette
// (testsupport::FocusInvisibles).
#include "support/FocusVisible.h"
#include "RegistreEssai.h"

#include "editor/DemandesEditeur.h"

using namespace registre;

namespace {

class FocusVisible : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }
};

} // namespace

TEST_F(FocusVisible, ChaqueArretDuClavierSeVoitDansLesDeuxPalettes) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    const QPalette claire = QApplication::palette();
    struct Cas {
        QString nom;
        std::function<void(DemandeFenetre&)> remplir;
        const char* pret; // the button that is enabled once the window's opening job is over
    };
    const Cas cas[] = {
        {Fenetres::kEditeurFilm,
         [](DemandeFenetre& d) { d.Requete<DemandeEditeur>().action = QStringLiteral("Ajouter"); }, "PBOk"},
        {Fenetres::kStatistiques, {}, "PBOK"},
        {Fenetres::kSauvegarde, {}, "PBOk"},
        {Fenetres::kEmprunts, {}, "PBAnnuler"},
        {Fenetres::kPreferences, {}, "PBOK"},
    };
    for (const bool sombre : {false, true}) {
        QApplication::setPalette(sombre ? testsupport::PaletteSombre() : claire);
        for (const Cas& c : cas) {
            const std::string nom = c.nom.toStdString() + (sombre ? " (dark)" : " (light)");
            SCOPED_TRACE(nom);
            QStringList invisibles;
            const Issue issue = passer({ouvrir(c.nom, c.remplir),
                                        {},
                                        Sortie::Echap,
                                        [&](QWidget& w) {
                                            MRT_ATTENDRE_EGAL(QApplication::activeWindow(), &w);
                                            auto* pret =
                                                w.findChild<QPushButton*>(QString::fromLatin1(c.pret));
                                            ASSERT_TRUE(pret) << c.pret;
                                            MRT_ATTENDRE_VRAI(pret->isEnabled());
                                            ASSERT_TRUE(QApplication::focusWidget());
                                            // The focus moved by the keyboard, as a user tabbing does.
                                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                            invisibles = testsupport::FocusInvisibles(w);
                                        },
                                        {}});
            EXPECT_TRUE(issue.partie) << nom;
            EXPECT_TRUE(invisibles.isEmpty()) << nom << ": " << invisibles.join(u", ").toStdString();
            principaleRepond(nom);
        }
    }
    QApplication::setPalette(claire);
}
