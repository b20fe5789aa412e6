#include "controls/gui/StyleFocus.h"
#include "core/Apparence.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>

namespace {

// The contrast of two colours, as the accessibility guidelines define it.
double contraste(const QColor& a, const QColor& b) {
    const double la = Apparence::Luminance(a), lb = Apparence::Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool zoneDeTexte(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// Whether the control the option draws shows its focus: it has it, and the window's focus came by the
// keyboard unless `toujours`.
bool aLeFocus(const QStyleOption* option, bool toujours) {
    return (option->state & QStyle::State_HasFocus) &&
           (toujours || (option->state & QStyle::State_KeyboardFocusChange));
}

// `c` darkened over a light `fond` or lightened over a dark one until the two differ by `ratio` at least.
QColor ecarte(QColor c, const QColor& fond, double ratio) {
    const bool clair = Apparence::Luminance(fond) > 0.18;
    for (int i = 0; i < 12 && contraste(c, fond) < ratio; ++i)
        c = clair ? c.darker(115) : c.lighter(115);
    if (contraste(c, fond) < ratio)
        c = clair ? QColor(Qt::black) : QColor(Qt::white);
    return c;
}

// The widest a menu item's label is drawn: half the width of the narrowest screen. A menu is measured
// before it is placed, on a screen that may not be the one it opens on: one width for every screen keeps
// the measure and the drawing the same.
int largeurLibelle() {
    int largeur = 0;
    for (const QScreen* ecran : QGuiApplication::screens()) {
        const int w = ecran->availableGeometry().width();
        if (w > 0 && (largeur == 0 || w < largeur))
            largeur = w;
    }
    return largeur > 0 ? largeur / 2 : 640;
}

// A menu item's option with its label (the text before a tab, a shortcut after it) shortened to
// `largeur`; `avant` and `apres` get the label's width before and after.
QStyleOptionMenuItem libelleRaccourci(const QStyleOptionMenuItem& item, int largeur, int* avant = nullptr,
                                      int* apres = nullptr) {
    QStyleOptionMenuItem o = item;
    const qsizetype tab = o.text.indexOf(u'\t');
    const QString libelle = tab < 0 ? o.text : o.text.left(tab);
    constexpr int kDrapeaux = Qt::TextSingleLine | Qt::TextShowMnemonic;
    const int large = o.fontMetrics.boundingRect(QRect(), kDrapeaux, libelle).width();
    if (avant)
        *avant = large;
    if (apres)
        *apres = large;
    if (large <= largeur)
        return o;
    const QString court = o.fontMetrics.elidedText(libelle, Qt::ElideMiddle, largeur, Qt::TextShowMnemonic);
    o.text = tab < 0 ? court : court + o.text.mid(tab);
    if (apres)
        *apres = o.fontMetrics.boundingRect(QRect(), kDrapeaux, court).width();
    return o;
}

// Whether the user's last input was a key: a window activated then counts as reached by the keyboard, as
// the one the focus comes back to when a dialog closes on Return or Escape, or a dialog a key opened.
class SuiviClavier : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            clavier_ = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            clavier_ = false;
            break;
        case QEvent::WindowActivate:
            if (clavier_ && objet->isWidgetType()) {
                auto* fenetre = static_cast<QWidget*>(objet);
                if (fenetre->isWindow() && !fenetre->testAttribute(Qt::WA_KeyboardFocusChange)) {
                    fenetre->setAttribute(Qt::WA_KeyboardFocusChange);
                    if (QWidget* focus = fenetre->focusWidget())
                        focus->update();
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool clavier_ = false;
};

} // namespace

void StyleFocus::Installer() {
    if (qobject_cast<StyleFocus*>(QApplication::style()))
        return;
    QApplication::setStyle(new StyleFocus(QStyleFactory::create(QApplication::style()->name())));
    qApp->installEventFilter(new SuiviClavier(qApp));
}

void StyleFocus::Anneau(QPainter* painter, const QStyleOption* option, const QRect& place,
                        const QColor& fond) {
    if (place.width() < 6 || place.height() < 6)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(ecarte(option->palette.color(QPalette::Active, QPalette::Highlight), fond, 4.5), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(place).adjusted(1, 1, -1, -1), 2, 2);
    painter->restore();
}

void StyleFocus::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // A push button's own focus policy, not one its window chose.
    if (auto* bouton = qobject_cast<QPushButton*>(widget); bouton && bouton->focusPolicy() == Qt::StrongFocus)
        bouton->setFocusPolicy(Qt::TabFocus);
}

int StyleFocus::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_Scrollable)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize StyleFocus::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    // A menu's items only: a combo box's list, drawn with the same elements, is as wide as its items.
    if (type == CT_MenuItem && qobject_cast<const QMenu*>(widget)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            int avant = 0, apres = 0;
            const QStyleOptionMenuItem o = libelleRaccourci(*item, largeurLibelle(), &avant, &apres);
            return QProxyStyle::sizeFromContents(type, &o, size - QSize(avant - apres, 0), widget);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int StyleFocus::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int valeur = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_DefaultFrameWidth &&
        (zoneDeTexte(widget) || qobject_cast<const QAbstractItemView*>(widget)))
        return std::max(valeur, 2);
    return valeur;
}

void StyleFocus::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        // Check boxes, radio buttons, tabs and the current cell of a list: the platform's frame, faint, is
        // replaced.
        if (option->state & State_KeyboardFocusChange) {
            const auto* f = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
            Anneau(painter, option, option->rect,
                   f && f->backgroundColor.isValid() ? f->backgroundColor
                                                     : option->palette.color(QPalette::Window));
        }
        return;
    case PE_FrameLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (aLeFocus(option, true))
            Anneau(painter, option, option->rect, option->palette.color(QPalette::Base));
        return;
    case PE_IndicatorItemViewItemCheck: {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The platform's outline, drawn a shade off the window's colour, can vanish into a dark list's.
        const QColor fond = option->palette.color(QPalette::Base);
        painter->save();
        painter->setPen(QPen(ecarte(option->palette.color(QPalette::Mid), fond, 3.0), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
        return;
    }
    case PE_Frame: {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Text areas and lists.
        if (qobject_cast<const QAbstractScrollArea*>(widget) && aLeFocus(option, zoneDeTexte(widget)))
            Anneau(painter, option, option->rect, option->palette.color(QPalette::Base));
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void StyleFocus::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element == CE_MenuItem && qobject_cast<const QMenu*>(widget)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            const QStyleOptionMenuItem o = libelleRaccourci(*item, largeurLibelle());
            QProxyStyle::drawControl(element, &o, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    switch (element) {
    case CE_PushButtonBevel:
        // Inside the push button's outline.
        if (aLeFocus(option, false))
            Anneau(painter, option, option->rect.adjusted(1, 1, -1, -1),
                   option->palette.color(QPalette::Button));
        break;
    case CE_MenuBarItem:
        // The menu the keyboard picks on the bar (after Alt, or along it by the arrows) while it is still
        // closed: the platform's style may draw nothing there, and the arrows would move unseen. The bar has
        // the focus only while the keyboard moves along it; an open menu shows itself.
        if ((option->state & State_Selected) && !(option->state & State_Sunken) && widget &&
            widget->hasFocus())
            Anneau(painter, option, option->rect, option->palette.color(QPalette::Window));
        break;
    default:
        break;
    }
}

void StyleFocus::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (!aLeFocus(option, false))
        return;
    switch (control) {
    case CC_ToolButton:
    case CC_Slider:
        Anneau(painter, option, option->rect, option->palette.color(QPalette::Button));
        break;
    case CC_ComboBox:
        // An editable one shows it by its field's frame.
        if (const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(option); c && !c->editable)
            Anneau(painter, option, option->rect.adjusted(1, 1, -1, -1),
                   option->palette.color(QPalette::Button));
        break;
    default:
        break;
    }
}
