#pragma once

#include "stats/EtatGraphique.h"

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

// Swatch i of the legend: the colour of slice i in a black frame.
class CTranche : public QWidget {
public:
    CTranche(int index, QWidget* parent);
    int Index() const { return index_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int index_;
};

// The pie of the chart state's slots in use, slice 0 from twelve o'clock clockwise, framed by a ring;
// "No data to display" when nothing was counted.
class CanvasCamembert : public QWidget {
public:
    CanvasCamembert(const EtatGraphique& etat, QWidget* parent);
    // Draws into `p` over a `largeur` x `hauteur` area (the widget's paint and tests).
    void Dessiner(QPainter& p, int largeur, int hauteur) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const EtatGraphique& etat_;
};

// An indeterminate spinning indicator.
class RoueProgression : public QWidget {
public:
    explicit RoueProgression(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QTimer tic_;
    int angle_ = 0;
};

// The list of statistic types: a dark panel, a grey heading that can't be selected, white entries set
// off in groups by lines. Each row keeps its key in column 0's Qt::UserRole.
class LBSelectionStatistiques : public QTableWidget {
public:
    static constexpr int kRoleCle = Qt::UserRole;
    explicit LBSelectionStatistiques(QWidget* parent);
    // The 21 rows; the heading is row 0. Selects nothing.
    void Remplir();
    QString Cle(int ligne) const;
    int LigneSelectionnee() const;
    // While held, a screen reader is told of the row the list comes to only once released, when the row
    // describes what it is to be heard with: a reader says a focused row's description, not a later change.
    void RetenirLaLigne(bool retenue);

protected:
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;

private:
    void direLaLigne();

    bool retenue_ = false;
    bool aDire_ = false;
};
