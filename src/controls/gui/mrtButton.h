#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A flat button drawn by itself: a filled rectangle, rounded or square, with a one-pixel frame, the
// icon of the appearance in force centred in it and an optional caption near its bottom edge.
// A press of the mouse raises Action at once; the button shows no pressed or hover look. It takes no focus
// unless its window lets Tab reach it (Qt::TabFocus): it then shows the focus as the style draws it, and
// Space (or Return) presses it. A screen reader reads it as a push button named by its caption, else by its
// tooltip; its press raises Action as a click does, once the press has returned.
class mrtButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit mrtButton(QWidget* parent = nullptr);

    // Writes store the value only: the change shows at the next paint.
    QString Caption() const { return mCaption; }
    void setCaption(const QString& c);
    QPixmap DarkModeIcon() const { return mdarkModeIcon; }
    void setDarkModeIcon(const QPixmap& p) { mdarkModeIcon = p; }
    QPixmap LightModeIcon() const { return mlightModeIcon; }
    void setLightModeIcon(const QPixmap& p) { mlightModeIcon = p; }
    bool Rounded() const { return mrounded; }
    void setRounded(bool r) { mrounded = r; }

Q_SIGNALS:
    void Action();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void nommer();

    QString mCaption;
    QString mNom; // the accessible name the button gave itself
    QPixmap mdarkModeIcon;
    QPixmap mlightModeIcon;
    bool mrounded = true;
};
