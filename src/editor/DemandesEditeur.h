#pragma once

#include <QImage>
#include <QString>

// What the main window asks of the film editor: "Ajouter" (a new film) or "Modifier" the film `id`.
struct DemandeEditeur {
    QString action;
    QString id;
};

// What the poster viewer shows: a poster and the film's title.
struct DemandeAffiche {
    QImage image;
    QString titre;
};
