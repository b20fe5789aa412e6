#pragma once

#include "controls/gui/FormulaireFixe.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

// The progress sheet of a long pass over films: a bold message above a progress bar, shown over
// the main window only when the pass has more items than a threshold. One shared instance, made on
// first use; Release closes it and the next use makes a fresh one.
class WWaitUpdate : public QDialog {
    Q_OBJECT
public:
    // The shared instance (made hidden on first use) and the window it covers.
    static WWaitUpdate* Instance();
    static void DefinirFenetreParente(QWidget* parent);
    // Whether an instance exists (tests).
    static bool Existe();

    qint64 max_cpt = 0;
    qint64 progressWindowMinCount = 0;

    QProgressBar* ProgressBar1() const { return progressBar1_; }
    QLabel* STMessage() const { return stMessage_; }

    // Shows the sheet when total > threshold, with `message` (empty: "Updating list"), drawn on the screen
    // before it returns (the pass that follows gives the event loop no turn); waits for nothing else.
    void Init(qint64 total, const QString& message, qint64 threshold);
    // Moves the bar to i when the sheet is up and i is a multiple of step (every call for step 0).
    void Display(qint64 i, qint64 step);
    // Closes and discards the instance.
    void Release();

private:
    explicit WWaitUpdate(QWidget* parent);
    bool exposee() const;
    // Waits, a bounded time and taking only the window system's events, until the sheet is on the screen.
    void attendreExposition();

    QProgressBar* progressBar1_ = nullptr;
    QLabel* stMessage_ = nullptr;
    FormulaireFixe formulaire_{this};

    static QPointer<WWaitUpdate> instance_;
    static QPointer<QWidget> parent_;
};
