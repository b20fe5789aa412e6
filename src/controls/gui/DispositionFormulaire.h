#pragma once

#include "controls/Ancrage.h"

#include <QLayout>
#include <QList>
#include <QPointer>
#include <QRect>

class QScrollArea;

// The layout of one container of a form drawn at fixed places: each control keeps the rectangle its design
// gives it, in the form's coordinates at EchelleFormulaires::kPointsConception points, and is put at that
// rectangle times the factor, less where the container stands in the form. Every pass also gives each caption
// the room its text needs, so that Qt lays the form out again by itself on a font change, a tab shown, a page
// of a stack shown.
//
// The layout of a form's window (a root) holds the form's body, a scroll area that scrolls only when the
// window is held below its design size, and the controls of its foot, which stay in view along the bottom
// edge. Its size is the design's at the factor, capped at the room the screen leaves (Plafonner).
class DispositionFormulaire : public QLayout {
    Q_OBJECT
public:
    // The layout of `conteneur`, whose place in the form is that of `ancre` (itself or one of its parents),
    // `place` in the design (its corner only for the body); its controls right of the middle of a control the
    // form stretches follow its right edge.
    DispositionFormulaire(QWidget* conteneur, QWidget* ancre, const QRect& place);
    // The root layout of a form's window: its body is `corps`.
    DispositionFormulaire(QWidget* fenetre, QScrollArea* corps);
    ~DispositionFormulaire() override;

    // `controle`, a child of the container, at `place` (in the form's design coordinates).
    void Ajouter(QWidget* controle, const QRect& place);
    // `controle`, already held, its sides `verrous` following its container's as the window is resized: the
    // container then holds its controls as an anchored form, each unanchored one locked on its left and top,
    // and gives way, below its design size, down to where two of them would come onto each other.
    void Ancrer(const QWidget* controle, const Verrous& verrous);
    // `controle`, already held, at another place of the design; the controls of a container anchored on it
    // (itself, a page of it) move with it, and keep their side as it widens.
    void Deplacer(const QWidget* controle, const QRect& place);
    // The form's design size (a root); a resizable window opens at it, `minimum` its least (none: that size).
    void Dimensionner(const QSize& taille, bool redimensionnable, const QSize& minimum = {});
    // The room the window may take at most, its content's (none: invalid).
    void Plafonner(const QSize& plafond);
    // The smallest share of their size the letters of a caption may shrink to.
    void FixerProportion(qreal proportion);
    // The body's layout, for the root.
    DispositionFormulaire* Corps() const;

    // The root layout of the form `fenetre` holds, the outermost when a control holds a form of its own (null
    // when none).
    static DispositionFormulaire* Racine(const QWidget& fenetre);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;

private:
    struct Element {
        QLayoutItem* item;
        QRect place;  // invalid: an item Qt added, left where it is
        QSize dessin; // a foot's: the form's design size its place was given against
        Verrous verrous = {};
    };

    QRect placeDe(const Element& e, const QSize& taille) const;
    void serrerLePied(QList<QRect>& places, int largeur) const;
    QPoint decalage() const;
    QSize tailleVoulue(QSize dessin = {}) const;
    QSize minimumAncre() const;
    bool suivreLeFacteur(const QSize& taille);
    bool montre(qsizetype index) const;
    void ajusterLegendes(QList<QRect>& places) const;
    int limiteDeLegende(qsizetype i, const QRect& r, bool gauche, int debut, int bord,
                        const QList<QRect>& places) const;
    void eviterLesVoisins(qsizetype i, QRect& r, bool gauche, const QList<QRect>& places) const;
    void ecarterLesLegendes(QList<QRect>& places) const;
    void disposerCorps(const QRect& rect);

    QList<Element> elements_;
    QPointer<QWidget> ancre_;
    QPoint origine_;
    bool ancrePlacee_;  // the anchor is a control the form placed
    QSize dessinAncre_; // the anchor's size in the design (the form's, for a body)
    bool ancree_ = false;
    QSize taille_; // the design's, for a root and a body
    QSize plafond_;
    bool redimensionnable_ = false;
    QSize mini_; // a resizable root's least size in the design
    // The factor its window had its size `tenue_` at, and `ouverture_` the size it opens with.
    qreal facteur_ = 0;
    QSize tenue_;
    QSize ouverture_;
    qreal proportion_ = 0.75;
    QPointer<QScrollArea> corps_;
};

// Asks the layout of `controle`'s container to give a menu (a combo box that cannot be typed into) the room
// of its widest item, or a push button the room of its caption, as it gives every caption the room its text
// needs; `proportionMini` for a caption.
void DonnerPlaceAuTexte(QWidget* controle, qreal proportionMini = 0.75);
