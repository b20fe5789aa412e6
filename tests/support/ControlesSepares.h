#pragma once
// Controls of a form that stand on one another on screen though the form's design keeps them apart: for
// window checks at a font or on a screen other than the design's.
#include "controls/gui/FormulaireFixe.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// Each pair of controls of one container of `fenetre`, both showing, whose places in the design do not meet
// but which cover each other by more than the border buttons of a group share.
inline QStringList ControlesLUnSurLAutre(QWidget& fenetre) {
    const auto texte = [](const QWidget* w) {
        const QRect r = w->geometry();
        return QStringLiteral("%1 (%2,%3 %4x%5)")
            .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                           : w->objectName())
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    QStringList problemes;
    QList<QWidget*> conteneurs = fenetre.findChildren<QWidget*>();
    conteneurs.prepend(&fenetre);
    for (const QWidget* conteneur : std::as_const(conteneurs)) {
        QList<const QWidget*> places;
        for (const QWidget* c : conteneur->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && c->isVisibleTo(&fenetre) && FormulaireFixe::Place(c).isValid())
                places << c;
        for (qsizetype i = 0; i < places.size(); ++i)
            for (qsizetype j = i + 1; j < places.size(); ++j) {
                const QWidget* a = places.at(i);
                const QWidget* b = places.at(j);
                const QRect commun = a->geometry().intersected(b->geometry());
                if (!FormulaireFixe::Place(a).intersects(FormulaireFixe::Place(b)) && commun.width() > 1 &&
                    commun.height() > 1)
                    problemes << texte(a) + QStringLiteral(" stands on ") + texte(b);
            }
    }
    return problemes;
}

} // namespace testsupport
