#pragma once

#include <QByteArrayView>

struct sqlite3;

// SQLite's LIKE, without regard to letter case for every letter rather than A to Z only: "élise" matches
// "Élise" and "матрица" "Матрица", as on MySQL. Accents still count.
namespace LikeSansCasse {

// Whether UTF-8 `texte` matches `motif`: "%" any run of characters, "_" one character, `echappe` (when
// not 0) making the character after it plain. A motif that ends with its escape character matches
// nothing.
bool Correspond(QByteArrayView motif, QByteArrayView texte, char32_t echappe = 0);

// Makes LIKE on `h` (with or without ESCAPE) compare so.
void Installer(sqlite3* h);

} // namespace LikeSansCasse
