#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// The dark header band of the dialogs, with the caption centred in large bold letters. It looks the
// same in the light and dark appearances.
class mrtTopTitle : public QWidget {
    Q_OBJECT
public:
    explicit mrtTopTitle(QWidget* parent = nullptr);

    // Every write repaints the band, also when the value is unchanged.
    QString caption() const { return mCaption; }
    void setCaption(const QString& c);
    QColor textColor() const { return mTextcolor; }
    void setTextColor(const QColor& c);
    // Kept for the window; the band does not draw it.
    QPixmap icon() const { return mIcon; }
    void setIcon(const QPixmap& p);

Q_SIGNALS:
    // After the caption is drawn, so that a window can draw over the band.
    void Paint(QPainter* g);

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The scroll areas around the band whose sideways scrolling moves the caption's centre.
    QList<QMetaObject::Connection> defilements_;
    QString mCaption;
    QColor mTextcolor{0xFF, 0xFF, 0xFF}; // every window shows its caption in white
    QPixmap mIcon;
};
