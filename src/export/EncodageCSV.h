#pragma once

#include <QByteArray>
#include <QString>

// The four encodings of the exported CSV files, by the names of the encoding menu.
enum class EncodageCSV { MacRoman, ISOLatin1, UTF8, WindowsANSI };

// "MacRoman", "ISOLatin1", "UTF8" or "WindowsANSI" (letter case aside); UTF-8 for any other name.
EncodageCSV EncodageCSVNomme(const QString& nom);

// The text in that encoding (UTF-8 without byte-order mark); a character the encoding lacks becomes "?",
// and `remplace`, when given, is then set.
QByteArray EncoderCSV(const QString& texte, EncodageCSV encodage, bool* remplace = nullptr);

// The byte of each character of the Basic Multilingual Plane in an 8-bit encoding (0 when it has none,
// and below 0x80 unused); null for UTF-8.
const char* TableCSV(EncodageCSV encodage);
