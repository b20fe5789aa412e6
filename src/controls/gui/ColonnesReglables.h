#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QTableView;
class QWidget;

// The columns of a list the user resizes, held at their widths of the form's design times the forms'
// factor: a column the user drags keeps its new width in the design, every width follows a new font, no
// column goes below its minimum. With a design height, the rows follow the factor too. The list's child.
class ColonnesReglables : public QObject {
    Q_OBJECT
public:
    // A column's width in the design, or with `part` > 0 its share of what the held columns before and after
    // it leave of the view; never narrower than `minimum` of the design.
    struct Largeur {
        qreal dessin = 0;
        qreal part = 0;
        int minimum = 0;
    };

    explicit ColonnesReglables(QTableView* liste);

    // The widths of the columns from the first on, applied now; the columns after are not held.
    void Definir(const QList<Largeur>& largeurs);
    // Rows `dessin` high in the design, never lower than a line of the list's font and `marge` pixels.
    void DefinirHauteurLignes(int dessin, int marge);
    // The widths of the list's columns in the design, whole, as the list shows them.
    QList<int> Largeurs() const;

Q_SIGNALS:
    // A column was resized by someone else than the follower (the user dragging it): it keeps that width.
    void Redimensionnee(int colonne);
    // The widths and the rows were set at the factor of the moment.
    void Appliquees();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct Colonne {
        qreal dessin = -1; // -1: a column not held
        int minimum = 0;
    };

    void appliquer();
    void redimensionnee(int colonne, int taille);
    void suivreFenetre();
    int pixels(qreal dessin) const;

    QTableView* liste_;
    QPointer<QWidget> fenetre_; // the list's window, told of a new application font when the list is not
    QList<Colonne> colonnes_;
    int hauteurLigne_ = 0;
    int margeLigne_ = 0;
    qreal facteur_ = 1;
    bool enApplication_ = false;
};
