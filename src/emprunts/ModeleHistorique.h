/*
 * Declares a read-only table model that holds the loan-history rows itself and sorts them without
 * a proxy model.
 */
#pragma once

#include "emprunts/HistoriquePrets.h"

#include <QAbstractTableModel>

// The loan history list: Lent to, Title, Lent date, Return date.
class ModeleHistorique : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleHistorique(QObject* parent = nullptr);

    void Remplir(QList<LigneHistorique> lignes);
    // The reference is to the live list: a later sort or Remplir changes what it shows, so copy it
    // to keep the rows.
    const QList<LigneHistorique>& Lignes() const { return lignes_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<LigneHistorique> lignes_;
};
