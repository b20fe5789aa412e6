#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "hote/Fenetres.h"
#include "scripts/GestionScripts.h"

#include <QDialog>
#include <memory>
#include <optional>

class AccesReseau;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// What the script manager is asked for: rows already found (shown without checking again); none:
// the check, then the manager.
struct DemandeGestionScripts {
    std::optional<QList<LigneGestionScript>> proposees;
};

// The script manager: the proposed actions, ticked or not, then the removals, downloads and installs
// that GestionScripts carries out. Movable, not closable but by its buttons; only its height changes.
class WGestionScripts : public QDialog {
    Q_OBJECT
public:
    WGestionScripts(QList<LigneGestionScript> lignes, DossiersScripts dossiers, RequetesScript& telechargeur,
                    QWidget* parent = nullptr);
    ~WGestionScripts() override;

    // Runs the update check over the cached list and the scripts folder, asks for a fresh list, and
    // shows the window modally when something can be added, updated or removed; true when shown.
    // The transfers go through the program's `reseau`.
    static bool VerifierEtAfficher(QWidget* parent, const QString& base, const QString& version,
                                   AccesReseau& reseau);

    // The launch check: true when the cached list proposes something; those rows go into `proposees`,
    // which the opener then shows without checking again (and asks for a fresh list). Otherwise the
    // fresh list is asked for here, for the next check.
    static bool VerifierLancement(const QString& base, const QString& version, AccesReseau& reseau,
                                  QList<LigneGestionScript>* proposees = nullptr);

    // The opener registered with the main window: the maker's site `base`, the program's version and
    // its network access. A request that holds the launch check's rows shows those; any other runs
    // the check first.
    static RegistreFenetres::Ouvreur Ouvreur(const QString& base, const QString& version,
                                             AccesReseau& reseau);
    // The launch check's opener: when the check proposes something, the manager opens on those rows
    // (so the scripts are read once).
    static RegistreFenetres::Ouvreur OuvreurLancement(const QString& base, const QString& version,
                                                      AccesReseau& reseau);

    QTableWidget* LBListeScripts() const { return liste_; }
    QPushButton* PBOK() const { return ok_; }
    QPushButton* PBCancel() const { return annuler_; }
    QPushButton* PBAnnulerFermer() const { return annulerFermer_; }
    QLabel* STEtat() const { return etat_; }

protected:
    void reject() override;

private:
    // Asks for a fresh list and shows the rows modally when there are some; true when shown.
    static bool afficher(QWidget* parent, const QList<LigneGestionScript>& lignes,
                         const DossiersScripts& dossiers, const QString& version, AccesReseau& reseau);
    void remplir();
    void actualiser();
    bool termine() const;
    void PBAnnulerFermer_Action();

    GestionScripts gestion_;
    QTableWidget* liste_;
    QStackedWidget* pages_;
    QPushButton* ok_;
    QPushButton* annuler_;
    QPushButton* annulerFermer_;
    QProgressBar* progression_;
    QLabel* etat_;
    bool remplissage_ = false;
    FormulaireFixe formulaire_{this};
};
