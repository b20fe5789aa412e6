#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "sources/MentionLegaleDVDfr.h"

#include <QColor>
#include <QDialog>
#include <QUrl>

#include <functional>

class QPushButton;
class QTextEdit;
class ReglagesProfil;

// The DVDfr terms of use, shown before a DVDfr search until the user acknowledges them with OK (the
// only way out); the acknowledgement is kept in the global preference "licence_dvdfr_ok".
class WMentionLegaleSite : public QDialog {
    Q_OBJECT
public:
    using OuvrirAdresse = std::function<void(const QUrl&)>;

    // `ouvrir` opens a page in the browser (QDesktopServices when not given).
    WMentionLegaleSite(ReglagesProfil& reglages, QWidget* parent, OuvrirAdresse ouvrir = {});

    // Runs `ensuite` at once when the terms were acknowledged before; otherwise shows the window
    // modally over `parent` and runs `ensuite` once OK has been pressed.
    static void Demander(ReglagesProfil& reglages, QWidget* parent, const std::function<void()>& ensuite,
                         OuvrirAdresse ouvrir = {});
    static bool DejaAccepte(const ReglagesProfil& reglages);

    QTextEdit* EFLicence() const { return efLicence_; }
    QPushButton* PBOK() const { return pbOK_; }
    const MentionLegaleDVDfr& Mention() const { return mention_; }

    void reject() override; // Escape and the window's close do not leave it

    // The links' colour: blue, lighter in the dark appearance.
    static QColor CouleurLien();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void PBOK_Action();
    void AppliquerFormats();

    ReglagesProfil& reglages_;
    OuvrirAdresse ouvrir_;
    MentionLegaleDVDfr mention_;
    QTextEdit* efLicence_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    FormulaireFixe formulaire_{this};
};
