#pragma once

#include <QProxyStyle>

// The program's style over the platform's: a control that has the keyboard focus shows it by a ring two
// pixels wide, of the palette's highlight made to stand out from what lies under it, in a light palette as
// in a dark one (the platform's style draws a shade of outline or a translucent frame, or nothing). As the
// platform's style does, a button, a menu, a slider or a list shows it once the focus has been moved by the
// keyboard in its window, a text field or a text area whenever it has the focus; the menu of a menu bar
// that the keyboard picks, while it is closed. A window that is opened or
// given the focus back while the user's last input was a key (a dialog left by Return or Escape, a window
// opened from a key) counts as one whose focus came by the keyboard. A check box in a list is outlined to
// stand out from the list's background, which the platform's outline can vanish into.
class StyleFocus : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    // Over the application's style of the moment, once: every window of the program takes it.
    static void Installer();

    using QProxyStyle::polish;
    // A click leaves the focus where it was, as only Tab brings it to a push button: Return from the field
    // a user typed in then presses the window's default button, not the button clicked last, unseen.
    void polish(QWidget* widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // A menu taller than the screen scrolls, its arrows and the keyboard reaching every item, where the
    // platform's style would lay it out in columns cut off at the screen's edge.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    // A menu item's label wider than half the narrowest screen (a name typed by the hundred characters) is
    // drawn shortened in its middle, its start and end in view, and the menu stays on the screen.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    // The frame of a text area or a list is as wide as the ring, which its content would otherwise cover.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // The ring just inside `place`, for a control that draws its own focus (`option` gives its palette): the
    // palette's highlight, darkened over a light `fond` or lightened over a dark one until the two differ by
    // a contrast of 4.5 to 1 at least, so that it still stands out where the style draws the control a shade
    // off its palette's colour.
    static void Anneau(QPainter* painter, const QStyleOption* option, const QRect& place, const QColor& fond);
};
