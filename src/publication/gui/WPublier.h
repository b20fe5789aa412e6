#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "db/ParametresConnexion.h"
#include "publication/gui/WAssistantPublication.h"
#include "publication/gui/mrtLBProcessing.h"

#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QProgressBar>
#include <QTimer>
#include <functional>
#include <memory>

class ClientPublication;
class HotePrincipal;
class ReglagesProfil;
class SourceListe;
class mrtDBSearch;
struct DemandeFenetre;

// The publishing window: brings the active profile's web site in step with the collection through the
// site's REST interface (ClientPublication). Without a site address it offers the publishing wizard.
class WPublier : public QDialog {
    Q_OBJECT
public:
    struct Services {
        ReglagesProfil* reglages = nullptr; // none: the program's
        ParametresConnexion connexion;
        // The wizard's services (profiles, dialogs, theme editor); the window adds its list and start.
        WAssistantPublication::Services assistant;
        // The main window's source list and the search of one of its rows; none: "All my movies".
        const SourceListe* sources = nullptr;
        std::function<std::shared_ptr<mrtDBSearch>(int ligne)> rechercheLigne;
        // The alert box; none: the program's.
        std::function<void(QWidget* parent, const QString& message)> alerte;
    };

    explicit WPublier(Services services, QWidget* parent = nullptr);
    ~WPublier() override;

    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, Services services);

    // The window's opening: the wizard when the profile names no site, else the launch timer.
    void Event_Open();
    void lancePublication();
    void activerBoutons(bool actifs);
    void PBPublier_Action();
    void CBForcerMAJ_Action();
    void PBRecherche_Open();
    void PBRecherche_Popup();
    void PBAnnuler_Action();
    void PBModifierReglages_Action();

    ClientPublication& Client() { return *client_; }
    QTimer* TimerLancement() { return &timerLancement_; }
    mrtLBProcessing* LBProcess() const { return c<mrtLBProcessing>("LBProcess"); }
    QPushButton* PBPublier() const { return c<QPushButton>("PBPublier"); }
    QGroupBox* GBOptions() const { return c<QGroupBox>("GBOptions"); }
    QLabel* STPublier() const { return c<QLabel>("STPublier"); }
    PBRechercheLibrairie* PBRecherche() const { return c<PBRechercheLibrairie>("PBRecherche"); }
    QCheckBox* CBForcerMAJ() const { return c<QCheckBox>("CBForcerMAJ"); }
    QLabel* STSitePublication() const { return c<QLabel>("STSitePublication"); }
    QLabel* STPubURLSite() const { return c<QLabel>("STPubURLSite"); }
    QLabel* STAideAdresseServeur() const { return c<QLabel>("STAideAdresseServeur"); }
    QPushButton* PBAnnuler() const { return c<QPushButton>("PBAnnuler"); }
    QPushButton* PBModifierReglages() const { return c<QPushButton>("PBModifierReglages"); }
    QProgressBar* PBTraitement() const { return c<QProgressBar>("PBTraitement"); }

    // Escape is Cancel.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class T> T* c(const char* nom) const {
        return formulaire_.Controle<T>(QString::fromLatin1(nom));
    }
    void CreateControls();
    bool lancerAssistant();
    std::shared_ptr<mrtDBSearch> rechercheChoisie() const;

    Services services_;
    FormulaireFixe formulaire_{this};
    // The design's places of the list and of the controls under it, at the design's height.
    QHash<QWidget*, QRect> placesDessin_;
    std::unique_ptr<ClientPublication> client_;
    QTimer timerLancement_;
    int indiceLibrairie = 1;
};
