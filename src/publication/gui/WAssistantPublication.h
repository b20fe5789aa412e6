#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "publication/ReglagesPublication.h"
#include "publication/SiteWebClass.h"

#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <functional>

class MagasinProfils;

// The publishing wizard: on five pages, how the published site reaches its database. Its last page
// stores the settings in the profile, asks for a folder and writes the site's files there.
class WAssistantPublication : public QDialog {
    Q_OBJECT
public:
    struct Services {
        // The profiles whose settings are edited; none: the program's.
        MagasinProfils* magasin = nullptr;
        // The destination folder ("" when none is chosen); none: the folder dialog.
        std::function<QString(QWidget* parent)> choisirDossier;
        // An alert over the wizard; none: the program's alert box.
        std::function<void(QWidget* parent, const QString& message)> alerte;
        // The overwrite question; none: the message box of ConfirmationEcrasement.
        std::function<int(QWidget* parent, const QString& fichier)> confirmerEcrasement;
        // The theme editor (template name, without-management flag, locked-choice flag) returning the
        // theme in use when it closes; none: "Configure website" stays disabled.
        std::function<SiteWebClass(QWidget* parent, const QString& modele, bool sansGestion, bool verrouille)>
            editerSite;
        // The publishing window: its message list while the wizard was opened from it, and the start of
        // its publishing after a completed wizard. None: no line, no start.
        std::function<void(int type, const QString& texte)> ligne;
        std::function<void()> lancerPublication;
    };

    // How a run of the wizard ended.
    struct Resultat {
        bool abandon = true;
        int fichiersEcrits = 0;
    };

    explicit WAssistantPublication(Services services, QWidget* parent = nullptr);

    // Runs a new wizard modally over `parent` for `nomProfil` (empty: the active profile); `nomModele` in
    // and out. After a completed wizard opened from the publishing window, asks it to start publishing.
    static Resultat Lancer(Services services, QWidget* parent, bool depuisPublication, QString& nomModele,
                           const QString& nomProfil);

    // Loads the profile's settings, shows the wizard modally and returns true when it was cancelled.
    bool LancerAssistant(bool depuisPublication, QString& nomModele, const QString& nomProfil);
    // The overwrite question: 0 Replace, 1 Replace all, 2 Cancel.
    int ConfirmationEcrasement(const QString& fichier);
    // Stores the settings, writes the preferences, asks for the folder, writes the site and closes the
    // wizard; stays open when no folder is chosen. Always false.
    bool GenererFichiers();

    void CBPubHTAccess_Action();
    void CBInclureSiteWeb_Action();
    void PMPubTailleAffiches_Open();
    void RBSQLite_Action();
    void RBMySQL_Action();
    void PBConfigurerSite_Action();
    void PBSuivant_Action();
    void PBPrecedent_Action();
    void PBAnnuler_Action();

    // The settings as the controls hold them.
    ReglagesPublication Reglages() const;

    bool Abandon = false;
    bool depuisPublication = false;
    QString NomModele;
    QString NomProfil;
    SiteWebClass siteWeb;
    QString dossierSite;
    int remplacer = 0;
    int fichiersEcrits = 0;

    // One accessor per control, named like it.
    QStackedWidget* PagePanel1() const { return c<QStackedWidget>("PagePanel1"); }
    QLineEdit* EFPubURLSite() const { return c<QLineEdit>("EFPubURLSite"); }
    QLineEdit* EFPubCodeAcces() const { return c<QLineEdit>("EFPubCodeAcces"); }
    QCheckBox* CBPubHTAccess() const { return c<QCheckBox>("CBPubHTAccess"); }
    mrtTextField* EFPubHTLogin() const { return c<mrtTextField>("EFPubHTLogin"); }
    QLabel* STPubHTLogin() const { return c<QLabel>("STPubHTLogin"); }
    mrtTextField* EFPubHTPassword() const { return c<mrtTextField>("EFPubHTPassword"); }
    QLabel* STPubHTPassword() const { return c<QLabel>("STPubHTPassword"); }
    mrtTextField* EFPubDBHost() const { return c<mrtTextField>("EFPubDBHost"); }
    QLabel* STPubDBUser() const { return c<QLabel>("STPubDBUser"); }
    QLabel* STPubDBPassword() const { return c<QLabel>("STPubDBPassword"); }
    QLabel* STPubDBHost() const { return c<QLabel>("STPubDBHost"); }
    mrtTextField* EFPubDBPassword() const { return c<mrtTextField>("EFPubDBPassword"); }
    mrtTextField* EFPubDBUser() const { return c<mrtTextField>("EFPubDBUser"); }
    QCheckBox* CBInclureSiteWeb() const { return c<QCheckBox>("CBInclureSiteWeb"); }
    mrtTextField* EFPubRepertoireAffiches() const { return c<mrtTextField>("EFPubRepertoireAffiches"); }
    QCheckBox* CBCHMOD() const { return c<QCheckBox>("CBCHMOD"); }
    QComboBox* PMPubTailleAffiches() const { return c<QComboBox>("PMPubTailleAffiches"); }
    QLabel* STNomModele() const { return c<QLabel>("STNomModele"); }
    mrtTextField* EFPubDBDatabasename() const { return c<mrtTextField>("EFPubDBDatabasename"); }
    mrtTextField* EFPubDBTableFilm() const { return c<mrtTextField>("EFPubDBTableFilm"); }
    QRadioButton* RBSQLite() const { return c<QRadioButton>("RBSQLite"); }
    QRadioButton* RBMySQL() const { return c<QRadioButton>("RBMySQL"); }
    QPushButton* PBConfigurerSite() const { return c<QPushButton>("PBConfigurerSite"); }
    QPushButton* PBSuivant() const { return c<QPushButton>("PBSuivant"); }
    mrtTopTitle* mrtTopTitle1() const { return c<mrtTopTitle>("mrtTopTitle1"); }
    QPushButton* PBAnnuler() const { return c<QPushButton>("PBAnnuler"); }
    QFrame* Separator1() const { return c<QFrame>("Separator1"); }
    QPushButton* PBPrecedent() const { return c<QPushButton>("PBPrecedent"); }
    // A control by its name; every control's name, in creation order.
    QWidget* Controle(const QString& nom) const { return formulaire_.Controle(nom); }
    const QStringList& NomsControles() const { return formulaire_.Noms(); }

    // Escape is the Cancel button.
    void reject() override;

private:
    template <class T> T* c(const char* nom) const {
        return formulaire_.Controle<T>(QString::fromLatin1(nom));
    }
    void CreateControls();
    void Event_Open();
    void afficherModele();
    void entrerDansLEtape();
    void activerHTAccess();
    void activerServeur();
    void charger(const ReglagesPublication& r);
    void alerter(const QString& message);

    Services services_;
    FormulaireFixe formulaire_{this};
};
