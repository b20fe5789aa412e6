#pragma once

#include "db/mrtDBDisplay.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <vector>

// The status picture of a film in the list.
enum class mrtFilmStatus : quint8 {
    None,           // not lent and seen, or any other combination
    Out,            // taken out of the collection: dot_blue
    LentSeen,       // dot_orange
    LentNotSeen,    // dot_green_orange
    NotLentNotSeen, // dot_green
};

// One film of the list: its ID, the title's sort key, its status and the stored text of each list
// column (display forms are made when a cell is shown). The column texts share one string, so a
// row costs two allocations whatever the number of columns.
struct mrtFilmListRow {
    qint64 id = 0;
    QString sortKey;
    mrtFilmStatus status = mrtFilmStatus::None;
    QString texts;                     // the columns' texts, one after another
    QVarLengthArray<quint32, 12> ends; // where each column's text ends in `texts`

    qsizetype ColumnCount() const { return ends.size(); }
    // The stored text of a list column; empty for a column the row does not have.
    QStringView Value(qsizetype column) const;
    void SetValues(const QStringList& values);
};

// What one filling of the film list produces: the list's column names (entry 0 is the status
// column), the display settings of the filling and the rows in the engine's order.
struct mrtFilmListData {
    QStringList columns;
    mrtDisplaySettings settings;
    std::vector<mrtFilmListRow> rows;
};

// The status of a film from its three flags ("OUI"/"NON", case ignored).
mrtFilmStatus mrtFilmStatusOf(const QString& sortie, const QString& pretEnCours, const QString& filmVu);
