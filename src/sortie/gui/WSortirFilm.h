#pragma once

#include "sortie/SortieFilms.h"
#include "sortie/gui/FenetreTravail.h"

#include <functional>

class HotePrincipal;
struct DemandeFenetre;
class QCheckBox;
class QGroupBox;
class LigneEtat;
class QLabel;
class QRadioButton;
class QStackedWidget;
class mrtComboBox;
class mrtTextField;

// What the take-out window works with. Every member may be left empty.
struct ServicesSortie : ServicesTravail {
    // Asks before a deletion; none: the confirmation dialog.
    std::function<bool(const QString& designation)> confirmer;
};

// The take-out window: marks the chosen films as out with a type, a recipient, a date and a price,
// or deletes them for good. Both jobs run in batches with a progress bar and Stop.
class WSortirFilm : public FenetreTravail {
    Q_OBJECT
public:
    WSortirFilm(const QList<qint64>& films, ServicesSortie services = {});
    ~WSortirFilm() override;

    // The opener the main window calls: the window over the host for its selection, waiting for it
    // to close when its `DemandeSortie` asks for it. The window exists once (UneInstance).
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    bool ControleFiche();
    void PBOK_Action();
    void RBMarquerCommeSorti_Action();
    void RBSupprimerDefinitivement_Action();

    LigneEtat* STTitre() const { return stTitre_; }
    QGroupBox* GBParametres() const { return gbParametres_; }
    mrtComboBox* CBSortieType() const { return cbSortieType_; }
    mrtComboBox* CBLieuVente() const { return cbLieuVente_; }
    mrtTextField* EFDateVente() const { return efDateVente_; }
    mrtTextField* EFPrixVente() const { return efPrixVente_; }
    QLabel* STSortieEuro1() const { return stSortieEuro1_; }
    QCheckBox* CBUtiliserParametres() const { return cbUtiliserParametres_; }
    QRadioButton* RBMarquerCommeSorti() const { return rbMarquerCommeSorti_; }
    QRadioButton* RBSupprimerDefinitivement() const { return rbSupprimerDefinitivement_; }
    QStackedWidget* PagePanel1() const { return pile_; }

private:
    void CreateControls();
    void Event_Open();
    ParametresSortie lireFiche() const;
    void lancer(TravailFilms::Operation operation, bool suppression);
    void terminer() override;

    std::function<bool(const QString& designation)> confirmer_;
    ReglagesSortie reglages_;
    bool suppression_ = false;

    LigneEtat* stTitre_ = nullptr;
    QGroupBox* gbParametres_ = nullptr;
    mrtComboBox* cbSortieType_ = nullptr;
    mrtComboBox* cbLieuVente_ = nullptr;
    mrtTextField* efDateVente_ = nullptr;
    mrtTextField* efPrixVente_ = nullptr;
    QLabel* stSortieEuro1_ = nullptr;
    QCheckBox* cbUtiliserParametres_ = nullptr;
    QRadioButton* rbMarquerCommeSorti_ = nullptr;
    QRadioButton* rbSupprimerDefinitivement_ = nullptr;
};
