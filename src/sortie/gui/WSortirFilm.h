#pragma once

#include "sortie/SortieFilms.h"
#include "sortie/TravailFilms.h"

#include <QDialog>
#include <QList>
#include <functional>

class HotePrincipal;
struct DemandeFenetre;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class mrtComboBox;
class mrtDatabase;
class mrtTextField;
class mrtTopTitle;

// What the take-out window works with. Every member may be left empty.
struct ServicesSortie {
    // The main window, told what changed at the end (none: nothing is refreshed).
    HotePrincipal* hote = nullptr;
    QWidget* parent = nullptr;
    // The profile's database; none: the shared connection.
    mrtDatabase* base = nullptr;
    TravailFilms::Cadence cadence;
    // Asks before a deletion; none: the confirmation dialog.
    std::function<bool(const QString& designation)> confirmer;
};

// The take-out window: marks the chosen films as out with a type, a recipient, a date and a price,
// or deletes them for good. Both jobs run in batches with a progress bar and Stop.
class WSortirFilm : public QDialog {
    Q_OBJECT
public:
    WSortirFilm(const QList<qint64>& films, ServicesSortie services = {});
    ~WSortirFilm() override;

    // The opener the main window calls: the window over the host for its selection, waiting for it
    // to close when `demande.attendre` is set. An open take-out window is brought forward instead.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);
    // The open take-out window, or none.
    static WSortirFilm* Ouverte();

    bool ControleFiche();
    void PBOK_Action();
    void PBArreter_Action();
    void RBMarquerCommeSorti_Action();
    void RBSupprimerDefinitivement_Action();

    const QList<qint64>& Films() const { return films_; }
    // The job under way or ended; none before OK.
    TravailFilms* Travail() const { return travail_; }

    QLabel* STTitre() const { return stTitre_; }
    QGroupBox* GBParametres() const { return gbParametres_; }
    mrtComboBox* CBSortieType() const { return cbSortieType_; }
    mrtComboBox* CBLieuVente() const { return cbLieuVente_; }
    mrtTextField* EFDateVente() const { return efDateVente_; }
    mrtTextField* EFPrixVente() const { return efPrixVente_; }
    QLabel* STSortieEuro1() const { return stSortieEuro1_; }
    QCheckBox* CBUtiliserParametres() const { return cbUtiliserParametres_; }
    QRadioButton* RBMarquerCommeSorti() const { return rbMarquerCommeSorti_; }
    QRadioButton* RBSupprimerDefinitivement() const { return rbSupprimerDefinitivement_; }
    QStackedWidget* PagePanel1() const { return pagePanel1_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QPushButton* PBOK() const { return pbOK_; }
    QPushButton* PBArreter() const { return pbArreter_; }
    QProgressBar* PBEtat() const { return pbEtat_; }
    QLabel* STEtat() const { return stEtat_; }

Q_SIGNALS:
    // The job ended and the main window was told; the window closes next.
    void Fin(const QString& bilan);

public Q_SLOTS:
    void reject() override;

private:
    void CreateControls();
    void Event_Open();
    ParametresSortie lireFiche() const;
    void lancer(TravailFilms::Operation operation, bool suppression);
    void progression(qsizetype position, qsizetype total);
    void terminer(bool suppression);

    QList<qint64> films_;
    ServicesSortie services_;
    ReglagesSortie reglages_;
    TravailFilms* travail_ = nullptr;

    mrtTopTitle* mrtTopTitle1_ = nullptr;
    QLabel* stTitre_ = nullptr;
    QGroupBox* gbParametres_ = nullptr;
    mrtComboBox* cbSortieType_ = nullptr;
    mrtComboBox* cbLieuVente_ = nullptr;
    mrtTextField* efDateVente_ = nullptr;
    mrtTextField* efPrixVente_ = nullptr;
    QLabel* stSortieEuro1_ = nullptr;
    QCheckBox* cbUtiliserParametres_ = nullptr;
    QRadioButton* rbMarquerCommeSorti_ = nullptr;
    QRadioButton* rbSupprimerDefinitivement_ = nullptr;
    QStackedWidget* pagePanel1_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbArreter_ = nullptr;
    QProgressBar* pbEtat_ = nullptr;
    QLabel* stEtat_ = nullptr;
};
