#pragma once

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Pastes `texte` with Ctrl+V into the one-line field named `nom` in `fenetre` (an editable list's own
// field for a list of that name), given the focus as a click gives it; the field, or null when no field of
// that name shows.
inline QLineEdit* CollerDans(QWidget* fenetre, const char* nom, const QString& texte) {
    QLineEdit* champ = fenetre->findChild<QLineEdit*>(QString::fromLatin1(nom));
    if (auto* liste = fenetre->findChild<QComboBox*>(QString::fromLatin1(nom)))
        champ = liste->lineEdit();
    if (!champ || !champ->isVisible())
        return nullptr;
    champ->setFocus(Qt::MouseFocusReason);
    QGuiApplication::clipboard()->setText(texte);
    QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    return champ;
}

} // namespace testsupport
