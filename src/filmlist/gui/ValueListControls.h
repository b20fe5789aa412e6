#pragma once

#include <QString>

class QComboBox;
class mrtDatabase;

// Fill a control with the distinct non-empty values of one column of one table of the profile
// (`table` is the prefixed name, MPref2::PreferencesGetTable). Each row's data is its text.
// When the values cannot be read the control is left empty.
namespace ValueListControls {

// An editable combo box, with its autocompletion switched on in every case.
void PopulateComboBox(mrtDatabase& db, QComboBox* box, const QString& column, const QString& table);

// A pop-up menu (a combo box that is not editable).
void PopulatePopupMenu(mrtDatabase& db, QComboBox* menu, const QString& column, const QString& table);

} // namespace ValueListControls
