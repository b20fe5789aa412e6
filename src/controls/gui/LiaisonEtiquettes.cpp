#include "controls/gui/LiaisonEtiquettes.h"

#include "controls/Mnemoniques.h"
#include "controls/gui/Accessibilite.h"
#include "core/TexteMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

// A button that shows the choice made in its menu: named by that choice, its label beside it.
bool boutonDeChoix(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) && w->property("boutonDeChoix").isValid();
}

// A control that keeps its name, a label beside it reaching the screen reader through the label relation.
bool gardeSonNom(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && (boutonDeChoix(w) || !b->text().isEmpty());
}

// A caption that can name a field: a label, or a check box or a radio button (the field its box turns on).
// Its text says something: two letters at least (not a "x" between two sizes, nor a unit).
QString legende(const QWidget* w) {
    QString texte;
    // A label that names its field shows its text's ampersand as the mark of its shortcut.
    if (const auto* l = qobject_cast<const QLabel*>(w))
        texte = l->buddy() ? Commun::TexteSansMarque(l->text()) : l->text();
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
    if (!l || l->buddy() != champ || nom != Commun::TexteSansMarque(l->text()) ||
        qobject_cast<QAbstractItemView*>(champ))
        champ->setAccessibleName(nom);
}

// A caption that may show the letter of its field's shortcut: a label of plain text on one line whose buddy
// the field is.
bool marquable(const QLabel* l) {
    const QString& t = l->text();
    return l->buddy() && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(t) && !t.contains(u'\n');
}

// The page of a stack or of a tab panel that holds `w` in `fenetre`, the innermost; none outside every page.
QWidget* pageDe(const QWidget* w, const QWidget& fenetre) {
    for (QWidget* p = w->parentWidget(); p && p != &fenetre; p = p->parentWidget())
        if (qobject_cast<QStackedWidget*>(p->parentWidget()))
            return p;
    return nullptr;
}

// Gives each caption that names a field a letter of its own among what shows with it, the letters the
// window's other controls show left to them, so that Alt and that letter reach the field: the captions
// outside the pages of a stack or of a tab panel first, then those of each page, which may share a letter
// with another page's (a page that does not show takes no shortcut). A caption keeps the letter it has.
void marquerLesLegendes(QWidget& fenetre) {
    QStringList pris; // the letters the other controls show
    QList<QLabel*> legendes;
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        if (!dansLaFenetre(w, fenetre))
            continue;
        QStringList siens;
        if (auto* l = qobject_cast<QLabel*>(w); l && marquable(l))
            legendes << l;
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            siens << b->text();
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            siens << g->title();
        else if (const auto* o = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < o->count(); ++i)
                siens << o->tabText(i);
        for (const QString& t : std::as_const(siens))
            if (!Mnemoniques::Lettre(t).isNull())
                pris << t;
    }
    // Each page's captions, the captions outside every page first.
    QList<QWidget*> pages{nullptr};
    QHash<QWidget*, QList<QLabel*>> parPage;
    for (QLabel* l : std::as_const(legendes)) {
        QWidget* page = pageDe(l, fenetre);
        if (!pages.contains(page))
            pages << page;
        parPage[page] << l;
    }
    QHash<QWidget*, QStringList> marquesDe; // the marked texts of each page's captions
    for (QWidget* page : std::as_const(pages)) {
        // What shows with this page: the captions outside it, of the pages that hold it.
        QStringList textes = pris;
        for (QWidget* p = page ? pageDe(page, fenetre) : nullptr;; p = pageDe(p, fenetre)) {
            textes << marquesDe.value(p);
            if (!p)
                break;
        }
        const qsizetype debut = textes.size();
        const QList<QLabel*>& siennes = parPage.value(page);
        for (const QLabel* l : siennes)
            textes << l->text();
        const QStringList marques = Mnemoniques::Marquer(textes);
        for (qsizetype i = 0; i < siennes.size(); ++i) {
            if (marques.at(debut + i) != siennes.at(i)->text())
                siennes.at(i)->setText(marques.at(debut + i));
            marquesDe[page] << marques.at(debut + i);
        }
    }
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
        }
    }
    // A list that no caption names takes its group's title, as Qt gives it to the other fields.
    for (QAbstractItemView* liste : fenetre.findChildren<QAbstractItemView*>()) {
        const auto* groupe = qobject_cast<const QGroupBox*>(liste->parentWidget());
        if (groupe && !nommes.contains(liste) && liste->accessibleName().isEmpty() &&
            !qobject_cast<const QHeaderView*>(liste) && dansLaFenetre(liste, fenetre) &&
            !NomDEtiquette(groupe->title()).isEmpty())
            liste->setAccessibleName(NomDEtiquette(groupe->title()));
    }
    marquerLesLegendes(fenetre);
}
