#include "import/EncodagesImport.h"

#include "core/Encodages8Bits.h"

#include <QStringConverter>
#include <QStringList>

namespace {

QChar* parTable(QChar* sortie, QByteArrayView octets, const std::array<char16_t, 128>& table) {
    for (const char c : octets) {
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

QString Decoder(const QByteArray& octets, Encodage encodage) {
    switch (encodage) {
    case Encodage::MacRoman:
        return parTable(octets, Encodages8Bits::kMacRoman);
    case Encodage::WindowsANSI:
        return parTable(octets, Encodages8Bits::kWindows1252);
    case Encodage::UTF8:
        return QString::fromUtf8(octets);
    case Encodage::ISOLatin1:
    case Encodage::Aucun:
        break;
    }
    return QString::fromLatin1(octets);
}

void AjouterDecode(QString& texte, QByteArrayView octets, Encodage encodage) {
    // Stateless: a sequence cut at the end of the field gives a replacement character, and a byte order
    // mark stays a character, as with fromUtf8.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const qsizetype debut = texte.size();
    // The 8-bit encodings give one character a byte.
    texte.resize(debut + (encodage == Encodage::UTF8 ? utf8.requiredSpace(octets.size()) : octets.size()));
    QChar* sortie = texte.data() + debut;
    switch (encodage) {
    case Encodage::MacRoman:
        sortie = parTable(sortie, octets, Encodages8Bits::kMacRoman);
        break;
    case Encodage::WindowsANSI:
        sortie = parTable(sortie, octets, Encodages8Bits::kWindows1252);
        break;
    case Encodage::UTF8:
        sortie = utf8.appendToBuffer(sortie, octets);
        break;
    case Encodage::ISOLatin1:
    case Encodage::Aucun:
        for (const char c : octets)
            *sortie++ = QChar(char16_t(static_cast<unsigned char>(c)));
        break;
    }
    texte.resize(sortie - texte.constData());
}

} // namespace EncodagesImport
