#pragma once

#include "sortie/EditionMultiple.h"
#include "sortie/gui/FenetreTravail.h"

#include <array>

class HotePrincipal;
struct DemandeFenetre;
class PBSelectionZone;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class mrtComboBox;
class mrtTextField;

// What the multi-film editor works with. Every member may be left empty.
using ServicesEditionMultiple = ServicesTravail;

// The multi-film editor: seventeen fields, each with an apply box that its changes tick; OK writes
// the ticked fields into every chosen film, in batches with a progress bar and Stop.
class WEditionMultiple : public FenetreTravail {
    Q_OBJECT
public:
    WEditionMultiple(const QList<qint64>& films, ServicesEditionMultiple services = {});
    ~WEditionMultiple() override;

    // The opener the main window calls: the editor over the host's selection, modal; the opener
    // refreshes the selection once it has closed.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    // The form as plain values.
    SaisieMultiple LireSaisie() const;
    void PBOK_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();

    QCheckBox* CBC(ChampMultiple c) const { return applique_[static_cast<int>(c)]; }
    QLabel* STMessageEntete() const { return stMessageEntete_; }
    QGroupBox* GBSupport() const { return gbSupport_; }
    QGroupBox* GBInformationsFilm() const { return gbInformationsFilm_; }
    QGroupBox* GBEntree() const { return gbEntree_; }
    mrtTextField* EFReference() const { return efReference_; }
    mrtComboBox* CBSupport() const { return cbSupport_; }
    mrtComboBox* CBEdition() const { return cbEdition_; }
    mrtTextField* EFNbDVD() const { return efNbDVD_; }
    QToolButton* UpDownArrows1Up() const { return haut_; }
    QToolButton* UpDownArrows1Down() const { return bas_; }
    PBSelectionZone* PBZone() const { return pbZone_; }
    mrtComboBox* CBLangue() const { return cbLangue_; }
    mrtComboBox* CBSousTitres() const { return cbSousTitres_; }
    mrtComboBox* CBAudio() const { return cbAudio_; }
    mrtComboBox* CBGenre() const { return cbGenre_; }
    mrtComboBox* CBPays() const { return cbPays_; }
    mrtTextField* EFAnnee() const { return efAnnee_; }
    QPlainTextEdit* EFCommentaires() const { return efCommentaires_; }
    QComboBox* PMNote() const { return pmNote_; }
    QCheckBox* CBFilmVu() const { return cbFilmVu_; }
    mrtComboBox* CBEntreeType() const { return cbEntreeType_; }
    mrtComboBox* CBEntreeSource() const { return cbEntreeSource_; }
    mrtTextField* EFDateAchat() const { return efDateAchat_; }
    QStackedWidget* PPBarreEtat() const { return pile_; }

private:
    void CreateControls();
    void Event_Open();
    // A row of a group: the apply box, the label and the field at `y`.
    void ligne(QGroupBox* groupe, ChampMultiple champ, const QString& libelle, QWidget* champWidget, int y,
               int largeur = 200, int hauteur = 24);
    void cocher(ChampMultiple c);
    void suivreChangements();
    void terminer() override;

    QString formatDates_;
    SaisieMultiple saisie_; // the fields the job writes

    std::array<QCheckBox*, kNombreChampsMultiples> applique_{};
    QLabel* stMessageEntete_ = nullptr;
    QGroupBox* gbSupport_ = nullptr;
    QGroupBox* gbInformationsFilm_ = nullptr;
    QGroupBox* gbEntree_ = nullptr;
    mrtTextField* efReference_ = nullptr;
    mrtComboBox* cbSupport_ = nullptr;
    mrtComboBox* cbEdition_ = nullptr;
    mrtTextField* efNbDVD_ = nullptr;
    QToolButton* haut_ = nullptr;
    QToolButton* bas_ = nullptr;
    PBSelectionZone* pbZone_ = nullptr;
    mrtComboBox* cbLangue_ = nullptr;
    mrtComboBox* cbSousTitres_ = nullptr;
    mrtComboBox* cbAudio_ = nullptr;
    mrtComboBox* cbGenre_ = nullptr;
    mrtComboBox* cbPays_ = nullptr;
    mrtTextField* efAnnee_ = nullptr;
    QPlainTextEdit* efCommentaires_ = nullptr;
    QComboBox* pmNote_ = nullptr;
    QCheckBox* cbFilmVu_ = nullptr;
    mrtComboBox* cbEntreeType_ = nullptr;
    mrtComboBox* cbEntreeSource_ = nullptr;
    mrtTextField* efDateAchat_ = nullptr;
};
