#include "filmlist/gui/ValueListControls.h"

#include "db/mrtDatabase.h"

#include <QComboBox>
#include <QCompleter>
#include <QStandardItemModel>

namespace {

void Fill(mrtDatabase& db, QComboBox* box, const QString& column, const QString& table) {
    const std::optional<QStringList> values = db.ValueList(column, table);
    box->clear();
    if (!values)
        return;
    for (const QString& v : *values)
        box->addItem(v, v);
}

// Items found by their exact text only. A combo box looks the text typed in it up with its completer's
// case sensitivity, and takes the item found in its place.
class ExactItems : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        return QStandardItemModel::match(start, role, value, hits, flags | Qt::MatchCaseSensitive);
    }
};

} // namespace

void ValueListControls::KeepTypedText(QComboBox* box) {
    box->setModel(new ExactItems(box));
    box->setInsertPolicy(QComboBox::NoInsert);
}

void ValueListControls::PopulateComboBox(mrtDatabase& db, QComboBox* box, const QString& column,
                                         const QString& table) {
    Fill(db, box, column, table);
    if (box->isEditable() && box->completer()) {
        box->completer()->setCompletionMode(QCompleter::InlineCompletion);
        box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    }
}

bool ValueListControls::PopulateComboBoxes(mrtDatabase* db,
                                           std::span<const std::pair<QComboBox*, const char*>> boxes,
                                           const QString& table) {
    if (!db)
        return true;
    for (const auto& [box, column] : boxes) {
        PopulateComboBox(*db, box, QString::fromLatin1(column), table);
        // Each list after a lock would wait for it in turn, on the interface.
        if (db->errorCode() != 0 && (!db->LienOuvert() || db->BaseVerrouillee()))
            return false;
    }
    return true;
}

void ValueListControls::PopulatePopupMenu(mrtDatabase& db, QComboBox* menu, const QString& column,
                                          const QString& table) {
    Fill(db, menu, column, table);
}
