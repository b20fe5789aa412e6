#include "controls/gui/ChampLegendeAccessible.h"

#include "core/TexteMenu.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// A line edit's interface, with its kept caption, if any, as its label.
class LigneLegendee : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    LigneLegendee(QLineEdit* ligne, QWidget* legende)
        : QAccessibleWidget(ligne, QAccessible::EditableText), legende_(legende) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return montre();
        if (t == QAccessible::Name && ligne()->accessibleName().isEmpty())
            if (legende_)
                return Commun::TexteSansMarque(legende_->property("text").toString());
        const QString texte = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && texte.isEmpty())
            return ligne()->placeholderText();
        return texte;
    }

    void setText(QAccessible::Text t, const QString& texte) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, texte);
            return;
        }
        ecrire(texte);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !ligne()->isReadOnly();
        s.readOnly = ligne()->isReadOnly();
        s.passwordEdit = ligne()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        s.supportsAutoCompletion = ligne()->completer() != nullptr;
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation quoi) const override {
        auto liste = QAccessibleWidget::relations(quoi);
        if (quoi & QAccessible::Label)
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(legende_))
                liste.prepend({i, QAccessible::Label});
        return liste;
    }

    // The text interface, over what the line edit shows; a password gives no text.
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    // One run of no attributes over the whole text: a screen reader builds what it says from the runs.
    QString attributes(int, int* debut, int* fin) const override {
        *debut = 0;
        *fin = characterCount();
        return {};
    }
    int cursorPosition() const override { return ligne()->cursorPosition(); }
    QRect characterRect(int position) const override {
        const QString t = montre();
        if (position < 0 || position >= t.size())
            return {};
        const QFontMetrics m(ligne()->font());
        const QRect zone = ligne()->contentsRect();
        const int x = zone.left() + m.horizontalAdvance(t.left(position));
        const QRect r(x, zone.center().y() - m.height() / 2, m.horizontalAdvance(t.at(position)), m.height());
        return r.translated(ligne()->mapToGlobal(QPoint(0, 0)));
    }
    int selectionCount() const override { return ligne()->hasSelectedText() ? 1 : 0; }
    int offsetAtPoint(const QPoint& point) const override {
        return ligne()->cursorPositionAt(ligne()->mapFromGlobal(point));
    }
    void selection(int index, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (index != 0 || !ligne()->hasSelectedText())
            return;
        *debut = ligne()->selectionStart();
        *fin = *debut + ligne()->selectedText().size();
    }
    QString text(int debut, int fin) const override {
        if (ligne()->echoMode() != QLineEdit::Normal)
            return {};
        return montre().mid(debut, fin - debut);
    }
    int characterCount() const override { return int(montre().size()); }
    void removeSelection(int index) override {
        if (index == 0)
            ligne()->deselect();
    }
    void setCursorPosition(int position) override { ligne()->setCursorPosition(position); }
    void setSelection(int index, int debut, int fin) override {
        if (index == 0)
            ligne()->setSelection(debut, fin - debut);
    }
    void scrollToSubstring(int debut, int fin) override {
        ligne()->setCursorPosition(fin);
        ligne()->setCursorPosition(debut);
    }

    // The editable text interface: what a user may type, the validator's say included.
    void deleteText(int debut, int fin) override { ecrire(ligne()->text().remove(debut, fin - debut)); }
    void insertText(int position, const QString& texte) override {
        ecrire(ligne()->text().insert(position, texte));
    }
    void replaceText(int debut, int fin, const QString& texte) override {
        ecrire(ligne()->text().replace(debut, fin - debut, texte));
    }

private:
    QLineEdit* ligne() const { return static_cast<QLineEdit*>(widget()); }
    QString montre() const {
        return ligne()->echoMode() == QLineEdit::Normal ? ligne()->text() : ligne()->displayText();
    }
    void ecrire(QString texte) {
        if (ligne()->isReadOnly())
            return;
        int position = 0;
        if (const QValidator* v = ligne()->validator();
            v && v->validate(texte, position) != QValidator::Acceptable)
            return;
        ligne()->setText(texte);
    }

    QPointer<QWidget> legende_;
};

} // namespace

QAccessibleInterface* ChampLegendeAccessible::Interface(QLineEdit* champ, QWidget* legende) {
    return new LigneLegendee(champ, legende);
}
