#include "controls/gui/mrtTextArea.h"

#include "controls/gui/mrtContextMenu.h"
#include "controls/gui/mrtMenuEdition.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

mrtTextArea::mrtTextArea(QWidget* parent) : QPlainTextEdit(parent) {}

QString mrtTextArea::TexteSaisi(const QPlainTextEdit* zone) {
    QString texte = zone->document()->toRawText();
    for (QChar& c : texte) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // frame bounds
        case 0xFDD1:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return texte;
}

namespace {

bool longueSuiteSansBlanc(const QString& texte) {
    constexpr qsizetype kSuiteSansBlanc = 1000;
    qsizetype suite = 0;
    for (const QChar c : texte) {
        suite = c.isSpace() ? 0 : suite + 1;
        if (suite > kSuiteSansBlanc)
            return true;
    }
    return false;
}

} // namespace

void mrtTextArea::DefinirTexte(QPlainTextEdit* zone, const QString& texte) {
    zone->setWordWrapMode(longueSuiteSansBlanc(texte) ? QTextOption::WrapAnywhere
                                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
    zone->setPlainText(texte);
}

void mrtTextArea::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && longueSuiteSansBlanc(source->text()))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
}

bool mrtTextArea::ConstructContextualMenu(QMenu* base, int, int) {
    const QTextCursor c = textCursor();
    mrtMenuEdition::Construire(base, this, {c.selectionEnd() - c.selectionStart(), document()->isEmpty()});
    return true;
}

bool mrtTextArea::ContextualMenuAction(QAction* hitItem) {
    if (!hitItem)
        return false;
    mrtMenuEdition::Executer(
        this, hitItem->text(), [this] { cut(); },
        [this] {
            if (!isReadOnly())
                textCursor().removeSelectedText();
        });
    return false;
}

// The context-menu event reaches the viewport first (through the scroll area's own filter, also when
// disabled) and, on a disabled area, is passed up to event(): both places show the edit menu.
bool mrtTextArea::viewportEvent(QEvent* e) {
    return mrtContextMenu::Intercepter(this, e) || QPlainTextEdit::viewportEvent(e);
}

bool mrtTextArea::event(QEvent* e) {
    return mrtContextMenu::Intercepter(this, e) || QPlainTextEdit::event(e);
}

void mrtTextArea::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Enter) {
        // One line break in place of the selection; the area's own Enter handling would add a second.
        if (!isReadOnly())
            textCursor().insertText(QStringLiteral("\r"));
        e->accept();
        return;
    }
    Q_EMIT Keydown(e->text());
    QPlainTextEdit::keyPressEvent(e);
}
