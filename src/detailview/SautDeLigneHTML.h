#pragma once

#include <QString>

// HTML fragments of the detail page made from film values: escaped text, line breaks, and the
// director and actor names as search links.
namespace DetailHTML {

// Plain text (any field but Acteurs / Realisateurs, letter case ignored): escaped, each CR then each LF
// replaced by `separateur`. Name list: cut at `separateur` (after the same replacement), each piece a
// link "http://voir_acteur?nom=" / "http://voir_realisateur?nom=" with its percent-encoded name, the
// escaped name as text and the escaped role after it; pieces joined with ", ".
QString SautDeLigneHTML(const QString& valeur, const QString& separateur, const QString& champ);

// The UTF-8 bytes of a name, letters, digits and "-_.~" kept, every other byte as "%XX".
QString EncoderNom(const QString& nom);
// The inverse of EncoderNom.
QString DecoderNom(const QString& texte);

} // namespace DetailHTML
