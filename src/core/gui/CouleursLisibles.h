#pragma once

#include <QColor>
#include <QPalette>

class QAbstractItemView;
class QLabel;
class QPushButton;
class QWidget;

// The colours a window gives its texts and backgrounds, through the palette and never a style sheet (which
// holds a control at the font it had when the sheet was set): a text's colour shows as the design gives it
// in a light palette and, in a dark one, lighter (on a middle grey, darker) as far as it needs to read on its
// background; a panel of fixed colours keeps them in every palette.
namespace CouleursLisibles {

// `couleur` as the design gives it on a light `fond`; on a dark one, lighter (on a middle grey, darker) until
// it reads as ordinary text does: for a text the program draws on a fill of its own.
QColor Lisible(const QColor& couleur, const QColor& fond);

// `couleur` as a text on the `fond` of a control of `palette` shows it (see Texte): for a text the program
// draws on its window.
QColor SurLaFenetre(const QColor& couleur, const QPalette& palette,
                    QPalette::ColorRole fond = QPalette::Window);

// `controle`'s text (its foreground role: a label's WindowText, a field's Text, a button's ButtonText) in
// `couleur`, again at each change of palette. A disabled control shows its text as the palette greys it.
void Texte(QWidget* controle, const QColor& couleur);

// `controle`'s background in `fond` (a list's or a field's Base, another control's background role, filled),
// and its texts in `texte` when one is given, whatever the palette.
void Fond(QWidget* controle, const QColor& fond, const QColor& texte = QColor());

// The roles set in `couleurs` on `controle` (and a list's inner area), whatever the palette: the others
// follow it.
void Garder(QWidget* controle, const QPalette& couleurs);

// `controle`'s background in `fond`, drawn as a rectangle of `rayon` pixels' corners within a line of `trait`
// (its upper edge only when `hautSeul`), under its children.
void Cadre(QWidget* controle, const QColor& fond, const QColor& trait, int rayon, bool hautSeul = false);

// `lien`, a label that the keyboard reaches, shows a line of its text's colour around it while it has the
// focus.
void CadreAuFocus(QLabel* lien);

// `bouton`'s text from its left edge, a space in, as a choice in a list reads.
void TexteAGauche(QPushButton* bouton);

// A line of `clair` (a light palette) or `sombre` (a dark one) under each row of `liste`.
void FiletSousLesLignes(QAbstractItemView* liste, const QColor& clair, const QColor& sombre);

} // namespace CouleursLisibles
