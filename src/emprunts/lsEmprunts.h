#pragma once

#include "core/Localisation.h"

// The texts of the loans window and of the rename-borrower dialog.
namespace lsEmprunts {
#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "emprunts/lsEmprunts.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();
} // namespace lsEmprunts

// Texts of other tables that the loans windows show, looked up under their own keys.
namespace TextesVoisinsEmprunts {
// "Lend": the return date of a loan not yet returned (print table).
QString EmpruntEnCours();
// "Historique": the History button (version-check table, stored in this form).
QString Historique();
const QList<TextEntry>& Entrees();
} // namespace TextesVoisinsEmprunts
