#pragma once

#include "editor/FicheFilm.h"

#include <QList>

class HotePrincipal;
class mrtDatabase;

namespace Fiche {

// One error dialog to show: code (0 for none), title and detail.
struct ErreurEnregistrement {
    qint64 code = 0;
    QString titre;
    QString detail;
};

struct ResultatEnregistrement {
    bool ok = false;
    qint64 nouvelID = -1;                // after an addition
    QList<ErreurEnregistrement> erreurs; // in the order they are shown
};

// True for the action of a new film ("Ajouter", letter case aside).
bool EstAjout(const QString& action);

// Stores the form. An addition starts from a cleared record, put in `film` once stored, and sets
// Commun::gCurID to the new ID (-1 when it failed); any other action writes the form into a copy of
// `film`, the editor's own copy of the stored film as opened, updates that film and keeps the copy in
// `film`. On failure nothing is stored, `film` stays as it was and the errors say why.
ResultatEnregistrement Enregistrer(mrtDatabase& db, const QString& action, mrtDBRecord& film,
                                   const FicheFilm& fiche, const ReglagesFiche& reglages);

// The main window brought up to date after a successful save.
void RafraichirHote(HotePrincipal& hote, const mrtDBRecord& film, bool ajout);

} // namespace Fiche
