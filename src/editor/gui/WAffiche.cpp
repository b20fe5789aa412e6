#include "editor/gui/WAffiche.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/StyleFocus.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "db/lsDB.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QWheelEvent>
#include <QtMath>

namespace {

constexpr int kBarre = 16; // width of a scroll bar

// Draws the viewer's picture at the offset of its scroll bars.
class ToileAffiche : public QWidget {
public:
    explicit ToileAffiche(WAffiche* viewer) : QWidget(viewer), viewer_(viewer) {
        setFocusPolicy(Qt::NoFocus);
        // A screen reader reads it as the poster it shows, named by the film's title.
        Accessibilite::DonnerRole(this, QAccessible::Graphic);
    }

protected:
    // A click on the picture leaves the viewer open.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void paintEvent(QPaintEvent*) override {
        // One pixel of the picture to one pixel of the screen, whatever the screen's scale.
        QPainter g(this);
        const qreal r = devicePixelRatioF();
        g.scale(1 / r, 1 / r);
        g.drawImage(QPointF(-viewer_->LastXScroll * r, -viewer_->LastYScroll * r), viewer_->image);
    }

private:
    WAffiche* viewer_;
};

// A scroll bar that Tab reaches, and a click: its Page and Home/End keys move over the picture along it, the
// arrows each their own way along their own axis. It shows the focus by the program's ring once the keyboard
// has moved it.
class BarreAffiche : public QScrollBar {
public:
    BarreAffiche(Qt::Orientation sens, WAffiche* viewer) : QScrollBar(sens, viewer), viewer_(viewer) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Qt's bars take Left for a step forward, on either axis.
        const int touche = e->key();
        if (touche != Qt::Key_Left && touche != Qt::Key_Right && touche != Qt::Key_Up &&
            touche != Qt::Key_Down) {
            QScrollBar::keyPressEvent(e);
            return;
        }
        const bool horizontale = touche == Qt::Key_Left || touche == Qt::Key_Right;
        QScrollBar* barre = horizontale ? viewer_->ScrollBarH() : viewer_->ScrollBarV();
        const bool recule = touche == Qt::Key_Left || touche == Qt::Key_Up;
        barre->triggerAction(recule ? SliderSingleStepSub : SliderSingleStepAdd);
        e->accept();
    }
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        QStyleOption option;
        option.initFrom(this);
        if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
            QPainter p(this);
            StyleFocus::Anneau(&p, &option, rect(), option.palette.color(QPalette::Window));
        }
    }

private:
    WAffiche* viewer_;
};

} // namespace

WAffiche::WAffiche(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WAffiche"));
    setWindowTitle(lsDB::kDBAffiche());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(64, 64);
    resize(290, 286);

    pushButton1_ =
        formulaire_.Bouton(this, QStringLiteral("PushButton1"), lsCommuns::kFermer(), {13, 6, 100, 20});
    // The form places the button again for a new font: the strip below it follows.
    pushButton1_->installEventFilter(this);
    pushButton1_->setDefault(true);
    // The viewer sizes itself to its picture: the form holds only the strip of its Close button, so that its
    // body never scrolls under the viewer's own bars.
    formulaire_.Dimensionner({126, 35}, true, {64, 64});
    canvas1_ = new ToileAffiche(this);
    scrollBarV_ = new BarreAffiche(Qt::Vertical, this);
    scrollBarH_ = new BarreAffiche(Qt::Horizontal, this);
    scrollBarV_->setAccessibleName(NomsControles::kDefilementVertical());
    scrollBarH_->setAccessibleName(NomsControles::kDefilementHorizontal());
    for (QScrollBar* b : {scrollBarV_, scrollBarH_}) {
        b->setRange(0, 100);
        b->setSingleStep(1);
        b->setPageStep(20);
        b->setTracking(true);
    }
    connect(pushButton1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(scrollBarV_, &QScrollBar::valueChanged, this, [this](int v) {
        const int d = LastYScroll - v;
        LastYScroll = v;
        canvas1_->scroll(0, d);
    });
    connect(scrollBarH_, &QScrollBar::valueChanged, this, [this](int v) {
        const int d = LastXScroll - v;
        LastXScroll = v;
        canvas1_->scroll(d, 0);
    });
    disposer();
}

bool WAffiche::eventFilter(QObject* objet, QEvent* e) {
    // The strip follows the font: the window it sized for the picture is sized again, another keeps its size.
    if (objet == pushButton1_ && e->type() == QEvent::Resize) {
        if (!image.isNull() && size() == taillePreparee_)
            tailler();
        else
            disposer();
    }
    return QDialog::eventFilter(objet, e);
}

int WAffiche::hauteurBandeau() const {
    // The design's strip is 35 high for its Close button's 20.
    return qRound(pushButton1_->height() * 35.0 / 20);
}

void WAffiche::disposer() {
    const int l = width(), h = height(), bandeau = hauteurBandeau();
    canvas1_->setGeometry(0, bandeau, l - kBarre, h - bandeau - kBarre);
    scrollBarV_->setGeometry(l - kBarre, bandeau, kBarre, h - bandeau);
    scrollBarH_->setGeometry(0, h - kBarre, l - kBarre - 1, kBarre);
}

void WAffiche::bornes() {
    const QSize affichee = tailleAffichee();
    scrollBarV_->setMaximum(std::max(0, affichee.height() - canvas1_->height()));
    scrollBarH_->setMaximum(std::max(0, affichee.width() - canvas1_->width()));
}

void WAffiche::Preparer(const QImage& picture, const QString& title, const QRect& ecran) {
    setWindowTitle(title);
    canvas1_->setAccessibleName(title);
    image = picture;
    ecran_ = ecran.size();
    tailler();
    // The content area is centred, not the frame around it (move() would place the frame).
    setGeometry(ecran.x() + int((ecran.width() - width()) / 2.0),
                ecran.y() + int((ecran.height() - height()) / 2.0), width(), height());
    LastXScroll = 0;
    LastYScroll = 0;
    disposer();
    bornes();
}

QSize WAffiche::tailleAffichee() const {
    const qreal r = devicePixelRatioF();
    return {qCeil(image.width() / r), qCeil(image.height() / r)};
}

void WAffiche::tailler() {
    // Never narrower than the strip's Close button and its margins.
    const QSize affichee = tailleAffichee();
    const int largeurMax = std::min(
        std::max(affichee.width() + kBarre, pushButton1_->geometry().right() + 1 + pushButton1_->x()),
        ecran_.width() - 100);
    const int hauteurMax = std::min(affichee.height() + hauteurBandeau() + kBarre, ecran_.height() - 100);
    setMaximumSize(std::max(largeurMax, 64), std::max(hauteurMax, 64));
    resize(largeurMax, hauteurMax);
    taillePreparee_ = size();
    disposer();
    bornes();
}

void WAffiche::Afficher(const QImage& picture, const QString& title, QWidget* parent) {
    WAffiche viewer(parent);
    // The screen of the window it opens from.
    const QScreen* ecran = parent ? parent->window()->screen() : nullptr;
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    viewer.Preparer(picture, title, ecran ? ecran->geometry() : QRect(0, 0, 1440, 900));
    viewer.exec();
}

void WAffiche::mousePressEvent(QMouseEvent* e) {
    // A press on the window's own surface (the strip beside the button) closes the viewer.
    QDialog::mousePressEvent(e);
    accept();
}

void WAffiche::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->pixelDelta().isNull() ? e->angleDelta() / 8 : e->pixelDelta();
    scrollBarH_->setValue(scrollBarH_->value() - d.x());
    scrollBarV_->setValue(scrollBarV_->value() - d.y());
    e->accept();
}

void WAffiche::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    disposer();
    bornes();
}
