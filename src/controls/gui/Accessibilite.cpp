#include "controls/gui/Accessibilite.h"

#include "controls/gui/ChampLegendeAccessible.h"
#include "controls/gui/mrtRoundedMessage.h"
#include "controls/gui/mrtStatusBar.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/TexteMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

const char* const kRole = "roleAccessible";
const char* const kLegende = "legendeAccessible";
const char* const kChoix = "boutonDeChoix";
const char* const kChoixExclusif = "choixExclusif";
const char* const kValeurLue = "valeurLue";
const char* const kPresse = "presseAccessible";
const char* const kHausse = "hausseAccessible";
const char* const kBaisse = "baisseAccessible";
const char* const kSuiviChoix = "suiviDuChoix";
const char* const kEntreeSuivie = "entreeSurLeChoix";
const char* const kSuiviCoches = "suiviDesCoches";
const char* const kPorteurCoche = "porteurDeLaCoche";
const char* const kOuvertureSurLeChoix = "ouvertureSurLeChoix";

// The helper of kind `T` that `w` keeps as its `quoi`, made for it the first time.
template <class T, class W> T* aide(W* w, const char* quoi) {
    auto* t = static_cast<T*>(w->property(quoi).template value<QObject*>());
    if (!t) {
        t = new T(w);
        w->setProperty(quoi, QVariant::fromValue<QObject*>(t));
    }
    return t;
}

// What a press (an increase, a decrease) through the interface calls, kept by the control it presses.
class Presse : public QObject {
public:
    Presse(QWidget* controle, std::function<void()> f) : QObject(controle), f_(std::move(f)) {}
    void PlusTard() {
        QTimer::singleShot(0, this, [this] { f_(); });
    }

private:
    std::function<void()> f_;
};

Presse* presseDe(const QWidget* w, const char* quoi = kPresse) {
    return static_cast<Presse*>(w->property(quoi).value<QObject*>());
}

// `controle` keeps `f` as what its press (`quoi`) calls, in place of what it kept.
void garderPresse(QWidget* controle, const char* quoi, std::function<void()> f) {
    delete presseDe(controle, quoi);
    controle->setProperty(quoi, QVariant::fromValue<QObject*>(new Presse(controle, std::move(f))));
}

// An interface made before `w` was given its kind is dropped for the one of its kind.
void oublierInterface(QWidget* w) {
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

// A label's text as plain text.
QString NomDEtiquetteSimple(const QString& texte) {
    return (Qt::mightBeRichText(texte) ? QTextDocumentFragment::fromHtml(texte).toPlainText() : texte)
        .trimmed();
}

// The text a drawn control shows, which names it when nothing else does.
QString texteMontre(const QWidget* w) {
    if (const auto* bandeau = qobject_cast<const mrtTopTitle*>(w))
        return bandeau->caption();
    if (const auto* barre = qobject_cast<const mrtStatusBar*>(w)) {
        QStringList messages;
        for (const QString& m : {barre->leftMessage(), barre->centerMessage(), barre->rightMessage()})
            if (!m.trimmed().isEmpty())
                messages << m.trimmed();
        return messages.join(QStringLiteral(", "));
    }
    if (const auto* message = qobject_cast<const mrtRoundedMessage*>(w))
        return message->Text();
    if (const auto* etiquette = qobject_cast<const QLabel*>(w))
        return NomDEtiquetteSimple(etiquette->text());
    return {};
}

// The caption that names `w` when it is no label whose buddy `w` is (a label with a shortcut mark, a check
// box): the label pass keeps it.
QWidget* legendeGardee(const QWidget* w) {
    return qobject_cast<QWidget*>(w->property(kLegende).value<QObject*>());
}

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// `w`'s labels as the bus carries them: the caption the label pass kept, then Qt's (the labels whose buddy
// it is, its group box).
Relations avecLegende(const QWidget* w, Relations relations, QAccessible::Relation quoi) {
    QAccessibleInterface* i =
        (quoi & QAccessible::Label) ? QAccessible::queryAccessibleInterface(legendeGardee(w)) : nullptr;
    if (i && std::none_of(relations.cbegin(), relations.cend(), [i](const auto& r) { return r.first == i; }))
        relations.prepend({i, QAccessible::Label});
    return relations;
}

// A label relation names `w` (a label beside it, its kept caption, not its group box alone).
bool aUneEtiquette(const QWidget* w) {
    if (legendeGardee(w))
        return true;
    if (const QWidget* parent = w->parentWidget())
        for (const QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == w)
                return true;
    return false;
}

// A control whose caption beside it labels it for a screen reader, and which offers no key of its own.
class InterfaceLegendee : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    Relations relations(QAccessible::Relation quoi) const override {
        return avecLegende(widget(), QAccessibleWidget::relations(quoi), quoi);
    }
};

// A button that its `actions`, and a press even where they name none, press as Presser does while it is
// enabled.
class InterfaceBouton : public InterfaceLegendee {
public:
    InterfaceBouton(QAbstractButton* b, QAccessible::Role role, QStringList actions)
        : InterfaceLegendee(b, role), actions_(std::move(actions)) {}

    QStringList actionNames() const override {
        if (!widget()->isEnabled())
            return QAccessibleWidget::actionNames();
        return actions_ + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (widget()->isEnabled() && (actions_.contains(action) || action == pressAction()))
            Presser();
        else
            QAccessibleWidget::doAction(action);
    }

protected:
    virtual void Presser() = 0;
    QAbstractButton* bouton() const { return static_cast<QAbstractButton*>(object()); }

private:
    QStringList actions_;
};

// A checkable button of a set of choices (a segment, a page of a toolbar) whose click is what a choice
// does: each of its actions clicks it, at the event loop's next turn, as a click of the mouse.
class InterfaceChoixExclusif : public InterfaceBouton {
public:
    explicit InterfaceChoixExclusif(QAbstractButton* b)
        : InterfaceBouton(b, QAccessible::RadioButton, {pressAction(), toggleAction()}) {}

    QString text(QAccessible::Text t) const override {
        QString texte = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texte.isEmpty())
            texte = Commun::TexteSansMarque(bouton()->text());
        if (t == QAccessible::Name && texte.isEmpty())
            texte = bouton()->toolTip();
        return texte;
    }
    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.checkable = true;
        etat.checked = bouton()->isChecked();
        return etat;
    }

protected:
    void Presser() override { bouton()->animateClick(); }
};

// A check box, which may have three states: in its third one ("leave as it is") it reads as partly checked,
// not checked (Qt reports both, and a screen reader says the first). Named as Qt names a check box, pressed
// by a click.
class InterfaceCocheTroisEtats : public InterfaceBouton {
public:
    explicit InterfaceCocheTroisEtats(QCheckBox* c)
        : InterfaceBouton(c, QAccessible::CheckBox, {toggleAction()}) {}

    QString text(QAccessible::Text t) const override {
        // Its own text before a caption or a group box's title, as Qt names a button.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && !bouton()->text().isEmpty())
            return Commun::TexteSansMarque(bouton()->text());
        QString texte = QAccessibleWidget::text(t);
        if (t == QAccessible::Accelerator && texte.isEmpty() && !bouton()->shortcut().isEmpty())
            texte = bouton()->shortcut().toString(QKeySequence::NativeText);
        return texte;
    }
    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        const Qt::CheckState coche = static_cast<QCheckBox*>(object())->checkState();
        etat.checkable = true;
        etat.checked = coche == Qt::Checked;
        etat.checkStateMixed = coche == Qt::PartiallyChecked;
        return etat;
    }

protected:
    void Presser() override { bouton()->click(); }
};

// A button that shows the choice made in the menu its press opens: named by that choice, its label reaching
// the screen reader through the label relation (the label beside it, which the label pass links), else,
// with no label on the screen, in its name before the choice. Its press opens the menu at the event
// loop's next turn: the call that pressed returns before the menu runs its own loop.
class InterfaceBoutonDeChoix : public InterfaceBouton {
public:
    explicit InterfaceBoutonDeChoix(QAbstractButton* b)
        : InterfaceBouton(b, QAccessible::ButtonMenu, {showMenuAction(), pressAction()}) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString choix = Commun::TexteSansMarque(bouton()->text()).trimmed();
        if (choix.isEmpty())
            return QAccessibleWidget::text(t);
        const QString libelle = widget()->property(kChoix).toString();
        if (!libelle.isEmpty() && !aUneEtiquette(widget()))
            return libelle + QStringLiteral(": ") + choix;
        return choix;
    }
    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.hasPopup = true;
        return etat;
    }

protected:
    void Presser() override {
        QTimer::singleShot(0, widget(), [garde = QPointer<QAbstractButton>(bouton())] {
            if (garde)
                garde->click();
        });
    }
};

// The tab widget whose page `w` is, else null.
QTabWidget* ongletsDe(const QWidget* w) {
    auto* pile = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* onglets = pile ? qobject_cast<QTabWidget*>(pile->parentWidget()) : nullptr;
    return onglets && onglets->indexOf(const_cast<QWidget*>(w)) >= 0 ? onglets : nullptr;
}

// A page of a tab widget, read as a page named by its tab: the focus that comes into it by Ctrl+Tab says
// which page it came to (Qt reads it as a nameless pane, which a screen reader passes over).
class InterfacePage : public QAccessibleWidget {
public:
    explicit InterfacePage(QWidget* page) : QAccessibleWidget(page, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override {
        QString texte = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texte.isEmpty())
            if (QTabWidget* onglets = ongletsDe(widget()))
                texte = Commun::TexteSansMarque(onglets->tabText(onglets->indexOf(widget())));
        return texte;
    }
};

// A stack of pages that only lays them out, read as a plain container, which a screen reader passes over (Qt
// reads it as a layered pane, which Orca says at each move of the focus into it); one given a name keeps
// that role.
class InterfacePile : public QAccessibleWidget {
public:
    explicit InterfacePile(QStackedWidget* pile) : QAccessibleWidget(pile, QAccessible::Client) {}

    QAccessible::Role role() const override {
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::LayeredPane;
    }
};

// A caption read with the figure it faces: "Number of movies: 40 movie(s)".
class InterfaceLegendeDeValeur : public QAccessibleWidget {
public:
    explicit InterfaceLegendeDeValeur(QLabel* legende)
        : QAccessibleWidget(legende, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString legende = NomDEtiquetteSimple(static_cast<QLabel*>(widget())->text());
        const auto* valeur = qobject_cast<QLabel*>(widget()->property(kValeurLue).value<QObject*>());
        const QString chiffre = valeur ? NomDEtiquetteSimple(valeur->text()) : QString();
        return chiffre.isEmpty() ? legende : legende + u' ' + chiffre;
    }
};

// A control the program draws: its role, its name (accessible name, shown text, tooltip) and, where its
// window acts on a click, a press.
class InterfaceDessin : public QAccessibleWidget {
public:
    InterfaceDessin(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    // A link that shows nothing (no address yet) is only a blank line of text.
    QAccessible::Role role() const override {
        const QAccessible::Role r = QAccessibleWidget::role();
        return r == QAccessible::Link && texteMontre(widget()).isEmpty() &&
                       widget()->accessibleName().isEmpty()
                   ? QAccessible::StaticText
                   : r;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QString nom = widget()->accessibleName();
        if (nom.isEmpty())
            nom = texteMontre(widget());
        if (nom.isEmpty())
            nom = widget()->toolTip();
        return nom;
    }

    QStringList actionNames() const override {
        QStringList noms = QAccessibleWidget::actionNames();
        if (!widget()->isEnabled())
            return noms;
        if (fleches())
            noms = QStringList{increaseAction(), decreaseAction()} + noms;
        // A link that shows nothing is no link to follow.
        if (presseDe(widget()) && !lienVide())
            noms.prepend(pressAction());
        return noms;
    }

    void doAction(const QString& action) override {
        if (!widget()->isEnabled())
            return;
        // What the press does comes at the event loop's next turn: the call that pressed returns before a
        // window that it opens runs its own loop.
        if (action == pressAction() && lienVide())
            return;
        if (action == pressAction() && presseDe(widget()))
            presseDe(widget())->PlusTard();
        else if (action == increaseAction() && fleches())
            presseDe(widget(), kHausse)->PlusTard();
        else if (action == decreaseAction() && fleches())
            presseDe(widget(), kBaisse)->PlusTard();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    bool lienVide() const {
        return QAccessibleWidget::role() == QAccessible::Link && role() != QAccessible::Link;
    }
    bool fleches() const { return presseDe(widget(), kHausse) && presseDe(widget(), kBaisse); }
};

// An item that a screen reader is sent to, which stands for no object of the program's and has no children.
class InterfaceFeuille : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

// A choice of a combo box, read as an item of the combo box itself: as the arrows change the choice while
// the list is closed, the focus goes to it, which a screen reader follows and says (Qt's value change reaches
// it as a name change of the combo box, which it drops). One a row: each new choice is a new object to it.
class InterfaceChoixDuMenu : public InterfaceFeuille {
public:
    InterfaceChoixDuMenu(QComboBox* menu, int rang) : menu_(menu), rang_(rang) {}

    bool isValid() const override { return menu_ && rang_ < menu_->count(); }
    QWindow* window() const override { return menu_ ? menu_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? menu_->itemText(rang_) : QString();
    }
    QRect rect() const override {
        return menu_ ? QRect(menu_->mapToGlobal(QPoint(0, 0)), menu_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State etat;
        if (!isValid())
            return etat.invalid = true, etat;
        const bool choisi = menu_->currentIndex() == rang_;
        etat.focusable = etat.selectable = true;
        etat.selected = choisi;
        etat.focused = choisi && menu_->hasFocus();
        etat.invisible = !menu_->isVisible();
        return etat;
    }
    int Rang() const { return rang_; }

private:
    QPointer<QComboBox> menu_;
    int rang_;
};

// Follows the choice of a combo box whose list is closed: a change by the keyboard while it has the focus
// sends the focus to the new choice's item. Keeps the items it made, one a row, and drops them with the combo
// box. A typed-in combo box says its new text through its field.
class SuiviDuChoix : public QObject {
public:
    explicit SuiviDuChoix(QComboBox* menu) : QObject(menu), menu_(menu) {
        connect(menu, &QComboBox::currentIndexChanged, this, &SuiviDuChoix::annoncer);
    }
    ~SuiviDuChoix() override {
        for (QAccessible::Id id : std::as_const(choix_))
            QAccessible::deleteAccessibleInterface(id);
    }
    static SuiviDuChoix* De(QComboBox* menu) { return aide<SuiviDuChoix>(menu, kSuiviChoix); }
    QAccessibleInterface* Choix(int rang) {
        if (rang < 0 || rang >= menu_->count())
            return nullptr;
        if (!choix_.contains(rang))
            choix_.insert(rang,
                          QAccessible::registerAccessibleInterface(new InterfaceChoixDuMenu(menu_, rang)));
        return QAccessible::accessibleInterface(choix_.value(rang));
    }

private:
    void annoncer(int rang) {
        if (!menu_->hasFocus() || menu_->isEditable() || (menu_->view() && menu_->view()->isVisible()))
            return;
        if (QAccessibleInterface* c = Choix(rang)) {
            QAccessibleEvent focus(c, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    QComboBox* menu_;
    QHash<int, QAccessible::Id> choix_;
};

// A combo box as Qt reads one, and what Qt's lacks for a screen reader: its current text through the text
// interface, where Orca reads a menu's value (Qt offers no selection on the menu nor on its list). It is
// named by its label (the label whose buddy it is, else the caption the label pass kept), which also
// reaches the screen reader through the label relation. One child for its list, one more for its field when
// it can be typed into. A query changes nothing.
class InterfaceMenu : public InterfaceLegendee, public QAccessibleTextInterface {
public:
    explicit InterfaceMenu(QComboBox* menu) : InterfaceLegendee(menu, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The list, the field of a typed-in combo box, then the item of the current choice.
    int childCount() const override { return champs() + (choix() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(menu()->view());
        if (index == 1 && menu()->isEditable())
            return QAccessible::queryAccessibleInterface(menu()->lineEdit());
        if (index == champs())
            return choix();
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        if (!enfant)
            return -1;
        if (enfant->object() == menu()->view())
            return 0;
        if (menu()->isEditable() && enfant->object() == menu()->lineEdit())
            return 1;
        if (enfant == choix())
            return champs();
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            if (QWidget* legende = legendeGardee(widget()))
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(legende))
                    return i->text(QAccessible::Name);
            return QAccessibleWidget::text(t);
        }
        case QAccessible::Value:
            return valeur();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.expandable = true;
        etat.expanded = menu()->view() && menu()->view()->isVisible();
        etat.editable = menu()->isEditable();
        return etat;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (menu()->view() && menu()->view()->isVisible())
                menu()->hidePopup();
            else
                menu()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // The text interface: the current text, read only, the caret at its start.
    QString text(int debut, int fin) const override { return valeur().mid(debut, fin - debut); }
    int characterCount() const override { return int(valeur().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int decalage, int* debut, int* fin) const override {
        *debut = decalage;
        *fin = decalage;
        return {};
    }

private:
    QComboBox* menu() const { return static_cast<QComboBox*>(object()); }
    int champs() const { return menu()->isEditable() ? 2 : 1; }
    QAccessibleInterface* choix() const {
        return menu()->isEditable() ? nullptr : SuiviDuChoix::De(menu())->Choix(menu()->currentIndex());
    }
    QString valeur() const {
        return menu()->isEditable() && menu()->lineEdit() ? menu()->lineEdit()->text()
                                                          : menu()->currentText();
    }
};

// The texts a row of `vue` shows, in the order of its columns on the screen, joined.
QString texteDeLaLigne(const QAbstractItemView* vue, const QModelIndex& cellule) {
    const auto* table = qobject_cast<const QTableView*>(vue);
    const int colonnes = cellule.model()->columnCount(cellule.parent());
    QStringList textes;
    for (int place = 0; place < colonnes; ++place) {
        const int colonne = table ? table->horizontalHeader()->logicalIndex(place) : place;
        if (table && table->isColumnHidden(colonne))
            continue;
        const QModelIndex c = cellule.siblingAtColumn(colonne);
        QString texte = c.data(Qt::AccessibleTextRole).toString().simplified();
        if (texte.isEmpty())
            texte = c.data(Qt::DisplayRole).toString().simplified();
        if (!texte.isEmpty())
            textes << texte;
    }
    return textes.join(QStringLiteral(", "));
}

// The tick of a list's row read as a check box of its own, named by its cell's text, else by the cell that
// names its row (`nom`), else by its column, and the count the model gives as the cell's description: the
// focus goes to it as a key turns the tick, which a screen reader says with its state. In a list that names
// its rows' ticks, the focus goes to it as a row becomes the current one too, named then by the texts of the
// whole row: a screen reader passes over the row's own report for the later one. A screen reader says no
// state of a cell of Qt's (it looks for a toggle action that Qt names otherwise), and Qt's description
// change reaches it without the text.
class InterfaceCocheDeLigne : public InterfaceFeuille {
public:
    InterfaceCocheDeLigne(QAbstractItemView* vue, QWidget* porteur, const QModelIndex& index,
                          const QModelIndex& nom, bool ligne)
        : vue_(vue), porteur_(porteur), index_(index), nom_(nom), ligne_(ligne) {}

    bool isValid() const override { return vue_ && porteur_ && index_.isValid(); }
    QWindow* window() const override { return vue_ ? vue_->window()->windowHandle() : nullptr; }
    // A screen reader drops an object that its parent does not count among its children.
    QAccessibleInterface* parent() const override {
        return porteur_ ? QAccessible::queryAccessibleInterface(porteur_.data()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        const QString compte = index_.data(Qt::AccessibleDescriptionRole).toString();
        if (t == QAccessible::Description)
            return compte;
        if (t != QAccessible::Name)
            return {};
        QString nom = ligne_ ? texteDeLaLigne(vue_, index_) : QString();
        if (nom.isEmpty())
            nom = index_.data(Qt::AccessibleTextRole).toString();
        if (nom.isEmpty() && nom_.isValid() && nom_ != index_)
            nom = nom_.data(Qt::AccessibleTextRole).toString();
        if (nom.isEmpty() && nom_.isValid())
            nom = nom_.data(Qt::DisplayRole).toString();
        if (nom.isEmpty())
            nom = index_.data(Qt::DisplayRole).toString();
        if (nom.isEmpty())
            nom = index_.model()->headerData(index_.column(), Qt::Horizontal).toString();
        return compte.isEmpty() ? nom : nom + QStringLiteral(", ") + compte;
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = vue_->visualRect(index_);
        return QRect(vue_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State etat;
        if (!isValid())
            return etat.invalid = true, etat;
        const int coche = index_.data(Qt::CheckStateRole).toInt();
        etat.checkable = etat.focusable = true;
        etat.checked = coche == Qt::Checked;
        etat.checkStateMixed = coche == Qt::PartiallyChecked;
        const QModelIndex courant = vue_->currentIndex();
        etat.focused =
            vue_->hasFocus() && courant.row() == index_.row() && courant.parent() == index_.parent();
        etat.invisible = !vue_->isVisible();
        return etat;
    }

private:
    QPointer<QAbstractItemView> vue_;
    QPointer<QWidget> porteur_;
    QPersistentModelIndex index_;
    QPersistentModelIndex nom_;
    bool ligne_;
};

// The control of a list, never shown, that holds the check box of its tick, its one child.
class InterfacePorteurDeCoche : public QAccessibleWidget {
public:
    explicit InterfacePorteurDeCoche(QWidget* porteur) : QAccessibleWidget(porteur, QAccessible::Client) {}
    int childCount() const override { return coche() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? coche() : nullptr; }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        return enfant && enfant == coche() ? 0 : -1;
    }

private:
    QAccessibleInterface* coche() const {
        const auto id = QAccessible::Id(widget()->property(kPorteurCoche).toUInt());
        return id ? QAccessible::accessibleInterface(id) : nullptr;
    }
};

// Whether Qt's own interface of a combo box gives Orca its value: through the text interface, or (Qt 6.5 on)
// as the one selected item of the combo box or of its list. Qt 6.4's gives neither: it names the combo box
// by its value, which Orca reads as no value when a label names the combo box.
bool valeurDesMenusParQt() {
    QComboBox sonde;
    sonde.addItem(QStringLiteral("x"));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&sonde);
    if (!menu)
        return false;
    if (QAccessibleTextInterface* t = menu->textInterface())
        return t->text(0, t->characterCount()) == sonde.currentText();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    for (QAccessibleInterface* i : {menu, menu->child(0)})
        if (QAccessibleSelectionInterface* choix = i ? i->selectionInterface() : nullptr)
            if (choix->selectedItemCount() == 1 &&
                choix->selectedItem(0)->text(QAccessible::Name) == sonde.currentText())
                return true;
#endif
    return false;
}

// Set once, as the program's interfaces are installed.
bool menusDeQt = false;

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    if (!objet || !objet->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(objet);
    const QVariant role = w->property(kRole);
    if (role.isValid())
        return new InterfaceDessin(w, QAccessible::Role(role.toInt()));
    if (auto* ligne = qobject_cast<QLineEdit*>(w))
        return ChampLegendeAccessible::Interface(ligne, legendeGardee(w));
    if (w->property(kPorteurCoche).isValid())
        return new InterfacePorteurDeCoche(w);
    if (w->property(kValeurLue).isValid() && qobject_cast<QLabel*>(w))
        return new InterfaceLegendeDeValeur(static_cast<QLabel*>(w));
    if (classe == QLatin1String("QComboBox") && !menusDeQt) {
        SuiviDuChoix::De(static_cast<QComboBox*>(w));
        return new InterfaceMenu(static_cast<QComboBox*>(w));
    }
    // A page that is a plain widget; one of a kind of its own (a list, a scroll area) keeps its interface.
    if ((classe == QLatin1String("QWidget") || classe == QLatin1String("QFrame")) && ongletsDe(w))
        return new InterfacePage(w);
    if (classe == QLatin1String("QStackedWidget"))
        return new InterfacePile(static_cast<QStackedWidget*>(w));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (w->property(kChoix).isValid())
            return new InterfaceBoutonDeChoix(b);
        if (w->property(kChoixExclusif).toBool())
            return new InterfaceChoixExclusif(b);
        // Every check box: one is given its third state after Qt has asked for its interface.
        if (classe == QLatin1String("QCheckBox"))
            return new InterfaceCocheTroisEtats(static_cast<QCheckBox*>(w));
    }
    struct Dessin {
        const char* classe;
        QAccessible::Role role;
    };
    static constexpr Dessin dessins[] = {
        {"mrtTopTitle", QAccessible::Heading},          {"mrtStatusBar", QAccessible::StatusBar},
        {"mrtRoundedMessage", QAccessible::StaticText}, {"mrtPicture", QAccessible::Graphic},
        {"imSplitter", QAccessible::Splitter},
    };
    for (const Dessin& d : dessins)
        if (classe == QLatin1String(d.classe))
            return new InterfaceDessin(w, d.role);
    return nullptr;
}

// Tab enters a set of exclusive choices on its chosen button: Qt keeps Tab on the button of the set that last
// had the focus, which is the first one of the set before any had it, whatever is chosen.
void entrerSurLeChoix(QAbstractButton* bouton) {
    QList<QAbstractButton*> groupe;
    if (QButtonGroup* g = bouton->group()) {
        if (!g->exclusive())
            return;
        groupe = g->buttons();
    } else if (bouton->autoExclusive() && bouton->parentWidget()) {
        for (QAbstractButton* b :
             bouton->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && !b->group())
                groupe << b;
    }
    QAbstractButton* choisi = nullptr;
    for (QAbstractButton* b : std::as_const(groupe))
        if (b->isCheckable() && b->isChecked())
            choisi = b;
    if (!choisi)
        return;
    for (QAbstractButton* b : std::as_const(groupe))
        if (b->isCheckable())
            b->setFocusPolicy(Qt::FocusPolicy(b == choisi ? b->focusPolicy() | Qt::TabFocus
                                                          : b->focusPolicy() & ~Qt::TabFocus));
}

// The cell of `vue`'s table interface at `index`, else null (a tree's rows are not its model's).
QAccessibleInterface* celluleDe(QAbstractItemView* vue, const QModelIndex& index) {
    if (!index.isValid() || index.parent().isValid())
        return nullptr;
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(vue);
    QAccessibleTableInterface* table = liste ? liste->tableInterface() : nullptr;
    return table ? table->cellAt(index.row(), index.column()) : nullptr;
}

// Says the tick that a key turns on the current cell of a list with the focus: the cell's new state, and
// the focus to a new check box of the tick (one each turn: to a screen reader each is a new object, which
// it says). Qt tells a screen reader of no change of a model's data. In a list that names its rows' ticks
// (NommerLesCoches), the tick is the current row's, whatever its current cell, and the focus goes to its
// check box as well as a row becomes the current one. Follows the model the list shows at each focus.
class SuiviDesCoches : public QObject {
public:
    explicit SuiviDesCoches(QAbstractItemView* vue) : QObject(vue), vue_(vue), porteur_(new QWidget(vue)) {
        porteur_->setObjectName(QStringLiteral("porteurDeLaCoche"));
        porteur_->setProperty(kPorteurCoche, 0u);
        porteur_->hide();
        // Its interface of Qt's, if one was made as it was made, is dropped for the program's.
        oublierInterface(porteur_);
    }
    ~SuiviDesCoches() override { oublier(); }
    static SuiviDesCoches* De(QAbstractItemView* vue) { return aide<SuiviDesCoches>(vue, kSuiviCoches); }
    static void Suivre(QAbstractItemView* vue) { De(vue)->brancher(); }
    void Nommer(int colonne, std::function<QModelIndex(const QModelIndex&)> nom) {
        colonne_ = colonne;
        nom_ = std::move(nom);
        brancher();
    }
    // The current row's tick is said, in a list that names its rows' ticks.
    void DireLaCoche() {
        if (colonne_ >= 0 && vue_->hasFocus())
            dire(cocheDe(vue_->currentIndex()), true);
    }

private:
    void brancher() {
        if (vue_->model() != modele_) {
            disconnect(connexion_);
            modele_ = vue_->model();
            if (modele_)
                connexion_ =
                    connect(modele_, &QAbstractItemModel::dataChanged, this, &SuiviDesCoches::changement);
        }
        // After the list's own report of its new current cell, connected as the list took its selection. The
        // first current cell, which the list takes as it takes the focus, is said after the list itself
        // (SuiviDuFocus).
        if (colonne_ >= 0 && vue_->selectionModel() != selection_) {
            disconnect(connexionLigne_);
            selection_ = vue_->selectionModel();
            if (selection_)
                connexionLigne_ = connect(selection_, &QItemSelectionModel::currentChanged, this,
                                          [this](const QModelIndex& courant, const QModelIndex& avant) {
                                              if (avant.isValid() && (courant.row() != avant.row() ||
                                                                      courant.parent() != avant.parent()))
                                                  DireLaCoche();
                                          });
        }
    }
    void oublier() {
        if (coche_)
            QAccessible::deleteAccessibleInterface(coche_);
        coche_ = 0;
        if (porteur_)
            porteur_->setProperty(kPorteurCoche, 0u);
    }
    // The tick that `cellule` stands for: the row's in a list that names its rows' ticks, else itself; none
    // where it cannot be ticked.
    QModelIndex cocheDe(const QModelIndex& cellule) const {
        const QModelIndex coche =
            colonne_ >= 0 && cellule.isValid() ? cellule.siblingAtColumn(colonne_) : cellule;
        return coche.flags() & Qt::ItemIsUserCheckable ? coche : QModelIndex();
    }
    void changement(const QModelIndex& haut, const QModelIndex& bas, const QList<int>& roles) {
        if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
            return;
        const QModelIndex coche = cocheDe(vue_->currentIndex());
        if (!vue_->hasFocus() || !coche.isValid() || coche.model() != modele_ ||
            coche.parent() != haut.parent() || coche.row() < haut.row() || coche.row() > bas.row() ||
            coche.column() < haut.column() || coche.column() > bas.column())
            return;
        if (QAccessibleInterface* cellule = celluleDe(vue_, coche)) {
            QAccessible::State etat;
            etat.checked = true;
            QAccessibleStateChangeEvent change(cellule, etat);
            QAccessible::updateAccessibility(&change);
        }
        dire(coche, false);
    }
    // The focus to a new check box of `coche`, named by the whole row's texts (`ligne`) or by its own name.
    void dire(const QModelIndex& coche, bool ligne) {
        oublier();
        if (!coche.isValid() || !porteur_)
            return;
        const QModelIndex nom = nom_ ? nom_(coche) : QModelIndex();
        coche_ = QAccessible::registerAccessibleInterface(
            new InterfaceCocheDeLigne(vue_, porteur_, coche, nom, ligne));
        porteur_->setProperty(kPorteurCoche, uint(coche_));
        QAccessibleEvent focus(QAccessible::accessibleInterface(coche_), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QAbstractItemView* vue_;
    QPointer<QWidget> porteur_;
    QPointer<QAbstractItemModel> modele_;
    QPointer<QItemSelectionModel> selection_;
    QMetaObject::Connection connexion_;
    QMetaObject::Connection connexionLigne_;
    QAccessible::Id coche_ = 0;
    int colonne_ = -1;
    std::function<QModelIndex(const QModelIndex&)> nom_;
};

// The ticked entry of a menu that a user can take, else null.
QAction* entreeCochee(const QMenu* menu) {
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isCheckable() && a->isChecked() && a->isEnabled() && a->isVisible())
            return a;
    return nullptr;
}

// Opens a menu on its ticked entry (Qt opens one on none, which a screen reader reads as the first entry),
// and says that entry once the menu shows: the focus Qt reports as the entry becomes active comes before the
// menu is on the screen.
class OuvertureSurLeChoix : public QObject {
public:
    explicit OuvertureSurLeChoix(QMenu* menu) : QObject(menu), menu_(menu) {
        // After the slots that fill the menu, connected before.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (QAction* a = entreeCochee(menu_))
                menu_->setActiveAction(a);
        });
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            // Laid out now: a menu taller than the screen scrolls to the entry.
            if (QAction* a = menu_->activeAction();
                a && a == entreeCochee(menu_) && !menu_->rect().contains(menu_->actionGeometry(a)))
                menu_->setActiveAction(a);
            QTimer::singleShot(0, this, [this] { direLEntree(); });
        }
        return false;
    }

private:
    void direLEntree() {
        QAction* a = menu_->activeAction();
        // Unless a key moved it meanwhile.
        if (!menu_->isVisible() || !a || a != entreeCochee(menu_))
            return;
        QAccessibleEvent focus(menu_, QAccessible::Focus);
        focus.setChild(int(menu_->actions().indexOf(a)));
        QAccessible::updateAccessibility(&focus);
    }

    QMenu* menu_;
};

// Sets each radio button's Tab entry as it is polished, before it first shows, and again as it is chosen; a
// list or a table that takes the focus says its current row after itself (Qt says only the list's size).
class SuiviDuFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            if (auto* vue = qobject_cast<QAbstractItemView*>(objet);
                vue && vue->window()->windowType() != Qt::Popup) {
                SuiviDesCoches::Suivre(vue);
                // After the focus event Qt sends for the list itself.
                QTimer::singleShot(0, vue, [garde = QPointer<QAbstractItemView>(vue)] {
                    if (garde)
                        Accessibilite::DireLaLigneCourante(garde);
                });
            }
        if (e->type() == QEvent::Polish)
            if (auto* radio = qobject_cast<QRadioButton*>(objet);
                radio && !radio->property(kEntreeSuivie).toBool()) {
                radio->setProperty(kEntreeSuivie, true);
                connect(radio, &QAbstractButton::toggled, radio, [radio](bool choisi) {
                    if (choisi)
                        entrerSurLeChoix(radio);
                });
                entrerSurLeChoix(radio);
            }
        return false;
    }
};

// What is passed on the program's changes of a password field, its characters masked.
QAccessible::UpdateHandler suivantDesMasques = nullptr;

QString masque(const QLineEdit* ligne, const QString& texte) {
    const QChar point(ligne->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, ligne));
    return QString(texte.size(), point);
}

void transmettre(QAccessibleEvent* e);

// A password field tells what was typed or erased as points only: Qt's own events carry the characters,
// which a screen reader would speak and any client of the accessibility bus could read.
void masquerLesMotsDePasse(QAccessibleEvent* e) {
    const auto* ligne = qobject_cast<const QLineEdit*>(e->object());
    if (!ligne || ligne->echoMode() == QLineEdit::Normal) {
        transmettre(e);
        return;
    }
    switch (e->type()) {
    case QAccessible::TextInserted: {
        const auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
        QAccessibleTextInsertEvent m(e->object(), t->changePosition(), masque(ligne, t->textInserted()));
        transmettre(&m);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
        QAccessibleTextRemoveEvent m(e->object(), t->changePosition(), masque(ligne, t->textRemoved()));
        transmettre(&m);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
        QAccessibleTextUpdateEvent m(e->object(), t->changePosition(), masque(ligne, t->textRemoved()),
                                     masque(ligne, t->textInserted()));
        transmettre(&m);
        return;
    }
    case QAccessible::ValueChanged: {
        const auto* t = static_cast<QAccessibleValueChangeEvent*>(e);
        QAccessibleValueChangeEvent m(e->object(), masque(ligne, t->value().toString()));
        transmettre(&m);
        return;
    }
    default:
        transmettre(e);
    }
}

void transmettre(QAccessibleEvent* e) {
    if (suivantDesMasques) {
        suivantDesMasques(e);
        return;
    }
    // Qt's own delivery to the platform, which only a handler out of the way gives.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(e);
    QAccessible::installUpdateHandler(masquerLesMotsDePasse);
}

} // namespace

void Accessibilite::MasquerLesMotsDePasse() {
    const QAccessible::UpdateHandler avant = QAccessible::installUpdateHandler(masquerLesMotsDePasse);
    if (avant != masquerLesMotsDePasse)
        suivantDesMasques = avant;
}

void Accessibilite::Installer() {
    // After the widgets' own factory, which the application installs: the last installed is asked first.
    static const bool installe = [] {
        menusDeQt = valeurDesMenusParQt();
        QAccessible::installFactory(&fabrique);
        MasquerLesMotsDePasse();
        qApp->installEventFilter(new SuiviDuFocus(qApp));
        // A combo box resolves its interface as soon as it is given its first item: one made before now
        // has Qt's, which is dropped for the program's, as is a line edit's.
        for (QWidget* w : QApplication::allWidgets())
            if ((!menusDeQt && qobject_cast<QComboBox*>(w)) || qobject_cast<QLineEdit*>(w))
                oublierInterface(w);
        return true;
    }();
    (void)installe;
}

namespace {
// `w` keeps `valeur` as its `quoi`, which the factory reads it by: an interface made before gives way.
void marquer(QWidget* w, const char* quoi, const QVariant& valeur) {
    Accessibilite::Installer();
    w->setProperty(quoi, valeur);
    oublierInterface(w);
}
} // namespace

void Accessibilite::DonnerRole(QWidget* controle, QAccessible::Role role) {
    marquer(controle, kRole, int(role));
}

void Accessibilite::BoutonDeChoix(QAbstractButton* bouton, const QString& libelle) {
    marquer(bouton, kChoix, libelle);
}

void Accessibilite::ChoixExclusif(QAbstractButton* bouton) {
    marquer(bouton, kChoixExclusif, true);
}

void Accessibilite::GarderLegende(QWidget* controle, QWidget* legende) {
    marquer(controle, kLegende, QVariant::fromValue<QObject*>(legende));
}

void Accessibilite::LireAvecValeur(QLabel* legende, QLabel* valeur) {
    marquer(legende, kValeurLue, QVariant::fromValue<QObject*>(valeur));
}

void Accessibilite::PresserPar(QWidget* controle, std::function<void()> presse) {
    Installer();
    garderPresse(controle, kPresse, std::move(presse));
}

void Accessibilite::HausserBaisserPar(QWidget* controle, std::function<void()> hausser,
                                      std::function<void()> baisser) {
    Installer();
    garderPresse(controle, kHausse, std::move(hausser));
    garderPresse(controle, kBaisse, std::move(baisser));
}

void Accessibilite::OuvrirSurLeChoix(QMenu* menu) {
    Installer();
    aide<OuvertureSurLeChoix>(menu, kOuvertureSurLeChoix);
}

void Accessibilite::DireLaLigneCourante(QAbstractItemView* vue) {
    if (!vue->hasFocus())
        return;
    QAccessibleInterface* cellule = celluleDe(vue, vue->currentIndex());
    const int enfant = cellule ? QAccessible::queryAccessibleInterface(vue)->indexOfChild(cellule) : -1;
    if (enfant < 0)
        return;
    QAccessibleEvent focus(vue, QAccessible::Focus);
    focus.setChild(enfant);
    QAccessible::updateAccessibility(&focus);
    if (auto* coches = static_cast<SuiviDesCoches*>(vue->property(kSuiviCoches).value<QObject*>()))
        coches->DireLaCoche();
}

void Accessibilite::NommerLesCoches(QAbstractItemView* vue, int coche,
                                    std::function<QModelIndex(const QModelIndex&)> nom) {
    Installer();
    SuiviDesCoches::De(vue)->Nommer(coche, std::move(nom));
}
