/*
 * Defines the loan texts by including core/TextTable.inc, which needs the two macros set first,
 * then two texts looked up under the keys of other tables.
 */
#include "emprunts/lsEmprunts.h"

#define MRT_TABLE lsEmprunts
#define MRT_TABLE_DEF "emprunts/lsEmprunts.def"
#include "core/TextTable.inc"

namespace TextesVoisinsEmprunts {

namespace {
const TextEntry kEmpruntEnCours{QStringLiteral("lsImpression.kEmpruntEnCours"), QStringLiteral("Lend")};
const TextEntry kHistorique{QStringLiteral("lsVersion.kHistorique"), QStringLiteral("History")};
} // namespace

QString EmpruntEnCours() {
    return Localisation::Texte(kEmpruntEnCours.key, kEmpruntEnCours.english);
}

QString Historique() {
    return Localisation::Texte(kHistorique.key, kHistorique.english);
}

const QList<TextEntry>& Entrees() {
    // Built on the first call; a text added above must be listed here too.
    static const QList<TextEntry> entrees{kEmpruntEnCours, kHistorique};
    return entrees;
}

} // namespace TextesVoisinsEmprunts
