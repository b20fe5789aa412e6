// A process window running a demonstration job, to look at under a real X server:
//   process_demo [--dark] [--idle] [--quit-after <ms>]
// The run starts by itself unless --idle; the window closes when the time is up (mid-run if the job is
// slower).
#include "controls/gui/FormulaireFixe.h"
#include "process/gui/CCProcess.h"
#include "process/gui/LBProcess.h"
#include "process/gui/ProcessWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>

namespace {

// Stands for an area's import function: it works only through its reporter.
void importer(RapportTravail& r) {
    const int total = 40;
    // The stop request is read once per film, so a film already begun is still reported before the
    // loop ends.
    for (int i = 1; i <= total && !r.ArretDemande(); ++i) {
        QThread::msleep(60); // stands for the work on one film
        const QString film = QStringLiteral("Film %1").arg(i);
        // With 40 films, 11, 22 and 33 give errors and 7, 14, 21, 28 and 35 give alerts; the
        // others succeed.
        if (i % 11 == 0)
            r.Message(film + QStringLiteral(": the poster could not be read"), Process::Error);
        else if (i % 7 == 0)
            r.Message(film + QStringLiteral(": already in the collection, skipped"), Process::Alert);
        else
            r.Message(film + QStringLiteral(" imported"), Process::OK);
        r.Progression(i, total, QStringLiteral("Importing %1 of %2").arg(i).arg(total));
    }
}

// The window supplies the list, the button label and the job through overrides, and adds its own
// messages before and after the run.
class FenetreDemo : public ProcessWindow {
public:
    FenetreDemo() {
        setWindowTitle(QStringLiteral("Import"));
        // Places are given in an 850 by 240 form: 20 + 810 + 20 fills the width, and the list ends
        // at 40 + 136 = 176, which leaves 64 below it.
        mForme.Dimensionner({850, 240}, true);
        mForme.Etiquette(this, QStringLiteral("STTitre"), QStringLiteral("Importing films from a CSV file"),
                         {20, 12, 810, 20});
        // Kept because Open hands this list to the base class.
        mListe = mForme.Ajouter(new LBProcess(this), QStringLiteral("LBMessages"), {20, 40, 810, 136});
        DeclarerBarre(mForme);
    }

protected:
    void Open() override {
        setProcessListBox(mListe);
        setProcessButtonDefaultLabel(QStringLiteral("Import"));
        ProcessAddMessage(QStringLiteral("Ready to import 40 films"), Process::Info);
    }
    void ProcessWillStart() override { ProcessAddMessage(QStringLiteral("Import started"), Process::Plain); }
    TravailProcess ProcessTravail() override { return &importer; }
    void ProcessDidEnd() override {
        ProcessAddMessage(ProcessCancelled() ? QStringLiteral("Import stopped")
                                             : QStringLiteral("40 films imported"),
                          Process::Plain);
    }
    void ProcessClosePushed() override { close(); }
    void ProcessCancelPushed() override { close(); }

private:
    // Initialised after the ProcessWindow base and before the constructor's body, which already
    // places controls with it.
    FormulaireFixe mForme{this};
    LBProcess* mListe = nullptr;
};

// Each setColor without a group sets the active, inactive and disabled colours together, so
// disabled text is not dimmed by this palette.
QPalette paletteSombre() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::AlternateBase, QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Highlight, QColor(0x33, 0x6E, 0xBD));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Fusion draws its controls from the palette, which some native styles follow only in part, so
    // --dark shows everywhere.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--dark")))
        app.setPalette(paletteSombre());
    // Index 0 is the program's name and -1 means absent, so only a positive index counts, and only
    // with a value after it. A value that is not a number reads as 0 and quits as soon as the
    // event loop runs.
    const int i = int(args.indexOf(QStringLiteral("--quit-after")));
    if (i > 0 && i + 1 < args.size())
        QTimer::singleShot(args[i + 1].toInt(), &app, &QCoreApplication::quit);

    // On the heap because WA_DeleteOnClose makes Qt delete the window when it closes.
    auto* fenetre = new FenetreDemo;
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->show();
    // The window is also the timer's context: if it is closed and deleted within the 300 ms, the
    // call is dropped and the captured pointer is never used. The click takes the same path as a
    // user's.
    if (!args.contains(QStringLiteral("--idle")))
        QTimer::singleShot(300, fenetre, [fenetre] { fenetre->ProcessContainer()->PBOk()->click(); });
    return app.exec();
}
