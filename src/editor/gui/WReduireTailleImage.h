#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "editor/gui/ReductionAffiches.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

// The dialog that offers to reduce a poster that is too wide: "Do nothing" or a width from 400 to
// 1200 pixels, with the sizes before and after, and a box to keep the choice as the profile's rule.
class WReduireTailleImage : public QDialog {
    Q_OBJECT
public:
    static constexpr qint64 kNeRienFaire = -1;
    static constexpr qint64 kLargeurs[] = {400, 600, 800, 1000, 1200};

    explicit WReduireTailleImage(const ContexteReductionAffiches& contexte, QWidget* parent = nullptr);

    // Shows the dialog for `image` and returns the picture the user settled on: the same picture for
    // "Do nothing", else its reduction to the chosen width (no picture when memory ran out).
    QImage ReductionImage(const QImage& image);

    qint64 ReductionAffiche() const { return reductionAffiche_; }

    // The width menu, built afresh each time it opens.
    QMenu* MenuLargeurs() const { return menu_; }
    QPushButton* BoutonLargeur() const { return bbReduireAffiche_; }
    QPushButton* BoutonOK() const { return pbReduire_; }
    QCheckBox* CaseMemoriser() const { return cbNePlusDemander_; }
    QLabel* TexteAvant() const { return stAvant_; }
    QLabel* TexteApres() const { return stApres_; }

public Q_SLOTS:
    // The dialog has no way to be cancelled: OK is its one way out.
    void reject() override {}

private:
    void CreateControls();
    void ConstruireMenu();
    void Choisir(qint64 valeur, const QString& libelle);
    QImage Reduction(qint64 largeur);
    void PBReduire_Action();
    static QString LibelleLargeur(qint64 largeur);

    ContexteReductionAffiches contexte_;
    QImage imageControlee_;
    QImage imageRetour_;
    qint64 reductionAffiche_ = Commun::kLargeurAfficheProposee;

    QLabel* stAvant_ = nullptr;
    QLabel* stApres_ = nullptr;
    QPushButton* bbReduireAffiche_ = nullptr;
    QMenu* menu_ = nullptr;
    QPushButton* pbReduire_ = nullptr;
    QCheckBox* cbNePlusDemander_ = nullptr;
    FormulaireFixe formulaire_{this};
};
