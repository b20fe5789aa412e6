#pragma once

#include "process/gui/LBProcess.h"

// The publishing window's message list: kinds 0 plain, 1 OK, 2 error (red), 3 information (blue),
// 4 alert, drawn like the process windows' messages.
class mrtLBProcessing : public LBProcess {
    Q_OBJECT
public:
    using LBProcess::LBProcess;
    void AddLine(int type, const QString& texte);
    // The kinds and texts shown, in order.
    QStringList Lignes() const;

private:
    QList<int> types_;
};
