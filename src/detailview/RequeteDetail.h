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
    QString nom;      // the decoded name of a person link
    qint64 film = -1; // the film of the page the action was clicked on; -1 when its address names none

    static RequeteDetail Lire(const QUrl& adresse);
    // What follows an action's word in its address to name the film `id` ("/?film=12").
    static QString Cible(qint64 id);
};
