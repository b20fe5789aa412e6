/*
 * Finds and strips NUL and U+FEFF, with one test behind all three functions; text holding neither
 * is only scanned, never copied.
 */
#include "import/InvisiblesImport.h"

namespace {

constexpr bool invisible(char16_t c) {
    return c == u'\0' || c == u'\uFEFF';
}

} // namespace

namespace InvisiblesImport {

bool En(QStringView texte) {
    for (const QChar c : texte)
        if (invisible(c.unicode()))
            return true;
    return false;
}

qsizetype Retirer(QString& texte, qsizetype debut) {
    const qsizetype n = texte.size();
    const QChar* p = texte.constData();
    qsizetype i = debut;
    while (i < n && !invisible(p[i].unicode()))
        ++i;
    if (i == n)
        return 0;
    // data() detaches a shared string, so it waits until a removal is certain. "a", NUL, "b"
    // closes up to "ab" and returns 1.
    QChar* q = texte.data();
    qsizetype garde = i;
    for (; i < n; ++i)
        if (!invisible(q[i].unicode()))
            q[garde++] = q[i];
    texte.truncate(garde);
    return n - garde;
}

QStringView Sans(QStringView texte, QString& tampon) {
    if (!En(texte))
        return texte;
    tampon = texte.toString();
    Retirer(tampon);
    return tampon;
}

} // namespace InvisiblesImport
