#include "controls/Mnemoniques.h"

#include "core/TexteMenu.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace {

QChar capitale(QChar c) {
    return c.toUpper();
}

bool latine(QChar c) {
    return c.unicode() < 128 && c.isLetter();
}

// An accented letter that a French keyboard types on a key of its own. Any other needs a dead key, which does
// not compose while Alt is held: marked, it could never be pressed.
bool surUneTouche(QChar c) {
    return QStringView(u"éèàçù").contains(c.toLower());
}

// The places in the plain text `clair` of the letters it may mark, in the order they are chosen, each letter
// once: the letters that start a word, then the other plain Latin letters, the digits, the accented letters a
// key types.
QList<qsizetype> candidats(const QString& clair) {
    const auto debutDeMot = [&clair](qsizetype i) { return i == 0 || !clair.at(i - 1).isLetterOrNumber(); };
    const std::function<bool(qsizetype)> passes[] = {
        [&](qsizetype i) { return latine(clair.at(i)) && debutDeMot(i); },
        [&](qsizetype i) { return latine(clair.at(i)); },
        [&](qsizetype i) { return clair.at(i).isDigit(); },
        [&](qsizetype i) { return surUneTouche(clair.at(i)); },
    };
    QList<qsizetype> places;
    QSet<QChar> vues;
    for (const auto& convient : passes)
        for (qsizetype i = 0; i < clair.size(); ++i)
            if (convient(i) && !vues.contains(capitale(clair.at(i)))) {
                vues.insert(capitale(clair.at(i)));
                places << i;
            }
    return places;
}

// The place of the first free letter of `clair` to mark; -1 when none is free.
qsizetype choisir(const QString& clair, const QSet<QChar>& prises) {
    for (const qsizetype i : candidats(clair))
        if (!prises.contains(capitale(clair.at(i))))
            return i;
    return -1;
}

// The letters a set of texts marks, each its own: a text that finds none free takes one from another text
// that can move to a letter of its own still free (a matching's augmenting path).
class Attribution {
public:
    Attribution(const QStringList& clairs, const QSet<QChar>& prises)
        : clairs_(clairs), prises_(prises), places_(clairs.size(), -1) {}

    // Text `i` holds the letter at `place`, which another text may take if it can move to another.
    void Tenir(qsizetype i, qsizetype place) { prendre(i, place); }
    void Donner(qsizetype i) {
        if (const qsizetype p = choisirLibre(i); p >= 0)
            prendre(i, p);
    }
    void Completer(qsizetype i) {
        QSet<QChar> vues;
        if (places_.at(i) < 0)
            augmenter(i, vues);
    }
    qsizetype Place(qsizetype i) const { return places_.at(i); }

private:
    QChar lettre(qsizetype i, qsizetype p) const { return capitale(clairs_.at(i).at(p)); }
    qsizetype choisirLibre(qsizetype i) const {
        for (const qsizetype p : candidats(clairs_.at(i)))
            if (!prises_.contains(lettre(i, p)) && !tenues_.contains(lettre(i, p)))
                return p;
        return -1;
    }
    void prendre(qsizetype i, qsizetype p) {
        places_[i] = p;
        tenues_.insert(lettre(i, p), i);
    }
    bool augmenter(qsizetype i, QSet<QChar>& vues) {
        for (const qsizetype p : candidats(clairs_.at(i))) {
            const QChar c = lettre(i, p);
            if (prises_.contains(c) || vues.contains(c))
                continue;
            vues.insert(c);
            const qsizetype j = tenues_.value(c, -1);
            if (j < 0 || augmenter(j, vues)) {
                prendre(i, p);
                return true;
            }
        }
        return false;
    }

    const QStringList& clairs_;
    const QSet<QChar>& prises_;
    QList<qsizetype> places_;
    QHash<QChar, qsizetype> tenues_;
};

// The place in `texte`'s plain text (Commun::TexteSansMarque) of the letter it marks.
qsizetype placeMarquee(const QString& texte) {
    qsizetype j = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte.at(i) != u'&') {
            ++j;
            continue;
        }
        if (i + 1 < texte.size() && texte.at(i + 1) == u'&') {
            ++i;
            ++j;
        } else if (i + 1 < texte.size() && texte.at(i + 1).isLetterOrNumber()) {
            return j;
        }
    }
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

QStringList Mnemoniques::MarquerEnsemble(const QStringList& textes, const QSet<QChar>& prises) {
    QStringList clairs;
    for (const QString& t : textes)
        clairs << Commun::TexteSansMarque(t);
    Attribution a(clairs, prises);
    // A marked letter free at first is its text's, unless another text can have none but it.
    QSet<QChar> marquees;
    for (qsizetype i = 0; i < textes.size(); ++i)
        if (const QChar l = Lettre(textes.at(i));
            !l.isNull() && !prises.contains(l) && !marquees.contains(l)) {
            marquees.insert(l);
            a.Tenir(i, placeMarquee(textes.at(i)));
        }
    for (qsizetype i = 0; i < textes.size(); ++i)
        if (a.Place(i) < 0)
            a.Donner(i);
    for (qsizetype i = 0; i < textes.size(); ++i)
        a.Completer(i);
    QStringList resultat;
    resultat.reserve(textes.size());
    for (qsizetype i = 0; i < textes.size(); ++i)
        resultat << marque(clairs.at(i), a.Place(i));
    return resultat;
}
