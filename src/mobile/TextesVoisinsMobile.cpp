/*
 * Looks up two texts by the keys of other windows' tables, each with its English wording.
 * Entrees() lists the same constants the lookups use, so a key or wording changed here changes in
 * both.
 */
#include "mobile/TextesVoisinsMobile.h"

namespace TextesVoisinsMobile {

namespace {
const TextEntry kErreurExportation{QStringLiteral("lsImportExport.kErreurExportation"),
                                   QStringLiteral("Error while exporting")};
const TextEntry kSelection{QStringLiteral("lsImpression.kSelection"), QStringLiteral("Selection")};
} // namespace

QString ErreurExportation() {
    return Localisation::Texte(kErreurExportation.key, kErreurExportation.english);
}

QString Selection() {
    return Localisation::Texte(kSelection.key, kSelection.english);
}

const QList<TextEntry>& Entrees() {
    static const QList<TextEntry> entrees{kErreurExportation, kSelection};
    return entrees;
}

} // namespace TextesVoisinsMobile
