#pragma once

class QString;
class QWidget;

// Links each label of `fenetre` to the field or menu it names (QLabel::setBuddy), so that a screen reader
// names the field after the label the user sees beside it, in the interface's language: the field just
// right of the label on its line, or, for a label with nothing to its right, the box just below it. A check
// box or a radio button names the field just right of it in the same way (the field it turns on). Captions
// and fields are matched among the children of one parent, by the places the window gave them, hidden tab
// pages included; a caption with less than two letters (a "x" between two sizes, a unit) names nothing, nor
// a label at the end of a line above a box that starts well left of it (a unit after a field). A menu, a
// button that shows a choice or its own text keep their names, the label beside them reaching the screen
// reader through the label relation (a caption that can be no buddy is kept for it). A
// field that already has a name or a label keeps it; a later call links only what the window added since. A
// list that no caption names takes the title of the group box it stands in, as Qt names the other fields.
// The form kit runs it as it fits its captions (FormulaireFixe::AjusterLegendes); a window built without the
// kit, or that fits its captions its own way, calls it once built.
void LierEtiquettes(QWidget& fenetre);

// Declares, as the window is built, that the caption `legende` names `champ`: a label becomes its buddy (Qt's
// label relation, and Alt with the label's marked letter reaches the field); a label whose text shows an
// ampersand, a check box or a radio button (the field it turns on) reaches the screen reader through the
// label relation all the same. LierEtiquettes then names the field after it.
void NommerChamp(QWidget* legende, QWidget* champ);

// A label's text as the name of its field: plain text, without its colon.
QString NomDEtiquette(const QString& texte);
