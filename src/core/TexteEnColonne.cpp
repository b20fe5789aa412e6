#include "core/TexteEnColonne.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace {

// Line ends and tabs as the painter reads them: a line feed breaks the line, a carriage return or a tab is a
// space.
QString Lignes(QString texte) {
    for (QChar& c : texte) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\r' || c == u'\t')
            c = u' ';
    }
    return texte;
}

// Lays `disposition` out at `largeur` as the painter does: lines on whole dots, one leading apart.
// Returns the height taken.
double Disposer(QTextLayout& disposition, double largeur, double interligne) {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposition.setTextOption(option);
    double hauteur = -interligne;
    disposition.beginLayout();
    for (QTextLine ligne = disposition.createLine(); ligne.isValid(); ligne = disposition.createLine()) {
        ligne.setLineWidth(std::max(0.0, largeur));
        hauteur = std::ceil(hauteur + interligne);
        ligne.setPosition(QPointF(0, hauteur));
        hauteur += ligne.ascent() + ligne.descent();
    }
    disposition.endLayout();
    return hauteur;
}

} // namespace

namespace TexteEnColonne {

double Hauteur(const QFont& police, const QPaintDevice* support, const QString& texte, double largeur) {
    const QFontMetricsF mesures(police, support);
    if (texte.isEmpty())
        return mesures.height();
    QTextLayout disposition(Lignes(texte), police, support);
    return Disposer(disposition, largeur, mesures.leading());
}

void Dessiner(QPainter& peintre, const QPointF& coin, const QString& texte, double largeur) {
    if (texte.isEmpty())
        return;
    QTextLayout disposition(Lignes(texte), peintre.font(), peintre.device());
    Disposer(disposition, largeur, QFontMetricsF(peintre.font(), peintre.device()).leading());
    disposition.draw(&peintre, coin);
}

} // namespace TexteEnColonne
