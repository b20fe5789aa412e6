#include "import/EncodagesImport.h"

#include "core/Encodages8Bits.h"

#include <QStringList>

namespace {

QString parTable(const QByteArray& octets, const std::array<char16_t, 128>& table) {
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (const char c : octets) {
        const auto b = static_cast<unsigned char>(c);
        *sortie++ = QChar(b < 128 ? char16_t(b) : table[b - 128]);
    }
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

} // namespace EncodagesImport
