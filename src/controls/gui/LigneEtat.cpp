/*
 * Keeps the whole message apart from the text on show, which is worked out again from it when the
 * message, the width or the font changes.
 */
#include "controls/gui/LigneEtat.h"

#include "controls/gui/BulleTexteCoupe.h"

#include <QEvent>
#include <QFontMetrics>

LigneEtat::LigneEtat(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void LigneEtat::DefinirMessage(const QString& message) {
    if (message == message_)
        return;
    message_ = message;
    montrer();
}

void LigneEtat::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    montrer();
}

void LigneEtat::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        montrer();
}

void LigneEtat::montrer() {
    const QFontMetrics metriques(font());
    const int place = contentsRect().width() - 2 * margin();
    if (!TexteCoupe(message_, metriques, place)) {
        setText(message_);
        setToolTip(QString());
        // With no name set, Qt gives a screen reader the label's own text, here complete.
        setAccessibleName(QString());
        return;
    }
    QString ligne = message_;
    // A line break would survive the cut and make a second line: "a\nb" is shown as "a b".
    ligne.replace(u'\n', u' ');
    setText(metriques.elidedText(ligne, Qt::ElideRight, place));
    setToolTip(BulleTexte(message_));
    setAccessibleName(message_);
}
