#pragma once

#include "db/mrtDBDisplay.h"

#include <QList>
#include <QString>
#include <QStringList>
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
// column (display forms are made when a cell is shown).
struct mrtFilmListRow {
    qint64 id = 0;
    QString sortKey;
    mrtFilmStatus status = mrtFilmStatus::None;
    QList<QString> values;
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
