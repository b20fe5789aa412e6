/*
 * Shows loan-history rows as a flat, read-only table of text. Remplir takes over a list of rows,
 * data and headerData choose a field or a title by the column numbers of HistoriquePrets, and sort
 * reorders the same list in place. Both ways of changing the list are wrapped in a model reset, so
 * attached views drop their indexes and read the rows again.
 */
#include "emprunts/ModeleHistorique.h"

#include "db/lsDB.h"

#include <algorithm>

ModeleHistorique::ModeleHistorique(QObject* parent) : QAbstractTableModel(parent) {}

void ModeleHistorique::Remplir(QList<LigneHistorique> lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    endResetModel();
}

int ModeleHistorique::rowCount(const QModelIndex& parent) const {
    // Rows have no children: without the 0 for a valid parent, the whole table would appear again
    // under each row.
    return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}

int ModeleHistorique::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : HistoriquePrets::NombreColonnes;
}

QVariant ModeleHistorique::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lignes_.size() || role != Qt::DisplayRole)
        return {};
    const LigneHistorique& l = lignes_[index.row()];
    switch (index.column()) {
    case HistoriquePrets::Emprunteur:
        return l.emprunteur;
    case HistoriquePrets::Titre:
        return l.titre;
    case HistoriquePrets::DateEmprunt:
        return l.dateEmprunt;
    case HistoriquePrets::DateRetour:
        return l.dateRetour;
    default:
        return {};
    }
}

QVariant ModeleHistorique::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case HistoriquePrets::Emprunteur:
        return lsDB::kDBEmprunteur();
    case HistoriquePrets::Titre:
        return lsDB::kDBTitreVF();
    case HistoriquePrets::DateEmprunt:
        return lsDB::kDBDateEmprunt();
    case HistoriquePrets::DateRetour:
        return lsDB::kDBDateRetour();
    default:
        return {};
    }
}

void ModeleHistorique::sort(int column, Qt::SortOrder order) {
    // Qt uses column -1 for "no sorting": the rows then keep their present order.
    if (column < 0 || column >= HistoriquePrets::NombreColonnes)
        return;
    // Rows hold no identity of their own: selections are dropped rather than followed.
    beginResetModel();
    std::stable_sort(lignes_.begin(), lignes_.end(), [&](const LigneHistorique& a, const LigneHistorique& b) {
        const int c = HistoriquePrets::Comparer(a, b, column);
        // Descending tests c > 0 rather than negating the ascending test: equal rows give false
        // both ways, as the sort requires, and keep their relative order.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    endResetModel();
}
