#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>

class QSlider;
class WJaquette;

// The custom cover size: width and height of the back, the spine and the front in millimetres, the
// spine and the front shown or not, one height for all. Reads the cover window's custom sizes when it
// opens and writes them back in print pixels on OK; Cancel changes nothing.
class WJaquettePerso : public QDialog {
public:
    explicit WJaquettePerso(WJaquette& jaquette);

    template <class T> T* C(const QString& nom) const { return formulaire_.Controle<T>(nom); }

    void Event_Open();
    void PBOK_Action();

private:
    void creerControles();
    // Each slider's value and each box's tick, in the form's order.
    QList<int> valeurs() const;
    QSlider* curseur(QWidget* parent, const char* nom, const char* libelle, int mini, int maxi,
                     const QRect& place, const QRect& placeLibelle);

    WJaquette& jaquette_;
    QList<int> ouverture_; // valeurs() once the window's sizes are shown
    FormulaireFixe formulaire_{this};
};
