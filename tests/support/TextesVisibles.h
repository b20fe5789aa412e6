#pragma once
// Texts that a window shows cut or run together, measured with the font of each control against the room
// its style gives the text: for window tests, over every control that shows now.
#include "support/PagesFenetre.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QToolBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>

namespace testsupport {

namespace detail {

// The text a control shows, without the '&' that marks a shortcut letter.
inline QString SansMnemonique(QString texte) {
    texte.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texte.remove(u'&');
    texte.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texte;
}

// The width of the widest line of `texte` in `police`.
inline int LargeurTexte(const QFont& police, const QString& texte) {
    const QFontMetrics fm(police);
    int largeur = 0;
    for (const QString& ligne : texte.split(u'\n'))
        largeur = std::max(largeur, fm.horizontalAdvance(ligne));
    return largeur;
}

// The width of `texte` drawn as Qt draws a shortcut's text: its marked letter underlined.
inline int LargeurAvecLettre(const QFont& police, const QString& texte) {
    const QString plat = SansMnemonique(texte);
    qsizetype lettre = -1;
    for (qsizetype i = 0, j = 0; i + 1 < texte.size() && lettre < 0; ++i, ++j) {
        if (texte.at(i) != u'&')
            continue;
        if (texte.at(++i) != u'&')
            lettre = j;
    }
    if (lettre < 0 || plat.contains(u'\n'))
        return LargeurTexte(police, plat);
    QTextLayout disposition(plat, police);
    QTextCharFormat souligne;
    souligne.setFontUnderline(true);
    disposition.setFormats({QTextLayout::FormatRange{int(lettre), 1, souligne}});
    disposition.beginLayout();
    const QTextLine ligne = disposition.createLine();
    disposition.endLayout();
    return std::max(LargeurTexte(police, plat), int(std::ceil(ligne.naturalTextWidth())));
}

inline QString NomDe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What a caption shows on one line: its text, the span its letters take (in its parent's coordinates) and
// the room it has. None for a control that shows no such text.
struct Legende {
    QString texte;
    int gauche = 0;
    int droite = 0; // one past the last pixel
    int besoin = 0;
    int place = 0;
};

inline std::optional<Legende> LegendeDe(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A label that names a field shows the ampersand of its text as the mark of its shortcut.
        const QString texte = l->buddy() ? SansMnemonique(l->text()) : l->text();
        const bool riche = l->textFormat() == Qt::RichText ||
                           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texte));
        if (texte.isEmpty() || riche || l->wordWrap() || !l->pixmap().isNull())
            return std::nullopt;
        const QRect zone = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
        int retrait = l->indent();
        if (retrait < 0)
            retrait = l->frameWidth() > 0 ? QFontMetrics(l->font()).horizontalAdvance(u'x') / 2 : 0;
        Legende g{texte, 0, 0,
                  l->buddy() ? LargeurAvecLettre(l->font(), l->text()) : LargeurTexte(l->font(), texte),
                  zone.width()};
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (a & Qt::AlignHCenter) {
            g.gauche = zone.center().x() + 1 - g.besoin / 2;
        } else if (a & Qt::AlignRight) {
            g.place -= retrait;
            g.gauche = zone.right() + 1 - retrait - g.besoin;
        } else {
            g.place -= retrait;
            g.gauche = zone.left() + retrait;
        }
        g.droite = g.gauche + g.besoin;
        g.gauche = std::max(g.gauche, zone.left()) + l->x();
        g.droite = std::min(g.droite, zone.right() + 1) + l->x();
        return g;
    }
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b)
        return std::nullopt;
    const QString texte = SansMnemonique(b->text());
    if (texte.isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    QStyle::SubElement element;
    const bool bouton = qobject_cast<const QPushButton*>(b) != nullptr;
    if (qobject_cast<const QCheckBox*>(b)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        element = QStyle::SE_RadioButtonContents;
    } else if (bouton) {
        element = QStyle::SE_PushButtonContents;
        if (static_cast<const QPushButton*>(b)->menu())
            option.features |= QStyleOptionButton::HasMenu;
    } else {
        return std::nullopt;
    }
    const QRect zone = b->style()->subElementRect(element, &option, b);
    Legende g{texte, 0, 0, LargeurAvecLettre(b->font(), b->text()), zone.width()};
    if (!option.icon.isNull())
        g.place -= option.iconSize.width() + 4;
    if (option.features & QStyleOptionButton::HasMenu)
        g.place -= b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, b);
    g.gauche = b->x() + zone.left();
    // A push button's text stays inside its frame: it never runs into a neighbour.
    g.droite = bouton ? g.gauche : g.gauche + std::min(g.besoin, zone.width());
    return g;
}

// The rows a one-line caption's letters take, in its parent's coordinates.
inline QPair<int, int> LignesDesLettres(const QWidget* w) {
    const int hauteur = std::min(QFontMetrics(w->font()).height(), w->height());
    Qt::Alignment a = Qt::AlignVCenter;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        a = l->alignment();
    int haut = w->y() + (w->height() - hauteur) / 2;
    if (a & Qt::AlignTop)
        haut = w->y() + w->contentsRect().top();
    else if (a & Qt::AlignBottom)
        haut = w->y() + w->contentsRect().bottom() + 1 - hauteur;
    return {haut, haut + hauteur};
}

// Whether `w` draws over what lies under it: a field, a button, a slider, a menu, a list, a picture.
inline bool Couvrant(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace detail

// The controls of `fenetre` that show now a text wider than their room: a label (for a wrapped one, its
// lines against its height), the caption of a push button, check box or radio button, the shown item of a
// menu, a column header; and the captions of one line (labels, check boxes, radio buttons) whose letters
// come within a space of another's on the same line.
inline QStringList TextesMalPlaces(QWidget& fenetre) {
    using namespace detail;
    QStringList defauts;
    const auto coupe = [&defauts](const QWidget* w, const QString& texte, int besoin, int place) {
        defauts << QStringLiteral("%1 '%2' cut (%3 for %4)").arg(NomDe(w), texte).arg(besoin).arg(place);
    };
    QList<QPair<const QWidget*, Legende>> legendes;
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != &fenetre)
            continue;
        if (const std::optional<Legende> g = LegendeDe(w)) {
            if (g->besoin > g->place)
                coupe(w, g->texte, g->besoin, g->place);
            if (g->droite > g->gauche)
                legendes << qMakePair(static_cast<const QWidget*>(w), *g);
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap() && !l->text().isEmpty()) {
            const QRect zone =
                l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const int hauteur = QFontMetrics(l->font())
                                    .boundingRect(zone, int(l->alignment()) | Qt::TextWordWrap, l->text())
                                    .height();
            if (hauteur > zone.height() && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()))
                coupe(l, l->text(), hauteur, zone.height());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable() || c->currentText().isEmpty())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(c);
            option.currentText = c->currentText();
            option.editable = false;
            int place = c->style()
                            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c)
                            .width();
            if (!c->itemIcon(c->currentIndex()).isNull())
                place -= c->iconSize().width() + 4;
            const int besoin = LargeurTexte(c->font(), c->currentText());
            if (besoin > place)
                coupe(c, c->currentText(), besoin, place);
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (h->orientation() != Qt::Horizontal || !h->model())
                continue;
            const int marge = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                const QString texte = h->model()->headerData(i, Qt::Horizontal).toString().trimmed();
                if (h->isSectionHidden(i) || texte.isEmpty())
                    continue;
                int besoin = LargeurTexte(h->font(), texte) + marge;
                if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
                    besoin += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + marge / 2;
                if (besoin > h->sectionSize(i))
                    coupe(h->parentWidget() ? h->parentWidget() : h, texte, besoin, h->sectionSize(i));
            }
        }
    }
    // A caption's letters under another control of its parent, or of a container beside it, or touching it.
    for (const auto& [a, g] : std::as_const(legendes)) {
        const auto [haut, bas] = LignesDesLettres(a);
        const QRect lettres(g.gauche, haut, g.droite - g.gauche, bas - haut);
        QWidget* parent = a->parentWidget();
        for (const QWidget* autre : parent->findChildren<QWidget*>()) {
            if (autre == a || a->isAncestorOf(autre) || autre->window() != a->window() ||
                !autre->isVisibleTo(parent) || !Couvrant(autre))
                continue;
            // Deeper down, what its containers let show of it (a body scrolled under the foot shows none).
            const QRect place =
                autre->parentWidget() == parent
                    ? autre->geometry()
                    : autre->visibleRegion().boundingRect().translated(autre->mapTo(parent, QPoint()));
            if (place.intersects(lettres))
                defauts << QStringLiteral("%1 '%2' is drawn over by %3").arg(NomDe(a), g.texte, NomDe(autre));
            else if (autre->parentWidget() != parent && place.intersects(lettres.adjusted(-2, 0, 2, 0)))
                defauts << QStringLiteral("%1 '%2' touches %3").arg(NomDe(a), g.texte, NomDe(autre));
        }
    }
    // Two captions of one parent on one line: at least a space between their letters.
    for (qsizetype i = 0; i < legendes.size(); ++i) {
        for (qsizetype j = i + 1; j < legendes.size(); ++j) {
            const auto& [a, ga] = legendes.at(i);
            const auto& [b, gb] = legendes.at(j);
            if (a->parentWidget() != b->parentWidget() || a->geometry().bottom() < b->geometry().top() ||
                b->geometry().bottom() < a->geometry().top())
                continue;
            const int espace = QFontMetrics(a->font()).horizontalAdvance(u' ');
            const int ecart = std::max(ga.gauche, gb.gauche) - std::min(ga.droite, gb.droite);
            if (ecart < espace)
                defauts << QStringLiteral("%1 '%2' runs into %3 '%4'")
                               .arg(NomDe(ga.gauche <= gb.gauche ? a : b),
                                    ga.gauche <= gb.gauche ? ga.texte : gb.texte,
                                    NomDe(ga.gauche <= gb.gauche ? b : a),
                                    ga.gauche <= gb.gauche ? gb.texte : ga.texte);
        }
    }
    return defauts;
}

namespace detail {

inline void Ajouter(QStringList& defauts, const QStringList& nouveaux) {
    for (const QString& d : nouveaux)
        if (!defauts.contains(d))
            defauts << d;
}

} // namespace detail

// The tooltip that the mouse resting at the centre of `index`'s cell raises; empty when none shows. A tooltip
// still showing from before is waited out first (a hidden tooltip fades for a moment).
inline QString BulleDe(QAbstractItemView& vue, const QModelIndex& index) {
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000);
    const QPoint centre = vue.visualRect(index).center();
    QHelpEvent survol(QEvent::ToolTip, centre, vue.viewport()->mapToGlobal(centre));
    QApplication::sendEvent(vue.viewport(), &survol);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The cells now in view of `vue` whose text does not show whole (wider than its cell, or of several lines)
// and over which the mouse, resting at the cell's centre, raises no tooltip with the whole text.
inline QStringList TextesCoupesSansBulle(QAbstractItemView& vue) {
    QStringList defauts;
    const QAbstractItemModel* modele = vue.model();
    if (!modele)
        return defauts;
    const QFontMetrics fm(vue.font());
    for (int r = 0; r < modele->rowCount(vue.rootIndex()); ++r) {
        for (int c = 0; c < modele->columnCount(vue.rootIndex()); ++c) {
            const QModelIndex index = modele->index(r, c, vue.rootIndex());
            const QString texte = index.data().toString();
            const QRect cellule = vue.visualRect(index);
            if (texte.isEmpty() || !cellule.intersects(vue.viewport()->rect()))
                continue;
            if (!texte.contains(u'\n') && fm.horizontalAdvance(texte) <= cellule.width())
                continue;
            const QString bulle = BulleDe(vue, index);
            if (bulle != texte)
                defauts << QStringLiteral("%1 row %2 column %3 '%4' cut, its tooltip '%5'")
                               .arg(detail::NomDe(&vue))
                               .arg(r)
                               .arg(c)
                               .arg(texte, bulle);
        }
    }
    return defauts;
}

// The same in every page that a click on a tab or on a button of the window's toolbar shows, each defect
// once; the tabs and the toolbar are left as they were.
inline QStringList TextesMalPlacesDansLesPages(QWidget& fenetre) {
    QStringList defauts = TextesMalPlaces(fenetre);
    ParcourirPages(fenetre, [&] { detail::Ajouter(defauts, TextesMalPlaces(fenetre)); });
    return defauts;
}

} // namespace testsupport
