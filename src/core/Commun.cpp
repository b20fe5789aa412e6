#include "core/Commun.h"

#define MRT_TABLE Commun
#define MRT_TABLE_DEF "core/CommunTextes.def"
#include "core/TextTable.inc"

namespace Commun {

bool LangueAnglaise() {
    return kLangueInterface().compare(QStringLiteral("English"), Qt::CaseInsensitive) == 0;
}

bool LangueFrancaise() {
    return kLangueInterface().compare(QStringLiteral("Français"), Qt::CaseInsensitive) == 0;
}

QString LibelleDynamique(const QString& modele, const QString& v1, const QString& v2, const QString& v3,
                         const QString& v4) {
    // Each step scans the previous result once, left to right, without rescanning what it inserted.
    QString texte = modele;
    const QString valeurs[4] = {v1, v2, v3, v4};
    for (int i = 0; i < 4; ++i)
        texte.replace(u'%' + QString::number(i + 1), valeurs[i]);
    return texte;
}

} // namespace Commun
