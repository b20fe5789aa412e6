#pragma once

#include <QWidget>

class DispositionFormulaire;
class QLabel;
class QProgressBar;
class QPushButton;

// The control bar along the bottom of a process window: from left to right a progress bar, a status
// text and four buttons (the fourth, the third, cancel, start). It keeps no state: each press raises
// one signal, and the process window sets captions, visibility and progress through the accessors.
// Its layout keeps the buttons at their distance to the right edge and stretches the status text with the
// bar's width, and places them again at another application font.
class CCProcess : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeur = 846;
    static constexpr int kHauteur = 45;

    explicit CCProcess(QWidget* parent = nullptr);

    QLabel* STProcess() const { return mSTProcess; }
    QProgressBar* PBProcess() const { return mPBProcess; }
    QPushButton* PBOk() const { return mPBOk; }
    QPushButton* PBCancel() const { return mPBCancel; }
    QPushButton* PBButton3() const { return mPBButton3; }
    QPushButton* PBButton4() const { return mPBButton4; }

    // The status text as wide as the room left of the start button, a margin apart, while a run shows it.
    void EtirerEtat();
    // The status text folded to nothing, as a run that ends without closing leaves it.
    void ReplierEtat();

Q_SIGNALS:
    void Button3Action(CCProcess* barre);
    void Button4Action(CCProcess* barre);
    void Cancel(CCProcess* barre);
    void Start(CCProcess* barre);

private:
    QPushButton* bouton(const QString& nom, int gauche, const QString& texte);

    DispositionFormulaire* mDisposition = nullptr;

    QLabel* mSTProcess = nullptr;
    QProgressBar* mPBProcess = nullptr;
    QPushButton* mPBOk = nullptr;
    QPushButton* mPBCancel = nullptr;
    QPushButton* mPBButton3 = nullptr;
    QPushButton* mPBButton4 = nullptr;
};
