#pragma once

#include <QColor>
#include <QWidget>

// A short text wrapped to the control's width, in a colour that follows the appearance in force.
// It draws no background: what lies behind shows through.
class mrtRoundedMessage : public QWidget {
    Q_OBJECT
public:
    explicit mrtRoundedMessage(QWidget* parent = nullptr);

    // Every write repaints the control, also when the value is unchanged.
    QString Text() const { return mText; }
    void setText(const QString& t);
    QColor LightModeTextColor() const { return mLightModeTextcolor; }
    void setLightModeTextColor(const QColor& c);
    QColor DarkModeTextColor() const { return mDarktModeTextcolor; }
    void setDarkModeTextColor(const QColor& c);

Q_SIGNALS:
    // At the end of every paint, after the text.
    void Paint(QPainter* g);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString mText;
    QColor mLightModeTextcolor{0, 0, 0};
    QColor mDarktModeTextcolor{0, 0, 0};
};
