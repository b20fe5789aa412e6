#include "core/SautsDeLigne.h"

namespace Commun {

QString SautsEnCR(QString texte) {
    if (!texte.contains(u'\n'))
        return texte;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    texte.replace(u'\n', u'\r');
    return texte;
}

QByteArray SautsEnCR(QByteArray texte) {
    if (!texte.contains('\n'))
        return texte;
    texte.replace("\r\n", "\r");
    texte.replace('\n', '\r');
    return texte;
}

QString SautsEn(QString texte, QStringView separateur) {
    texte = SautsEnCR(std::move(texte));
    if (texte.contains(u'\r'))
        texte.replace(QChar(u'\r'), separateur.toString());
    return texte;
}

} // namespace Commun
