#pragma once

#include "app/ContenuAPropos.h"
#include "app/VersionApp.h"
#include "controls/gui/FormulaireFixe.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QFrame;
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

    // The single instance: the open window, or a new one (shown, non-modal) when none is open.
    static WAPropos* Instance(const VersionApp& version, const IdentiteProjet& identite, OuvrirUrl ouvrirUrl,
                              QWidget* parent);

    QLabel* CLogo() const { return cLogo_; }
    QStackedWidget* PagePanel1() const { return pagePanel1_; }
    QFrame* Rectangle1() const { return rectangle1_; }
    QFrame* Rectangle2() const { return rectangle2_; }
    QPlainTextEdit* EFLicence() const { return efLicence_; }
    QTextEdit* EFNoms() const { return efNoms_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QLabel* StaticText3() const { return staticText3_; }
    QLabel* StaticText4() const { return staticText4_; }
    QLabel* STVersionMarovinta() const { return stVersionMarovinta_; }
    QLabel* CDev1() const { return cDev1_; }
    QPushButton* BBFaireUnDon() const { return bbFaireUnDon_; }
    QPushButton* BBLicence() const { return bbLicence_; }

    const Credits& credits() const { return credits_; }
    QString AfficheVersionMarovinta() const { return version_.TexteVersion(); }

    // The pointer shape and the link click over a character offset of the credits.
    Qt::CursorShape FormePointeur(qint64 offset) const;
    void CliquerCredits(qint64 offset);

    void BBLicence_Action();
    void BBFaireUnDon_Action();
    // The copyright line's link: a message to the author.
    void StaticText3_MouseDown();

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FormulaireFixe formulaire_{this};
    void remplirCredits();

    VersionApp version_;
    IdentiteProjet identite_;
    OuvrirUrl ouvrirUrl_;
    Credits credits_;

    QLabel* cLogo_;
    QStackedWidget* pagePanel1_;
    QFrame* rectangle1_;
    QFrame* rectangle2_;
    QPlainTextEdit* efLicence_;
    QTextEdit* efNoms_;
    QPushButton* pushButton1_;
    QLabel* staticText3_;
    QLabel* staticText4_;
    QLabel* stVersionMarovinta_;
    QLabel* cDev1_;
    QPushButton* bbFaireUnDon_;
    QPushButton* bbLicence_;

    bool dansFiltre_ = false;

    static QPointer<WAPropos> instance_;
};
