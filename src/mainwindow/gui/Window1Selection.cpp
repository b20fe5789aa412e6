// The film list's selection as the detail page's actions use it: stored IDs, marking and re-reading.
#include "core/Commun.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/Window1.h"

#include <QItemSelectionModel>
#include <QTableView>

// Keeps film IDs, not row numbers, because a refill of the list can move or drop rows.
// MarquerSelection and MettreAJourSelection work from these IDs, not from the rows selected when
// they run.
void Window1::MemoriseSelection() {
    if (!Commun::currentDB)
        return;
    // Emptied first, so that with nothing selected the list ends empty instead of keeping the
    // previous selection's films.
    Commun::currentDB->selectedID.clear();
    if (!lbListe_->selectionModel())
        return;
    QModelIndexList lignes = lbListe_->selectionModel()->selectedRows();
    // The selection model promises no order: rows 7, 2 and 4 are stored as the films of rows 2, 4
    // and 7.
    std::sort(lignes.begin(), lignes.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : lignes)
        Commun::currentDB->selectedID << modeleListe_->FilmID(i.row());
}

void Window1::MarquerSelection(const QString& valeur) {
    if (!Commun::currentDB)
        return;
    QStringList echecs;
    const QList<qint64> ids = Commun::currentDB->selectedID;
    for (const qint64 id : ids) {
        const auto film = Commun::currentDB->ReadID(QString::number(id), false);
        // A film that cannot be read is passed over, and the others are still marked.
        if (Commun::currentDB->errorCode() != 0 || !film)
            continue;
        film->SetValue(QStringLiteral("FilmVu"), valeur);
        Commun::currentDB->UpdateRecord(*film);
        if (Commun::currentDB->errorCode() != 0)
            echecs << Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(),
                                               film->GetValue(QStringLiteral("TitreVF")).toString()) +
                          QStringLiteral(" (") + Commun::currentDB->errorMessage() + u')';
    }
    // A write that failed is told, not counted as done.
    if (!echecs.isEmpty())
        Commun::AlertBox(echecs.join(u'\n'), this);
}

void Window1::MettreAJourSelection() {
    // The view is read again with the quick search in force, and the same films stay selected.
    const QList<qint64> ids = Commun::currentDB ? Commun::currentDB->selectedID : QList<qint64>{};
    // The refill can process events and return with no database open, hence the IDs taken
    // beforehand.
    RemplirRechercheRapide();
    if (auto* selection = lbListe_->selectionModel()) {
        QItemSelection nouvelle;
        for (const qint64 id : ids) {
            const int ligne = modeleListe_->RowOfFilm(id);
            // A film that the refilled view no longer lists has a negative row and drops out of
            // the selection.
            if (ligne >= 0)
                nouvelle.select(modeleListe_->index(ligne, 0),
                                modeleListe_->index(ligne, modeleListe_->columnCount() - 1));
        }
        // One call replaces the whole selection, so selectionChanged, which runs AfficherDetail,
        // comes at most once instead of once a film.
        selection->select(nouvelle, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    lbListe_->setFocus();
    MaJCompteurs();
    // Called directly as well, since selectionChanged stays silent when the selection ends as it
    // was.
    AfficherDetail();
}
