#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "version/gui/ServicesVersion.h"

#include <QDialog>

class ClientVersion;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The manual version check: a sheet that asks for the version file, then closes by itself when a
// newer version is offered (VersionAffiche set), or says that the program is up to date or that
// the check failed, with its number and, below, why.
class WRechercheVersion : public QDialog {
    Q_OBJECT
public:
    explicit WRechercheVersion(ServicesVersion services, QWidget* parent = nullptr);
    ~WRechercheVersion() override;

    // The check as a modal sheet over `parent`; returns when it has closed.
    static void Verifier(const ServicesVersion& services, QWidget* parent);

    QStackedWidget* PagePanel1() const { return pages_; }
    QProgressBar* ProgressBar1() const { return barre_; }
    QLabel* StaticText1() const { return stRecherche_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QLabel* STMessage() const { return stMessage_; }
    QLabel* STRaison() const { return stRaison_; }
    QPushButton* PBFermer() const { return pbFermer_; }

private:
    void recu(const InfoVersion& info);
    void echec(int numero, const QString& raison);
    void montrerRaison(const QString& raison);

    ServicesVersion services_;
    ClientVersion* client_ = nullptr;
    FormulaireFixe formulaire_{this};
    QStackedWidget* pages_ = nullptr;
    QProgressBar* barre_ = nullptr;
    QLabel* stRecherche_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QLabel* stMessage_ = nullptr;
    QLabel* stRaison_ = nullptr;
    QPushButton* pbFermer_ = nullptr;
};

// The check the main window runs once after start-up: silent, it opens the new-version window
// (through `ouvrirNouvelle`) only when a newer version is offered. Lives as a child of `parent`.
void VerificationAutomatique(const ServicesVersion& services, QObject* parent,
                             std::function<void()> ouvrirNouvelle);
