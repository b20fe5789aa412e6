/*
 * Fills and resets a search kept as parallel arrays, where one index across the arrays is one
 * criterion and numberOfItem is the next free index.
 */
#include "db/mrtDBSearch.h"

#include <algorithm>

void mrtDBSearch::Clear() {
    numberOfItem = 0;
    includeOut = false;
    name.clear();
    logicalOperator = QStringLiteral("AND");
}

bool mrtDBSearch::AddCriteria(const QString& type, const QString& column, const QString& op,
                              const QString& value1, const QString& value2) {
    // A negative count would become a huge index in the cast below.
    if (numberOfItem >= kMaxCriteria || numberOfItem < 0)
        return false;
    const auto n = static_cast<std::size_t>(numberOfItem);
    itemType[n] = type;
    item[n] = column;
    itemOperator[n] = op;
    if (!value1.isEmpty())
        firstValue[n] = DoublerApostrophes(value1);
    if (!value2.isEmpty())
        secondValue[n] = DoublerApostrophes(value2);
    ++numberOfItem;
    return true;
}

// The count is a public field, so it is bounded before anyone uses it to index the arrays.
int mrtDBSearch::CriteriaInUse() const {
    return static_cast<int>(std::clamp<qint64>(numberOfItem, 0, kSlots));
}

QString mrtDBSearch::kTexteMaximumCriteres() {
    return QStringLiteral("Nombre maximum de critères sélectionnés");
}

QString mrtDBSearch::DoublerApostrophes(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}
