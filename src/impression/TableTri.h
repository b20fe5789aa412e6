#pragma once

#include "db/mrtLargeMemory.h"

#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The print run's sort buffer: one row of text cells per printed item, column 0 the film ID, each
// column headed by the field it holds. Columns 1 to 3 are the keys: numeric under a numeric field's
// heading, text (in the locale's collation) under any other; the first two follow the given
// directions, the third is always ascending. Cells past the column count take no part in the order.
class TableTri {
public:
    void Definir(const QStringList& entetes);
    // Adds a row; its texts are kept with the table (shared, not copied).
    void Ajouter(const QStringList& cellules);
    // Adds a row of `n` texts that stay where they are while the table is used: the table keeps only
    // where they lie.
    void AjouterVues(const QStringView* cellules, qsizetype n) {
        for (qsizetype k = 0; k < n; ++k)
            cellules_.push_back(cellules[k]);
        // Mostly a row as wide as the one before.
        if (largeur_ == n && lignes_ > 0)
            ++lignes_;
        else
            LigneAjoutee(n);
    }
    // Keeps `texte` with the table, for a row of views; where it lies.
    QStringView Conserver(QString texte);
    void Reserver(qsizetype lignes, qsizetype cellulesParLigne);

    const QStringList& Entetes() const { return entetes_; }
    qsizetype NombreColonnes() const { return entetes_.size(); }
    qsizetype NombreLignes() const { return lignes_; }
    // The row at `i` in the current order.
    QStringList Ligne(qsizetype i) const;
    QString Cellule(qsizetype ligne, qsizetype colonne) const {
        const qsizetype r = ordre_.empty() ? ligne : ordre_[size_t(ligne)];
        const qsizetype debut = Debut(r);
        return colonne < Debut(r + 1) - debut ? cellules_[size_t(debut + colonne)].toString() : QString();
    }

    // Orders the rows with the two directions (1 ascending, -1 descending); rows that compare equal keep
    // their order. Each cell's key is made once.
    void Trier(int sens1, int sens2);
    // The comparison of the rows added a-th and b-th after the keys are made: negative, 0 or positive.
    int Comparer(qsizetype a, qsizetype b) const;
    // Makes the keys of the current rows (Trier does it itself).
    void PreparerCles(int sens1, int sens2);

    // "ID", "Duree", "EntreePrix", "SortiePrix", "IDEmprunt", "NombreSupport", "Note".
    static bool EnteteNumerique(const QString& entete);

private:
    // The scratch arrays of one sort, in one allocation.
    struct Travail;
    void PreparerCles(int sens1, int sens2, const Travail& travail);
    // Each row's rank among the distinct values of column `c`, in the collation of `langue`; with
    // `lignes`, the rank of those rows among their values only, the other rows 0.
    std::vector<int> RangsColonne(qsizetype c, const QLocale& langue, const Travail& travail,
                                  const std::vector<int>* lignes) const;
    // The rows whose rank in `rangs` another row shares, in their order.
    static std::vector<int> LignesPartagees(const std::vector<int>& rangs);
    // The cell of the row added r-th; empty past its cells.
    QStringView CelluleAjoutee(qsizetype r, qsizetype colonne) const;
    // Where the cells of the row added r-th start (r: the row count, where the last ends).
    qsizetype Debut(qsizetype r) const { return largeur_ >= 0 ? r * largeur_ : debuts_[size_t(r)]; }
    // Counts a row of `largeur` cells just added.
    void LigneAjoutee(qsizetype largeur);

    QStringList entetes_;
    // The cells of every row one after another, in the order the rows were added. Arrays as long as
    // the list take memory that is mapped in few faults.
    mrtLargeVector<QStringView> cellules_;
    // The texts that rows given as strings hold (their characters stay where they are when this grows).
    std::vector<QString> textes_;
    qsizetype lignes_ = 0;
    // The cell count of every row while all rows have the same; -1 once they differ, and then row r
    // starts at debuts_[r] and ends at debuts_[r + 1].
    qsizetype largeur_ = 0;
    mrtLargeVector<qsizetype> debuts_;
    // The rows added, in the sorted order; empty: as added.
    mrtLargeVector<qsizetype> ordre_;
    // For each key, each row's place among the key column's distinct values in ascending order (equal
    // values share one), by the order the rows were added. The keys after the first only rank the rows
    // whose first key another row shares (the others hold 0); none when no row shares it.
    std::vector<std::vector<int>> cles_;
    int sens1_ = 1;
    int sens2_ = 1;
};
