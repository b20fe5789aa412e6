#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "setupwizard/AssistantConfiguration.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class MagasinProfils;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class PBSelectionZone;
class mrtTextField;
class mrtTopTitle;

// The first-run setup wizard: creates the first profile and its SQLite database when it opens, then
// four pages (welcome, database and backup, settings, end) whose choices are stored at the end.
class WPrefs_Assistant : public QDialog {
    Q_OBJECT
public:
    struct Services {
        // The open-file dialog of an existing database: the chosen native path, "" when cancelled.
        std::function<QString(QWidget* parent)> ChoisirBase;
        // Puts a copy of the chosen file in place of the profile's database; false with a message.
        std::function<bool(const QString& source, const QString& base, QString& message)> RestaurerBase;
        std::function<void(const QUrl&)> OuvrirUrl;
        QUrl pageForum;   // French interface
        QUrl pageSupport; // any other interface language
        // The profiles the wizard creates and sets; none: the program's.
        MagasinProfils* magasin = nullptr;
    };

    explicit WPrefs_Assistant(Services services, QWidget* parent = nullptr);

    QStackedWidget* PagePanel1() const { return pagePanel1_; }
    QLabel* STCheminBase() const { return stCheminBase_; }
    QCheckBox* CBSauvegardeAuto() const { return cbSauvegardeAuto_; }
    QComboBox* PMFrequenceSauvegarde() const { return pmFrequenceSauvegarde_; }
    QPushButton* PBOuvrirBase() const { return pbOuvrirBase_; }
    mrtTextField* EFSupport() const { return efSupport_; }
    PBSelectionZone* PMZone() const { return pmZone_; }
    QComboBox* PMFormatDates() const { return pmFormatDates_; }
    QComboBox* PMSeparateurDecimal() const { return pmSeparateurDecimal_; }
    mrtTextField* EFMonnaie() const { return efMonnaie_; }
    QCheckBox* CBVerifierVersion() const { return cbVerifierVersion_; }
    QLabel* StaticText9() const { return staticText9_; }
    QCheckBox* CBAjouterFilm() const { return cbAjouterFilm_; }
    mrtTopTitle* mrtTopTitle1() const { return mrtTopTitle1_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QPushButton* PBPrecedent() const { return pbPrecedent_; }
    QPushButton* PBSuivant() const { return pbSuivant_; }

    void PBSuivant_Action();
    void PBPrecedent_Action();
    void PBAnnuler_Action();
    void PagePanel1_Change(int index);
    void PBOuvrirBase_Action();
    void CBSauvegardeAuto_Action();
    void StaticText9_MouseDown();
    // The choices as the controls hold them.
    AssistantConfiguration::Choix Choix() const;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The window cannot be closed from its title bar: a close the window system asks for is refused.
    void closeEvent(QCloseEvent* event) override;

private:
    void creerControles();
    // Makes the profile and its database; false, and why on step 1, when the database cannot be made.
    bool creerBase();

    Services services_;
    FormulaireFixe formulaire_{this};
    QStackedWidget* pagePanel1_ = nullptr;
    QLabel* staticText4_ = nullptr;
    QLabel* stCheminBase_ = nullptr;
    QString baseNonCreee_; // why no database could be made, the last time it was tried
    QCheckBox* cbSauvegardeAuto_ = nullptr;
    QComboBox* pmFrequenceSauvegarde_ = nullptr;
    QPushButton* pbOuvrirBase_ = nullptr;
    mrtTextField* efSupport_ = nullptr;
    PBSelectionZone* pmZone_ = nullptr;
    QComboBox* pmFormatDates_ = nullptr;
    QComboBox* pmSeparateurDecimal_ = nullptr;
    mrtTextField* efMonnaie_ = nullptr;
    QCheckBox* cbVerifierVersion_ = nullptr;
    QLabel* staticText9_ = nullptr;
    QCheckBox* cbAjouterFilm_ = nullptr;
    mrtTopTitle* mrtTopTitle1_ = nullptr;
    QFrame* separator1_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QPushButton* pbPrecedent_ = nullptr;
    QPushButton* pbSuivant_ = nullptr;
};
