/*
 * Draws a status bar, a tool button and a down arrow with QPainter, and runs a splitter bar that
 * resizes the widgets on its two sides. The status bar and the button ask for the dark or light
 * appearance at each paint, so a repaint is enough to follow a change. The splitter needs its size
 * before Ouvrir and its widgets from AddControl; mouse moves then go through MoveSplitter, and
 * MouseUp tells that the button was released.
 */
#include "mainwindow/gui/ControlesProvisoires.h"

#include "mainwindow/gui/ImagesNommees.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

BarreEtatProvisoire::BarreEtatProvisoire(QWidget* parent) : QWidget(parent) {}

void BarreEtatProvisoire::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool sombre = ImagesNommees::ApparenceSombre();
    p.fillRect(rect(), sombre ? QColor(0x33, 0x33, 0x33) : QColor(0xEC, 0xEC, 0xEC));
    p.setPen(sombre ? QColor(0x55, 0x55, 0x55) : QColor(0xC8, 0xC8, 0xC8));
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().color(QPalette::WindowText));
    // The three messages share this one rectangle and differ only in alignment, so long ones can
    // run over each other.
    const QRect zone = rect().adjusted(8, 0, -8, 0);
    p.drawText(zone, Qt::AlignVCenter | Qt::AlignLeft, gauche_);
    p.drawText(zone, Qt::AlignVCenter | Qt::AlignHCenter, centre_);
    p.drawText(zone, Qt::AlignVCenter | Qt::AlignRight, droite_);
}

BoutonOutilProvisoire::BoutonOutilProvisoire(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void BoutonOutilProvisoire::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool sombre = ImagesNommees::ApparenceSombre();
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing and inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath chemin;
    if (Rounded)
        chemin.addRoundedRect(r, 5, 5);
    else
        chemin.addRect(r);
    p.fillPath(chemin, sombre ? QColor(0x44, 0x44, 0x44) : QColor(0xFF, 0xFF, 0xFF));
    p.setPen(sombre ? QColor(0x66, 0x66, 0x66) : QColor(0xCC, 0xCC, 0xCC));
    p.drawPath(chemin);
    const QPixmap icone = sombre ? DarkModeIcon : LightModeIcon;
    if (!icone.isNull()) {
        // Sizes are in logical pixels: a 64-pixel icon of ratio 2 counts as 32, and in a button 48
        // wide it starts at 8.
        const QSizeF t = icone.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - t.width()) / 2, (height() - t.height()) / 2), icone);
    }
}

void BoutonOutilProvisoire::mousePressEvent(QMouseEvent*) {
    Q_EMIT Action();
}

FlecheBasProvisoire::FlecheBasProvisoire(QWidget* parent) : QWidget(parent) {
    // Clicks on the arrow go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FlecheBasProvisoire::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(width(), 0);
    triangle.lineTo(width() / 2.0, height());
    triangle.closeSubpath();
    p.fillPath(triangle, palette().color(QPalette::ButtonText));
}

BarreSeparationProvisoire::BarreSeparationProvisoire(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void BarreSeparationProvisoire::Ouvrir() {
    // A square bar counts as vertical, since the comparison is strict.
    IsHorizontalSplitter = height() < width();
    setCursor(IsHorizontalSplitter ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void BarreSeparationProvisoire::AddControl(QWidget* controle, bool avant) {
    (avant ? avant_ : apres_).append(controle);
}

// A move past a limit is refused whole, not shortened: with a parent 600 high, a MinAfterArea of
// 100 and the bar at 490, a dy of 20 gives 510 > 500 and nothing moves. Otherwise the widgets
// before the bar grow by the step, and those after it shift and shrink by it, so their outer edges
// stay put.
void BarreSeparationProvisoire::MoveSplitter(int dx, int dy) {
    const QWidget* fenetre = parentWidget();
    if (!fenetre)
        return;
    if (IsHorizontalSplitter) {
        const int haut = y() + dy;
        if (dy == 0 || haut < MinBeforeArea || haut > fenetre->height() - MinAfterArea)
            return;
        move(x(), haut);
        for (const auto& w : avant_)
            if (w)
                w->resize(w->width(), w->height() + dy);
        for (const auto& w : apres_)
            if (w)
                w->setGeometry(w->x(), w->y() + dy, w->width(), w->height() - dy);
    } else {
        const int gauche = x() + dx;
        if (dx == 0 || gauche < MinBeforeArea || gauche > fenetre->width() - MinAfterArea)
            return;
        move(gauche, y());
        for (const auto& w : avant_)
            if (w)
                w->resize(w->width() + dx, w->height());
        for (const auto& w : apres_)
            if (w)
                w->setGeometry(w->x() + dx, w->y(), w->width() - dx, w->height());
    }
}

void BarreSeparationProvisoire::mousePressEvent(QMouseEvent* event) {
    dernier_ = event->globalPosition().toPoint();
}

void BarreSeparationProvisoire::mouseMoveEvent(QMouseEvent* event) {
    // Global coordinates are used because the bar moves under the pointer. The reference point
    // advances only when the bar has moved, so refused steps add up and the bar stays matched to
    // the pointer when it comes back into range.
    const QPoint ici = event->globalPosition().toPoint();
    const QPoint avantPos = pos();
    MoveSplitter(ici.x() - dernier_.x(), ici.y() - dernier_.y());
    if (pos() != avantPos)
        dernier_ = ici;
}

void BarreSeparationProvisoire::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void BarreSeparationProvisoire::mouseDoubleClickEvent(QMouseEvent*) {
    // The step leads exactly to the lower limit, which MoveSplitter still accepts; a bar already
    // there gets a step of 0 and stays.
    if (DoubleClickAction == 2 && IsHorizontalSplitter && parentWidget())
        MoveSplitter(0, parentWidget()->height() - MinAfterArea - y());
}
