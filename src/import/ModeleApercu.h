#pragma once

#include "import/DonneesImport.h"

#include <QAbstractTableModel>
#include <QStringList>

// The import preview: one row per film read, in reading order and never sorted; column 0 the poster
// thumbnail (decoded when it is painted), column 1 the tick, which is the film's own "Importer" flag,
// then the 37 films columns by their stored names. Keeps the selection's counts.
class ModeleApercu : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleApercu(QObject* parent = nullptr);

    // The 37 field columns, in the order of the preview.
    static const QStringList& Champs();

    // FillListbox: shows `donnees` (which must outlive the model's use) and counts the ticked films.
    void Remplir(DonneesImport* donnees);
    // "%1 line(s) | Selection : %2 poster(s) - %3 loan(s) - %4 movie(s)."
    QString TexteCompteurs() const;
    // Row height: taller when the run supplies posters.
    int HauteurLigne() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void compteursChanges();

private:
    // The loans filed under the film's "ID" (none without one).
    qint64 pretsDuFilm(const FicheFilmImport& fiche) const;

    DonneesImport* donnees_ = nullptr;
};
