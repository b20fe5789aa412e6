#include "controls/gui/LiaisonEtiquettes.h"

#include "controls/Mnemoniques.h"
#include "controls/gui/Accessibilite.h"
#include "core/TexteMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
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
// The property that holds what gives a window its letters.
const char* const kLettres = "lettresDeLaFenetre";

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

// The property that holds the text a declared caption had once given its letter: another text is the window's
// own, every '&' of it a plain character.
const char* const kTexteDonne = "texteDonne";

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

int profondeurDePage(QWidget* page, const QWidget& fenetre) {
    int n = 0;
    for (; page; page = pageDe(page, fenetre))
        ++n;
    return n;
}

// Hidden by its window, not only by a page that does not show.
bool cache(const QWidget* w, const QWidget* page, const QWidget& fenetre) {
    for (; w && w != page && w != &fenetre; w = w->parentWidget())
        if (w->isHidden())
            return true;
    return false;
}

// A control whose text shows a letter of its own, or a tab of a tab bar.
struct Porteur {
    QPointer<QWidget> w;
    int onglet = -1;
    int rang = 0;       // tabs, captions (1), check boxes and radio buttons, push buttons
    bool cache = false; // hidden by its window, not only by a page that does not show
    QString donne;      // the text it was left with

    QString Texte() const {
        if (onglet >= 0)
            return static_cast<QTabBar*>(w.data())->tabText(onglet);
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return static_cast<QAbstractButton*>(w.data())->text();
    }
    // The text as the toolkit reads it: a declared caption's own text shows its '&' as it stands.
    QString TexteMarquable() const {
        const QString t = Texte();
        const bool propre = onglet < 0 && w->property(kChampNomme).isValid() && qobject_cast<QLabel*>(w);
        return propre && t != w->property(kTexteDonne).toString() ? Commun::TexteMenu(t) : t;
    }
    void Donner(const QString& t) {
        if (t != Texte()) {
            if (onglet >= 0)
                static_cast<QTabBar*>(w.data())->setTabText(onglet, t);
            else if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(t);
            else
                static_cast<QAbstractButton*>(w.data())->setText(t);
        }
        if (onglet < 0)
            w->setProperty(kTexteDonne, t);
        donne = t;
    }
};

// A button of a kind whose text is the program's to mark: a plain push button, check box or radio button (a
// subclass may draw its text itself, a button of choices shows data).
bool genreMarquable(const QAbstractButton* b) {
    const QMetaObject* m = b->metaObject();
    const auto* p = qobject_cast<const QPushButton*>(b);
    if (m != &QPushButton::staticMetaObject && m != &QCheckBox::staticMetaObject &&
        m != &QRadioButton::staticMetaObject)
        return false;
    return !(p && p->menu()) && !boutonDeChoix(b);
}

// Such a button with a text to mark.
bool boutonMarquable(const QAbstractButton* b) {
    return genreMarquable(b) && !b->text().trimmed().isEmpty() && !b->text().contains(u'\n');
}

// The letters `fenetre`'s controls show that the program does not give: a menu bar's, a group's, another
// button's.
void lettresPrises(QWidget* w, QSet<QChar>& prises) {
    QStringList textes;
    if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
        textes << l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        textes << b->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
        textes << g->title();
    else if (const auto* m = qobject_cast<const QMenuBar*>(w))
        for (const QAction* a : m->actions())
            textes << a->text();
    for (const QString& t : std::as_const(textes))
        if (const QChar c = Mnemoniques::Lettre(t); !c.isNull())
            prises.insert(c);
}

// The controls of `fenetre` that show a letter, each page's after those of the pages that hold it.
QList<QList<Porteur>> porteursParPage(QWidget& fenetre, QSet<QChar>& prises) {
    QList<QWidget*> pages;
    QHash<QWidget*, QList<Porteur>> parPage;
    const auto ajouter = [&](QWidget* w, int onglet, int rang) {
        QWidget* page = pageDe(w, fenetre);
        if (!parPage.contains(page))
            pages << page;
        parPage[page] << Porteur{w, onglet, rang, cache(w, page, fenetre), {}};
    };
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        if (!dansLaFenetre(w, fenetre))
            continue;
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (auto* l = qobject_cast<QLabel*>(w); l && marquable(l))
            ajouter(w, -1, 1);
        else if (auto* o = qobject_cast<QTabBar*>(w); o && o->metaObject() == &QTabBar::staticMetaObject)
            for (int i = 0; i < o->count(); ++i) {
                if (!o->tabText(i).trimmed().isEmpty())
                    ajouter(w, i, 0);
            }
        else if (b && boutonMarquable(b))
            ajouter(w, -1, b->property(kChampNomme).isValid() ? 1 : qobject_cast<QPushButton*>(b) ? 3 : 2);
        else
            lettresPrises(w, prises);
    }
    std::stable_sort(pages.begin(), pages.end(), [&fenetre](QWidget* a, QWidget* b) {
        return profondeurDePage(a, fenetre) < profondeurDePage(b, fenetre);
    });
    QList<QList<Porteur>> groupes;
    for (QWidget* page : std::as_const(pages)) {
        QList<Porteur> groupe = parPage.value(page);
        // What shows first, by kind.
        std::stable_sort(groupe.begin(), groupe.end(), [](const Porteur& a, const Porteur& b) {
            return std::pair(a.cache, a.rang) < std::pair(b.cache, b.rang);
        });
        groupes << groupe;
    }
    return groupes;
}

// Gives each control of `fenetre` that shows a letter (a caption that names a field, a push button, a check
// box, a radio button, a tab) one that nothing else showing with it has, as KDE's accelerator manager gives
// them over a window: the controls outside the pages of a stack or a tab panel first, then those of each page
// (a page that does not show takes no shortcut, so two pages may share a letter). A marked letter is kept
// when free. Returns the controls it marked, with their texts.
QList<Porteur> donnerLesLettres(QWidget& fenetre) {
    QSet<QChar> prises;
    const QList<QList<Porteur>> groupes = porteursParPage(fenetre, prises);
    QList<Porteur> tous;
    QHash<QWidget*, QSet<QChar>> lettresDesPages; // the letters each page's controls show
    QHash<QWidget*, QSet<QChar>> reservees;       // those other controls' own texts mark, kept from captions
    // Whether the pages `a` and `b` (none: the window) may show at once: unless they lie in two pages of one
    // stack (the body's and the foot's stacks show together).
    const auto ensemble = [&fenetre](QWidget* a, QWidget* b) {
        QHash<const QWidget*, const QWidget*> pagesDeA; // each stack that holds `a`, and its page that does
        for (QWidget* p = a; p; p = pageDe(p, fenetre))
            pagesDeA.insert(p->parentWidget(), p);
        for (QWidget* p = b; p; p = pageDe(p, fenetre))
            if (const auto i = pagesDeA.constFind(p->parentWidget()); i != pagesDeA.cend() && i.value() != p)
                return false;
        return true;
    };
    // The captions first, over every page: a window may hold more controls than there are letters. A letter
    // that another control's own text marks (not one given here) stays its.
    for (const QList<Porteur>& groupe : groupes)
        for (const Porteur& p : groupe)
            if (p.rang != 1 && (p.onglet >= 0 || p.Texte() != p.w->property(kTexteDonne).toString()))
                if (const QChar c = Mnemoniques::Lettre(p.Texte()); !c.isNull())
                    reservees[pageDe(p.w, fenetre)].insert(c);
    for (const bool legendes : {true, false})
        for (const QList<Porteur>& groupe : groupes) {
            QList<Porteur> siens;
            for (const Porteur& p : groupe)
                if ((p.rang == 1) == legendes)
                    siens << p;
            if (siens.isEmpty())
                continue;
            QWidget* page = pageDe(siens.first().w, fenetre);
            // What shows with this page.
            QSet<QChar> prisesIci = prises;
            const auto unir = [&](const QHash<QWidget*, QSet<QChar>>& lettres) {
                for (auto i = lettres.cbegin(); i != lettres.cend(); ++i)
                    if (ensemble(i.key(), page))
                        prisesIci.unite(i.value());
            };
            unir(lettresDesPages);
            if (legendes)
                unir(reservees);
            QStringList textes;
            for (const Porteur& p : std::as_const(siens))
                textes << p.TexteMarquable();
            const QStringList marques = Mnemoniques::MarquerEnsemble(textes, prisesIci);
            for (qsizetype i = 0; i < siens.size(); ++i) {
                siens[i].Donner(marques.at(i));
                if (const QChar c = Mnemoniques::Lettre(marques.at(i)); !c.isNull())
                    lettresDesPages[page].insert(c);
                tous << siens.at(i);
            }
        }
    return tous;
}

// Gives a window's letters when it shows and again when a text that shows one changes (the repaint that the
// change asks for is checked before it is drawn).
class Lettres : public QObject {
public:
    explicit Lettres(QWidget* forme) : QObject(forme), forme_(forme) { forme->installEventFilter(this); }

    void Donner() {
        QWidget* fenetre = forme_->window();
        if (fenetre != forme_)
            fenetre->installEventFilter(this);
        porteurs_ = donnerLesLettres(*fenetre);
        // A button with no text yet (a choice whose caption comes later) takes a letter once it has one.
        sansTexte_.clear();
        for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
            if (dansLaFenetre(b, *fenetre) && genreMarquable(b) && b->text().trimmed().isEmpty())
                sansTexte_ << b;
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if ((e->type() == QEvent::Show && objet == forme_) ||
            (e->type() == QEvent::UpdateRequest && change()))
            Donner();
        return false;
    }

private:
    bool change() const {
        return std::any_of(porteurs_.cbegin(), porteurs_.cend(),
                           [](const Porteur& p) {
                               if (!p.w)
                                   return false;
                               if (p.onglet >= 0 &&
                                   p.onglet >= static_cast<const QTabBar*>(p.w.data())->count())
                                   return true;
                               return p.Texte() != p.donne;
                           }) ||
               std::any_of(sansTexte_.cbegin(), sansTexte_.cend(), [](const QPointer<QAbstractButton>& b) {
                   return b && !b->text().trimmed().isEmpty();
               });
    }

    QWidget* forme_;
    QList<Porteur> porteurs_;
    QList<QPointer<QAbstractButton>> sansTexte_;
};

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
    // A label of plain text shows its own '&' as it stands, its buddy's shortcut marked apart.
    if (l && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text())) {
        l->setText(Commun::TexteMenu(l->text()));
        l->setProperty(kTexteDonne, l->text());
    }
    if (l && (!Qt::mightBeRichText(l->text()) || !l->text().contains(u'&'))) {
        l->setBuddy(champ);
        return;
    }
    Accessibilite::GarderLegende(champ, legende);
}

void NommerUnite(QWidget* unite, QWidget* champ) {
    if (const auto* l = qobject_cast<const QLabel*>(unite))
        champ->setAccessibleDescription(NomDEtiquette(l->text()));
}

QWidget* ChampNomme(const QWidget* legende) {
    if (QWidget* champ = qobject_cast<QWidget*>(legende->property(kChampNomme).value<QObject*>()))
        return champ;
    const auto* l = qobject_cast<const QLabel*>(legende);
    return l ? l->buddy() : nullptr;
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
    auto* lettres = dynamic_cast<Lettres*>(fenetre.property(kLettres).value<QObject*>());
    if (!lettres) {
        lettres = new Lettres(&fenetre);
        fenetre.setProperty(kLettres, QVariant::fromValue<QObject*>(lettres));
    }
    lettres->Donner();
}
