#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "editor/FicheFilm.h"
#include "editor/gui/ReductionAffiches.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>

class HotePrincipal;
class RapportErreurs;
class ReglagesProfil;
class TableCommandes;
struct DemandeFenetre;
class PBSelectionZone;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class mrtButton;
class mrtComboBox;
class mrtDBRecord;
class mrtPicture;
class mrtTextArea;
class mrtTextField;
class mrtTopTitle;

// What the editor needs from the rest of the program. Every member may be left empty.
struct ServicesEdition {
    // The main window's operations after a save (none: nothing is refreshed).
    HotePrincipal* hote = nullptr;
    // The main window's commands, some of which the editor answers while it is open (none: its own).
    TableCommandes* commandes = nullptr;
    // The window the editor is a sheet of.
    QWidget* parent = nullptr;
    // Opens the internet search with the editor's request (DemandeRecherche) and returns once it
    // has closed.
    std::function<void(DemandeFenetre& demande)> rechercheInternet;
    // The poster-width rule's setting; by default the active profile's.
    ContexteReductionAffiches reduction;
    // Where errors are reported and the profile's settings (none: the program's).
    RapportErreurs* erreurs = nullptr;
    ReglagesProfil* reglages = nullptr;
};

// The film editor: a title group and four tabs (Movie, Poster, Media informations, In/Out) for
// adding one film or editing a stored one. One editor at a time; the link dialog reaches it through
// Instance(), the internet search gets what it needs in its request.
class WEdition : public QDialog {
    Q_OBJECT
public:
    explicit WEdition(ServicesEdition services = {});
    ~WEdition() override;

    // The open editor, or none.
    static WEdition* Instance();

    // Opens the editor for a new film (action "Ajouter", `id` ignored) or for the stored film `id`
    // ("Modifier"), and returns once it has closed: true when the film was saved. A film that cannot be
    // read is reported and the editor does not open.
    static bool EditerFilm(const QString& action, const QString& id, const ServicesEdition& services = {});
    // The opener the main window calls: the editor over `hote` for `demande.action` and `demande.id`.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    // --- Properties ---------------------------------------------------------------------------
    QString Action;
    QImage image;
    std::shared_ptr<mrtDBRecord> MonFilm;
    QString sBAType;
    QString sMediaType;
    QString sModifierMedia;

    // --- Steps of the opening and saving, public for the tests --------------------------------
    void Event_Open();
    // Prepares the form; false when the film could not be read (the error has been shown).
    bool PreparerFiche(const QString& action, const QString& id);
    void RemplirFiche();
    void PositionneComboBox(QComboBox* combo, const QString& value);
    bool ControleFiche();
    // True when the film was stored.
    bool EnregistrerFilm();
    void PBOk_Action();
    void PBAnnuler_Action();
    // The form's current values.
    FicheFilm LireFiche() const;
    // The internet search's request: the form's values, this window, and the filling of the form
    // with the values the search found.
    DemandeFenetre DemandeRecherche();

    // --- Poster -------------------------------------------------------------------------------
    void ImporterAffiche();
    void CollerAffiche();
    void CopierAffiche();
    void CouperAffiche();
    void EffacerAffiche();
    void ExporterAffiche();
    // Writes the poster as a JPEG file; false (and the alert shown) when it could not be written.
    bool ExporterAfficheVers(const QString& fichier);
    // Import and drop: a picture file through the size rule; false when nothing changed.
    bool ChargerAffiche(const QString& fichier);
    // The common end of import, paste, drop and the internet search.
    void MontrerNouvelleAffiche(const QImage& picture);
    void CAfficheEdition_ConstructContextualMenu(QMenu* base);
    bool CAfficheEdition_ContextualMenuAction(QAction* hitItem);
    void AgrandirAffiche();

    // --- Links, media count, sale -------------------------------------------------------------
    void EFMediaChemin_TextChange();
    void EFBAChemin_TextChange();
    void BBLireBA_Action();
    void BBEditerBA_Action();
    void BBEffacerBA_Action();
    void BBLireLienFilm_Action();
    void BBEditerLienFilm_Action();
    void BBEffacerLienFilm_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void CBVendu_Action();

    // --- Menus and activation -----------------------------------------------------------------
    void mrtButton1_Action();
    bool _FilmsInternet_Action();
    bool _ModeEditionFilm_Action();
    bool _ModeEditionAffiche_Action();
    bool _ModeEditionInformationSupport_Action();
    bool _ModeEditionEntreeSortie_Action();
    void Event_Activate();
    // The editor's menu commands (internet search and the four tabs), with their shortcuts.
    QList<QAction*> ActionsMenu() const { return actionsMenu_; }

    // --- Controls -----------------------------------------------------------------------------
    mrtTopTitle* TopTitle() const { return topTitle_; }
    QTabWidget* TabPanel1() const { return tabPanel1_; }
    QPushButton* PBOk() const { return pbOk_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QGroupBox* GroupBox1() const { return groupBox1_; }
    mrtPicture* CAffiche() const { return cAffiche_; }
    QLineEdit* EFTitreVF() const { return efTitreVF_; }
    QLineEdit* EFTitreVO() const { return efTitreVO_; }
    mrtButton* mrtButton1() const { return mrtButton1_; }
    // Movie tab
    mrtComboBox* CBGenre() const { return cbGenre_; }
    mrtComboBox* CBPays() const { return cbPays_; }
    mrtTextField* EFAnnee() const { return efAnnee_; }
    mrtTextField* EFDuree() const { return efDuree_; }
    QComboBox* PMNote() const { return pmNote_; }
    QCheckBox* CBFilmVu() const { return cbFilmVu_; }
    mrtTextArea* EFSynopsis() const { return efSynopsis_; }
    mrtTextArea* EFActeurs() const { return efActeurs_; }
    mrtTextArea* EFRealisateurs() const { return efRealisateurs_; }
    mrtTextArea* EFCommentaires() const { return efCommentaires_; }
    // Poster tab
    mrtPicture* CAfficheEdition() const { return cAfficheEdition_; }
    QLabel* STTailleAffiche() const { return stTailleAffiche_; }
    QPushButton* PBAfficheImporter() const { return pbAfficheImporter_; }
    QPushButton* PBAfficheCouper() const { return pbAfficheCouper_; }
    QPushButton* PBAfficheCopier() const { return pbAfficheCopier_; }
    QPushButton* PBAfficheColler() const { return pbAfficheColler_; }
    QPushButton* PBAfficheEffacer() const { return pbAfficheEffacer_; }
    QPushButton* PBAfficheExporter() const { return pbAfficheExporter_; }
    // Media informations tab
    mrtTextField* EFReference() const { return efReference_; }
    mrtComboBox* CBSupport() const { return cbSupport_; }
    mrtTextField* EFNbDVD() const { return efNbDVD_; }
    QToolButton* UpDownArrows1Up() const { return upDownArrows1Up_; }
    QToolButton* UpDownArrows1Down() const { return upDownArrows1Down_; }
    mrtComboBox* CBEdition() const { return cbEdition_; }
    PBSelectionZone* PBZone() const { return pbZone_; }
    mrtComboBox* CBLangue() const { return cbLangue_; }
    mrtComboBox* CBSousTitres() const { return cbSousTitres_; }
    mrtComboBox* CBAudio() const { return cbAudio_; }
    mrtTextArea* EFBonus() const { return efBonus_; }
    QLineEdit* EFBAChemin() const { return efBAChemin_; }
    QLineEdit* EFMediaChemin() const { return efMediaChemin_; }
    QToolButton* BBLireBA() const { return bbLireBA_; }
    QToolButton* BBEditerBA() const { return bbEditerBA_; }
    QToolButton* BBEffacerBA() const { return bbEffacerBA_; }
    QToolButton* BBLireLienFilm() const { return bbLireLienFilm_; }
    QToolButton* BBEditerLienFilm() const { return bbEditerLienFilm_; }
    QToolButton* BBEffacerLienFilm() const { return bbEffacerLienFilm_; }
    // In/Out tab
    QGroupBox* GBEntree() const { return gbEntree_; }
    mrtComboBox* CBEntreeType() const { return cbEntreeType_; }
    mrtComboBox* CBLieuAchat() const { return cbLieuAchat_; }
    mrtTextField* EFDateAchat() const { return efDateAchat_; }
    mrtTextField* EFPrixAchat() const { return efPrixAchat_; }
    QLabel* STEntreeEuro() const { return stEntreeEuro_; }
    QCheckBox* CBVendu() const { return cbVendu_; }
    QGroupBox* GBVente() const { return gbVente_; }
    mrtComboBox* CBSortieType() const { return cbSortieType_; }
    mrtComboBox* CBLieuVente() const { return cbLieuVente_; }
    mrtTextField* EFDateVente() const { return efDateVente_; }
    mrtTextField* EFPrixVente() const { return efPrixVente_; }
    QLabel* STSortieEuro() const { return stSortieEuro_; }

public Q_SLOTS:
    void reject() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Fills the form with what the internet search found (column name and value; the poster or none).
    void appliquerRecherche(const QList<QPair<QString, QString>>& textes, const QImage& affiche);
    // Form (WEditionFormulaire.cpp)
    void CreateControls();
    void creerTitre();
    void creerOngletFilm(QWidget* page);
    void creerOngletSupport(QWidget* page);
    void creerOngletAffiche(QWidget* page);
    void creerOngletEntreeSortie(QWidget* page);
    void AddMenuHandlers();
    QLabel* etiquette(QWidget* parent, const QString& texte, const QRect& place, bool aDroite = true);
    void appliquerPlaces();

    // Keeps what a control showed after filling, so that an untouched field gives back the
    // stored text exactly.
    void retenir(QObject* controle, const QString& stocke, const QString& montre);
    QString texteSaisi(const QObject* controle, const QString& actuel, bool zoneTexte) const;
    void montrerFiche(const FicheFilm& fiche);
    void texteTailleAffiche();
    void activerBoutonsAffiche(bool avecAffiche);
    // Gives the count of media `nombre`, stepped by its arrows or keys.
    void montrerNombre(const QString& nombre);
    bool pressePapierAvecImage() const;
    // What the clipboard held when it last changed: Paste follows it without asking the clipboard's owner
    // again at each activation, as an owner that does not answer holds the editor up each time.
    bool pressePapierImage_ = false;
    ContexteReductionAffiches contexteReduction() const;

    ServicesEdition services_;
    ReglagesFiche reglages_;
    // The value lists found the link gone: the film is not read again from a server that did not answer.
    bool lienPerdu_ = false;
    // The film's stored poster is one no reader takes, and it stays (the user has neither removed nor
    // replaced it).
    bool afficheIllisible_ = false;
    bool afficheIllisibleGardee_ = false;
    QHash<const QObject*, QPair<QString, QString>> retenus_;
    FormulaireFixe formulaire_{this};
    QList<QAction*> actionsMenu_;

    mrtTopTitle* topTitle_ = nullptr;
    QTabWidget* tabPanel1_ = nullptr;
    QPushButton* pbOk_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    mrtPicture* cAffiche_ = nullptr;
    QLineEdit* efTitreVF_ = nullptr;
    QLineEdit* efTitreVO_ = nullptr;
    mrtButton* mrtButton1_ = nullptr;
    mrtComboBox* cbGenre_ = nullptr;
    mrtComboBox* cbPays_ = nullptr;
    mrtTextField* efAnnee_ = nullptr;
    mrtTextField* efDuree_ = nullptr;
    QComboBox* pmNote_ = nullptr;
    QCheckBox* cbFilmVu_ = nullptr;
    mrtTextArea* efSynopsis_ = nullptr;
    mrtTextArea* efActeurs_ = nullptr;
    mrtTextArea* efRealisateurs_ = nullptr;
    mrtTextArea* efCommentaires_ = nullptr;
    mrtPicture* cAfficheEdition_ = nullptr;
    QLabel* stTailleAffiche_ = nullptr;
    QPushButton* pbAfficheImporter_ = nullptr;
    QPushButton* pbAfficheCouper_ = nullptr;
    QPushButton* pbAfficheCopier_ = nullptr;
    QPushButton* pbAfficheColler_ = nullptr;
    QPushButton* pbAfficheEffacer_ = nullptr;
    QPushButton* pbAfficheExporter_ = nullptr;
    mrtTextField* efReference_ = nullptr;
    mrtComboBox* cbSupport_ = nullptr;
    mrtTextField* efNbDVD_ = nullptr;
    QToolButton* upDownArrows1Up_ = nullptr;
    QToolButton* upDownArrows1Down_ = nullptr;
    mrtComboBox* cbEdition_ = nullptr;
    PBSelectionZone* pbZone_ = nullptr;
    mrtComboBox* cbLangue_ = nullptr;
    mrtComboBox* cbSousTitres_ = nullptr;
    mrtComboBox* cbAudio_ = nullptr;
    mrtTextArea* efBonus_ = nullptr;
    QLineEdit* efBAChemin_ = nullptr;
    QLineEdit* efMediaChemin_ = nullptr;
    QToolButton* bbLireBA_ = nullptr;
    QToolButton* bbEditerBA_ = nullptr;
    QToolButton* bbEffacerBA_ = nullptr;
    QToolButton* bbLireLienFilm_ = nullptr;
    QToolButton* bbEditerLienFilm_ = nullptr;
    QToolButton* bbEffacerLienFilm_ = nullptr;
    QGroupBox* gbEntree_ = nullptr;
    mrtComboBox* cbEntreeType_ = nullptr;
    mrtComboBox* cbLieuAchat_ = nullptr;
    mrtTextField* efDateAchat_ = nullptr;
    mrtTextField* efPrixAchat_ = nullptr;
    QLabel* stEntreeEuro_ = nullptr;
    QCheckBox* cbVendu_ = nullptr;
    QGroupBox* gbVente_ = nullptr;
    mrtComboBox* cbSortieType_ = nullptr;
    mrtComboBox* cbLieuVente_ = nullptr;
    mrtTextField* efDateVente_ = nullptr;
    mrtTextField* efPrixVente_ = nullptr;
    QLabel* stSortieEuro_ = nullptr;
};
