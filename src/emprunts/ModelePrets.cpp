/*
 * Holds the current-loans rows and their ticks, which are the one part a view can edit. Remplir,
 * CocherTout and setData change ticks and then emit CochesChangees, so a listener can call Cochees
 * or FilmsCoches and get the new state. sort reorders the rows themselves, which also changes the
 * order of FilmsCoches, and moves persistent indexes along with their films.
 */
#include "emprunts/ModelePrets.h"

#include "db/lsDB.h"
#include "db/mrtDBDisplay.h"
#include "emprunts/lsEmprunts.h"

#include <algorithm>

ModelePrets::ModelePrets(QObject* parent) : QAbstractTableModel(parent) {}

void ModelePrets::Remplir(QList<LignePret> lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    endResetModel();
    // Emitted after the reset ends, when the new rows and their own ticks are in place; the ticks
    // of the old rows went with them.
    Q_EMIT CochesChangees();
}

void ModelePrets::CocherTout(bool coche) {
    for (LignePret& l : lignes_)
        l.coche = coche;
    // An empty list has no last row to name, so no cell change is announced; CochesChangees still
    // goes out.
    if (!lignes_.isEmpty())
        Q_EMIT dataChanged(index(0, Retour), index(rowCount() - 1, Retour), {Qt::CheckStateRole});
    Q_EMIT CochesChangees();
}

qsizetype ModelePrets::Cochees() const {
    return std::count_if(lignes_.cbegin(), lignes_.cend(), [](const LignePret& l) { return l.coche; });
}

QList<qint64> ModelePrets::FilmsCoches() const {
    QList<qint64> ids;
    for (const LignePret& l : lignes_)
        if (l.coche)
            ids << l.id;
    return ids;
}

int ModelePrets::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}

int ModelePrets::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NombreColonnes;
}

// Shared by data and sort, so a text column is ordered by what it shows. The tick column falls to
// the default, an empty text.
QString ModelePrets::texte(const LignePret& l, int colonne) const {
    switch (colonne) {
    case ID:
        return QString::number(l.id);
    case Reference:
        return l.reference;
    case Titre:
        return l.titre;
    case Emprunteur:
        return l.emprunteur;
    case Date:
        return l.date;
    default:
        return QString();
    }
}

QVariant ModelePrets::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lignes_.size())
        return {};
    const LignePret& l = lignes_[index.row()];
    if (role == Qt::CheckStateRole && index.column() == Retour)
        return l.coche ? Qt::Checked : Qt::Unchecked;
    // What a screen reader says after a tick: the count the window shows below the list.
    if (role == Qt::AccessibleDescriptionRole && index.column() == Retour)
        return ListePrets::Etat(rowCount(), Cochees()).texte;
    // The tick's cell has no text: none is given, so a copy there leaves the clipboard as it is.
    if (role == Qt::DisplayRole)
        return index.column() == Retour ? QVariant() : QVariant(texte(l, index.column()));
    if (role == Qt::TextAlignmentRole && index.column() == Date)
        return int(Qt::AlignCenter);
    // The days lent travel with the date cell under UserRole, apart from its displayed text.
    if (role == Qt::UserRole && index.column() == Date)
        return l.jours;
    return {};
}

bool ModelePrets::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Retour || role != Qt::CheckStateRole)
        return false;
    // Only the full Checked state (2) ticks the row; a partial state (1) unticks it, since `coche`
    // has two values.
    lignes_[index.row()].coche = value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT CochesChangees();
    return true;
}

Qt::ItemFlags ModelePrets::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Retour)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModelePrets::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Retour:
        return lsEmprunts::kRetour();
    case ID:
        return lsDB::kDBID();
    case Reference:
        return lsDB::kDBReference();
    case Titre:
        return lsDB::kDBTitreVF();
    case Emprunteur:
        return lsDB::kDBEmprunteur();
    case Date:
        return lsDB::kDBDateEmprunt();
    default:
        return {};
    }
}

void ModelePrets::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= NombreColonnes)
        return;
    // Announced before anything moves, so that views can save their selection and current cell as
    // persistent indexes, which the next line then collects.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList avant = persistentIndexList();
    // Row numbers lose their meaning once the sort runs, so the film behind each index is noted
    // first.
    QList<qint64> ids;
    for (const QModelIndex& i : avant)
        ids << lignes_[i.row()].id;
    const auto avantLigne = [this, column](const LignePret& a, const LignePret& b) {
        // The stored date is compared, not the shown one: in a day-first format, text order would
        // mix months and years.
        if (column == Date)
            return ListePrets::AvantParDate(a, b);
        // False sorts before true: ascending puts unticked rows first, descending puts ticked rows
        // first.
        if (column == Retour)
            return a.coche < b.coche;
        // Compared as numbers: 9 comes before 10, where their texts would put "10" first.
        if (column == ID)
            return a.id < b.id;
        // As a reader orders words: accents and case aside, then case alone.
        const QString ta = texte(a, column), tb = texte(b, column);
        const int r = mrtDBDisplay::CompareFolded(ta, tb);
        // The second comparison only settles a folded tie. When it gives 0 too, neither row goes
        // first and the stable sort keeps their order.
        return (r != 0 ? r : ta.compare(tb, Qt::CaseInsensitive)) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(lignes_.begin(), lignes_.end(), avantLigne);
    else
        std::stable_sort(lignes_.begin(), lignes_.end(),
                         [&](const LignePret& a, const LignePret& b) { return avantLigne(b, a); });
    // A film is in one row only: persistent indexes follow their film.
    QModelIndexList apres;
    // `apres` must match `avant` entry by entry. If film 7 was in row 0 and is now in row 3, its
    // index becomes row 3 with the same column. The search finds a row for each ID, as the sort
    // neither adds nor removes any.
    for (qsizetype k = 0; k < avant.size(); ++k) {
        const auto trouve = std::find_if(lignes_.cbegin(), lignes_.cend(),
                                         [&](const LignePret& l) { return l.id == ids[k]; });
        apres << index(static_cast<int>(trouve - lignes_.cbegin()), avant[k].column());
    }
    // Done before layoutChanged, on which views go back to their persistent indexes.
    changePersistentIndexList(avant, apres);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
