#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "smartfolder/CritereLigne.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QStackedWidget;
class mrtTextField;

// One criterion row of the saved-search editor: the field menu, the operator menus on three pages
// and the value fields on four pages. Choosing a field or an operator shows the pages that suit it;
// a choice made in a menu's open list also takes the focus to the value field, while the arrows on a
// closed menu leave it there. The row never clears its value fields.
class ContainerSmartFolder : public QWidget {
    Q_OBJECT
public:
    explicit ContainerSmartFolder(QWidget* parent = nullptr);

    QComboBox* PMChamp() const { return pmChamp_; }
    QStackedWidget* PPOperateur() const { return ppOperateur_; }
    QComboBox* PMFullText() const { return pmFullText_; }
    QComboBox* PMNumeric() const { return pmNumeric_; }
    QComboBox* PMBoolean() const { return pmBoolean_; }
    QStackedWidget* PPValeurs() const { return ppValeurs_; }
    mrtTextField* EFFullText() const { return efFullText_; }
    mrtTextField* EFDebut() const { return efDebut_; }
    mrtTextField* EFFin() const { return efFin_; }
    mrtTextField* EFValeur() const { return efValeur_; }
    // The field menu's row of the title field.
    int titleIndex() const { return titleIndex_; }

    // Chooses the menu row tagged `tag` (letter case ignored); false when no row carries it.
    static bool ChoisirTag(QComboBox* menu, const QString& tag);
    // The tag of the menu's chosen row.
    static QString Tag(const QComboBox* menu);

    // What the row shows, as plain values.
    EtatLigne Lire() const;
    // Shows a criterion: the field first, then the operator page and word, then the values.
    void Afficher(const AffichageCritere& critere);
    // The four value fields emptied.
    void ViderValeurs();
    // The row as a new one: the title field, the first operators, the text pages.
    void Recommencer();
    // The focus to the value field of the value page shown (none on the page without one).
    void FocusValeur();

private:
    void PMChamp_Change();
    void PMFullText_Change();
    void PMNumeric_Change();

    QStackedWidget* ppOperateur_;
    QComboBox* pmFullText_;
    QComboBox* pmNumeric_;
    QComboBox* pmBoolean_;
    QStackedWidget* ppValeurs_;
    mrtTextField* efFullText_;
    mrtTextField* efDebut_;
    mrtTextField* efFin_;
    QLabel* staticText1_;
    mrtTextField* efValeur_;
    QComboBox* pmChamp_;
    int titleIndex_ = 0;
    FormulaireFixe formulaire_{this};
};
