/*
 * Turns text into the bytes of the encoding chosen for a CSV file. A name selects the encoding,
 * and each 8-bit encoding has a table from UTF-16 unit to byte, built on first use and kept until
 * the program ends. EncoderCSV looks characters up in that table and tries once more on composed
 * text when one is missing; UTF-8 has no table and goes through Qt.
 */
#include "export/EncodageCSV.h"

#include "core/Encodages8Bits.h"

#include <array>
#include <memory>

namespace {

// The byte of each character of the Basic Multilingual Plane, 0 for none.
using Inverse = std::array<char, 0x10000>;

std::unique_ptr<Inverse> inverse(const std::array<char16_t, 128>& table) {
    auto h = std::make_unique<Inverse>();
    h->fill(0);
    for (int i = 0; i < 128; ++i)
        if (table[i])
            (*h)[table[i]] = char(0x80 + i);
    return h;
}

// `table` must hold 65536 entries, since any unit from 0x80 up is used as an index. `remplace` may
// be null and is only ever set to true, so the caller clears it first.
QByteArray parTable(const QString& texte, const char* table, bool* remplace) {
    // One byte per unit is the upper bound; a surrogate pair gives a single '?', hence the final
    // truncation.
    QByteArray sortie(texte.size(), Qt::Uninitialized);
    char* o = sortie.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte.at(i).unicode();
        if (c < 0x80) {
            o[n++] = char(c);
            continue;
        }
        if (const char b = table[c]) {
            o[n++] = b;
            continue;
        }
        // A pair of surrogates is one character the encoding lacks.
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            ++i;
        o[n++] = '?';
        if (remplace)
            *remplace = true;
    }
    sortie.truncate(n);
    return sortie;
}

} // namespace

EncodageCSV EncodageCSVNomme(const QString& nom) {
    if (nom.compare(QLatin1String("MacRoman"), Qt::CaseInsensitive) == 0)
        return EncodageCSV::MacRoman;
    if (nom.compare(QLatin1String("WindowsANSI"), Qt::CaseInsensitive) == 0)
        return EncodageCSV::WindowsANSI;
    if (nom.compare(QLatin1String("ISOLatin1"), Qt::CaseInsensitive) == 0)
        return EncodageCSV::ISOLatin1;
    // An empty or unknown name falls back to UTF-8.
    return EncodageCSV::UTF8;
}

// The table stays owned by its static pointer; null means UTF-8.
const char* TableCSV(EncodageCSV encodage) {
    switch (encodage) {
    case EncodageCSV::MacRoman: {
        static const std::unique_ptr<Inverse> table = inverse(Encodages8Bits::kMacRoman);
        return table->data();
    }
    case EncodageCSV::WindowsANSI: {
        // The five bytes Windows leaves undefined (C1 codes in the table) stand for no character here.
        static const std::unique_ptr<Inverse> table = [] {
            std::array<char16_t, 128> windows = Encodages8Bits::kWindows1252;
            // Only 0x80 to 0x9F are tested: higher up, a byte equal to its code is a real
            // character, such as 0xE9 for U+00E9.
            for (int i = 0; i < 128; ++i)
                if (i < 0x20 && windows[size_t(i)] == char16_t(0x80 + i))
                    windows[size_t(i)] = 0;
            return inverse(windows);
        }();
        return table->data();
    }
    case EncodageCSV::ISOLatin1: {
        static const std::unique_ptr<Inverse> table = [] {
            std::array<char16_t, 128> latin1{};
            for (int b = 0x80; b < 0x100; ++b)
                latin1[size_t(b - 0x80)] = char16_t(b);
            return inverse(latin1);
        }();
        return table->data();
    }
    case EncodageCSV::UTF8:
        break;
    }
    return nullptr;
}

QByteArray EncoderCSV(const QString& texte, EncodageCSV encodage, bool* remplace) {
    if (const char* table = TableCSV(encodage)) {
        // A letter and its accent apart (as some systems write them) is the one character the encoding has.
        bool manque = false;
        QByteArray octets = parTable(texte, table, &manque);
        // In WindowsANSI, "e" followed by U+0301 first gives "e?"; composed to U+00E9 it gives the
        // byte 0xE9 and no replacement is reported.
        if (manque) {
            const QString compose = texte.normalized(QString::NormalizationForm_C);
            manque = false;
            if (compose != texte)
                octets = parTable(compose, table, &manque);
            else
                manque = true;
        }
        if (manque && remplace)
            *remplace = true;
        return octets;
    }
    return texte.toUtf8();
}
