#pragma once

class QWidget;

// A line edit that a check box or a radio button turns on reaches the screen reader with that caption as its
// label (Qt relates a field to the labels whose buddy it is only): the caption is kept and the line edit's
// interface gives the label relation, its text, selection and editing as Qt's gives them.
namespace ChampLegendeAccessible {

// `legende` names `champ`; a line edit's interface relates them from now on.
void Garder(QWidget* champ, QWidget* legende);

// The caption kept for `champ` (null when none).
QWidget* Legende(const QWidget* champ);

} // namespace ChampLegendeAccessible
