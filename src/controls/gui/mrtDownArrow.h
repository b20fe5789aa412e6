#pragma once

#include <QWidget>

// The small downward arrow laid over the right end of a pop-up push button, drawn from the picture
// of the appearance in force. It lets presses through to the button beneath.
class mrtDownArrow : public QWidget {
    Q_OBJECT
public:
    explicit mrtDownArrow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
