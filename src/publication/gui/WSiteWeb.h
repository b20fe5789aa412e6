#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "publication/SiteWebClass.h"

#include <QDialog>
#include <QTableWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class mrtPicture;

// The site theme editor: edits a SiteWebClass on two tabs, saves it as a named theme folder and
// returns it to its caller.
class WSiteWeb : public QDialog {
    Q_OBJECT
public:
    struct Services {
        // The themes folder; empty: the program's.
        QString dossierThemes;
        // Dialogs; none: the program's.
        std::function<void(QWidget* parent, const QString& message)> alerte;
        // The save-changes question: true for "Save".
        std::function<bool(QWidget* parent)> enregistrerModifications;
        // Replace the theme `nom`? True for "Replace".
        std::function<bool(QWidget* parent, const QString& nom)> confirmerEcrasement;
        // The new theme's name, "" when cancelled (wAjouterTemplate).
        std::function<QString(QWidget* parent, const QString& propose)> choisirNom;
        // A PNG file for the header picture, "" when cancelled.
        std::function<QString(QWidget* parent)> choisirImage;
        // The preferences' web-site templates page; none: no "Manage templates" row.
        std::function<void(QWidget* parent)> gererModeles;
    };

    explicit WSiteWeb(Services services, QWidget* parent = nullptr);

    // Edits the theme `nomTheme` (the built-in one for "Default"), modally; returns the theme in use when
    // the window closed. `sansGestion`: no "Manage templates" row; `verrouille`: the themes button is off.
    static SiteWebClass EditerSite(Services services, QWidget* parent, const QString& nomTheme,
                                   bool sansGestion, bool verrouille);
    SiteWebClass EditerSite(const QString& nomTheme, bool sansGestion, bool verrouille);

    void InitialiserValeurs();
    void EnregistrerReglages();
    bool EnregistrerModele(const QString& nom);
    void InitMenuThemes();
    void PBOK_Action();
    void PBAnnuler_Action();
    void PBAjouterLien_Action();
    void BBSupprimerLien_Action();
    void PBModifierImage_Action();
    // The themes menu's rows (text, tag) and the choice of one of them.
    QList<std::pair<QString, QString>> LignesMenuThemes() const;
    void ChoisirTheme(const QString& texte, const QString& tag);

    bool Modifie() const { return modifie_; }
    void DefinirModifie(bool m) { modifie_ = m; }
    QString NomModele;
    QString NomModeleSource;
    QStringList ListeThemes;
    bool bGererModele = true;
    SiteWebClass leSite;

    QWidget* Controle(const QString& nom) const { return formulaire_.Controle(nom); }
    template <class T> T* Controle(const char* nom) const {
        return formulaire_.Controle<T>(QString::fromLatin1(nom));
    }
    QTableWidget* LBLiens() const { return Controle<QTableWidget>("LBLiens"); }
    QTableWidget* LBLibelles() const { return Controle<QTableWidget>("LBLibelles"); }
    QTabWidget* TabPanel1() const;
    QPushButton* PMThemes() const;

    void reject() override;

private:
    void CreateControls();
    void appliquerActivations();
    void ajouterLien(const QString& nom, const QString& url);
    // Whether the modified theme is to be saved: the service's answer, or a question.
    bool demanderEnregistrement();
    void alerter(const QString& message);
    // Two links under one label (whatever the case) would be one in the theme: false, said, with the later
    // one put in edit.
    bool liensDistincts();
    QString dossierThemes() const;
    // Reads the theme `nom` into leSite; a theme file that does not read is noted, and said now, or once the
    // window shows when `plusTard`.
    void lireModele(const QString& nom, bool plusTard);
    // Before `fichier` is written: a theme file that did not read is kept beside itself first, and the user
    // told; false when no copy could be made (then nothing is to be written).
    bool garderSiIllisible(const QString& fichier);

    Services services_;
    FormulaireFixe formulaire_{this};
    bool modifie_ = false;
    bool remplissage_ = false;
    QStringList illisibles_; // the theme files read here that did not read, not kept yet
};

// The new theme's name dialog.
class wAjouterTemplate : public QDialog {
    Q_OBJECT
public:
    explicit wAjouterTemplate(QWidget* parent = nullptr);
    // Shows the dialog over `parent` with `nom` proposed; the accepted name, "" when cancelled.
    static QString ChoisirNomTemplate(QWidget* parent, const QString& nom);
    void PBEnregistrer_Action();
    QLineEdit* EFNomModele() const { return nom_; }
    QString theResult;

private:
    QLineEdit* nom_ = nullptr;
    FormulaireFixe formulaire_{this};
};
