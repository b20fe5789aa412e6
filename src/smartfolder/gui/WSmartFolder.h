#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "db/mrtDBSearch.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class ContainerSmartFolder;
class HotePrincipal;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReglagesProfil;
class mrtTopTitle;
struct DemandeFenetre;

// What the saved-search editor needs besides the search: the profile (date format, saved-searches
// folder), the version written in files, the source list's names and the messages it shows.
struct ServicesSmartFolder {
    const ReglagesProfil* reglages = nullptr;
    QString version;
    QStringList nomsListe;  // the source list from its "Last search" row to its end
    int ligneChoisie = -1;  // the selected row within nomsListe
    QString fichierOrigine; // the file the edited saved search was read from
    // Both default to the program's dialogs over the editor.
    std::function<void(const QString&)> alerte;
    std::function<bool(const QString&)> confirmerRemplacement;
};

// The saved-search editor: one to five criterion rows joined by AND or OR, whether films taken out
// are included, and a name under which "Save" stores the search. OK hands the built search back in
// the caller's object; Cancel, or a save that fails, leaves that object as it was.
class WSmartFolder : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLignes = 5;

    WSmartFolder(ServicesSmartFolder services, QWidget* parent = nullptr);

    // Opens the editor over the host for the request's search; the request receives the result.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);
    // The same with the profile, version and messages given (the source list's part comes from the request).
    static void OuvrirAvec(HotePrincipal& hote, DemandeFenetre& demande, ServicesSmartFolder services);

    // Fills the window from `recherche`, shows it modally and returns codeRetour once it has closed:
    // 0 cancelled, 1 search built, 2 search built and stored.
    int Recherche(mrtDBSearch& recherche);
    // The filling step of Recherche, without showing the window.
    void Remplir(mrtDBSearch& recherche);

    int codeRetour() const { return codeRetour_; }
    const QString& ancienNomRecherche() const { return ancienNomRecherche_; }
    // The name of the file the search was stored in (empty until it is).
    const QString& fichierEcrit() const { return fichierEcrit_; }

    ContainerSmartFolder* CCSelection(int ligne) const; // 1 to 5
    QPushButton* PBAdd(int ligne) const;                // 1 to 5
    QPushButton* PBRemove(int ligne) const;             // 1 to 5
    QPushButton* PBOK() const { return pbOK_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QCheckBox* CBInclureFilmsSortis() const { return cbInclureFilmsSortis_; }
    QCheckBox* CBMemoriser() const { return cbMemoriser_; }
    QLineEdit* EFNomRecherche() const { return efNomRecherche_; }
    QRadioButton* RBAND() const { return rbAND_; }
    QRadioButton* RBOR() const { return rbOR_; }
    QFrame* Sep511() const { return sep511_; }

    // Rows in use: those shown, from row 1.
    int LignesUtilisees() const;

private:
    void CreateControls();
    void Event_Open();
    void EFNomRecherche_TextChange();
    void PBOK_Action();
    void PBAnnuler_Action();
    void Ajouter(int ligne);        // after row `ligne`
    void Retirer(int ligne);        // row `ligne`
    void ChangerHauteur(int delta); // in the design's points
    void AjouterCritere(const ContainerSmartFolder& ligne, mrtDBSearch& recherche) const;
    void InitialiseContainer(ContainerSmartFolder& ligne, int index);
    bool EnregistrerRecherche(const mrtDBSearch& recherche);
    // The program's alert over the editor, or the one the services give.
    void Alerter(const QString& message);
    QString FormatDate() const;

    ServicesSmartFolder services_;
    FormulaireFixe formulaire_{this};
    mrtDBSearch* maRecherche_ = nullptr;
    QString ancienNomRecherche_;
    QString fichierEcrit_;
    int codeRetour_ = 0;

    std::array<ContainerSmartFolder*, kLignes> lignes_{};
    std::array<QPushButton*, kLignes> pbAdd_{};
    std::array<QPushButton*, kLignes> pbRemove_{};
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QCheckBox* cbInclureFilmsSortis_ = nullptr;
    mrtTopTitle* mrtTopTitle1_ = nullptr;
    QCheckBox* cbMemoriser_ = nullptr;
    QLineEdit* efNomRecherche_ = nullptr;
    QFrame* sep511_ = nullptr;
    QRadioButton* rbAND_ = nullptr;
    QRadioButton* rbOR_ = nullptr;
    // The bottom strip, which follows the bottom edge as rows show or hide.
    QList<QWidget*> enBas_;
};
