#include "controls/gui/LiaisonEtiquettes.h"

#include "controls/gui/Accessibilite.h"
#include "core/TexteMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>

namespace {

// Farthest a field stands from the label that names it: to its right, and below it.
constexpr int kEcartADroite = 100;
constexpr int kEcartDessous = 30;
// Farthest the letters of a caption above a box start right of the box's left edge.
constexpr int kEcartDebut = 40;

// A button that shows the choice made in its menu: named by that choice, its label beside it.
bool boutonDeChoix(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) && w->property("boutonDeChoix").isValid();
}

// A control that keeps its name, a label beside it reaching the screen reader through the label relation.
bool gardeSonNom(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && (boutonDeChoix(w) || !b->text().isEmpty());
}

// A control that a label beside it names: a field, a menu, a list, a slider, a button that shows no text or
// the choice made in its menu.
bool nommable(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
    if (qobject_cast<const QAbstractSlider*>(w))
        return !qobject_cast<const QScrollBar*>(w);
    if (qobject_cast<const QAbstractItemView*>(w))
        return !qobject_cast<const QHeaderView*>(w);
    // A push button that shows its text keeps it as its name, the label beside it reaching the screen reader
    // through the label relation (the "Movies:" before a "File" button).
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text().isEmpty() || boutonDeChoix(w) || qobject_cast<const QPushButton*>(w);
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The span of a caption's letters along its line, in its parent's coordinates: a label's as its alignment
// puts them, a check box's or a radio button's the whole button.
std::pair<int, int> lettres(const QWidget* legende, const QString& texte) {
    const QRect r = legende->geometry();
    const auto* l = qobject_cast<const QLabel*>(legende);
    if (!l)
        return {r.left(), r.right() + 1};
    const int largeur = std::min(QFontMetrics(l->font()).horizontalAdvance(texte), r.width());
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (a & Qt::AlignRight)
        return {r.right() + 1 - largeur, r.right() + 1};
    if (a & Qt::AlignHCenter)
        return {r.center().x() - largeur / 2, r.center().x() + largeur / 2};
    return {r.left(), r.left() + largeur};
}

bool surLaLigne(const QRect& a, const QRect& b) {
    return (b.top() <= a.center().y() && a.center().y() <= b.bottom()) ||
           (a.top() <= b.center().y() && b.center().y() <= a.bottom());
}

// The control `legende` names among its neighbours: the nearest one right of its letters on its line, or,
// for a label with nothing there, the nearest one below them; null when that one is no field or stands
// too far.
QWidget* champNomme(const QWidget* legende, const QString& texte, const QList<QWidget*>& voisins,
                    bool dessous) {
    const QRect r = legende->geometry();
    const auto [gauche, droite] = lettres(legende, texte);
    QWidget* proche = nullptr;
    for (QWidget* v : voisins) {
        const QRect g = v->geometry();
        if (v == legende || !surLaLigne(r, g) || g.left() < (gauche + droite) / 2)
            continue;
        if (!proche || g.left() < proche->x())
            proche = v;
    }
    if (!dessous)
        return proche && nommable(proche) && proche->x() - std::max(r.right(), droite) <= kEcartADroite
                   ? proche
                   : nullptr;
    if (proche || !qobject_cast<const QLabel*>(legende))
        return nullptr;
    for (QWidget* v : voisins) {
        const QRect g = v->geometry();
        // A caption above a box starts near its left edge: a unit at the end of the line above names nothing.
        if (v == legende || g.top() <= r.center().y() || g.left() > droite || g.right() < gauche ||
            gauche > g.left() + std::max(kEcartDebut, g.width() / 4))
            continue;
        // On one line below, the first from the left, as the line reads.
        if (!proche || g.top() < proche->y() || (g.top() == proche->y() && g.left() < proche->x()))
            proche = v;
    }
    return proche && nommable(proche) && proche->y() - r.bottom() <= kEcartDessous ? proche : nullptr;
}

// A caption that can name a field: a label, or a check box or a radio button (the field its box turns on).
// Its text says something: two letters at least (not a "x" between two sizes, nor a unit).
QString legende(const QWidget* w) {
    QString texte;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        texte = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
        // A button shows its text's ampersand as the mark of its shortcut.
        texte = Commun::TexteSansMarque(b->text());
    if (texte.contains(u'\n'))
        return {};
    texte = NomDEtiquette(texte);
    return std::count_if(texte.cbegin(), texte.cend(), [](QChar c) { return c.isLetter(); }) >= 2 ? texte
                                                                                                  : QString();
}

// Inside `fenetre` and not in another window it holds.
bool dansLaFenetre(const QWidget* w, const QWidget& fenetre) {
    for (const QWidget* p = w->parentWidget(); p && p != &fenetre; p = p->parentWidget())
        if (p->isWindow())
            return false;
    return true;
}

// The property that holds the field a caption was declared to name.
const char* const kChampNomme = "champNomme";

// Names `champ` after its caption `w`. Through its label, the field's name follows the label's text as the
// window changes it; only a text that the name does not read as it stands (a colon, markup) is copied, and a
// list's, which Qt names by its accessible name alone. A menu and a button of choices keep their choice as
// their name, their caption beside it. A field that already has a name keeps it.
void nommer(QWidget* w, QWidget* champ) {
    const QString nom = legende(w);
    if (nom.isEmpty() || !champ->accessibleName().isEmpty() || gardeSonNom(champ))
        return;
    const auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->buddy() != champ || nom != l->text() || qobject_cast<QAbstractItemView*>(champ))
        champ->setAccessibleName(nom);
}

} // namespace

QString NomDEtiquette(const QString& texte) {
    QString nom =
        (Qt::mightBeRichText(texte) ? QTextDocumentFragment::fromHtml(texte).toPlainText() : texte).trimmed();
    while (nom.endsWith(u':'))
        nom = nom.chopped(1).trimmed();
    return nom;
}

void NommerChamp(QWidget* legende, QWidget* champ) {
    Accessibilite::Installer();
    legende->setProperty(kChampNomme, QVariant::fromValue<QObject*>(champ));
    auto* l = qobject_cast<QLabel*>(legende);
    if (l && !l->text().contains(u'&'))
        l->setBuddy(champ);
    else
        Accessibilite::GarderLegende(champ, legende);
}

void LierEtiquettes(QWidget& fenetre) {
    Accessibilite::Installer();
    QList<QPair<QWidget*, QString>> legendes; // each caption and its text
    QSet<const QWidget*> nommes;
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        if (!dansLaFenetre(w, fenetre) || !w->parentWidget())
            continue;
        const auto* l = qobject_cast<const QLabel*>(w);
        QWidget* champ =
            l && l->buddy() ? l->buddy() : qobject_cast<QWidget*>(w->property(kChampNomme).value<QObject*>());
        if (champ) {
            nommer(w, champ);
            nommes.insert(champ);
        } else if (QString nom = legende(w); !nom.isEmpty() && !w->isHidden()) {
            legendes.append({w, std::move(nom)});
        }
    }
    // Fields to the right first: a label above a box never takes the field a caption beside it names.
    for (const bool dessous : {false, true}) {
        for (const auto& [w, nom] : std::as_const(legendes)) {
            auto* l = qobject_cast<QLabel*>(w);
            if (l && l->buddy())
                continue;
            QList<QWidget*> voisins;
            for (QWidget* v : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!v->isHidden() && !v->isWindow())
                    voisins << v;
            QWidget* champ = champNomme(w, nom, voisins, dessous);
            if (!champ || nommes.contains(champ) || !champ->accessibleName().isEmpty())
                continue;
            NommerChamp(w, champ);
            nommer(w, champ);
            nommes.insert(champ);
        }
    }
    // A list that no caption names takes its group's title, as Qt gives it to the other fields.
    for (QAbstractItemView* liste : fenetre.findChildren<QAbstractItemView*>()) {
        const auto* groupe = qobject_cast<const QGroupBox*>(liste->parentWidget());
        if (groupe && !nommes.contains(liste) && liste->accessibleName().isEmpty() && nommable(liste) &&
            dansLaFenetre(liste, fenetre) && !NomDEtiquette(groupe->title()).isEmpty())
            liste->setAccessibleName(NomDEtiquette(groupe->title()));
    }
}
