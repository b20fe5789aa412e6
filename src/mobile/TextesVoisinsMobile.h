#pragma once

#include "core/Localisation.h"

// Texts of other windows' tables that the mobile window shows.
namespace TextesVoisinsMobile {
QString ErreurExportation(); // lsImportExport.kErreurExportation
QString Selection();         // lsImpression.kSelection
const QList<TextEntry>& Entrees();
} // namespace TextesVoisinsMobile
