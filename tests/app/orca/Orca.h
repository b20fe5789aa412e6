#pragma once
// The screen reader Orca itself, started on the stage of the bus tests (../bus/BusAccessibilite.h: a private
// X server, its window manager, a session bus and the accessibility bus, turned on as a desktop turns it on),
// with its speech logged: speech-dispatcher's generic module writes what it is given to a file, so no sound
// card is needed and Orca never waits on one; Orca's own debug log holds each "SPEECH OUTPUT", written to a
// pseudo-terminal the test reads as it comes (a file would hold the last lines in Orca's buffer). What Orca
// said for a step is what it logged up to a mark the test puts in its event queue: the caret of a field never
// shown moved to a place of its own, which the event carries as it was sent and Orca logs as it handles it,
// so that a mark is told apart from older ones however late Orca handles them; Orca drops no caret event in
// a flood, and says nothing of a field that does not show. A mark not taken long after it was sent is sent
// again.
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace orca {

// Orca, speech-dispatcher and xdotool are installed: a reader that does not come up then is a failure.
bool Installe();

class Lecteur {
public:
    Lecteur();
    ~Lecteur();
    // Starts Orca on the session of the stage and waits, as long as the case's bound allows, until it says
    // it is on; false with Erreur() when it ends first.
    bool Demarrer();
    QString Erreur() const { return erreur_; }
    // What Orca said since the last call: a mark goes into its event queue after every event the program
    // sent so far, and the call returns once Orca has dealt with it (its queue is in order).
    QStringList Paroles();

private:
    void lireJournal();
    void marquer();

    QTemporaryDir dossier_;
    std::unique_ptr<QProcess> processus_;
    int maitre_ = -1;  // the pseudo-terminal Orca logs to: the test's end
    int esclave_ = -1; // and Orca's, kept open so that it lasts
    std::unique_ptr<QSocketNotifier> lecture_;
    QFile copie_; // what Orca logged, in the case's folder
    QByteArray reste_;
    QStringList paroles_;
    QLineEdit marque_; // never shown: its caret's places are the marks
    int marques_ = 0;
    bool marqueVue_ = false;
    bool marqueFaite_ = false;
    QString erreur_;
};

} // namespace orca
