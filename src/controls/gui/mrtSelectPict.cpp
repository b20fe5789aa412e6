#include "controls/gui/mrtSelectPict.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

mrtSelectPict::mrtSelectPict(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A press that is no click of the mouse (a screen reader's) acts at the event loop's next turn, once the
    // press has returned, as a push button's click does.
    connect(this, &QAbstractButton::clicked, this, &mrtSelectPict::Action, Qt::QueuedConnection);
}

bool mrtSelectPict::event(QEvent* e) {
    // Named by its tooltip, unless its window gave it a name.
    if (e->type() == QEvent::ToolTipChange && (accessibleName().isEmpty() || accessibleName() == mNom)) {
        mNom = toolTip();
        setAccessibleName(mNom);
    }
    return QAbstractButton::event(e);
}

void mrtSelectPict::setBackdrop(const QPixmap& p) {
    mBackdrop = p;
    update();
}

void mrtSelectPict::mousePressEvent(QMouseEvent* e) {
    e->accept();
    Q_EMIT Action();
}

void mrtSelectPict::enterEvent(QEnterEvent*) {
    bMouseIn = true;
    update();
}

void mrtSelectPict::leaveEvent(QEvent*) {
    bMouseIn = false;
    update();
}

void mrtSelectPict::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (!mBackdrop.isNull())
        g.drawPixmap(0, 0, mBackdrop);
    if (bMouseIn) {
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(Qt::NoBrush);
        g.drawRect(0, 0, width() - 1, height() - 1);
    }
}
