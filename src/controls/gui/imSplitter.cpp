/*
 * Moves a bar between panes and takes the panes along. Dragging and docking both go through
 * MoveSplitter, which checks the bounds, moves the bar, signals the move, clears a docked state
 * and then lets suivre shift the attached controls. A press records the pointer in mDernier, from
 * which the drag's offsets are measured. The orientation settled at the first show decides which
 * coordinate and which extent count.
 */
#include "controls/gui/imSplitter.h"

#include "controls/gui/Accessibilite.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

imSplitter::imSplitter(QWidget* parent) : QWidget(parent) {
    Accessibilite::Installer();
}

void imSplitter::setPointerSource(std::function<QPoint()> source) {
    mPointerSource = std::move(source);
}

QPoint imSplitter::pointeur() const {
    return mPointerSource ? mPointerSource() : QCursor::pos();
}

int imSplitter::etendue() const {
    const QWidget* holder = parentWidget() ? parentWidget() : this;
    return mHorizontal ? holder->height() : holder->width();
}

int imSplitter::position() const {
    return mHorizontal ? y() : x();
}

void imSplitter::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!mOuvert)
        ouvrir();
}

void imSplitter::ouvrir() {
    mOuvert = true;
    // Settled at the first show only: a later resize does not turn the bar, and a square one
    // counts as vertical.
    mHorizontal = height() < width();
    setCursor(mHorizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    mIsDockedPosition = imSplitterIs::NotDocked;
    Q_EMIT Open();
}

void imSplitter::MoveSplitter(int dx, int dy) {
    const QPoint p = pointeur();
    if (dx == 0)
        dx = p.x() - mDernier.x();
    if (dy == 0)
        dy = p.y() - mDernier.y();
    if (dx == 0 && dy == 0)
        return;

    const int nouvelle = position() + (mHorizontal ? dy : dx);
    // A refused move leaves mDernier as it was, so the offset keeps building up. With the bar at
    // 50, MinBeforeArea 20 and a press at 100, a pointer at 60 asks for 10 and is refused; back at
    // 75 it asks for 25, and the bar moves there.
    if (nouvelle < MinBeforeArea || nouvelle > etendue() - MinAfterArea)
        return;
    if (mHorizontal)
        move(x(), nouvelle);
    else
        move(nouvelle, y());
    Q_EMIT SplitterMoved(x(), y());

    mDernier = pointeur();

    if (mIsDocked) {
        mIsDocked = false;
        // Copied and reset before the signal, so that a handler already finds the bar undocked.
        const imSplitterIs avant = mIsDockedPosition;
        mIsDockedPosition = imSplitterIs::NotDocked;
        if (avant == imSplitterIs::DockedBefore)
            Q_EMIT Undocked(true);
        else if (avant == imSplitterIs::DockedAfter)
            Q_EMIT Undocked(false);
    }

    suivre(mHorizontal ? QPoint(0, dy) : QPoint(dx, 0));
}

void imSplitter::Dock(bool before) {
    if (mIsDocked)
        return;
    const int cible = before ? MinBeforeArea : etendue() - MinAfterArea;
    const int decalage = cible - position();
    // A bar already in place does not move (an offset of 0 would stand for the pointer's movement).
    // The move may be refused (no room between the two minimum areas): the bar then counts as docked
    // only when it stands at the docked position.
    if (decalage != 0) {
        if (mHorizontal)
            MoveSplitter(0, decalage);
        else
            MoveSplitter(decalage, 0);
    }
    if (position() != cible)
        return;
    // Set after the move, since MoveSplitter would otherwise take the docking for an undocking.
    mIsDocked = true;
    mIsDockedPosition = before ? imSplitterIs::DockedBefore : imSplitterIs::DockedAfter;
    Q_EMIT Docked(before);
}

void imSplitter::AddControl(QWidget* control, bool before) {
    (before ? CtrlArrayBefore : CtrlArrayAfter).append(control);
}

void imSplitter::AddControlNoResize(QWidget* control, bool before) {
    (before ? CtrlArrayBeforeNoResize : CtrlArrayAfterNoResize).append(control);
}

// On a vertical bar moved by 10, a control before it grows 10 wider; one after it shifts by 10 and
// loses 10 in width, so its far edge stays put. A control destroyed meanwhile reads as null and is
// skipped.
void imSplitter::suivre(const QPoint& pas) {
    const QSize taille(pas.x(), pas.y());
    for (const auto& c : CtrlArrayBefore)
        if (c)
            c->resize(c->size() + taille);
    for (const auto& c : CtrlArrayBeforeNoResize)
        if (c)
            c->move(c->pos() + pas);
    for (const auto& c : CtrlArrayAfter)
        if (c)
            c->setGeometry(QRect(c->pos() + pas, c->size() - taille));
    for (const auto& c : CtrlArrayAfterNoResize)
        if (c)
            c->move(c->pos() + pas);
}

void imSplitter::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (HasBackColor)
        g.fillRect(rect(), mBackColor);
    Q_EMIT Paint(&g);
}

void imSplitter::mousePressEvent(QMouseEvent* e) {
    // Screen coordinates, as those relative to the bar would shift whenever it moves.
    mDernier = pointeur();
    Q_EMIT MouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    e->accept();
}

void imSplitter::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton)
        return;
    MoveSplitter(0, 0);
    Q_EMIT MouseDrag(e->position().toPoint().x(), e->position().toPoint().y());
}

void imSplitter::mouseReleaseEvent(QMouseEvent* e) {
    Q_EMIT MouseUp(e->position().toPoint().x(), e->position().toPoint().y());
    if (mIsDocked)
        return;
    // With an extent of 400 and DockAfterSize 40, a release at 361 docks after, one at 360 does
    // not.
    const int pos = position();
    if (pos < DockBeforeSize)
        Dock(true);
    else if (pos > etendue() - DockAfterSize)
        Dock(false);
}

void imSplitter::mouseDoubleClickEvent(QMouseEvent* e) {
    if (mIsDocked)
        return;
    if (DoubleClickAction == 1)
        Dock(true);
    else if (DoubleClickAction == 2)
        Dock(false);
    Q_EMIT DoubleClick(e->position().toPoint().x(), e->position().toPoint().y());
}
