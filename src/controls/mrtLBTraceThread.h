#pragma once

#include "controls/RtfWriter.h"
#include "core/EcritureAtomique.h"

#include <QThread>

// Writes the RTF export of a trace list on its own thread: converts RTFText to an RTF document and
// stores it in RTFFile, replacing any file of that name. A failure goes to the system log and stays in
// Resultat() for the list to tell, once the thread has finished.
// It touches nothing but its own properties and the destination file.
class mrtLBTraceThread : public QThread {
    Q_OBJECT
public:
    explicit mrtLBTraceThread(QObject* parent = nullptr);

    QString RTFFile;
    StyledText RTFText;

    // How the write ended; read it once the thread has finished.
    const EcritureAtomique::Resultat& Resultat() const { return resultat_; }

protected:
    void run() override;

private:
    EcritureAtomique::Resultat resultat_;
};
