#pragma once

#include "emprunts/ListePrets.h"

#include <QAbstractTableModel>

// The current-loans list: Return (tick), ID (hidden), Reference, Title, Lent to, Lent date.
class ModelePrets : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne { Retour = 0, ID, Reference, Titre, Emprunteur, Date, NombreColonnes };

    explicit ModelePrets(QObject* parent = nullptr);

    void Remplir(QList<LignePret> lignes);
    const QList<LignePret>& Lignes() const { return lignes_; }
    // Ticks or unticks every row.
    void CocherTout(bool coche);
    qsizetype Cochees() const;
    // The IDs of the ticked films, in the list's order.
    QList<qint64> FilmsCoches() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The loan date sorts by the stored date, then by reference; the other columns by their text.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void CochesChangees();

private:
    QString texte(const LignePret& l, int colonne) const;

    QList<LignePret> lignes_;
};
