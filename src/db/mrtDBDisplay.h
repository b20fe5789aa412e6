#pragma once

#include <QString>
#include <QStringView>

// The active profile's display settings of list values, read once per filling of the list by the
// caller (the preferences store sits above the database layer).
struct mrtDisplaySettings {
    QString dateFormat = QStringLiteral("JJ/MM/AAAA");
    QString decimalSeparator = QStringLiteral(",");
    QString currency = QStringLiteral("€");
    bool articlesAtEnd = false;
    qint64 articlesMode = 1;
    bool sortWithoutArticles = false;
};

namespace mrtDBDisplay {

// The text shown in a list cell for the stored text `value` of `column`.
QString FormatField(const QString& column, const QString& value, const mrtDisplaySettings& settings);

// The title's sort key: the title, without its leading articles when the setting asks for it.
QString SortKey(const QString& title, const mrtDisplaySettings& settings);

// A key that sorts titles without regard to case and to the accents of Latin letters, the ligatures
// and ß as their two letters ("cœur" as "coeur"); plain ordering of these keys gives the list's title
// order.
QString CompareKey(const QString& text);
// Compares two texts as their CompareKey would, without building the keys.
int CompareFolded(QStringView a, QStringView b);
// Whether CompareKey(text) begins with CompareKey(prefix), without building the keys.
bool StartsFolded(QStringView text, QStringView prefix);
// CompareKey(text) at the end of `out`.
void AppendCompareKey(QStringView text, QString& out);
// The text with each ligature and ß as its two letters, its other characters as they are (not folded: a few
// fold further when folded twice), at the end of `out`.
void AppendUnfolded(QStringView text, QString& out);
// Whether the text holds a ligature or ß, which its CompareKey gives as two letters.
bool HoldsLigature(QStringView text);
// The first eight characters of CompareKey(text), one byte each, the first the highest (0 past
// the end). A character that folds past Latin-1 gives the byte 0xFF and ends the word (the bytes
// after it are 0): up to it, different words order as CompareFolded does; from it on, and for
// equal words, the order is CompareFolded's to settle.
quint64 FoldedWord(QStringView text);
// The same, `*ligature` set when a ligature or ß was among the characters read (before the byte 0xFF).
quint64 FoldedWord(QStringView text, bool* ligature);

} // namespace mrtDBDisplay
