#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "stats/CalculAchatVente.h"
#include "stats/EtatGraphique.h"
#include "stats/Signaleur.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

class CanvasCamembert;
class CTranche;
class HotePrincipal;
class LBSelectionStatistiques;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class RoueProgression;
class mrtTopTitle;
struct DemandeFenetre;

// The statistics window: the films counted by a category as a pie chart and its legend, the purchase
// and sale totals, or the size of the database. The counts and the totals run on a thread with a
// connection of their own; a 100 ms timer polls them and shows their result once they have ended.
class WStatistiques : public QDialog {
public:
    struct Services {
        ParametresConnexion connexion;
        FormatMonnaie format;
        QString typeBase; // "LocalSQL" or "MySQL"
        // The error dialog; the jobs' reports reach it on the interface thread.
        Signaleur erreur;
    };

    WStatistiques(Services services, QWidget* parent);
    ~WStatistiques() override;

    // Shows the open statistics window over the main window, or a new one (a sheet that does not block).
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    // Starters of the two jobs and the synchronous size page.
    void CalculStatistiques();
    void CalculAchatVente();
    void CalculVolumetrie();
    void AfficheLegende();
    // The chart's name: its figures, the legend's lines (none: no data).
    void NommerGraphique(const QStringList& lignes);

    // What tests look at.
    const EtatGraphique& Etat() const { return etat_; }
    bool Occupee() const;
    LBSelectionStatistiques* Liste() const { return liste_; }
    QStackedWidget* Pages() const { return pages_; }
    QCheckBox* CBFilmsSortis() const { return cbFilmsSortis_; }
    QCheckBox* CBTriLibelles() const { return cbTriLibelles_; }
    QRadioButton* RBAfficherValeurs() const { return rbValeurs_; }
    QRadioButton* RBAfficherPourcentages() const { return rbPourcentages_; }
    CanvasCamembert* Canvas1() const { return canvas_; }
    QLabel* STLegende(int i) const { return stLegende_[i]; }
    QLabel* STEtat() const { return stEtat_; }
    // The nine totals, in the order of TextesAchatVente; the five labels of the size page.
    TextesAchatVente TextesTotaux() const;
    QStringList TextesVolumetrie() const;
    QString FormatBase() const;
    // Number of jobs started since the window opened.
    int TachesDemarrees() const { return demarrees_; }

protected:
    void reject() override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void creerControles();
    void remplirListe();
    void selectionChangee();
    // The figures `chiffres` describe the selected row of the list (none: no row describes any).
    void decrireLigne(const QString& chiffres);
    // What `legendes` read, each with its figure, one after the other.
    static QString lecturePage(const QList<QLabel*>& legendes);
    void filmsSortisChange();
    void occuper(bool options);
    void liberer();
    void sondeStatistiques();
    void sondeAchatVente();
    Signaleur signaleur() const;

    Services services_;
    EtatGraphique etat_;
    TravailFond tacheStatistiques_;
    TravailFond tacheAchatVente_;
    std::shared_ptr<ResultatCategories> resultat_;
    std::shared_ptr<std::optional<TextesAchatVente>> totaux_;
    QTimer timerStatistiques_;
    QTimer timerAchatVente_;
    bool bMiseAJourCBSortis_ = false;
    int indexVolumetrie_ = 0;
    int indexAchatVente_ = 0;
    int derniereLigne_ = -1;
    int demarrees_ = 0;
    // While a job runs the list keeps the focus and ignores the user's choices.
    bool listeOccupee_ = false;
    QPointer<QWidget> focusAvantCalcul_; // given back once the job is over

    mrtTopTitle* titre_ = nullptr;
    LBSelectionStatistiques* liste_ = nullptr;
    FormulaireFixe formulaire_{this};
    QStackedWidget* pages_ = nullptr;
    QGroupBox* gbOptions_ = nullptr;
    QCheckBox* cbFilmsSortis_ = nullptr;
    QCheckBox* cbTriLibelles_ = nullptr;
    QRadioButton* rbPourcentages_ = nullptr;
    QRadioButton* rbValeurs_ = nullptr;
    CanvasCamembert* canvas_ = nullptr;
    std::array<CTranche*, 11> cTranche_{};
    std::array<QLabel*, 11> stLegende_{};
    std::array<QLabel*, 9> totaux9_{}; // in the order of TextesAchatVente
    QLabel* stFormatBase_ = nullptr;
    std::array<QLabel*, 5> volumetrie_{};
    // The captions that read with their figures, for the list's row of their page.
    std::array<QLabel*, 9> legendesTotaux_{};
    std::array<QLabel*, 5> legendesVolumetrie_{}; // the format's, then the counts'
    QPushButton* pbOK_ = nullptr;
    RoueProgression* roue_ = nullptr;
    QLabel* stEtat_ = nullptr;
};
