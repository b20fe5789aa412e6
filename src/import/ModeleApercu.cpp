/*
 * Shows the staged films as a table and keeps three counts of the selection: ticked films, their
 * posters and their loans. Remplir counts from scratch, then setData adds or takes away one film's
 * share, so both must apply the same conditions or the totals drift apart. Ticks and counts live
 * in the DonneesImport that the model points to, not in the model itself. compteursChanges is
 * emitted after either method changes the counts, and TexteCompteurs builds its line from their
 * current values.
 */
#include "import/ModeleApercu.h"

#include "core/Commun.h"
#include "core/lsImportExport.h"
#include "core/lsMenus.h"

ModeleApercu::ModeleApercu(QObject* parent) : QAbstractTableModel(parent) {}

// The columns of the preview are the staged films' slots, in their order.
const QStringList& ModeleApercu::Champs() {
    return ChampsFilm::Table().Noms();
}

// A null `donnees` empties the table. The pointer changes inside the reset because rowCount and
// data read through it as soon as a view asks.
void ModeleApercu::Remplir(DonneesImport* donnees) {
    beginResetModel();
    donnees_ = donnees;
    if (donnees_) {
        donnees_->MovieCount = 0;
        donnees_->PosterCount = 0;
        // Only the loans of ticked films that are in the list count.
        donnees_->BorrowingCount = 0;
        for (const FicheFilmImport& f : donnees_->FilmsImport) {
            if (!f.Importer.Lire())
                continue;
            ++donnees_->MovieCount;
            if (donnees_->avecAffiches && f.affiche == FicheFilmImport::Affiche::Image)
                ++donnees_->PosterCount;
            donnees_->BorrowingCount += pretsDuFilm(f);
        }
    }
    endResetModel();
    Q_EMIT compteursChanges();
}

QString ModeleApercu::TexteCompteurs() const {
    const auto n = [](qint64 v) { return QString::number(v); };
    if (!donnees_)
        return Commun::LibelleDynamique(lsImportExport::kCompteurSelectionImport(), n(0), n(0), n(0), n(0));
    // The first number covers the films read, ticked or not; the three others cover the ticked
    // ones.
    return Commun::LibelleDynamique(lsImportExport::kCompteurSelectionImport(),
                                    n(donnees_->FilmsImport.size()), n(donnees_->PosterCount),
                                    n(donnees_->BorrowingCount), n(donnees_->MovieCount));
}

int ModeleApercu::HauteurLigne() const {
    return donnees_ && donnees_->avecAffiches ? 50 : 20;
}

int ModeleApercu::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !donnees_ ? 0 : int(donnees_->FilmsImport.size());
}

int ModeleApercu::columnCount(const QModelIndex& parent) const {
    // The two extra columns are the poster and the tick, so field k sits in column k + 2; data and
    // headerData take the 2 off again.
    return parent.isValid() ? 0 : int(Champs().size()) + 2;
}

QVariant ModeleApercu::data(const QModelIndex& index, int role) const {
    // An index from another model, or past the last row, stops here, which keeps the list access
    // below in range.
    if (!donnees_ || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const FicheFilmImport& f = donnees_->FilmsImport[index.row()];
    switch (index.column()) {
    case 0:
        if (role == Qt::DecorationRole && donnees_->avecAffiches)
            return f.Vignette(); // decoded when painted: the list keeps only the compressed thumbnails
        return {};
    case 1:
        if (role == Qt::CheckStateRole)
            return f.Importer.Lire() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return Qt::AlignCenter;
        return {};
    default:
        if (role == Qt::DisplayRole)
            return f.Valeur(index.column() - 2);
        return {};
    }
}

bool ModeleApercu::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!donnees_ || role != Qt::CheckStateRole || index.column() != 1 ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    FicheFilmImport& f = donnees_->FilmsImport[index.row()];
    const bool coche = value.value<Qt::CheckState>() == Qt::Checked;
    // With the tick already in this state the counts must not move again. The answer is still
    // true, since the value asked for is in place.
    if (coche == f.Importer.Lire())
        return true;
    f.Importer.Ecrire(coche);
    // One sign serves the three counts: unticking a film with 2 loans takes 1 from the films and 2
    // from the loans.
    const qint64 d = coche ? 1 : -1;
    donnees_->MovieCount += d;
    if (donnees_->avecAffiches && f.affiche == FicheFilmImport::Affiche::Image)
        donnees_->PosterCount += d;
    donnees_->BorrowingCount += d * pretsDuFilm(f);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT compteursChanges();
    return true;
}

Qt::ItemFlags ModeleApercu::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 1)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeleApercu::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral(" ");
    if (section == 1)
        return lsMenus::kMenuImporter();
    return Champs()[section - 2];
}

qint64 ModeleApercu::pretsDuFilm(const FicheFilmImport& fiche) const {
    // The slot is looked up once, as this runs for each ticked film of a fill and at each change
    // of a tick.
    static const int id = ChampsFilm::Table().Slot(u"ID");
    if (!fiche.A(id))
        return 0;
    const auto prets = donnees_->EmpruntsImport.constFind(fiche.Valeur(id));
    return prets == donnees_->EmpruntsImport.cend() ? 0 : prets->size();
}
