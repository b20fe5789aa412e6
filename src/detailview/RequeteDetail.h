#pragma once

#include <QString>
#include <QUrl>

// What a request of the detail page asks for. The page writes its buttons as "http://" + action word
// and its name links as "http://voir_acteur?nom=" / "http://voir_realisateur?nom=" + encoded name;
// only the host part names the action, so a name that contains an action word is no action.
struct RequeteDetail {
    enum Action {
        Aucune,
        Imprimer,
        Affiche,
        Restituer,
        Preter,
        VoirBA,
        VoirMedia,
        MarquerNonVu,
        MarquerVu,
        VoirActeur,
        VoirRealisateur
    };
    Action action = Aucune;
    QString nom; // the decoded name of a person link

    static RequeteDetail Lire(const QUrl& adresse);
};
