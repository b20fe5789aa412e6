#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text encodings an import names for its files ("Encoding"): the bytes of a field are read as
// text in the encoding named, never converted beforehand.
namespace EncodagesImport {

enum class Encodage { Aucun, MacRoman, WindowsANSI, UTF8, ISOLatin1 };

// "MacRoman", "WindowsANSI", "UTF8", "ISOLatin1", compared without regard to case; Aucun otherwise.
Encodage DepuisNom(const QString& nom);

// The text of `octets` in `encodage`. Bytes without an encoding (Aucun) are read one character per
// byte, so none is lost. Invalid UTF-8 gives replacement characters. ISO Latin-1 is read as
// Windows-1252, as browsers do: files so labelled are mostly Windows files, whose 0x80-0x9F hold "€",
// "œ" or quotes rather than control characters, and every other byte reads the same. NUL and the byte
// order mark are no text: they are dropped (InvisiblesImport).
// `illisible`, when given, is set when the bytes are not UTF-8 that UTF-8 was named for (and left alone
// otherwise).
QString Decoder(const QByteArray& octets, Encodage encodage, bool* illisible = nullptr);
// The same text appended to `texte`, without a string of its own: a reader that decodes every field of
// a line into one reused buffer makes no allocation per field.
void AjouterDecode(QString& texte, QByteArrayView octets, Encodage encodage, bool* illisible = nullptr);

// Letters written apart from their accents (as some systems save text, Hangul in its parts too) composed in
// `texte` from `debut` on: the text is found, sorted and exported as the same text typed.
void Composer(QString& texte, qsizetype debut = 0);

} // namespace EncodagesImport
