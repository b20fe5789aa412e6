/*
 * Keeps the picture given, derives the one to show and composes it into a buffer that painting
 * copies. Setters, resizes and erasing all pass through SetBackdrop, which ends in
 * construireTampon. The public colour and reflection fields are read only while rebuilding, so a
 * change to one needs a Draw to show.
 */
#include "controls/gui/mrtPicture.h"

#include "controls/PictureFit.h"
#include "controls/gui/Accessibilite.h"
#include "core/CommunImages.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"

#include <QPainter>

mrtPicture::mrtPicture(QWidget* parent) : QWidget(parent) {
    Accessibilite::Installer();
}

void mrtPicture::setSizeText(std::function<QString(quint64)> sizeText) {
    mSizeText = std::move(sizeText);
}

void mrtPicture::setHasBackground(bool on) {
    mHasbackground = on;
    Draw();
    // Paints before returning, where the update() in SetBackdrop waits for the event loop.
    repaint();
}

void mrtPicture::setHasBorder(bool on) {
    mHasborder = on;
    Draw();
    repaint();
}

void mrtPicture::Draw() {
    SetBackdrop(mImageOriginal, false, QString());
}

void mrtPicture::EraseBackdrop() {
    SetBackdrop(QImage(), false, QString());
    repaint();
}

void mrtPicture::plusDeMemoire() {
    Commun::AlertBox(lsCommuns::kPlusDeMemoire(), nullptr);
}

void mrtPicture::SetBackdrop(const QImage& picture, bool showSizeTip, const QString& tipSuffix) {
    if (width() <= 0 || height() <= 0)
        return;
    // Kept without the reflection, so that Draw, which passes it back here, never reflects a
    // reflection.
    mImageOriginal = picture;
    mImage = picture;
    if (Reflection && !picture.isNull()) {
        const auto avecReflet = PictureFit::AvecReflet(picture, ReflectionPercentage, StartingOpacity);
        if (!avecReflet) {
            plusDeMemoire();
            return;
        }
        mImage = *avecReflet;
    }
    if (showSizeTip)
        setToolTip(Commun::CalculTailleImage(mImage, mSizeText) + tipSuffix);
    if (mImage.isNull())
        setToolTip(QString());

    if (!construireTampon()) {
        plusDeMemoire();
        return;
    }
    update();
}

bool mrtPicture::construireTampon() {
    PictureFit::OptionsTampon options;
    options.hasBackground = mHasbackground;
    options.hasBorder = mHasborder;
    options.background = BackGroundColor;
    options.border = BorderColor;
    options.ratio = devicePixelRatioF();
    const auto tampon = PictureFit::ConstruireTampon(size(), mImage, options);
    // Noted even when the build fails, so resizeEvent does not try again at the same size.
    mTaille = size();
    mTampon = tampon ? tampon->image : QImage();
    return tampon.has_value();
}

void mrtPicture::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Equal when the buffer was already built at this size, as after a resize() on a hidden
    // widget, whose event comes later.
    if (mTaille != size())
        Draw();
}

void mrtPicture::paintEvent(QPaintEvent*) {
    // A window moved to a screen of another scale paints again at that scale: the buffer follows.
    if (!mTampon.isNull() && mTampon.devicePixelRatio() != devicePixelRatioF())
        construireTampon();
    QPainter g(this);
    if (!mTampon.isNull())
        g.drawImage(QPointF(0, 0), mTampon);
    Q_EMIT Paint(&g);
}
