#pragma once
// What a screen reader hears of a window on the accessibility bus, against what the window shows: every
// menu reads its label (its name or the labels related to it) and its value (its text, where Orca reads it),
// no control is named by its value alone, none a user acts on is silent, nameless or unpressable, and no two
// of them read the same without a named group to tell them apart. The window's widgets say what there is to
// hear (a menu's current text, a pop-up button's shown choice) and where on the screen; the bus says what is
// heard there.
#include "BusAccessibilite.h"

#include "support/PagesFenetre.h"
#include "support/TextesVisibles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QWidget>

namespace bus {

namespace detail {

// Roles that tell nothing of what an object is.
inline bool RoleMuet(const QString& r) {
    return r == u"filler" || r == u"unknown" || r == u"panel" || r == u"redundant object" ||
           r == u"invalid" || r.isEmpty();
}

// Roles of what a user acts on.
inline bool RoleActif(const QString& r) {
    static const QSet<QString> roles{"push button", "toggle button", "check box",     "radio button",
                                     "combo box",   "text",          "password text", "spin button",
                                     "slider",      "list",          "table",         "tree",
                                     "tree table",  "link",          "menu button",   "page tab",
                                     "entry",       "split pane",    "scroll bar",    "list box"};
    return roles.contains(r);
}

inline bool RolePresse(const QString& r) {
    return r == u"push button" || r == u"toggle button" || r == u"check box" || r == u"radio button" ||
           r == u"link" || r == u"menu button";
}

// A button that shows the choice made in the menu it opens.
inline bool BoutonDeChoix(const QPushButton* b) {
    return b->menu() != nullptr;
}

// What a name says besides `valeur`: the label it reads before the value, if any.
inline QString Libelle(QString nom, const QString& valeur) {
    if (!valeur.isEmpty())
        nom.replace(valeur, QString());
    nom = nom.trimmed();
    while (!nom.isEmpty() && !nom.back().isLetterOrNumber())
        nom.chop(1);
    return nom;
}

// The label heard with `n`, a menu or a button whose value is `valeur`: a label it is related to, else the
// one its name reads before the value; empty when none.
inline QString LibelleEntendu(const Noeud& n, const QString& valeur) {
    QString libelle;
    for (const QString& e : n.etiquettes)
        if (!e.trimmed().isEmpty() && e.trimmed() != valeur)
            libelle = e.trimmed();
    return libelle.isEmpty() ? Libelle(n.nom, valeur) : libelle;
}

// The label Orca says for the menu `n` whose value is `valeur`: the labels it is related to, else its name;
// empty when none, or when it is the value.
inline QString LibelleDeMenu(const Noeud& n, const QString& valeur) {
    QStringList libelles;
    for (const QString& e : n.etiquettes)
        if (!e.trimmed().isEmpty())
            libelles << e.trimmed();
    const QString libelle = libelles.isEmpty() ? n.nom.trimmed() : libelles.join(u' ');
    return libelle == valeur ? QString() : libelle;
}

inline QRect PlaceALEcran(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The object of `role` the bus has at `w`'s place on the screen.
inline const Noeud* Objet(const QList<const Noeud*>& tous, const QWidget* w, const QString& role) {
    const QRect place = PlaceALEcran(w);
    for (const Noeud* n : tous)
        if (n->role == role && n->place == place)
            return n;
    return nullptr;
}

// The nearest object above `chemin` with a name that groups what it holds (a page, a group box, a panel).
inline QString GroupeNomme(const Noeud& racine, QList<int> chemin) {
    while (!chemin.isEmpty()) {
        chemin.removeLast();
        const Noeud* n = A(racine, chemin);
        if (!chemin.isEmpty() && n && !n->nom.trimmed().isEmpty() && !RoleActif(n->role))
            return n->nom.trimmed();
        if (n && n->role == u"page tab" && !n->nom.trimmed().isEmpty())
            return n->nom.trimmed();
    }
    return {};
}

inline void Ajouter(QStringList& l, const QString& p) {
    if (!l.contains(p))
        l << p;
}

// Inside a control a user acts on (a list's rows, a text area's viewport) or a web page: read with it, or
// by the web engine.
inline bool DansUnControle(const Noeud& racine, QList<int> chemin) {
    while (!chemin.isEmpty()) {
        chemin.removeLast();
        const Noeud* n = A(racine, chemin);
        // A text area read as static text (one with links) holds its viewport and scroll bars too.
        if (n && (RoleActif(n->role) || n->role == u"document web" || n->role == u"document frame" ||
                  n->role == u"static" || n->role == u"label"))
            return true;
    }
    return false;
}

} // namespace detail

// What is wrong in what the bus reads of `fenetre` as it shows now.
inline QStringList EcouteMalMenee(QWidget& fenetre, const Noeud& racine) {
    QStringList problemes;
    const QList<const Noeud*> tous = Tous(racine);
    // The widgets say what there is to hear.
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        if (w->window() != &fenetre || !w->isVisible())
            continue;
        if (auto* menu = qobject_cast<QComboBox*>(w)) {
            const QString nomW = w->objectName();
            const Noeud* n = detail::Objet(tous, w, QStringLiteral("combo box"));
            if (!n) {
                detail::Ajouter(problemes, QStringLiteral("menu %1: not on the bus").arg(nomW));
                continue;
            }
            const QString valeur =
                (menu->isEditable() && menu->lineEdit() ? menu->lineEdit()->text() : menu->currentText())
                    .trimmed();
            // Orca reads a menu's label (its labels, else its name), its role, then its value from its text
            // interface (the field's, in a menu one types into): nothing else it says.
            bool entendue = valeur.isEmpty() || (n->aTexte && n->texte.trimmed() == valeur);
            if (menu->isEditable())
                for (const Noeud& e : n->enfants)
                    entendue = entendue || (e.role == u"text" && e.aTexte && e.texte.trimmed() == valeur);
            const QString libelle = detail::LibelleDeMenu(*n, valeur);
            if (!entendue)
                detail::Ajouter(problemes,
                                QStringLiteral("menu %1 '%2': its value '%3' is not its text ('%4')")
                                    .arg(nomW, n->Lu(), valeur, n->texte));
            if (!valeur.isEmpty() && n->nom.trimmed() == valeur)
                detail::Ajouter(problemes,
                                QStringLiteral("menu %1 '%2': named by its value").arg(nomW, n->Lu()));
            else if (libelle.isEmpty())
                detail::Ajouter(problemes,
                                QStringLiteral("menu %1 '%2': no label is heard").arg(nomW, n->Lu()));
        } else if (auto* bouton = qobject_cast<QPushButton*>(w); bouton && detail::BoutonDeChoix(bouton)) {
            // A pop-up button that shows the choice made: its label and that choice.
            const QString valeur = testsupport::detail::SansMnemonique(bouton->text()).trimmed();
            if (valeur.isEmpty())
                continue;
            const Noeud* n = nullptr;
            for (const QString& role : {QStringLiteral("push button"), QStringLiteral("menu button"),
                                        QStringLiteral("toggle button")})
                if (!n)
                    n = detail::Objet(tous, w, role);
            if (!n) {
                detail::Ajouter(problemes,
                                QStringLiteral("pop-up button %1: not on the bus").arg(w->objectName()));
                continue;
            }
            const QString libelle = detail::LibelleEntendu(*n, valeur);
            if (!n->Lu().contains(valeur) && !n->description.contains(valeur))
                detail::Ajouter(problemes,
                                QStringLiteral("pop-up button %1 '%2': its value '%3' is not heard")
                                    .arg(w->objectName(), n->Lu(), valeur));
            else if (libelle.isEmpty())
                detail::Ajouter(
                    problemes,
                    QStringLiteral("pop-up button %1: named by its value '%2'").arg(w->objectName(), valeur));
        }
    }
    // The bus alone: roles, names, presses, names that two controls share.
    QHash<QString, QList<const Noeud*>> parNom;
    for (const Noeud* n : tous) {
        if (n == &racine || !n->Montre() || detail::DansUnControle(racine, n->chemin))
            continue;
        const QString chemin = n->role + u' ' + u'\'' + n->Lu() + u'\'';
        // An empty group box that names itself is no control.
        if (n->enfants.isEmpty() && n->enfantsEnTout == 0 && detail::RoleMuet(n->role) &&
            !(n->role == u"panel" && !n->nom.trimmed().isEmpty())) {
            QString quoi = QStringLiteral("%1,%2 %3x%4")
                               .arg(n->place.x())
                               .arg(n->place.y())
                               .arg(n->place.width())
                               .arg(n->place.height());
            for (const QWidget* w : fenetre.findChildren<QWidget*>())
                if (w->isVisible() && detail::PlaceALEcran(w) == n->place)
                    quoi = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
                           (w->parentWidget()
                                ? QStringLiteral(" in ") +
                                      QString::fromLatin1(w->parentWidget()->metaObject()->className()) +
                                      u' ' + w->parentWidget()->objectName()
                                : QString());
            detail::Ajouter(problemes,
                            QStringLiteral("a silent %1: %2")
                                .arg(n->role.isEmpty() ? QStringLiteral("object") : n->role, quoi));
            continue;
        }
        if (!detail::RoleActif(n->role))
            continue;
        if (n->Lu().isEmpty() && n->role != u"scroll bar") {
            detail::Ajouter(problemes, chemin + QStringLiteral(": no name"));
            continue;
        }
        if (detail::RolePresse(n->role) && n->A("enabled") && !n->actions.contains(u"Press") &&
            !n->actions.contains(u"Toggle") && !n->actions.contains(u"ShowMenu") &&
            !n->actions.contains(u"click") && !n->actions.contains(u"jump"))
            detail::Ajouter(problemes,
                            chemin + QStringLiteral(": cannot be pressed (%1)").arg(n->actions.join(u',')));
        if (n->role != u"page tab" && n->role != u"scroll bar")
            parNom[n->Lu().toLower()] << n;
    }
    for (auto it = parNom.cbegin(); it != parNom.cend(); ++it) {
        const QList<const Noeud*>& memes = it.value();
        if (memes.size() < 2)
            continue;
        // A named group around each tells them apart (the face of a cover, the tab they are on); a field and
        // the check box that turns it on, named by its caption, read as one.
        QHash<QString, QList<const Noeud*>> groupes;
        for (const Noeud* n : memes)
            groupes[detail::GroupeNomme(racine, n->chemin)] << n;
        for (auto g = groupes.cbegin(); g != groupes.cend(); ++g) {
            const QList<const Noeud*>& l = g.value();
            const auto coche = [](const Noeud* n) {
                return n->role == u"check box" || n->role == u"radio button";
            };
            if (l.size() < 2 || (l.size() == 2 && coche(l.at(0)) != coche(l.at(1))))
                continue;
            detail::Ajouter(problemes,
                            QStringLiteral("%1 controls read '%2'%3")
                                .arg(l.size())
                                .arg(l.first()->Lu(),
                                     g.key().isEmpty() ? QStringLiteral(" with no named group around them")
                                                       : QStringLiteral(" in the group '%1'").arg(g.key())));
        }
    }
    return problemes;
}

// On each page of `fenetre` a click on a tab or a toolbar button shows: what is wrong on the bus.
inline QStringList EcouteMalMeneeDansLesPages(QWidget& fenetre, Lecteur& lecteur) {
    QStringList problemes;
    const auto lire = [&] {
        const Noeud racine = lecteur.Fenetre();
        if (racine.role.isEmpty()) {
            detail::Ajouter(problemes, QStringLiteral("the window is not on the bus: ") + lecteur.Erreur());
            return;
        }
        // The reader reads the program's active window: it must be this one, or what it says is of another.
        const QAccessibleInterface* ici = QAccessible::queryAccessibleInterface(&fenetre);
        const QString attendu = ici ? ici->text(QAccessible::Name) : fenetre.windowTitle();
        if (racine.nom != attendu) {
            detail::Ajouter(
                problemes, QStringLiteral("the bus read the window '%1', not '%2'").arg(racine.nom, attendu));
            return;
        }
        for (const QString& p : EcouteMalMenee(fenetre, racine))
            detail::Ajouter(problemes, p);
    };
    lire();
    testsupport::ParcourirPages(fenetre, lire);
    return problemes;
}

} // namespace bus
