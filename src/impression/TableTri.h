#pragma once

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
    void Ajouter(QStringList cellules) { lignes_.append(std::move(cellules)); }

    const QStringList& Entetes() const { return entetes_; }
    qsizetype NombreColonnes() const { return entetes_.size(); }
    qsizetype NombreLignes() const { return lignes_.size(); }
    const QStringList& Ligne(qsizetype i) const { return lignes_[i]; }
    QString Cellule(qsizetype ligne, qsizetype colonne) const { return lignes_[ligne].value(colonne); }

    // Orders the rows with the two directions (1 ascending, -1 descending); rows that compare equal keep
    // their order. Each cell's key is made once.
    void Trier(int sens1, int sens2);
    // The comparison of rows a and b after the keys are made: negative, 0 or positive.
    int Comparer(qsizetype a, qsizetype b) const;
    // Makes the keys of the current rows (Trier does it itself).
    void PreparerCles(int sens1, int sens2);

    // "ID", "Duree", "EntreePrix", "SortiePrix", "IDEmprunt", "NombreSupport", "Note".
    static bool EnteteNumerique(const QString& entete);

private:
    struct Cle {
        bool numerique = false;
        std::vector<double> nombres;
        // Each distinct text's key once; each row points at its text's key.
        std::vector<QCollatorSortKey> textes;
        std::vector<int> indices;
    };
    int comparerColonne(const Cle& cle, qsizetype a, qsizetype b) const;

    QStringList entetes_;
    QList<QStringList> lignes_;
    std::vector<Cle> cles_;
    int sens1_ = 1;
    int sens2_ = 1;
};
