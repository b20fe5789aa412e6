#pragma once

#include "sortie/EditionMultiple.h"
#include "sortie/TravailFilms.h"

#include <QDialog>
#include <QList>
#include <array>

class HotePrincipal;
struct DemandeFenetre;
class PBSelectionZone;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class mrtComboBox;
class mrtDatabase;
class mrtTextField;

// What the multi-film editor works with. Every member may be left empty.
struct ServicesEditionMultiple {
    HotePrincipal* hote = nullptr;
    QWidget* parent = nullptr;
    // The profile's database; none: the shared connection.
    mrtDatabase* base = nullptr;
    TravailFilms::Cadence cadence;
};

// The multi-film editor: seventeen fields, each with an apply box that its changes tick; OK writes
// the ticked fields into every chosen film, in batches with a progress bar and Stop.
class WEditionMultiple : public QDialog {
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
    void PBArreter_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();

    const QList<qint64>& Films() const { return films_; }
    TravailFilms* Travail() const { return travail_; }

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
    QStackedWidget* PPBarreEtat() const { return ppBarreEtat_; }
    QPushButton* PBOK() const { return pbOK_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QPushButton* PBArreter() const { return pbArreter_; }
    QProgressBar* PBEtat() const { return pbEtat_; }
    QLabel* STEtat() const { return stEtat_; }

Q_SIGNALS:
    void Fin(const QString& bilan);

public Q_SLOTS:
    void reject() override;

private:
    void CreateControls();
    void Event_Open();
    // A row of a group: the apply box, the label and the field at `y`.
    void ligne(QGroupBox* groupe, ChampMultiple champ, const QString& libelle, QWidget* champWidget, int y,
               int largeur = 200, int hauteur = 24);
    void cocher(ChampMultiple c);
    void suivreChangements();
    void terminer();

    QList<qint64> films_;
    ServicesEditionMultiple services_;
    QString formatDates_;
    TravailFilms* travail_ = nullptr;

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
    QStackedWidget* ppBarreEtat_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QPushButton* pbArreter_ = nullptr;
    QProgressBar* pbEtat_ = nullptr;
    QLabel* stEtat_ = nullptr;
};
