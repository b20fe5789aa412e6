#pragma once

#include "controls/RtfWriter.h"

#include <QThread>

// Writes the RTF export of a trace list on its own thread: converts RTFText to an RTF document and
// stores it in RTFFile, replacing any file of that name. Failures go to the system log only.
// It touches nothing but its own properties and the destination file.
class mrtLBTraceThread : public QThread {
    Q_OBJECT
public:
    explicit mrtLBTraceThread(QObject* parent = nullptr);

    QString RTFFile;
    StyledText RTFText;

protected:
    void run() override;
};
