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
    for (const QString& t : textes) {
        if (!Lettre(t).isNull()) {
            resultat << t;
            continue;
        }
        // The text as it shows: each '&' doubled so that it stays a plain character.
        QString clair = Commun::TexteMenu(t);
        // The places of the characters of `t` in `clair`.
        QList<qsizetype> places;
        for (qsizetype i = 0, j = 0; i < t.size(); ++i, ++j) {
            places << j;
            if (t.at(i) == u'&')
                ++j;
        }
        const auto debutDeMot = [&t](qsizetype i) { return i == 0 || !t.at(i - 1).isLetterOrNumber(); };
        const std::function<bool(qsizetype)> passes[] = {
            [&](qsizetype i) { return latine(t.at(i)) && debutDeMot(i); },
            [&](qsizetype i) { return latine(t.at(i)); },
            [&](qsizetype i) { return t.at(i).isDigit(); },
            [&](qsizetype i) { return t.at(i).isLetter(); },
        };
        qsizetype choisie = -1;
        for (const auto& convient : passes) {
            for (qsizetype i = 0; i < t.size() && choisie < 0; ++i)
                if (convient(i) && !prises.contains(capitale(t.at(i))))
                    choisie = i;
            if (choisie >= 0)
                break;
        }
        if (choisie < 0) {
            resultat << clair;
            continue;
        }
        prises.insert(capitale(t.at(choisie)));
        clair.insert(places.at(choisie), u'&');
        resultat << clair;
    }
    return resultat;
}
