#pragma once

#include <QString>
#include <span>
#include <utility>

class QComboBox;
class mrtDatabase;

// Fill a control with the distinct non-empty values of one column of one table of the profile
// (`table` is the prefixed name, MPref2::PreferencesGetTable). Each row's data is its text.
// When the values cannot be read the control is left empty.
namespace ValueListControls {

// An editable combo box, with its autocompletion switched on in every case.
void PopulateComboBox(mrtDatabase& db, QComboBox* box, const QString& column, const QString& table);

// Editable combo boxes filled one after another, each with its column of `table`. A list that cannot be
// read with the link gone (mrtDatabase::LienOuvert) or the database locked by another program
// (mrtDatabase::BaseVerrouillee) leaves the boxes after it empty and unread, so that a server that does not
// answer or a lock is waited for once, not once per list: false then, the database's error saying why. No
// database: every box is left empty.
bool PopulateComboBoxes(mrtDatabase* db, std::span<const std::pair<QComboBox*, const char*>> boxes,
                        const QString& table);

// An editable combo box whose text, typed and then confirmed (Return, or leaving the box), stays as typed:
// the box no longer takes a listed value that differs from it only by its letter case, nor adds it to its
// list. Its completion is unchanged. Called before the box is filled.
void KeepTypedText(QComboBox* box);

// A pop-up menu (a combo box that is not editable).
void PopulatePopupMenu(mrtDatabase& db, QComboBox* menu, const QString& column, const QString& table);

} // namespace ValueListControls
