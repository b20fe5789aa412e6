/*
 * Keeps the texts of the film list in a few large blocks, with each row holding only a pointer to
 * its record. Room hands out space at the end of the last block, and Used must follow to claim
 * what was written. A row whose texts are changed gets an array of its own, which CopyIn or Repack
 * can bring back into blocks. Rows moved between lists must travel with their blocks, since a row
 * does not keep its block alive.
 */
#include "db/mrtFilmListData.h"

#include <algorithm>

// With 8-byte pointers: 8 for the ID, 1 for the status, 3 of padding, 4 for the part count and 8
// for each of the two pointers.
static_assert(sizeof(void*) != 8 || sizeof(mrtFilmListRow) == 32);

namespace {
bool Oui(const QString& v) {
    return v.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0;
}
bool Non(const QString& v) {
    return v.compare(QLatin1String("NON"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Being out wins over any loan. A flag that is neither OUI nor NON, such as an empty one, matches
// no loan case and gives None.
mrtFilmStatus mrtFilmStatusOf(const QString& sortie, const QString& pretEnCours, const QString& filmVu) {
    if (Oui(sortie))
        return mrtFilmStatus::Out;
    if (Oui(pretEnCours) && Oui(filmVu))
        return mrtFilmStatus::LentSeen;
    if (Oui(pretEnCours) && Non(filmVu))
        return mrtFilmStatus::LentNotSeen;
    if (Non(pretEnCours) && Non(filmVu))
        return mrtFilmStatus::NotLentNotSeen;
    return mrtFilmStatus::None;
}

mrtFilmListRow::mrtFilmListRow(const mrtFilmListRow& r)
    : id(r.id), status(r.status), parts_(r.parts_), text_(r.text_) {
    // A row that points into a block is copied as a pointer only, so the copy is valid no longer
    // than that block.
    if (r.own_) {
        const qsizetype size = r.RecordSize();
        own_.reset(new QChar[static_cast<std::size_t>(size)]);
        std::copy(r.text_, r.text_ + size, own_.get());
        text_ = own_.get();
    }
}

mrtFilmListRow& mrtFilmListRow::operator=(const mrtFilmListRow& r) {
    // The temporary is moved in, so this does not call itself, and the old texts go only once the
    // copy is complete.
    if (this != &r)
        *this = mrtFilmListRow(r);
    return *this;
}

// Values "Alien" and "1979" with key "alien" make 3 parts: 6 characters of head and 14 of text,
// with ends at 5, 9 and 14. The key is written in full here, even when it equals a column.
void mrtFilmListRow::SetTexts(const QStringList& values, QStringView key) {
    const qsizetype parts = values.size() + 1;
    qsizetype size = 2 * parts + key.size();
    for (const QString& v : values)
        size += v.size();
    std::unique_ptr<QChar[]> record(new QChar[static_cast<std::size_t>(size)]);
    QChar* const begin = record.get() + 2 * parts;
    QChar* out = begin;
    for (qsizetype p = 0; p < parts; ++p) {
        const QStringView v = p < values.size() ? QStringView(values[p]) : key;
        out = std::copy(v.begin(), v.end(), out);
        WriteEnd(record.get(), p, static_cast<quint32>(out - begin));
    }
    // The old array is released only now, so `key` may be a view into it.
    own_ = std::move(record);
    text_ = own_.get();
    parts_ = static_cast<quint32>(parts);
}

void mrtFilmListRow::SetValues(const QStringList& values) {
    // A key marked as a column's text is resolved first, so it keeps its value when that column
    // changes.
    SetTexts(values, SortKey().toString());
}

void mrtFilmListRow::SetSortKey(QStringView key) {
    QStringList values;
    for (qsizetype c = 0; c < ColumnCount(); ++c)
        values << Value(c).toString();
    SetTexts(values, key);
}

void mrtFilmListRow::PointAt(const QChar* record, qsizetype parts) {
    // This frees the row's own array, so `record` must not lie in it.
    own_.reset();
    text_ = record;
    parts_ = static_cast<quint32>(parts);
}

namespace {

// Blocks start at 128 KiB and double up to 2 MiB, the size of a huge page (see mrtLargeMemory):
// a long list takes its text memory in few large pieces.
constexpr qsizetype kFirstBlock = 1 << 16; // characters
constexpr qsizetype kLargestBlock = 1 << 20;

} // namespace

mrtFilmListData::Block mrtFilmListData::NewBlock(qsizetype size) {
    void* p = mrtLargeMemory::Allocate(static_cast<std::size_t>(size) * sizeof(char16_t));
    return {std::unique_ptr<char16_t[], Free>(static_cast<char16_t*>(p)), size};
}

QChar* mrtFilmListData::Room(qsizetype size) {
    // A record is never split: when it does not fit, the rest of the block is left unused.
    if (blocks_.empty() || blocks_.back().size - blockUsed_ < size) {
        if (!spare_.empty() && spare_.back().size >= size) {
            blocks_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        } else {
            const qsizetype grown = kFirstBlock << std::min<std::size_t>(blocks_.size(), 4);
            blocks_.push_back(NewBlock(std::max(grown, size)));
        }
        blockUsed_ = 0;
    }
    // QChar holds one char16_t: the block's characters are QChars.
    return reinterpret_cast<QChar*>(blocks_.back().text.get()) + blockUsed_;
}

void mrtFilmListData::Reuse(mrtFilmListData&& old) {
    // The rows go first, as they point into the blocks about to be handed over.
    old.rows.clear();
    if (rows.empty() && rows.capacity() < old.rows.capacity())
        rows.swap(old.rows);
    // A block made for one long text is let go.
    for (Block& b : old.blocks_)
        if (b.size <= kLargestBlock)
            spare_.push_back(std::move(b));
    for (Block& b : old.spare_)
        spare_.push_back(std::move(b));
    old = mrtFilmListData();
}

void mrtFilmListData::TakeRows(mrtFilmListData& from,
                               const std::function<bool(const mrtFilmListRow&)>& keep) {
    for (mrtFilmListRow& r : from.rows)
        if (!keep || keep(r))
            rows.push_back(std::move(r));
    from.rows.clear();
    // The blocks go before any in this list that still has room, so that one stays the last. A
    // list without blocks takes the last block of `from` as it is, with the part of it in use.
    if (blocks_.empty())
        blockUsed_ = from.blockUsed_;
    const auto at = blocks_.empty() ? blocks_.end() : blocks_.end() - 1;
    // Blocks A, B here and C, D from the other list give A, C, D, B, and `blockUsed_` still speaks
    // of B.
    blocks_.insert(at, std::make_move_iterator(from.blocks_.begin()),
                   std::make_move_iterator(from.blocks_.end()));
    from.blocks_.clear();
    from.blockUsed_ = 0;
}

qsizetype mrtFilmListData::BlockSize() const {
    qsizetype n = 0;
    for (const Block& b : blocks_)
        n += b.size;
    return n;
}

void mrtFilmListData::CopyIn(mrtFilmListRow& row) {
    const qsizetype size = row.RecordSize();
    QChar* out = Room(size);
    std::copy(row.Record(), row.Record() + size, out);
    Used(size);
    // Comes after the copy, since the source may be the row's own array.
    row.PointAt(out, row.Parts());
}

void mrtFilmListData::Repack() {
    mrtFilmListData packed;
    for (mrtFilmListRow& r : rows)
        packed.CopyIn(r);
    // The old blocks are freed here, when every row already points into the new ones.
    blocks_ = std::move(packed.blocks_);
    blockUsed_ = packed.blockUsed_;
}
