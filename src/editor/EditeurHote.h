#pragma once

#include <QtGlobal>

class QString;
class mrtDBRecord;

// What the film editor asks of the main window once a film is saved. The main window implements it;
// tests stand in their own.
class EditeurHote {
public:
    virtual ~EditeurHote() = default;

    // The row of the film list that shows film `id`, -1 when no row does.
    virtual int LigneFilm(qint64 id) = 0;
    // Rewrites that row from the saved film.
    virtual void LBListeMettreAJourFilm(const mrtDBRecord& film, int ligne) = 0;
    // After an addition: the "Latest additions" view selected and filled again, the quick search
    // emptied and the keyboard focus on the film list.
    virtual void AfficherDerniersAjouts() = 0;
    virtual void MaJCompteurs() = 0;
    // The left message of the status bar.
    virtual void MessageBarreEtat(const QString& message) = 0;
};
