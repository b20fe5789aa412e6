/*
 * Turns the raw bytes of a field into text, either as a new string or appended to a buffer the
 * caller reuses. Single-byte encodings copy bytes below 128 and look the others up in a 128-entry
 * table; UTF-8 goes through a stateless QStringDecoder and is then composed. Both paths drop the
 * invisible characters, and the appending one works only from the old end of the buffer, so
 * earlier fields stay untouched.
 */
#include "import/EncodagesImport.h"

#include "core/Encodages8Bits.h"
#include "import/InvisiblesImport.h"

#include <QStringConverter>
#include <QStringList>
#include <cstring>

namespace {

// Writes one character per byte and returns the position after the last; the caller must have made
// room for octets.size() characters.
QChar* parTable(QChar* sortie, QByteArrayView octets, const std::array<char16_t, 128>& table) {
    for (const char c : octets) {
        // Where char is signed, a byte such as 0xE9 would be negative; cast, it is 233 and reads
        // table[105].
        const auto b = static_cast<unsigned char>(c);
        *sortie++ = QChar(b < 128 ? char16_t(b) : table[b - 128]);
    }
    return sortie;
}

QString parTable(const QByteArray& octets, const std::array<char16_t, 128>& table) {
    QString texte(octets.size(), Qt::Uninitialized);
    parTable(texte.data(), octets, table);
    return texte;
}

} // namespace

namespace EncodagesImport {

Encodage DepuisNom(const QString& nom) {
    static const std::pair<const char*, Encodage> noms[] = {{"MacRoman", Encodage::MacRoman},
                                                            {"WindowsANSI", Encodage::WindowsANSI},
                                                            {"UTF8", Encodage::UTF8},
                                                            {"ISOLatin1", Encodage::ISOLatin1}};
    for (const auto& [texte, encodage] : noms)
        if (nom.compare(QLatin1String(texte), Qt::CaseInsensitive) == 0)
            return encodage;
    return Encodage::Aucun;
}

QString Decoder(const QByteArray& octets, Encodage encodage, bool* illisible) {
    QString texte;
    switch (encodage) {
    case Encodage::MacRoman:
        texte = parTable(octets, Encodages8Bits::kMacRoman);
        break;
    case Encodage::WindowsANSI:
    case Encodage::ISOLatin1:
        texte = parTable(octets, Encodages8Bits::kWindows1252);
        break;
    case Encodage::UTF8: {
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        texte = utf8.decode(octets);
        // The flag is set but never cleared, so one bool can gather the errors of all fields of a
        // line.
        if (utf8.hasError() && illisible)
            *illisible = true;
        Composer(texte);
        break;
    }
    case Encodage::Aucun:
        texte = QString::fromLatin1(octets);
        break;
    }
    InvisiblesImport::Retirer(texte);
    return texte;
}

void AjouterDecode(QString& texte, QByteArrayView octets, Encodage encodage, bool* illisible) {
    const qsizetype debut = texte.size();
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    // The OR of all bytes reaches 128 as soon as one byte does: 0x41 | 0xE9 = 0xE9.
    unsigned char haut = 0;
    for (qsizetype i = 0; i < n; ++i)
        haut |= p[i];
    // ASCII is the same in every encoding, as are bytes without an encoding read a character a byte.
    if (haut < 128 || encodage == Encodage::Aucun) {
        texte.resize(debut + n);
        // Taken after the resize, which may move the buffer.
        char16_t* sortie = reinterpret_cast<char16_t*>(texte.data() + debut);
        for (qsizetype i = 0; i < n; ++i)
            sortie[i] = p[i];
        // NUL is the only invisible character a single byte can give here, so a byte search
        // decides whether Retirer is needed.
        if (n > 0 && std::memchr(p, 0, size_t(n)))
            InvisiblesImport::Retirer(texte, debut);
        return;
    }
    if (encodage == Encodage::UTF8) {
        // Stateless: a sequence cut at the end of the field gives a replacement character, and a byte
        // order mark stays a character, then goes with the other invisible ones.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        texte.resize(debut + utf8.requiredSpace(n));
        const QChar* fin = utf8.appendToBuffer(texte.data() + debut, octets);
        // requiredSpace is an upper bound; the end the decoder returns gives the real length.
        texte.resize(fin - texte.constData());
        if (utf8.hasError() && illisible)
            *illisible = true;
        InvisiblesImport::Retirer(texte, debut);
        Composer(texte, debut);
        return;
    }
    // The other 8-bit encodings give one character a byte too.
    texte.resize(debut + n);
    parTable(texte.data() + debut, octets,
             encodage == Encodage::MacRoman ? Encodages8Bits::kMacRoman : Encodages8Bits::kWindows1252);
    if (std::memchr(p, 0, size_t(n)))
        InvisiblesImport::Retirer(texte, debut);
}

// Works from debut to the end: "e" followed by U+0301 becomes the single U+00E9. A mark standing
// at debut itself is not joined to the letter before it.
void Composer(QString& texte, qsizetype debut) {
    // Text that may hold none is left alone; what holds some is composed, which leaves composed text as it
    // is.
    for (qsizetype i = debut; i < texte.size(); ++i) {
        // Combining marks start at U+0300, and text wholly below that is already in composed form.
        if (texte.at(i).unicode() >= 0x0300) {
            const QString compose =
                QStringView(texte).sliced(debut).toString().normalized(QString::NormalizationForm_C);
            texte.truncate(debut);
            texte += compose;
            return;
        }
    }
}

} // namespace EncodagesImport
