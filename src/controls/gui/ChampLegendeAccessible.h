#pragma once

class QAccessibleInterface;
class QLineEdit;
class QWidget;

// A line edit's interface as Qt's gives it (its name, labels, text, selection and editing), but for its text
// being one run of attributes: Qt's gives an empty run at each position, from which a screen reader leaves
// out the last character of what it reads. A line edit that a check box or a radio button turns on has that
// caption as its label (Qt relates a field to the labels whose buddy it is only).
namespace ChampLegendeAccessible {

// The interface of `champ`, which `legende` names (null: its labels are Qt's).
QAccessibleInterface* Interface(QLineEdit* champ, QWidget* legende);

} // namespace ChampLegendeAccessible
