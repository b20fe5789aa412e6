// What Orca says of the program, in English and in French: the main window, every window of the registry and
// the set-up wizard's steps, opened as the program opens them, Tab going round each page
// (orca::EcouteMalMeneeDansLesPages). One case a window and a language.
#include "EcouteOrca.h"
#include "Orca.h"

#include "../bus/BusAccessibilite.h"
#include "app/RegistreEssai.h"
#include "support/ThemeBureau.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <iostream>
#include <tuple>

using namespace registre;

namespace {

// The registry's windows the cases reach: one case a window, so that Orca hears each from its opening (one
// after another in a case, Orca came to hear nothing more of the program within a few windows).
constexpr int kFenetres = 28;

class OrcaDuRegistre : public RegistreEssai<::testing::TestWithParam<std::tuple<const char*, int>>> {
protected:
    QString Langue() const override { return QString::fromLatin1(std::get<0>(GetParam())); }
    int Groupe() const { return std::get<1>(GetParam()); }
    void SetUp() override {
        const bool installe = bus::Installe() && orca::Installe();
        if (!bus::Disponible() && installe)
            FAIL() << "the accessibility bus did not come up: " << bus::Absence().toStdString();
        if (!installe)
            GTEST_SKIP() << "no Orca or no accessibility bus: " << bus::Absence().toStdString();
        // A case that CTest starts with the desktop's theme: the theme did hand its font.
        if (!themebureau::Courant().facon.isEmpty()) {
            const QString cause = themebureau::PoliceNonRecue();
            ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        }
        RegistreEssai::SetUp();
    }
    // Orca comes once the program's start is over, as it comes on a desktop where the program starts: the
    // start's own checks press keys that Orca would hold.
    void ecouter() { ASSERT_TRUE(orca_.Demarrer()) << orca_.Erreur().toStdString(); }

    void TearDown() override {
        // What Qt keeps Orca from saying is told, not failed: the program cannot mend it.
        if (!deQt_.isEmpty())
            std::cout << "Empty fields Orca did not say (Qt reports their selection before their focus): "
                      << deQt_.join(u", ").toStdString() << '\n';
        RegistreEssai::TearDown();
    }

    // Opens `f` as the program does, listens to Orca on each of its pages and leaves it by Escape on the X
    // server's keyboard (a key that the test's own events make reaches Orca with no key code, which it does
    // not answer). What is wrong, else nothing.
    QStringList ecouterLaFenetre(const FenetreDuProgramme& f) {
        const QList<QWidget*> avant = visibles();
        QPointer<QWidget> vue;
        bool lue = false, partie = false;
        QStringList problemes;
        QTimer veille;
        veille.setInterval(10);
        QObject::connect(&veille, &QTimer::timeout, [&] {
            QWidget* modale = QApplication::activeModalWidget();
            for (QWidget* w : visibles())
                if (!avant.contains(w) && (!modale || w == modale))
                    vue = w;
            if (!vue)
                return;
            veille.stop();
            problemes = lireActive(*vue, f.preparer, [this](QWidget& v) {
                return orca::EcouteMalMeneeDansLesPages(v, orca_, deQt_);
            });
            lue = true;
            if (vue && QProcess::execute(QStringLiteral("/usr/bin/xdotool"),
                                         {QStringLiteral("key"), QStringLiteral("Escape")}) != 0)
                problemes << QStringLiteral("Escape could not be pressed");
            // A question the window asks as it goes (unsaved changes: a menu went down and back) is answered
            // by its refusing button, from a timer, which runs in the question's own loop.
            QTimer refus;
            refus.setInterval(20);
            QObject::connect(&refus, &QTimer::timeout, [] {
                if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    for (QAbstractButton* b : question->buttons())
                        if (question->buttonRole(b) == QMessageBox::RejectRole)
                            b->click();
            });
            refus.start();
            orca::detail::Attendre([&] { return !vue || !vue->isVisible(); });
            partie = true;
        });
        veille.start();
        ouvrir(f.nom, f.remplir)();
        orca::detail::Attendre([&] { return partie; });
        if (!lue)
            problemes << QStringLiteral("nothing opened");
        return problemes;
    }

    orca::Lecteur orca_;
    QStringList deQt_;
};

} // namespace

// -1: the set-up wizard of a first start, each of its steps; 0: the main window; n > 0: the n-th window of
// the registry.
TEST_P(OrcaDuRegistre, ChaqueArretSeDitAvecSonLibelleSonRoleEtSaValeur) {
    if (Groupe() < 0) {
        QStringList problemes;
        const Issue assistant = lireLAssistant(
            problemes, [this](QWidget&) { ASSERT_NO_FATAL_FAILURE(ecouter()); },
            [this](QWidget& w) { return orca::EcouteMalMeneeDansLesPages(w, orca_, deQt_); });
        EXPECT_EQ(assistant.classe, QStringLiteral("WPrefs_Assistant"));
        EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"\n").toStdString();
        return;
    }
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    ASSERT_NO_FATAL_FAILURE(ecouter());
    if (Groupe() == 0) {
        const QStringList principale = orca::EcouteMalMeneeDansLesPages(fenetre(), orca_, deQt_);
        EXPECT_TRUE(principale.isEmpty()) << "Window1:\n" << principale.join(u"\n").toStdString();
        return;
    }
    const QList<FenetreDuProgramme>& fenetres = FenetresDuProgramme();
    ASSERT_EQ(fenetres.size(), kFenetres) << "a case a window: kFenetres is the registry's count";
    const FenetreDuProgramme& f = fenetres.at(Groupe() - 1);
    SCOPED_TRACE(f.nom.toStdString());
    const QStringList problemes = ecouterLaFenetre(f);
    EXPECT_TRUE(problemes.isEmpty()) << f.nom.toStdString() << ":\n" << problemes.join(u"\n").toStdString();
    principaleRepond(f.nom.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Langues, OrcaDuRegistre,
                         ::testing::Combine(::testing::Values("en", "fr"),
                                            ::testing::Range(-1, kFenetres + 1)),
                         [](const auto& info) {
                             const int g = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param)) + '_' +
                                    (g < 0 ? std::string("assistant")
                                     : g == 0
                                         ? std::string("principale")
                                         : "fenetre" + std::string(g < 10 ? "0" : "") + std::to_string(g));
                         });
