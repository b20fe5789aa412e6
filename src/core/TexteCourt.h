#pragma once

#include <QString>

// Texts that go into a dialog are kept short: a dialog sized by a whole page or a long unbroken
// address grows past the screen and hides its buttons.
namespace Commun {

// Bounds of a shortened text.
constexpr qsizetype kTexteCourtCaracteres = 600;
constexpr qsizetype kTexteCourtLignes = 15;
constexpr qsizetype kTexteCourtMot = 80;

// The text with at most kTexteCourtLignes lines and kTexteCourtCaracteres characters, each run
// without a space at most kTexteCourtMot characters (its start and end); whatever is left out is marked by
// "…".
QString TexteCourt(const QString& texte);

// A message that a line shows: at most kMessageCourtCaracteres characters, then "…" when it was longer. A
// line that draws or measures its text lays the whole of it out, and a huge one freezes the window.
constexpr qsizetype kMessageCourtCaracteres = 4000;
QString MessageCourt(const QString& texte);

// The place at or before `n` (at or after it, `apres`) where one whole character of `texte` ends and the next
// begins: never inside a surrogate pair, between a letter and its accents, or inside an emoji sequence.
qsizetype CoupeEntiere(const QString& texte, qsizetype n, bool apres = false);

// An address as a message may quote it: a "data:" address is reduced to its scheme and media type
// ("data:text/html…"), any other one longer than kTexteCourtMot keeps its start and end around "…".
QString AdresseCourte(const QString& adresse);

} // namespace Commun
