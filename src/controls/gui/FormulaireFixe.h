#pragma once

#include "controls/gui/DispositionFormulaire.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// A form laid out control by control at the places its design gives, in the coordinates of its
// window (or of the widget that holds the whole form), whatever a control's parent. Each container of the
// form holds its controls in a DispositionFormulaire, so that Qt lays them out again at a new font, a tab or
// a page shown; the places and sizes are those of the design, at an interface font of
// EchelleFormulaires::kPointsConception points, times EchelleFormulaires::Facteur(). The form is a body, a
// scroll area that scrolls only when the screen cannot hold the window, and a foot (DeclarerPied), kept in
// view along its bottom edge. It keeps the controls by name in creation order.
class FormulaireFixe {
public:
    explicit FormulaireFixe(QWidget* fenetre);
    ~FormulaireFixe();
    FormulaireFixe(const FormulaireFixe&) = delete;
    FormulaireFixe& operator=(const FormulaireFixe&) = delete;

    // `controle` at `place`, named `nom` when a name is given; an invalid place leaves it where it is. A
    // control of the window goes into the body; a container placed here holds its own controls from the
    // place it has.
    template <class W> W* Ajouter(W* controle, const QString& nom, const QRect& place) {
        enregistrer(controle, nom, place);
        return controle;
    }
    template <class W> W* Ajouter(W* controle, const QRect& place) {
        enregistrer(controle, QString(), place);
        return controle;
    }
    // The same, its sides `verrous` following its container's (the window's, for a control of the body) as
    // the window is resized (Ancrer).
    template <class W>
    W* Ajouter(W* controle, const QString& nom, const QRect& place, const Verrous& verrous) {
        enregistrer(controle, nom, place);
        Ancrer(controle, verrous);
        return controle;
    }

    // `controle`, placed by the form, keeps its locked sides at their distance to its container's as the
    // window is resized: a side locked alone moves it, two opposite ones stretch it. Its container then gives
    // way, below its design size, down to where two of its controls would come onto each other, before the
    // body scrolls.
    void Ancrer(QWidget* controle, const Verrous& verrous);

    // `controle`, placed by the form, at another place of its design, which the layout keeps from now on; the
    // controls it holds move with it (their places stay those given).
    void Deplacer(QWidget* controle, const QRect& place);

    // The usual controls, made and placed in one step.
    QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte, const QRect& place,
                      Qt::Alignment alignement = Qt::AlignLeft);
    QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& texte, const QRect& place);
    QComboBox* Menu(QWidget* parent, const QString& nom, const QStringList& lignes, const QRect& place);
    QCheckBox* CaseACocher(QWidget* parent, const QString& nom, const QString& texte, bool cochee,
                           const QRect& place);
    QRadioButton* BoutonRadio(QWidget* parent, const QString& nom, const QString& texte, const QRect& place);
    QFrame* Separateur(QWidget* parent, const QString& nom, const QRect& place);

    // A control by its name (null when none or not of that class).
    QWidget* Controle(const QString& nom) const;
    template <class T> T* Controle(const QString& nom) const { return qobject_cast<T*>(Controle(nom)); }
    // The named controls, in creation order.
    const QStringList& Noms() const { return noms_; }
    // The place a form gave `controle`, in the form's coordinates at the design's font (invalid when none).
    static QRect Place(const QWidget* controle);
    // The form's size in its design: the window's fixed size at the application's font, or, resizable, the
    // size it opens at, `minimum` its least (none: that size); a resizable window keeps its size in the
    // design's points at another font. Called again when the window's own code gives it another size
    // (another page).
    void Dimensionner(const QSize& taille, bool redimensionnable = false, const QSize& minimum = {});
    // The design size Dimensionner gave last.
    QSize TailleDessin() const { return taille_; }
    // The controls of the foot, which stay in view along the bottom edge; every other control of the
    // window stays in the body, at its place and in its Tab order.
    void DeclarerPied(const QList<QWidget*>& pied);
    // The body's content: the parent of the controls of the window's body.
    QWidget* Corps() const { return corps_; }

    // Tab goes from each control of `ordre` to the next.
    static void OrdreTabulation(const QList<QWidget*>& ordre);

    // Captions are fitted in each pass of the layout (a label on one line, a check box, a radio button: it
    // grows away from its anchored side, then its letters shrink, never below `proportionMini` of their size
    // nor 7 points). Call it once the form is built: it sets that share and links each label to the field it
    // names (LierEtiquettes), so that a screen reader names the field after it.
    void AjusterLegendes(qreal proportionMini = 0.75) const;

private:
    void enregistrer(QWidget* controle, const QString& nom, const QRect& place);
    DispositionFormulaire* dispositionDe(QWidget* conteneur);

    QWidget* fenetre_;
    DispositionFormulaire* racine_;
    QWidget* corps_;
    QHash<QString, QPointer<QWidget>> parNom_;
    QStringList noms_;
    QList<QPointer<DispositionFormulaire>> dispositions_;
    QSize taille_;
};
