#include "publication/gui/mrtLBProcessing.h"

#include "process/ProcessIcons.h"

void mrtLBProcessing::AddLine(int type, const QString& texte) {
    // The process windows number their kinds otherwise.
    static const int icones[] = {Process::Plain, Process::OK, Process::Error, Process::Info, Process::Alert};
    types_ << type;
    // Each row carries its own text as its tooltip (cut like the row); the list has none of its own, which
    // would show the last message over every row shown whole.
    LBProcess::AddLine(texte, type >= 1 && type <= 4 ? icones[type] : int(Process::Plain));
}

QStringList mrtLBProcessing::Lignes() const {
    QStringList lignes;
    for (int i = 0; i < types_.size(); ++i)
        lignes << QString::number(types_[i]) + u' ' + model()->index(i, 0).data().toString();
    return lignes;
}
