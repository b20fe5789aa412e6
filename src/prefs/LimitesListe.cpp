#include "prefs/LimitesListe.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace LimitesListe {

namespace {

// Plain decimal digits with an optional fraction: what the program writes. An exponent, "inf" or "nan"
// are not widths.
std::optional<double> decimal(const QString& texte) {
    static const QRegularExpression forme(QStringLiteral(R"(^\s*([0-9]+(\.[0-9]*)?|\.[0-9]+)\s*$)"));
    if (!forme.match(texte).hasMatch())
        return std::nullopt;
    const double d = texte.trimmed().toDouble();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

QString nombre(double d) {
    return QString::number(d, 'g', 15);
}

} // namespace

double TaillePolice(double taille) {
    if (!(taille > 0)) // also NaN
        return kTailleDefaut;
    return std::clamp(taille, kTailleMin, kTailleMax);
}

QStringList Colonnes(const QStringList& colonnes, QList<qsizetype>* gardees) {
    QStringList resultat;
    for (qsizetype i = 0; i < colonnes.size() && resultat.size() < kMaxColonnes; ++i) {
        const QString& nom = colonnes[i];
        if (nom.isEmpty())
            continue;
        resultat << nom;
        if (gardees)
            gardees->append(i);
    }
    return resultat;
}

Largeur LireLargeur(const QString& expression) {
    QString e = expression.trimmed();
    if (e.startsWith(u'-'))
        e = e.mid(1).trimmed();
    Largeur l;
    if (e.endsWith(u'*')) {
        l.relative = true;
        const QString part = e.chopped(1).trimmed();
        const std::optional<double> d = part.isEmpty() ? std::optional<double>(1) : decimal(part);
        l.valeur = d && *d > 0 ? std::min(*d, kPartMax) : 1;
        return l;
    }
    const std::optional<double> d = decimal(e);
    l.valeur = d && *d >= 1 ? std::min(std::floor(*d), double(kLargeurMax)) : kLargeurDefaut;
    return l;
}

QString Largeurs(const QString& largeurs, qsizetype nombreColonnes) {
    if (largeurs.isEmpty())
        return largeurs;
    QStringList expressions = largeurs.split(u',');
    if (expressions.size() > nombreColonnes + 1)
        expressions.resize(std::max<qsizetype>(nombreColonnes, 0) + 1);
    for (QString& e : expressions) {
        const Largeur l = LireLargeur(e);
        // A width read as it stands is kept as written; another gets the value the list gives it.
        QString sans = e.trimmed();
        if (sans.startsWith(u'-'))
            sans = sans.mid(1).trimmed();
        if (l.relative) {
            const QString part = sans.chopped(1).trimmed();
            if (!(part.isEmpty() || decimal(part) == l.valeur))
                e = nombre(l.valeur) + u'*';
        } else if (const std::optional<double> d = decimal(sans); !d || std::floor(*d) != l.valeur) {
            e = nombre(l.valeur);
        }
    }
    return expressions.join(u',');
}

QString LargeursGardees(const QString& largeurs, const QList<qsizetype>& gardees) {
    if (largeurs.isEmpty())
        return largeurs;
    const QStringList expressions = largeurs.split(u',');
    QStringList resultat{expressions.first()};
    for (const qsizetype i : gardees) {
        if (i + 1 >= expressions.size())
            break;
        resultat << expressions[i + 1];
    }
    return resultat.join(u',');
}

} // namespace LimitesListe
