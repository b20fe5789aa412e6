#pragma once

#include <QLabel>

// A status line of the search: its message on one line, where a message longer than the line's room ends
// with "…" and is read whole in the line's tooltip (and by a screen reader), as in the message lists.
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
