/*
 * Brings mixed line endings to one form, either the program's CR, a chosen separator or a single
 * line. Text with nothing to change is returned early.
 */
#include "core/SautsDeLigne.h"

#include <algorithm>

namespace Commun {

QString SautsEnCR(QString texte) {
    if (!texte.contains(u'\n'))
        return texte;
    // CR LF must be replaced before the lone LF, or each pair would end as two CRs and add an
    // empty line.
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
    // With every break now a CR, one replacement is enough: "a\r\nb\nc" with ", " gives "a, b, c".
    texte = SautsEnCR(std::move(texte));
    if (texte.contains(u'\r'))
        texte.replace(QChar(u'\r'), separateur.toString());
    return texte;
}

qsizetype ApresSautDeLigne(QStringView texte, qsizetype i) {
    if (i >= texte.size())
        return i;
    // CR LF is tested first so that the pair counts as one break: in "a\r\nb", position 1 gives 3.
    if (texte.sliced(i).startsWith(u"\r\n"))
        return i + 2;
    return texte[i] == u'\r' || texte[i] == u'\n' ? i + 1 : i;
}

QString SurUneLigne(QString texte) {
    const auto saut = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    const auto aChanger = [&](QChar c) { return saut(c) || c == u'\t'; };
    if (std::none_of(texte.cbegin(), texte.cend(), aChanger))
        return texte;
    // Only breaks are trimmed from the ends, while a tab there becomes a space:
    // "\r\na\tb\r\n\r\nc\n" gives "a b c". Text made of breaks alone gives an empty line.
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && saut(texte[debut]))
        ++debut;
    while (fin > debut && saut(texte[fin - 1]))
        --fin;
    QString ligne;
    ligne.reserve(fin - debut);
    for (qsizetype i = debut; i < fin; ++i) {
        if (saut(texte[i])) {
            while (saut(texte[i + 1])) // stops before `fin`: the last character kept is no break
                ++i;
            ligne += u' ';
        } else {
            ligne += texte[i] == u'\t' ? QChar(u' ') : texte[i];
        }
    }
    return ligne;
}

} // namespace Commun
