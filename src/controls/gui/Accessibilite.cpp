#include "controls/gui/Accessibilite.h"

#include "controls/gui/mrtRoundedMessage.h"
#include "controls/gui/mrtStatusBar.h"
#include "controls/gui/mrtTopTitle.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

const char* const kRole = "roleAccessible";
const char* const kPresseParClic = "presseParClic";
const char* const kHausseBaisseParClic = "hausseBaisseParClic";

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
    return {};
}

// Clicks `w` at `hauteur` (a fraction of its height) in the middle of its width.
void cliquer(QWidget* w, qreal hauteur = 0.5) {
    const QPointF centre(w->width() / 2.0, w->height() * hauteur);
    const QPointF global = w->mapToGlobal(centre);
    const QPointer<QWidget> garde(w);
    QMouseEvent appui(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &appui);
    if (!garde)
        return;
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &relache);
}

// A control the program draws: its role, its name (accessible name, shown text, tooltip) and, where its
// window acts on a click, a press.
class InterfaceDessin : public QAccessibleWidget {
public:
    InterfaceDessin(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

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
        if (presse())
            noms.prepend(pressAction());
        return noms;
    }

    void doAction(const QString& action) override {
        if (!widget()->isEnabled())
            return;
        if (action == pressAction() && presse())
            cliquer(widget());
        else if (action == increaseAction() && fleches())
            cliquer(widget(), 0.25);
        else if (action == decreaseAction() && fleches())
            cliquer(widget(), 0.75);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    bool presse() const { return widget()->property(kPresseParClic).toBool(); }
    bool fleches() const { return widget()->property(kHausseBaisseParClic).toBool(); }
};

// A combo box named by its label (its accessible name, which the label pass sets), its current text being
// its value; with no name of its own, its current text as Qt's gives it. One child for its list, one more
// for its field when it can be typed into.
class InterfaceMenu : public QAccessibleWidget {
public:
    explicit InterfaceMenu(QComboBox* menu) : QAccessibleWidget(menu, QAccessible::ComboBox) {}

    int childCount() const override { return menu()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(menu()->view());
        if (index == 1 && menu()->isEditable())
            return QAccessible::queryAccessibleInterface(menu()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        if (!enfant)
            return -1;
        if (enfant->object() == menu()->view())
            return 0;
        if (menu()->isEditable() && enfant->object() == menu()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            const QString nom = QAccessibleWidget::text(t);
            return nom.isEmpty() ? valeur() : nom;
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
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* menu() const { return static_cast<QComboBox*>(object()); }
    QString valeur() const {
        return menu()->isEditable() && menu()->lineEdit() ? menu()->lineEdit()->text()
                                                          : menu()->currentText();
    }
};

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
    if (!objet || !objet->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(objet);
    const QVariant role = w->property(kRole);
    if (role.isValid())
        return new InterfaceDessin(w, QAccessible::Role(role.toInt()));
    if (classe == QLatin1String("QComboBox"))
        return new InterfaceMenu(static_cast<QComboBox*>(w));
    struct Dessin {
        const char* classe;
        QAccessible::Role role;
    };
    static constexpr Dessin dessins[] = {
        {"mrtTopTitle", QAccessible::Heading},          {"mrtStatusBar", QAccessible::StatusBar},
        {"mrtRoundedMessage", QAccessible::StaticText}, {"mrtPicture", QAccessible::Graphic},
        {"mrtDownArrow", QAccessible::Graphic},         {"imSplitter", QAccessible::Grip},
    };
    for (const Dessin& d : dessins)
        if (classe == QLatin1String(d.classe))
            return new InterfaceDessin(w, d.role);
    return nullptr;
}

} // namespace

void Accessibilite::Installer() {
    // After the widgets' own factory, which the application installs: the last installed is asked first.
    static const bool installe = [] {
        QAccessible::installFactory(&fabrique);
        // A combo box resolves its interface as soon as it is given its first item: one made before now
        // has Qt's, which is dropped for the program's.
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<QComboBox*>(w))
                if (QAccessibleInterface* ancienne = QAccessible::queryAccessibleInterface(w))
                    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(ancienne));
        return true;
    }();
    (void)installe;
}

void Accessibilite::DonnerRole(QWidget* controle, QAccessible::Role role) {
    Installer();
    controle->setProperty(kRole, int(role));
}

void Accessibilite::PresserParClic(QWidget* controle) {
    Installer();
    controle->setProperty(kPresseParClic, true);
}

void Accessibilite::HausserBaisserParClic(QWidget* controle) {
    Installer();
    controle->setProperty(kHausseBaisseParClic, true);
}
