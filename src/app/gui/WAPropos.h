#pragma once

#include "app/ContenuAPropos.h"
#include "app/VersionApp.h"
#include "controls/gui/FormulaireFixe.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;

// The About window: logo, description, version, credits and licence pages, donation button and the
// copyright line that writes to the author.
class WAPropos : public QDialog {
    Q_OBJECT
public:
    using OuvrirUrl = std::function<void(const QUrl&)>;

    WAPropos(const VersionApp& version, const IdentiteProjet& identite, OuvrirUrl ouvrirUrl,
             QWidget* parent = nullptr);

    // The pointer shape and the link click over a character offset of the credits.
    Qt::CursorShape FormePointeur(qint64 offset) const;
    void CliquerCredits(qint64 offset);

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    FormulaireFixe formulaire_{this};
    void construirePages();
    // The copyright line, a link.
    void construireLien();
    void remplirCredits();
    void BBLicence_Action();
    void BBFaireUnDon_Action();
    // The copyright line's link: a message to the author.
    void StaticText3_MouseDown();

    IdentiteProjet identite_;
    OuvrirUrl ouvrirUrl_;
    Credits credits_;

    QStackedWidget* pagePanel1_;
    QPlainTextEdit* efLicence_;
    QTextEdit* efNoms_;
    QLabel* staticText3_;
    QPushButton* bbLicence_;

    bool dansFiltre_ = false;
};
