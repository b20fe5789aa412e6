// Every window of the registry shows its texts whole at the user's font: the platform's default and the
// larger ones a desktop's theme gives, in English and in French. Each window is opened through the main
// window and left by its own button once its pages (tabs, toolbar pages, a wizard's steps) are checked.
#include "RegistreEssai.h"

#include "app/gui/EchellePolice.h"

#include <QFont>
#include <QStackedWidget>
#include <tuple>

using namespace registre;

namespace {

// The language, and the size in points of the font the platform theme gives (0: the platform's default).
using Police = std::tuple<const char*, int>;

class FenetresAuxPolices : public RegistreEssai<::testing::TestWithParam<Police>> {
protected:
    QString Langue() const override { return QString::fromLatin1(std::get<0>(GetParam())); }

    // The theme's font is the application's before the program starts, as a desktop hands it.
    void SetUp() override {
        policeAvant_ = QApplication::font();
        if (const int points = std::get<1>(GetParam()))
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        RegistreEssai::SetUp();
    }
    void TearDown() override {
        RegistreEssai::TearDown();
        QApplication::setFont(policeAvant_);
    }

    // Opens `nom` and leaves it by `bouton` once `preparer` has run; its texts are checked on the way out.
    void passerUneFois(const QString& nom, const QString& bouton, std::function<void(QWidget&)> preparer,
                       std::function<void(DemandeFenetre&)> remplir = {}, const QStringList& lues = {}) {
        const Issue issue = passer({ouvrir(nom, remplir), bouton, Sortie::Bouton, preparer, lues});
        ASSERT_FALSE(issue.classe.isEmpty()) << nom.toStdString() << ": nothing opened";
        EXPECT_TRUE(issue.partie) << nom.toStdString() << " (" << issue.classe.toStdString()
                                  << ") is still there";
        EXPECT_TRUE(issue.coupes.isEmpty()) << nom.toStdString() << " (" << issue.classe.toStdString()
                                            << "): cut: " << issue.coupes.join(u"; ").toStdString();
    }

    QFont policeAvant_;
};

// The steps of a wizard before its last, which the window's own check sees: what is cut on each.
QStringList coupesDesEtapes(QWidget& assistant) {
    QStringList coupes;
    auto* etapes = assistant.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
    if (!etapes)
        return {QStringLiteral("no steps")};
    while (etapes->currentIndex() < etapes->count() - 1) {
        const int etape = etapes->currentIndex();
        for (const QString& c : testsupport::TextesMalPlacesDansLesPages(assistant))
            coupes << QStringLiteral("step %1: %2").arg(etape + 1).arg(c);
        cliquer(assistant, QStringLiteral("PBSuivant"));
        if (etapes->currentIndex() == etape)
            return coupes << QStringLiteral("step %1 does not go on").arg(etape + 1);
    }
    return coupes;
}

} // namespace

TEST_P(FenetresAuxPolices, ChaqueFenetreMontreSesTextesEntiers) {
    site_.repondre = &repondreCommeLeSite;
    // The start checks the backup reminder's texts.
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    publierVers(site_.Adresse());
    // A font larger than the forms' design font makes the whole interface grow, its texts at the user's size.
    const int points = std::get<1>(GetParam());
    const qreal facteur = EchellePolice::FacteurPour(points);
    EXPECT_NEAR(fenetre().devicePixelRatioF(), facteur, 1e-3);
    EXPECT_NEAR(QApplication::font().pointSizeF() * facteur, points ? points : policeAvant_.pointSizeF(),
                1e-6);
    const QStringList principale = testsupport::TextesMalPlaces(fenetre());
    EXPECT_TRUE(principale.isEmpty()) << "Window1: cut: " << principale.join(u"; ").toStdString();

    // What some windows open, checked from inside them.
    const QHash<QString, std::function<void(QWidget&)>> sousFenetres{
        {Fenetres::kJaquette,
         [](QWidget& w) {
             cliquer(w, QStringLiteral("RBFormatPerso"));
             sousFenetre(w, QStringLiteral("PBModifierPerso"), QStringLiteral("PBAnnuler"), Sortie::Bouton);
         }},
    };
    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        SCOPED_TRACE(f.nom.toStdString());
        const auto dedans = sousFenetres.value(f.nom);
        passerUneFois(
            f.nom, f.bouton,
            [&f, dedans](QWidget& w) {
                if (f.preparer)
                    f.preparer(w);
                if (dedans)
                    dedans(w);
            },
            f.remplir, f.lues);
    }

    // The publishing window and its wizard, step by step.
    QStringList etapes;
    passerUneFois(Fenetres::kPublier, QStringLiteral("PBAnnuler"), [&etapes](QWidget& w) {
        auto* publier = w.findChild<QPushButton*>(QStringLiteral("PBPublier"));
        MRT_ATTENDRE_VRAI(publier->isEnabled());
        sousFenetre(w, QStringLiteral("PBModifierReglages"), QStringLiteral("PBAnnuler"), Sortie::Bouton,
                    [&etapes](QWidget& assistant) { etapes = coupesDesEtapes(assistant); });
    });
    EXPECT_TRUE(etapes.isEmpty()) << "WAssistantPublication: cut: " << etapes.join(u"; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Polices, FenetresAuxPolices,
                         ::testing::Combine(::testing::Values("en", "fr"), ::testing::Values(0, 13, 16)),
                         [](const auto& info) {
                             const int points = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param)) + '_' +
                                    (points ? std::to_string(points) + "pt" : std::string("defaut"));
                         });
