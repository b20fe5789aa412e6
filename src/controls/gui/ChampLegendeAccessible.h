#pragma once

class QAccessibleInterface;
class QLineEdit;
class QWidget;

// A line edit that a check box or a radio button turns on reaches the screen reader with that caption as its
// label (Qt relates a field to the labels whose buddy it is only): the line edit's interface gives the label
// relation, its text, selection and editing as Qt's gives them.
namespace ChampLegendeAccessible {

// The interface of `champ`, which `legende` names.
QAccessibleInterface* Interface(QLineEdit* champ, QWidget* legende);

} // namespace ChampLegendeAccessible
