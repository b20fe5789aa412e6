#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The program ends a line with a carriage return; a text from elsewhere (another program's database,
// a spreadsheet's cell, a pasted text) may end its lines with CR LF or LF. Each of the three is one
// line break: a list of names, one a line, never gains an empty name between two.
namespace Commun {

// The text with every CR LF and every LF made the program's CR.
QString SautsEnCR(QString texte);
// The same over UTF-8 bytes.
QByteArray SautsEnCR(QByteArray texte);
// The text with every line break (CR LF, CR or LF) made `separateur`.
QString SautsEn(QString texte, QStringView separateur);
// What a one-line field shows of a pasted or dropped text: the line breaks (CR LF, CR, LF, U+2028, U+2029)
// at either end gone, each run of them inside and each tab made one space. Spaces stay as typed.
QString SurUneLigne(QString texte);
// Where the text goes on after position `i` and the one line break (CR LF, CR or LF) that may stand there.
qsizetype ApresSautDeLigne(QStringView texte, qsizetype i);

} // namespace Commun
