#pragma once

#include "core/Localisation.h"

// Lines of the import readers about input they leave out.
namespace TextesImport {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "import/TextesImport.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace TextesImport

// Texts of the publishing table that the import shows, looked up under their own keys.
namespace TextesVoisinsImport {
// "Start of Preprocessing": the first line of a read run.
QString Pretraitement();
// "End of preprocessing.": after the count of the films read.
QString FinDeLaPreparation();
const QList<TextEntry>& Entrees();
} // namespace TextesVoisinsImport
