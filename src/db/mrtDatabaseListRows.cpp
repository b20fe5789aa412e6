// Reading the rows of the film list. On an SQLite file the statement runs through the sqlite3
// handle of the connection: UTF-8 values are bound and read as they are stored, and only the texts
// the list keeps become QStrings.
#include "db/SQLiteNatif.h"
#include "db/mrtDatabase.h"

#include <QSqlError>
#include <QStringDecoder>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <sqlite3.h>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace {

bool Oui(const unsigned char* text, int bytes) {
    return bytes == 3 && (text[0] | 0x20) == 'o' && (text[1] | 0x20) == 'u' && (text[2] | 0x20) == 'i';
}

bool Non(const unsigned char* text, int bytes) {
    return bytes == 3 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'o' && (text[2] | 0x20) == 'n';
}

mrtFilmStatus Status(sqlite3_stmt* st) {
    // Each flag is read once: "OUI", "NON" or anything else.
    enum class Flag { Other, Oui, Non };
    const auto flag = [st](int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        if (!t)
            return Flag::Other;
        const int bytes = sqlite3_column_bytes(st, c);
        return Oui(t, bytes) ? Flag::Oui : Non(t, bytes) ? Flag::Non : Flag::Other;
    };
    if (flag(2) == Flag::Oui)
        return mrtFilmStatus::Out;
    const Flag pret = flag(3), vu = flag(4);
    if (pret == Flag::Oui && vu == Flag::Oui)
        return mrtFilmStatus::LentSeen;
    if (pret == Flag::Oui && vu == Flag::Non)
        return mrtFilmStatus::LentNotSeen;
    if (pret == Flag::Non && vu == Flag::Non)
        return mrtFilmStatus::NotLentNotSeen;
    return mrtFilmStatus::None;
}

// Widens the ASCII bytes from `p` on into `out`, up to the first other byte or `end`. Whole blocks
// of bytes are widened, past the last ASCII one too: the room at `out` holds at least as many
// characters as there are bytes left (UTF-8 never takes fewer bytes than UTF-16 takes units).
void WidenAscii(const unsigned char*& p, const unsigned char* end, QChar*& out) {
#if defined(__SSE2__) && defined(__x86_64__)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(b, zero));
        if (const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(b))) {
            const int ascii = std::countr_zero(high);
            p += ascii;
            out += ascii;
            return;
        }
        p += 16;
        out += 16;
    }
    for (const qsizetype size : {8, 4}) {
        if (end - p < size)
            continue;
        quint64 bytes = 0;
        std::memcpy(&bytes, p, static_cast<std::size_t>(size));
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<qint64>(bytes)), zero);
        if (size == 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), b);
        else
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), b);
        if (const quint64 high = bytes & 0x8080808080808080ULL) {
            const int ascii = std::countr_zero(high) / 8;
            p += ascii;
            out += ascii;
            return;
        }
        p += size;
        out += size;
    }
#else
    // Eight bytes at a time while they are all ASCII, then one character at a time.
    for (quint64 eight; end - p >= 8; p += 8, out += 8) {
        std::memcpy(&eight, p, 8);
        if (eight & 0x8080808080808080ULL)
            break;
        for (int i = 0; i < 8; ++i)
            out[i] = QChar(static_cast<char16_t>(p[i]));
    }
#endif
    while (p != end && *p < 0x80)
        *out++ = QChar(static_cast<char16_t>(*p++));
}

// Appends UTF-8 `text` at `out` as UTF-16, as QString::fromUtf8 reads it. Most stored texts are
// ASCII and are widened at once; two- and three-byte characters (accented letters, punctuation) are
// decoded here too. From any other byte (a four-byte form, an invalid sequence, a byte order mark
// at the start, which is dropped) the decoder takes the rest. The room at `out` holds as many
// characters as `text` has bytes.
QChar* Decode(QStringDecoder& decoder, QChar* out, QByteArrayView text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const start = p;
    const auto* const end = p + text.size();
    while (p != end) {
        WidenAscii(p, end, out);
        if (p == end)
            break;
        const unsigned char b = *p;
        const auto follows = [&](qsizetype i) { return end - p > i && (p[i] & 0xC0) == 0x80; };
        if (b >= 0xC2 && b <= 0xDF && follows(1)) {
            *out++ = QChar(static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
            continue;
        }
        if (b >= 0xE0 && (b <= 0xEE || (b == 0xEF && p != start)) && follows(1) && follows(2)) {
            const char16_t u =
                static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            // Not an overlong form, nor half of a surrogate pair.
            if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
                *out++ = QChar(u);
                p += 3;
                continue;
            }
        }
        return decoder.appendToBuffer(out, QByteArrayView(p, end));
    }
    return out;
}

} // namespace

bool mrtDatabase::FetchListRows(const QString& sql, const QVariantList& values, const QList<int>& source,
                                const mrtDisplaySettings& settings, mrtFilmListData& list) {
    const qsizetype n = source.size();
    sqlite3* handle = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr;
    if (!handle) {
        auto q = Exec(sql, values);
        if (!q)
            return false;
        while (q->next()) {
            mrtFilmListRow row;
            row.id = q->value(0).toLongLong();
            row.status =
                mrtFilmStatusOf(q->value(2).toString(), q->value(3).toString(), q->value(4).toString());
            QStringList texts(n);
            for (qsizetype i = 0; i < n; ++i) {
                const int from = source[i];
                if (from == 0)
                    texts[i] = QString::number(row.id);
                else if (from > 0)
                    texts[i] = StoredText(PrixLu(q->value(from)));
            }
            row.SetTexts(texts, mrtDBDisplay::SortKey(StoredText(q->value(1)), settings));
            dbID.append(row.id);
            list.rows.push_back(std::move(row));
        }
        return true;
    }

    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    const auto fail = [&] {
        SetError(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
        sqlite3_finalize(st);
        list.rows.clear();
        dbID.clear();
        return false;
    };
    if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &st, nullptr) !=
        SQLITE_OK)
        return fail();
    int i = 1;
    for (const QVariant& v : values) {
        int rc = SQLITE_OK;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            rc = sqlite3_bind_int64(st, i++, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            rc = sqlite3_bind_double(st, i++, v.toDouble());
        else {
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, i++, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return fail();
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The columns' texts, then the title's sort key, decoded one after another into the list's blocks.
    // A key that is the title as stored is the title column's text, when the list shows the title.
    QVarLengthArray<QByteArrayView, 16> parts(n + 1);
    // Whole numbers (the ID, and the values of columns declared as integers) are written here as
    // SQLite writes them, without asking SQLite for their text.
    QVarLengthArray<std::array<char, 24>, 16> digits(n + 1);
    QVarLengthArray<bool, 16> whole(n + 1);
    for (qsizetype c = 0; c <= n; ++c) {
        const int from = c < n ? source[c] : 1;
        const char* declared = from > 0 ? sqlite3_column_decltype(st, from) : nullptr;
        whole[c] =
            declared && QLatin1StringView(declared).contains(QLatin1StringView("int"), Qt::CaseInsensitive);
    }
    const auto number = [&digits](qsizetype c, qint64 v) {
        char* const begin = digits[c].data();
        return QByteArrayView(begin, std::to_chars(begin, begin + digits[c].size(), v).ptr);
    };
    const qsizetype titleColumn = settings.sortWithoutArticles ? -1 : source.indexOf(1);
    // A key that is the title column's text is not read a second time.
    const qsizetype readParts = titleColumn >= 0 ? n : n + 1;
    parts[n] = QByteArrayView();
    const std::size_t first = list.rows.size();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        mrtFilmListRow row;
        row.id = sqlite3_column_int64(st, 0);
        row.status = Status(st);
        qsizetype size = 0;
        for (qsizetype c = 0; c < readParts; ++c) {
            const int from = c < n ? source[c] : 1;
            if (from == 0) {
                parts[c] = number(c, row.id);
            } else if (from > 0 && whole[c] && sqlite3_column_type(st, from) == SQLITE_INTEGER) {
                parts[c] = number(c, sqlite3_column_int64(st, from));
            } else if (from > 0) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, from));
                parts[c] = QByteArrayView(t, t ? sqlite3_column_bytes(st, from) : 0);
            } else {
                parts[c] = QByteArrayView();
            }
            size += parts[c].size(); // UTF-8 never takes fewer bytes than UTF-16 takes units
        }
        QString key;
        if (settings.sortWithoutArticles) {
            key = mrtDBDisplay::SortKey(QString::fromUtf8(parts[n]), settings);
            size += key.size() - parts[n].size();
        }
        QChar* const record = list.Room(2 * (n + 1) + size);
        QChar* const begin = record + 2 * (n + 1);
        QChar* out = begin;
        for (qsizetype c = 0; c < n; ++c) {
            out = Decode(decoder, out, parts[c]);
            mrtFilmListRow::WriteEnd(record, c, static_cast<quint32>(out - begin));
        }
        if (titleColumn >= 0) {
            mrtFilmListRow::WriteKeyAsColumn(record, n, titleColumn);
        } else {
            out = settings.sortWithoutArticles ? std::copy(key.cbegin(), key.cend(), out)
                                               : Decode(decoder, out, parts[n]);
            mrtFilmListRow::WriteEnd(record, n, static_cast<quint32>(out - begin));
        }
        list.Used(out - record);
        row.PointAt(record, n + 1);
        list.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return fail();
    sqlite3_finalize(st);
    // The IDs in one go: a list grown row by row takes new memory at each doubling.
    if (dbID.isEmpty())
        dbID.reserve(static_cast<qsizetype>(list.rows.size() - first));
    for (std::size_t r = first; r < list.rows.size(); ++r)
        dbID.append(list.rows[r].id);
    return true;
}
