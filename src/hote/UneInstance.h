#pragma once

#include "hote/Fenetres.h"

#include <QApplication>
#include <QWidget>

// The opener of a window that exists once: while a `W` is open it is raised and activated, and
// `ouvreur` is not called. Registered as any opener:
//     fenetres_.Enregistrer(Fenetres::kStatistiques, UneInstance<WStatistiques>(&WStatistiques::Ouvrir));
template <class W> RegistreFenetres::Ouvreur UneInstance(RegistreFenetres::Ouvreur ouvreur) {
    return [ouvreur = std::move(ouvreur)](HotePrincipal& hote, DemandeFenetre& demande) {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (auto* ouverte = dynamic_cast<W*>(fenetre)) {
                ouverte->raise();
                ouverte->activateWindow();
                return;
            }
        }
        ouvreur(hote, demande);
    };
}
