#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "version/gui/ServicesVersion.h"

#include <QWidget>

class PageNouvelles;
class QLabel;
class QPushButton;
class QWebEngineView;

// The new-version window: the offered version, its news and a button to the download page. It
// reads the main window's version fields when it opens.
class WNouvelleVersion : public QWidget {
    Q_OBJECT
public:
    explicit WNouvelleVersion(ServicesVersion services, QWidget* parent = nullptr);
    ~WNouvelleVersion() override;

    // Shows the window, not modally (the registration keeps it single).
    static void Ouvrir(const ServicesVersion& services, QWidget* parent);

    QWebEngineView* HTMLViewer1() const { return vue_; }
    QLabel* StaticText2() const { return stTitre_; }
    QLabel* StaticText3() const { return stVersion_; }
    QPushButton* PBTelecharger() const { return pbTelecharger_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }

    void PBTelecharger_Action();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    bool dansLaVue(const QWidget* w) const;

    ServicesVersion services_;
    FormulaireFixe forme_{this};
    QWebEngineView* vue_ = nullptr;
    QMetaObject::Connection suiviFocus_;
    PageNouvelles* page_ = nullptr;
    QLabel* stTitre_ = nullptr;
    QLabel* stVersion_ = nullptr;
    QPushButton* pbTelecharger_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
};
