#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture shown as a clickable tile: a black frame while the mouse is over it, Action on a press. A
// screen reader reads it as a push button named by its tooltip (or the name its window gives), and its
// press raises Action as a click does.
class mrtSelectPict : public QAbstractButton {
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
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap mBackdrop;
    QString mNom; // the accessible name the tile gave itself
    bool bMouseIn = false;
};
