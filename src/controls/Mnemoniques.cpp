#include "controls/Mnemoniques.h"

#include "core/TexteMenu.h"

#include <QSet>
#include <functional>

namespace {

QChar capitale(QChar c) {
    return c.toUpper();
}

bool latine(QChar c) {
    return c.unicode() < 128 && c.isLetter();
}

// The place in the plain text `clair` of the letter to mark, the first free letter that starts a word, else
// any free plain Latin letter, else a free digit, else any free letter; -1 when none is free.
qsizetype choisir(const QString& clair, const QSet<QChar>& prises) {
    const auto debutDeMot = [&clair](qsizetype i) { return i == 0 || !clair.at(i - 1).isLetterOrNumber(); };
    const std::function<bool(qsizetype)> passes[] = {
        [&](qsizetype i) { return latine(clair.at(i)) && debutDeMot(i); },
        [&](qsizetype i) { return latine(clair.at(i)); },
        [&](qsizetype i) { return clair.at(i).isDigit(); },
        [&](qsizetype i) { return clair.at(i).isLetter(); },
    };
    for (const auto& convient : passes)
        for (qsizetype i = 0; i < clair.size(); ++i)
            if (convient(i) && !prises.contains(capitale(clair.at(i))))
                return i;
    return -1;
}

// The plain text `clair` as the toolkit reads it, each '&' doubled, the character at `place` marked.
QString marque(const QString& clair, qsizetype place) {
    QString texte;
    texte.reserve(clair.size() + 4);
    for (qsizetype i = 0; i < clair.size(); ++i) {
        if (i == place)
            texte += u'&';
        texte += clair.at(i);
        if (clair.at(i) == u'&')
            texte += u'&';
    }
    return texte;
}

// `clair` marked at its first free letter, which it takes; shown as it stands when none is free.
QString marquerLibre(const QString& clair, QSet<QChar>& prises) {
    const qsizetype choisie = choisir(clair, prises);
    if (choisie >= 0)
        prises.insert(capitale(clair.at(choisie)));
    return marque(clair, choisie);
}

} // namespace

QChar Mnemoniques::Lettre(const QString& texte) {
    for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
        if (texte.at(i) != u'&')
            continue;
        if (texte.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        if (texte.at(i + 1).isLetterOrNumber())
            return capitale(texte.at(i + 1));
    }
    return {};
}

QStringList Mnemoniques::Marquer(const QStringList& textes) {
    QSet<QChar> prises;
    QStringList resultat;
    resultat.reserve(textes.size());
    // Letters already marked are the menu's first.
    for (const QString& t : textes)
        if (const QChar l = Lettre(t); !l.isNull())
            prises.insert(l);
    for (const QString& t : textes)
        resultat << (Lettre(t).isNull() ? marquerLibre(t, prises) : t);
    return resultat;
}

QStringList Mnemoniques::MarquerEnsemble(const QStringList& textes, QSet<QChar> prises) {
    QStringList resultat;
    resultat.reserve(textes.size());
    QList<bool> gardes;
    for (const QString& t : textes) {
        const QChar l = Lettre(t);
        gardes << (!l.isNull() && !prises.contains(l));
        if (gardes.last())
            prises.insert(l);
    }
    for (qsizetype i = 0; i < textes.size(); ++i)
        resultat << (gardes.at(i) ? textes.at(i) : marquerLibre(Commun::TexteSansMarque(textes.at(i)), prises));
    return resultat;
}
