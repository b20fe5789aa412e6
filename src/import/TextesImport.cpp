/*
 * Gives the import its texts: its own come from the .def table through the shared include, and two
 * from the publishing table are looked up by their keys, with the English text passed along.
 */
#include "import/TextesImport.h"

// Both macros have to be defined before the include that follows.
#define MRT_TABLE TextesImport
#define MRT_TABLE_DEF "import/TextesImport.def"
#include "core/TextTable.inc"

namespace TextesVoisinsImport {

namespace {
const TextEntry kPretraitement{QStringLiteral("lsPublication.kPretraitement"),
                               QStringLiteral("Start of Preprocessing")};
const TextEntry kFinDeLaPreparation{QStringLiteral("lsPublication.kFinDeLaPreparation"),
                                    QStringLiteral("End of preprocessing.")};
} // namespace

QString Pretraitement() {
    return Localisation::Texte(kPretraitement.key, kPretraitement.english);
}

QString FinDeLaPreparation() {
    return Localisation::Texte(kFinDeLaPreparation.key, kFinDeLaPreparation.english);
}

// Built on the first call; the reference stays valid afterwards.
const QList<TextEntry>& Entrees() {
    static const QList<TextEntry> entrees{kPretraitement, kFinDeLaPreparation};
    return entrees;
}

} // namespace TextesVoisinsImport
