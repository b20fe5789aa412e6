#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

// Shows one picture scaled to fit and centred, optionally over a background colour, inside a
// one-pixel border, with an optional fading reflection and a size tooltip. Every change of picture or
// of hasBackground / hasBorder, and each new size (a layout's, at a new font), rebuilds an off-screen buffer
// of the control's size in device pixels (and again when the window's scale changes); painting copies it.
class mrtPicture : public QWidget {
    Q_OBJECT
public:
    explicit mrtPicture(QWidget* parent = nullptr);

    QColor BackGroundColor{0xFF, 0xFF, 0xFF};
    QColor BorderColor{0, 0, 0};
    bool Reflection = false;
    float ReflectionPercentage = 0; // 0 stands for one third
    float StartingOpacity = 0;

    bool hasBackground() const { return mHasbackground; }
    void setHasBackground(bool on); // rebuilds and repaints
    bool hasBorder() const { return mHasborder; }
    void setHasBorder(bool on); // rebuilds and repaints

    // The picture drawn (with its reflection when Reflection is on) and the picture last given.
    QImage Image() const { return mImage; }
    QImage imageOriginal() const { return mImageOriginal; }
    QImage tampon() const { return mTampon; }

    // Rebuilds from the kept picture.
    void Draw();
    // Shows no picture: only the background and border that are switched on.
    void EraseBackdrop();
    // Keeps the picture and rebuilds; with showSizeTip the tooltip becomes its size text + tipSuffix.
    void SetBackdrop(const QImage& picture, bool showSizeTip = false, const QString& tipSuffix = QString());

    // Writes a size in bytes for the tooltip (by default Commun::ConvertiTailleOctets).
    void setSizeText(std::function<QString(quint64)> sizeText);

Q_SIGNALS:
    // After the buffer has been drawn, so that a window can draw over the picture.
    void Paint(QPainter* g);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void plusDeMemoire();
    // Builds the buffer from mImage at the size and scale of the moment; false when memory ran out.
    bool construireTampon();

    bool mHasbackground = false;
    bool mHasborder = false;
    QImage mImage;
    QImage mImageOriginal;
    QImage mTampon;
    QSize mTaille; // the size mTampon was built for
    std::function<QString(quint64)> mSizeText;
};
