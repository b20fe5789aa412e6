#pragma once
// The main window over the collection of a StorageTest, its film list one column of titles unless asked.
#include "StorageFixture.h"
#include "support/ReglagesEssai.h"

#include "core/Commun.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"

#include <QTemporaryDir>
#include <memory>

template <class Rapport = RapportEssai> class FenetreSurCollection : public StorageTest {
protected:
    void TearDown() override {
        fenetre.reset();
        Commun::currentDB.reset();
        StorageTest::TearDown();
    }

    // The window over `base` (the collection's own connection when none), its list of sources made, the
    // film list showing `colonnes`.
    Window1& Ouvrir(std::shared_ptr<mrtDatabase> base = {},
                    const QStringList& colonnes = {QStringLiteral("TitreVF")}) {
        Commun::currentDB =
            base ? std::move(base) : std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
        Commun::gPreferencesIncorrectes = false;
        reglages.dossierTemporaire = temp_.path();
        reglages.liste["colonnes"] = colonnes;
        fenetre = std::make_unique<Window1>(services, reglages, erreurs, fenetres);
        fenetre->InitialiseLBListe();
        return *fenetre;
    }

    ReglagesEssai reglages;
    Rapport erreurs;
    RegistreFenetres fenetres;
    Window1::Services services;
    std::unique_ptr<Window1> fenetre;

private:
    QTemporaryDir temp_;
};
