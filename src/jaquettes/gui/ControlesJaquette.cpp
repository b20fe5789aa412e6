/*
 * Small widgets for the cover window, painted and handled here by hand: frames, header bands,
 * colour swatches, arrows, line count fields and the preview. They change no setting themselves.
 * Presses and keys go out as the signals MouseDown, Up and Down, while a swatch's colour and the
 * preview's drawing come in through functions given at construction and called at each paint, so
 * the owner changes its data and then calls update().
 */
#include "jaquettes/gui/ControlesJaquette.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/StyleFocus.h"
#include "core/gui/CouleursLisibles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyleOption>

namespace {
const QColor kGris(102, 102, 102);
}

PanneauCadre::PanneauCadre(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PanneauCadre::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(kGris);
    // With a one-pixel pen drawRect covers one pixel more than the size given: at width 100 the
    // right edge falls on column 99, the last one visible.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

BandeTitre::BandeTitre(QWidget* parent, const QString& nomLegende, const QString& texte)
    : QWidget(parent), legende_(new QLabel(texte, this)) {
    legende_->setObjectName(nomLegende);
    QFont f = legende_->font();
    f.setBold(true);
    legende_->setFont(f);
    // Light on the band's grey in every palette.
    QPalette pal;
    pal.setColor(QPalette::WindowText, QColor(230, 230, 230));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(170, 170, 170));
    CouleursLisibles::Garder(legende_, pal);
    legende_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void BandeTitre::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGris);
}

Nuancier::Nuancier(QWidget* parent, std::function<QColor()> couleur)
    : QAbstractButton(parent), couleur_(std::move(couleur)) {
    // Tab reaches it, a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // A press of the mouse opens the colour dialog at once (mousePressEvent); one through Space, Return or a
    // screen reader at the event loop's next turn, once the press has returned.
    connect(this, &QAbstractButton::clicked, this, &Nuancier::MouseDown, Qt::QueuedConnection);
}

void Nuancier::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor couleur = couleur_();
    p.fillRect(rect(), couleur);
    p.setPen(Qt::black);
    p.drawRect(0, 0, width() - 1, height() - 1);
    QStyleOption option;
    option.initFrom(this);
    // The ring shows when the focus came by the keyboard, and lies one pixel in so that the black
    // frame stays whole.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange))
        StyleFocus::Anneau(&p, &option, rect().adjusted(1, 1, -1, -1), couleur);
}

void Nuancier::keyPressEvent(QKeyEvent* e) {
    // Return presses the swatch as Space does (the button's own key), not the window's default button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        e->accept();
        // A held key repeats; the repeats are swallowed here so that one press opens one dialog.
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void Nuancier::mousePressEvent(QMouseEvent* e) {
    // The base class is not called: it would turn the mouse press into a click too, and MouseDown
    // would go out a second time.
    e->accept();
    if (e->button() == Qt::LeftButton)
        Q_EMIT MouseDown();
}

FlechesHautBas::FlechesHautBas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    Accessibilite::DonnerRole(this, QAccessible::SpinBox);
    Accessibilite::HausserBaisserPar(
        this, [this] { Q_EMIT Up(); }, [this] { Q_EMIT Down(); });
}

void FlechesHautBas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor trait = isEnabled() ? palette().color(QPalette::WindowText)
                                     : palette().color(QPalette::Disabled, QPalette::WindowText);
    p.setPen(QColor(150, 150, 150));
    p.setBrush(palette().color(QPalette::Button));
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 3, 3);
    p.drawLine(QPointF(1, height() / 2.0), QPointF(width() - 1, height() / 2.0));
    p.setPen(Qt::NoPen);
    p.setBrush(trait);
    const double cx = width() / 2.0;
    const double h = height() / 2.0;
    // At height 20, h is 10: the upper arrow has its base at y 7 and its tip at 3, the lower one
    // its base at 13 and its tip at 17.
    p.drawPolygon(QPolygonF({QPointF(cx - 3, h * 0.7), QPointF(cx + 3, h * 0.7), QPointF(cx, h * 0.3)}));
    p.drawPolygon(QPolygonF({QPointF(cx - 3, h * 1.3), QPointF(cx + 3, h * 1.3), QPointF(cx, h * 1.7)}));
}

void FlechesHautBas::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    // The exact middle counts as the lower half.
    if (e->position().y() < height() / 2.0)
        Q_EMIT Up();
    else
        Q_EMIT Down();
}

ChampLignes::ChampLignes(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
}

void ChampLignes::keyPressEvent(QKeyEvent* e) {
    // The keypad modifier is let through, since macOS sets it on the arrow keys; with Ctrl, Shift
    // or Alt the key stays the line edit's.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        e->accept();
        if (e->key() == Qt::Key_Up)
            Q_EMIT Up();
        else
            Q_EMIT Down();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

CanvasApercu::CanvasApercu(QWidget* parent, std::function<void(QPainter&, const QSize&)> peintre)
    : QWidget(parent), peintre_(std::move(peintre)) {
    setFocusPolicy(Qt::NoFocus);
    Accessibilite::DonnerRole(this, QAccessible::Graphic);
}

void CanvasApercu::SuivreParent(std::function<void()> placer) {
    placer_ = std::move(placer);
    // The canvas must have a parent here; the filter is what tells it of the parent's resizes.
    parentWidget()->installEventFilter(this);
}

bool CanvasApercu::eventFilter(QObject* objet, QEvent* e) {
    if (objet == parentWidget() && e->type() == QEvent::Resize && placer_)
        placer_();
    // The parent already has its new size when placer_ runs, and the event goes on to it
    // afterwards.
    return QWidget::eventFilter(objet, e);
}

void CanvasApercu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    peintre_(p, size());
}
