#include "db/mrtFilmListData.h"

namespace {
bool Oui(const QString& v) {
    return v.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0;
}
bool Non(const QString& v) {
    return v.compare(QLatin1String("NON"), Qt::CaseInsensitive) == 0;
}
} // namespace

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

void mrtFilmListRow::SetTexts(const QStringList& values, QStringView key) {
    const qsizetype parts = values.size() + 1;
    QString record(2 * parts, QChar());
    quint32 end = 0;
    for (qsizetype p = 0; p < parts; ++p) {
        const QStringView v = p < values.size() ? QStringView(values[p]) : key;
        record += v;
        WriteEnd(record.data(), p, end += static_cast<quint32>(v.size()));
    }
    own_ = std::move(record);
    text_ = own_.constData();
    parts_ = static_cast<quint32>(parts);
}

void mrtFilmListRow::SetValues(const QStringList& values) {
    SetTexts(values, SortKey().toString());
}

void mrtFilmListRow::SetSortKey(QStringView key) {
    QStringList values;
    for (qsizetype c = 0; c < ColumnCount(); ++c)
        values << Value(c).toString();
    SetTexts(values, key);
}

void mrtFilmListRow::PointAt(const QChar* record, qsizetype parts) {
    own_.clear();
    text_ = record;
    parts_ = static_cast<quint32>(parts);
}

namespace {
constexpr qsizetype kBlock = 1 << 16;
}

QChar* mrtFilmListData::Room(qsizetype size) {
    if (blocks_.empty() || blockSizes_.back() - blockUsed_ < size) {
        const qsizetype n = std::max(kBlock, size);
        if (n == kBlock && !spare_.empty()) {
            blocks_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        } else {
            blocks_.push_back(std::make_unique_for_overwrite<QChar[]>(static_cast<std::size_t>(n)));
        }
        blockSizes_.push_back(n);
        blockUsed_ = 0;
    }
    return blocks_.back().get() + blockUsed_;
}

void mrtFilmListData::Reuse(mrtFilmListData&& old) {
    old.rows.clear();
    if (rows.empty() && rows.capacity() < old.rows.capacity())
        rows.swap(old.rows);
    for (std::size_t i = 0; i < old.blocks_.size(); ++i)
        if (old.blockSizes_[i] == kBlock)
            spare_.push_back(std::move(old.blocks_[i]));
    for (auto& b : old.spare_)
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
    blockSizes_.insert(blockSizes_.begin() + (at - blocks_.begin()), from.blockSizes_.begin(),
                       from.blockSizes_.end());
    blocks_.insert(at, std::make_move_iterator(from.blocks_.begin()),
                   std::make_move_iterator(from.blocks_.end()));
    from.blocks_.clear();
    from.blockSizes_.clear();
    from.blockUsed_ = 0;
}

qsizetype mrtFilmListData::BlockSize() const {
    qsizetype n = 0;
    for (qsizetype s : blockSizes_)
        n += s;
    return n;
}

void mrtFilmListData::Repack() {
    mrtFilmListData packed;
    for (mrtFilmListRow& r : rows) {
        const qsizetype size = r.RecordSize();
        QChar* out = packed.Room(size);
        std::copy(r.Record(), r.Record() + size, out);
        packed.Used(size);
        r.PointAt(out, r.Parts());
    }
    blocks_ = std::move(packed.blocks_);
    blockSizes_ = std::move(packed.blockSizes_);
    blockUsed_ = packed.blockUsed_;
}
