#pragma once

#include <QImage>
#include <QString>

// What the main window asks of the film editor: "Ajouter" (a new film) or "Modifier" the film `id`.
struct DemandeEditeur {
    QString action;
    QString id;
    // Set by the editor: the film was saved.
    bool enregistre = false;
};

// What the poster viewer shows: a poster and the film's title.
struct DemandeAffiche {
    QImage image;
    QString titre;
};
