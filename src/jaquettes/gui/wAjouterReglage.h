#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>
#include <functional>

class mrtTextField;

// Asks the name under which the cover settings are saved as a template. Refuses the template menu's
// fixed entries, "-" and names that cannot be file names, with a message; the dialog then stays open.
class wAjouterReglage : public QDialog {
public:
    // `propose` fills the field, wholly selected; `alerte` shows the refusal (a message box when empty).
    wAjouterReglage(QWidget* parent, const QString& propose, std::function<void(const QString&)> alerte = {});

    template <class T> T* C(const QString& nom) const { return formulaire_.Controle<T>(nom); }
    // The accepted name; empty until Save accepts one.
    QString NouveauModele() const { return nouveau_; }

    // Save: checks the typed name; accepted, keeps it and closes the dialog.
    void PBEnregistrer_Action();

private:
    FormulaireFixe formulaire_{this};
    std::function<void(const QString&)> alerte_;
    QString nouveau_;
};
