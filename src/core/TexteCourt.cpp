#include "core/TexteCourt.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace Commun {

namespace {

const QChar kPoints(0x2026);

// The first `n` characters, less a character cut at the end.
QString debut(const QString& texte, qsizetype n) {
    if (n >= texte.size())
        return texte;
    return texte.left(CoupeEntiere(texte, n));
}

// The last `n` characters, less a character cut at the start.
QString fin(const QString& texte, qsizetype n) {
    if (n >= texte.size())
        return texte;
    return texte.mid(CoupeEntiere(texte, texte.size() - n, true));
}

// The line with each run of non-space characters longer than kTexteCourtMot cut short in its middle: its
// start and its end (a path's folder and its file) stay. `finCoupee`: the line is the start of a longer one,
// whose last run keeps only its start.
QString couperMots(const QString& ligne, bool finCoupee) {
    constexpr qsizetype kFin = 30;
    QString resultat;
    qsizetype i = 0;
    while (i < ligne.size()) {
        qsizetype j = i;
        const bool espace = ligne.at(i).isSpace();
        while (j < ligne.size() && ligne.at(j).isSpace() == espace)
            ++j;
        const QString morceau = ligne.mid(i, j - i);
        if (espace || morceau.size() <= kTexteCourtMot)
            resultat += morceau;
        else if (finCoupee && j == ligne.size())
            resultat += debut(morceau, kTexteCourtMot - 1) + kPoints;
        else
            resultat += debut(morceau, kTexteCourtMot - kFin - 1) + kPoints + fin(morceau, kFin);
        i = j;
    }
    return resultat;
}

} // namespace

qsizetype CoupeEntiere(const QString& texte, qsizetype n, bool apres) {
    if (n <= 0)
        return 0;
    if (n >= texte.size())
        return texte.size();
    QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, texte);
    caracteres.setPosition(n);
    if (caracteres.isAtBoundary())
        return n;
    const qsizetype place = apres ? caracteres.toNextBoundary() : caracteres.toPreviousBoundary();
    return place < 0 ? (apres ? texte.size() : 0) : place;
}

QString MessageCourt(const QString& texte) {
    return texte.size() > kMessageCourtCaracteres ? debut(texte, kMessageCourtCaracteres) + kPoints : texte;
}

QString TexteCourt(const QString& texte) {
    // Only the start can be shown: a page of megabytes is not split in full.
    constexpr qsizetype kLu = kTexteCourtCaracteres + kTexteCourtLignes * (kTexteCourtMot + 1);
    bool coupe = texte.size() > kLu;
    QStringList lignes = debut(texte, kLu).split(u'\n');
    // The last line read is cut inside when the text was; a line kept before lines left out is whole.
    bool derniereCoupee = coupe;
    if (lignes.size() > kTexteCourtLignes) {
        lignes.resize(kTexteCourtLignes);
        coupe = true;
        derniereCoupee = false;
    }
    for (qsizetype k = 0; k < lignes.size(); ++k)
        lignes[k] = couperMots(lignes[k], derniereCoupee && k == lignes.size() - 1);
    QString resultat = lignes.join(u'\n');
    if (resultat.size() > kTexteCourtCaracteres) {
        resultat = debut(resultat, kTexteCourtCaracteres - 1);
        coupe = true;
    }
    if (coupe && !resultat.endsWith(kPoints))
        resultat += kPoints;
    return resultat;
}

QString AdresseCourte(const QString& adresse) {
    const QString donnees = QStringLiteral("data:");
    if (adresse.startsWith(donnees, Qt::CaseInsensitive)) {
        // "data:[<media type>][;base64],<data>": the media type at most.
        qsizetype finType = donnees.size();
        while (finType < adresse.size() && finType < donnees.size() + 40 && adresse.at(finType) != u',' &&
               adresse.at(finType) != u';' && !adresse.at(finType).isSpace())
            ++finType;
        return adresse.left(finType) + kPoints;
    }
    if (adresse.size() <= kTexteCourtMot)
        return adresse;
    // The start names the site or folder, the end the page or file.
    constexpr qsizetype kFin = 20;
    return debut(adresse, kTexteCourtMot - kFin - 1) + kPoints + fin(adresse, kFin);
}

} // namespace Commun
