#include "publication/gui/mrtLBProcessing.h"

#include "process/ProcessIcons.h"

void mrtLBProcessing::AddLine(int type, const QString& texte) {
    // The process windows number their kinds otherwise.
    static const int icones[] = {Process::Plain, Process::OK, Process::Error, Process::Info, Process::Alert};
    types_ << type;
    LBProcess::AddLine(texte, type >= 1 && type <= 4 ? icones[type] : int(Process::Plain));
    setToolTip(texte);
}

QStringList mrtLBProcessing::Lignes() const {
    QStringList lignes;
    for (int i = 0; i < types_.size(); ++i)
        lignes << QString::number(types_[i]) + u' ' + model()->index(i, 0).data().toString();
    return lignes;
}
