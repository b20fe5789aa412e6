#pragma once

#include "db/mrtDBDisplay.h"
#include "db/mrtLargeMemory.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <functional>
#include <memory>
#include <vector>

// The status picture of a film in the list.
enum class mrtFilmStatus : quint8 {
    None,           // not lent and seen, or any other combination
    Out,            // taken out of the collection: dot_blue
    LentSeen,       // dot_orange
    LentNotSeen,    // dot_green_orange
    NotLentNotSeen, // dot_green
};

// One film of the list: its ID, its status, the stored text of each list column (display forms
// are made when a cell is shown) and the title's sort key. The texts lie in one record, either the
// row's own array or a place in a block of the list that filled it (see mrtFilmListData), so a
// filled row costs no allocation of its own whatever the number of columns. A record starts with
// where each part ends (two characters each, low half first), then the parts one after another:
// the columns' texts, then the sort key. A sort key that is the text of a column (the title, when
// articles are not set aside) is not written again: its end is kSameAs and the column's number.
struct mrtFilmListRow {
    mrtFilmListRow() = default;
    // A copy of a row with texts of its own gets its own copy of them.
    mrtFilmListRow(const mrtFilmListRow& r);
    mrtFilmListRow& operator=(const mrtFilmListRow& r);
    mrtFilmListRow(mrtFilmListRow&&) noexcept = default;
    mrtFilmListRow& operator=(mrtFilmListRow&&) noexcept = default;

    qint64 id = 0;
    mrtFilmStatus status = mrtFilmStatus::None;

    qsizetype ColumnCount() const { return parts_ > 0 ? parts_ - 1 : 0; }
    // The stored text of a list column; empty for a column the row does not have.
    QStringView Value(qsizetype column) const {
        return column < ColumnCount() ? Part(column) : QStringView();
    }
    QStringView SortKey() const {
        if (parts_ == 0)
            return {};
        const quint32 end = End(parts_ - 1);
        return Part(end & kSameAs ? static_cast<qsizetype>(end & ~kSameAs) : parts_ - 1);
    }
    // The row's texts become its own: the column values and the sort key, or one of them.
    void SetTexts(const QStringList& values, QStringView key);
    void SetValues(const QStringList& values);
    void SetSortKey(QStringView key);
    // Points the row at a record of `parts` parts that its list keeps.
    void PointAt(const QChar* record, qsizetype parts);
    const QChar* Record() const { return text_; }
    // Characters of the record.
    qsizetype RecordSize() const { return parts_ > 0 ? 2 * parts_ + TextsEnd() : 0; }
    qsizetype Parts() const { return parts_; }

    // Writes the head of a record: part `part` ends `end` characters after the head.
    static void WriteEnd(QChar* record, qsizetype part, quint32 end) {
        record[2 * part] = QChar(static_cast<char16_t>(end & 0xFFFF));
        record[2 * part + 1] = QChar(static_cast<char16_t>(end >> 16));
    }
    // Marks the sort key, part `part` (the last), as the text of column `column`.
    static void WriteKeyAsColumn(QChar* record, qsizetype part, qsizetype column) {
        WriteEnd(record, part, kSameAs | static_cast<quint32>(column));
    }
    static constexpr quint32 kSameAs = 0x80000000;

private:
    quint32 End(qsizetype part) const {
        return text_[2 * part].unicode() | (static_cast<quint32>(text_[2 * part + 1].unicode()) << 16);
    }
    // Where the last text of the record ends.
    quint32 TextsEnd() const {
        const quint32 end = End(parts_ - 1);
        return !(end & kSameAs) ? end : parts_ > 1 ? End(parts_ - 2) : 0;
    }
    QStringView Part(qsizetype part) const {
        if (part < 0 || part >= parts_)
            return {};
        const quint32 start = part == 0 ? 0 : End(part - 1);
        return QStringView(text_ + 2 * parts_ + start, End(part) - start);
    }

    // Rows are many: the members are laid out so that a row takes 32 bytes.
    quint32 parts_ = 0;
    const QChar* text_ = nullptr; // the record, in own_ or in a block of the list
    std::unique_ptr<QChar[]> own_;
};

// What one filling of the film list produces: the list's column names (entry 0 is the status
// column), the display settings of the filling and the rows in the engine's order.
struct mrtFilmListData {
    QStringList columns;
    mrtDisplaySettings settings;
    mrtLargeVector<mrtFilmListRow> rows;

    // Room for `size` characters that stay where they are while the list lives; `Used` then says
    // how many of them were written.
    QChar* Room(qsizetype size);
    void Used(qsizetype size) { blockUsed_ += size; }
    // Copies the record of `row` into this list's blocks; `row` then points there.
    void CopyIn(mrtFilmListRow& row);
    // Moves rows of `from` to the end of this list, with the blocks their texts lie in.
    void TakeRows(mrtFilmListData& from, const std::function<bool(const mrtFilmListRow&)>& keep = {});
    // Characters held in blocks.
    qsizetype BlockSize() const;
    // Copies the texts of every row into new blocks and frees the old ones.
    void Repack();
    // Drops the rows of `old` and keeps its memory for the rows and texts of this list, which
    // must have no rows yet: a list filled again and again does not ask the system for memory
    // each time.
    void Reuse(mrtFilmListData&& old);

private:
    // Storage left unset until written: it is always written before it is read.
    struct Free {
        void operator()(char16_t* p) const { mrtLargeMemory::Free(p); }
    };
    struct Block {
        std::unique_ptr<char16_t[], Free> text;
        qsizetype size = 0;
    };
    static Block NewBlock(qsizetype size);

    std::vector<Block> blocks_;
    qsizetype blockUsed_ = 0;
    std::vector<Block> spare_; // blocks kept from an old list, not in use
};

// The status of a film from its three flags ("OUI"/"NON", case ignored).
mrtFilmStatus mrtFilmStatusOf(const QString& sortie, const QString& pretEnCours, const QString& filmVu);
