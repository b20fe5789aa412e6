#pragma once
// The program started over a profile as a user has one (RegistreEssai.h), on the private X server and
// session bus of BusAccessibilite.h, with a reader on the accessibility bus; the addresses the program
// opens are kept.
#include "BusAccessibilite.h"
#include "EcouteBus.h"
#include "app/RegistreEssai.h"
#include "support/AttenteQt.h"
#include "support/ThemeBureau.h"

#include <QTest>
#include <QUrl>

class EssaiBus : public registre::RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }
    void SetUp() override {
        if (!bus::Disponible() && bus::Installe())
            FAIL() << "the accessibility bus did not come up: " << bus::Absence().toStdString();
        if (!bus::Disponible())
            GTEST_SKIP() << "no accessibility bus: " << bus::Absence().toStdString();
        // A case that CTest starts with the desktop's theme: the theme did hand its font.
        if (!themebureau::Courant().facon.isEmpty()) {
            const QString cause = themebureau::PoliceNonRecue();
            ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        }
        RegistreEssai::SetUp();
        ASSERT_TRUE(lecteur_.Demarrer()) << lecteur_.Erreur().toStdString();
    }
    App::Options options() override {
        App::Options o = RegistreEssai::options();
        o.ouvrirUrl = [this](const QUrl& u) { ouvertes_ << u; };
        return o;
    }

    // The object of `role` the bus has where `w` shows, in the active window; read again until the bus has it
    // (a widget the window just laid out reaches the bus a moment later), or none after the wait.
    std::optional<bus::Noeud> Objet(const QWidget* w, const QString& role) {
        std::optional<bus::Noeud> trouve;
        (void)QTest::qWaitFor(
            [&] {
                const bus::Noeud racine = lecteur_.Fenetre();
                if (const bus::Noeud* n = bus::detail::Objet(bus::Tous(racine), w, role))
                    trouve = *n;
                return trouve.has_value();
            },
            attente::Delai(0));
        return trouve;
    }

    bus::Lecteur lecteur_;
    QList<QUrl> ouvertes_;
};
