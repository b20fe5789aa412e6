#pragma once

class QString;
class QWidget;

// Names each field of `fenetre` after the caption its window declared for it (NommerChamp) or made its
// label's buddy, in the interface's language, hidden tab pages included: the caption's text without its
// colon becomes the field's name where the label relation does not give it as it stands (a colon, markup, a
// list, a check box's caption). A menu, a button that shows a choice or its own text keep their names, the
// caption beside them reaching the screen reader through the label relation. A field that already has a name
// keeps it. A list that no caption names takes the title of the group box it stands in, as Qt names the other
// fields. It then gives every control of the window that shows a letter (a caption that names a field, a push
// button, a check box, a radio button, a tab) one that no other control showing with it has, so that Alt and
// that letter reach it; again when the window shows and when one of those texts changes. The form kit runs it
// once a form is built (FormulaireFixe::AjusterLegendes); a window built without the kit calls it once built.
void LierEtiquettes(QWidget& fenetre);

// Declares, as the window is built, that the caption `legende` names `champ`: a label becomes its buddy (Qt's
// label relation, and Alt with the label's letter reaches the field), an ampersand of its own text shown as
// it stands, then and whenever the window sets its text again; a check box or a radio button (the field it
// turns on) reaches the screen reader through the label relation all the same (a line edit's, a menu's, a
// button of choices'; Qt's interface of a list gives none, the caption names it). LierEtiquettes then names
// the field.
void NommerChamp(QWidget* legende, QWidget* champ);

// Declares that the label `unite`, beside `champ`, gives the unit of its value ("day(s)", "pixels"): a screen
// reader hears it with the field, as the field's description.
void NommerUnite(QWidget* unite, QWidget* champ);

// The field the caption `legende` names: the one it was declared for, or a label's buddy (null when none).
QWidget* ChampNomme(const QWidget* legende);

// A label's text as the name of its field: plain text, without its colon.
QString NomDEtiquette(const QString& texte);
