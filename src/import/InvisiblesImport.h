#pragma once

#include <QString>
#include <QStringView>

// The characters no imported text keeps: NUL and the byte order mark (U+FEFF) inside a field are no
// text, only bytes a program left there; kept, a title would look like another yet never match it in a
// search. Shared by the readers of every import.
namespace InvisiblesImport {

// Whether `texte` holds one.
bool En(QStringView texte);
// Removes them from `texte`, from `debut` on; the number removed.
qsizetype Retirer(QString& texte, qsizetype debut = 0);
// `texte` without them: `texte` itself when it holds none, else its copy in `tampon`.
QStringView Sans(QStringView texte, QString& tampon);

} // namespace InvisiblesImport
