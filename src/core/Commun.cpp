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
    // One pass over the template: a value is put in as it is, so that a file name or a title holding "%2" is
    // shown whole and not filled in turn.
    const QString* valeurs[4] = {&v1, &v2, &v3, &v4};
    QString texte;
    texte.reserve(modele.size() + v1.size() + v2.size() + v3.size() + v4.size());
    for (qsizetype i = 0; i < modele.size(); ++i) {
        const QChar c = modele.at(i);
        const char16_t chiffre = i + 1 < modele.size() ? modele.at(i + 1).unicode() : 0;
        if (c == u'%' && chiffre >= u'1' && chiffre <= u'4') {
            texte += *valeurs[chiffre - u'1'];
            ++i;
        } else {
            texte += c;
        }
    }
    return texte;
}

} // namespace Commun
