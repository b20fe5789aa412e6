#pragma once

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>

// The letters that pick the entries of a menu from the keyboard (Alt and the letter on a menu bar, the letter
// alone in an open menu), marked by a '&' before them as the toolkit reads them.
namespace Mnemoniques {

// The marked letter or digit of `texte` ('&' before it, "&&" being a plain '&'), in capitals; a null
// character when none is marked.
QChar Lettre(const QString& texte);

// `textes`, the entries of one menu in their order, each with a letter marked that no other entry of the
// menu has: a letter already marked is kept; otherwise the first free letter that starts a word, else any
// free letter, else a free digit, plain Latin letters before accented ones. A '&' of the text that marks
// nothing shows as itself. A text with no free letter is left unmarked.
QStringList Marquer(const QStringList& textes);

// `textes`, as the toolkit reads them, those of the controls that show at once in a window, each with a
// letter that no other of them nor `prises` (the letters other controls show) has: a marked letter is kept
// when it is free (the first text that marks it keeping it) unless another text can have no other; every
// other text loses its mark and takes a free letter as Marquer chooses it, another text moving to another of
// its own letters when that gives one to more texts. A text with no letter it can take shows unmarked.
QStringList MarquerEnsemble(const QStringList& textes, const QSet<QChar>& prises = {});

} // namespace Mnemoniques
