#pragma once

#include <QWidget>

// The main window's status bar: a separator line along its top edge and three messages, left,
// centre and right, on one baseline 17 pixels below the top, in light or dark colours.
class mrtStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit mrtStatusBar(QWidget* parent = nullptr);

    // Every write repaints the bar, also when the text is unchanged.
    QString leftMessage() const { return mleftMessage; }
    void setLeftMessage(const QString& t);
    QString centerMessage() const { return mcenterMessage; }
    void setCenterMessage(const QString& t);
    QString rightMessage() const { return mrightMessage; }
    void setRightMessage(const QString& t);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString mleftMessage;
    QString mcenterMessage;
    QString mrightMessage;
};
