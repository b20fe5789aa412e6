#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;
class mrtDBRecord;
class mrtDBSearch;
class TableCommandes;
struct DemandeFenetre;

// What a window that shows or changes films asks of the main window. The main window implements
// it; tests give their own.
class HotePrincipal {
public:
    virtual ~HotePrincipal() = default;

    // The window over which sheets and dialogs open (none in tests without windows).
    virtual QWidget* FenetreHote() = 0;
    // The commands of the menu bar, the toolbar and the context menus.
    virtual TableCommandes* Commandes() = 0;
    // Opens another registered window; false when none is registered under `nom`.
    virtual bool OuvrirFenetre(const QString& nom, DemandeFenetre& demande) = 0;
    virtual bool FenetreDisponible(const QString& nom) const = 0;

    // The film IDs of the list's selected rows, top row first.
    virtual QList<qint64> FilmsSelectionnes() const = 0;
    // The search whose films the list shows (none before the first filling).
    virtual const mrtDBSearch* RechercheCourante() const = 0;

    // The list filled again with the current search; false when the database could not be read.
    virtual bool RafraichirListe() = 0;
    // The rows of those of the films `ids` the list's view (its search and its quick search) no longer
    // picks leave it; the other rows, the selection and the place stay. False when the view could not be
    // read (told). Films `supprimes` (deleted) leave without a read.
    virtual bool RetirerSortisDeLaVue(const QList<qint64>& ids, bool supprimes = false) = 0;
    // The selected rows read again, sorted, the counters and the detail page brought up to date.
    virtual void MettreAJourSelection() = 0;
    // The row of the film list that shows film `id`, -1 when no row does.
    virtual int LigneFilm(qint64 id) = 0;
    // The title the film list shows for film `id`; empty when no row shows it or the list has no title.
    virtual QString TitreFilm(qint64 id) = 0;
    // Rewrites that row from a film record; the row keeps its place and its selection.
    virtual void LBListeMettreAJourFilm(const mrtDBRecord& film, int ligne) = 0;
    // After an addition: the "Latest additions" view selected and filled again, the quick search
    // emptied and the keyboard focus on the film list.
    virtual void AfficherDerniersAjouts() = 0;
    // Recounts the films of the database and of each view of the source list.
    virtual void MaJCompteurs() = 0;
    // The left message of the status bar.
    virtual void MessageBarreEtat(const QString& message) = 0;
    // The detail page of the selected film shown again.
    virtual void AfficherDetail() = 0;
};
