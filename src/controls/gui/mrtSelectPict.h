#pragma once

#include <QPixmap>
#include <QWidget>

// A picture shown as a clickable tile: a black frame while the mouse is over it, Action on a press.
class mrtSelectPict : public QWidget {
    Q_OBJECT
public:
    explicit mrtSelectPict(QWidget* parent = nullptr);

    // The picture drawn at (0, 0) at its own size.
    QPixmap Backdrop() const { return mBackdrop; }
    void setBackdrop(const QPixmap& p);
    bool MouseIn() const { return bMouseIn; }

Q_SIGNALS:
    void Action();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap mBackdrop;
    bool bMouseIn = false;
};
