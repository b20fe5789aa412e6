#pragma once

#include <QLabel>

// A text on one line, where a text longer than the line's room ends with "…" and is read whole in the line's
// tooltip (and by a screen reader), as in the message lists: a status line, a film named in a window's head.
class LigneEtat : public QLabel {
    Q_OBJECT
public:
    explicit LigneEtat(QWidget* parent = nullptr);

    void DefinirMessage(const QString& message);
    const QString& Message() const { return message_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void montrer();

    QString message_;
};
