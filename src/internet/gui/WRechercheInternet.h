#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/LigneEtat.h"
#include "editor/gui/ReductionAffiches.h"
#include "internet/FluxRecherche.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class HotePrincipal;
struct DemandeFenetre;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class mrtButton;
class mrtPicture;
class mrtTextArea;
class mrtTopTitle;
struct LigneMenuSource;

// What the program gives the internet search window.
struct ServicesFenetreRecherche {
    ReglagesProfil* reglages = nullptr;
    RapportErreurs* erreurs = nullptr;
    ServicesRecherche recherche;
    std::function<void(const QUrl&)> ouvrirUrl; // a home page in the browser
    // A stored film with its poster (none: Commun::currentDB).
    std::function<std::shared_ptr<mrtDBRecord>(qint64)> lireFilm;
    QString dossierScriptsActifs;       // the active search scripts, offered in the source menu
    std::function<void()> gererScripts; // the script manager (none: its menu row is disabled)
};

// The internet search window: its form over the search flow, which holds the logic. It opens from
// the film list on the selected films, or over the film editor with the editor's values.
class WRechercheInternet : public QDialog {
    Q_OBJECT
public:
    WRechercheInternet(ReglagesProfil& reglages, RapportErreurs& erreurs,
                       const ServicesFenetreRecherche& services, QWidget* parent = nullptr);
    ~WRechercheInternet() override;

    // The opener: mode "Edition" when the film editor asked for it (its `DemandeRechercheInternet`),
    // the list otherwise.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande,
                       const ServicesFenetreRecherche& services);

    // Opening on the list's films or on the editor's values; true when the search starts by itself.
    bool OuvrirListe(const QList<qint64>& ids);
    bool OuvrirEdition(const ValeursEditeur& editeur);

    FluxRecherche& Flux() { return *flux_; }
    // The source menu's rows: the active built-in sources and scripts, by language.
    QList<LigneMenuSource> LignesSources() const;

    static constexpr int kHauteurMinimum = 660;
    static constexpr int kHauteurForm = 704;
    // The height the window opens at on a screen whose usable height is `ecran`.
    static int HauteurOuverture(int ecran) { return ecran < 769 ? kHauteurMinimum : kHauteurForm; }
    // The window's height: the bottom row moves with the bottom edge, the comparison stretches.
    void AppliquerHauteur(int hauteur);

    // Controls, for the tests.
    QLineEdit* EFUrl() const { return efUrl_; }
    QPushButton* PBGo() const { return pbGo_; }
    QPushButton* PBStop() const { return pbStop_; }
    QPushButton* PBOK() const { return pbOk_; }
    QPushButton* PBCancelDebug() const { return pbCancel_; }
    QTableWidget* LBTitres() const { return lbTitres_; }
    QTableWidget* LBDetail() const { return lbDetail_; }
    QLabel* STCompteur() const { return stCompteur_; }
    QLabel* STTitre() const { return stTitre_; }
    LigneEtat* STEtat() const { return stEtat_; }
    LigneEtat* STEtatListe() const { return stEtatListe_; }
    QPushButton* PMSite() const { return pmSite_; }
    QStackedWidget* PPOptions() const { return ppOptions_; }
    QCheckBox* CBRoles() const { return cbRoles_; }
    QCheckBox* CBInclure1() const { return cbInclure1_; }
    QCheckBox* CBInclure2() const { return cbInclure2_; }
    QRadioButton* RBRadio1() const { return rbRadio1_; }
    QRadioButton* RBRadio2() const { return rbRadio2_; }
    QRadioButton* RBRadio11() const { return rbRadio11_; }
    QRadioButton* RBRadio12() const { return rbRadio12_; }
    QPushButton* PBFilmPrecedent() const { return pbFilmPrecedent_; }
    QPushButton* PBFilmSuivant() const { return pbFilmSuivant_; }
    QPushButton* PBFilmMAJSuivant() const { return pbFilmMAJSuivant_; }
    QPushButton* PBFilmMAJPrecedent() const { return pbFilmMAJPrecedent_; }
    QPushButton* PMListeAffiches() const { return pmListeAffiches_; }
    QPushButton* PBToutCocher() const { return pbCocher_; }
    QPushButton* PBToutDecocher() const { return pbDecocher_; }
    mrtTextArea* STDetailLigne() const { return stDetailLigne_; }
    QLabel* STDetailLigneActuelle() const { return stDetailLigneActuelle_; }
    QLabel* STTailleImage() const { return stTailleImage_; }
    QLabel* STTailleImageActuelle() const { return stTailleImageActuelle_; }

    // Starts the title search; a DVDfr search first asks for its terms of use once.
    void Lancer();
    // OK: the ticked found values into the editor's form (mode "Edition") or into the stored film.
    // The window stays open when the film could not be written.
    void PBOK_Action();
    // The pictures menu of the last detail, filled as it opens: every picture, the one shown checked.
    void RemplirMenuAffiches(QMenu* menu) const;
    QGroupBox* GroupBox1() const { return groupBox1_; }

public Q_SLOTS:
    void done(int resultat) override;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void CreateControls();
    void rendre();
    void rendreDetail();
    void rendreOptionsScript();
    void ajusterLegendes();
    // The sources menu as it opens, and a source chosen in it.
    void remplirMenuSites(QMenu* menu);
    void choisirSite(const QAction* choix);
    void deplacer(void (FluxRecherche::*action)());
    void appliquerEditeur(const ValeursPourEditeur& valeurs);
    void rendreAfficheActuelle();
    // The keyword field takes the focus, its text selected so that typing replaces it.
    void focusMotsCles();
    // The poster of `pic` (the found one or the stored one) enlarged, titled by its column's title.
    void AgrandirAffiche(const mrtPicture* pic);

    RapportErreurs& erreurs_;
    ServicesFenetreRecherche services_;
    FluxRecherche* flux_;
    bool rendu_ = false;
    bool titresOccupes_ = false; // a search runs: the titles list ignores the user's choices

    mrtTopTitle* topTitle_ = nullptr;
    QGroupBox* gbRecherche_ = nullptr;
    QLabel* stMotCle_ = nullptr;
    QLineEdit* efUrl_ = nullptr;
    QLabel* stTitre_ = nullptr;
    QTableWidget* lbTitres_ = nullptr;
    LigneEtat* stEtatListe_ = nullptr;
    QStackedWidget* ppOptions_ = nullptr;
    QRadioButton* rbDVDfrMotsCles_ = nullptr;
    QRadioButton* rbDVDfrEAN_ = nullptr;
    QLineEdit* efAnnee_ = nullptr;
    QCheckBox* cbRoles_ = nullptr;
    QCheckBox* cbInclure1_ = nullptr;
    QCheckBox* cbInclure2_ = nullptr;
    QRadioButton* rbRadio1_ = nullptr;
    QRadioButton* rbRadio2_ = nullptr;
    QRadioButton* rbRadio11_ = nullptr;
    QRadioButton* rbRadio12_ = nullptr;
    QPushButton* pmSite_ = nullptr;
    mrtButton* mrtButton1_ = nullptr;
    QStackedWidget* ppGoStop_ = nullptr;
    QPushButton* pbGo_ = nullptr;
    QPushButton* pbStop_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QTableWidget* lbDetail_ = nullptr;
    mrtPicture* cAfficheInternet_ = nullptr;
    mrtPicture* cAfficheActuelle_ = nullptr;
    QLabel* stTailleImage_ = nullptr;
    QLabel* stTailleImageActuelle_ = nullptr;
    mrtTextArea* stDetailLigne_ = nullptr;
    QLabel* stDetailLigneActuelle_ = nullptr;
    QList<QWidget*> enBas_;
    int hauteur_ = kHauteurForm; // the window's height in the design's pixels
    // The captions fitted to their fixed width, with the text each was fitted for.
    QList<QWidget*> legendes_;
    QHash<QWidget*, QString> legendesAjustees_;
    FormulaireFixe formulaire_{this};
    QProgressBar* progressBar1_ = nullptr;
    QProgressBar* progressBar2_ = nullptr;
    LigneEtat* stEtat_ = nullptr;
    QPushButton* pbOk_ = nullptr;
    QPushButton* pbCancel_ = nullptr;
    QPushButton* pbFilmMAJPrecedent_ = nullptr;
    QPushButton* pbFilmPrecedent_ = nullptr;
    QLabel* stCompteur_ = nullptr;
    QPushButton* pbFilmSuivant_ = nullptr;
    QPushButton* pbFilmMAJSuivant_ = nullptr;
    QPushButton* pmListeAffiches_ = nullptr;
    QPushButton* pbCocher_ = nullptr;
    QPushButton* pbDecocher_ = nullptr;
    bool edition_ = false;
    std::function<void(const QList<QPair<QString, QString>>&, const QImage&)> versEditeur_;
    qint64 cleAfficheActuelle_ = -1;
    qint64 cleAfficheInternet_ = -1;
};
