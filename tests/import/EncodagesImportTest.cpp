#include "import/EncodagesImport.h"

#include <QList>
#include <gtest/gtest.h>

using EncodagesImport::Encodage;

// Fields decoded one after the other into one buffer read as each decoded alone, in every encoding:
// plain ASCII, every byte above 127, a cut UTF-8 sequence, an empty field.
TEST(EncodagesImport, AjouterDecodeCommeDecoder) {
    QByteArray hauts;
    for (int b = 128; b < 256; ++b)
        hauts.append(char(b));
    const QList<QByteArray> champs{QByteArray("Plain title, 1984"),
                                   QByteArray(),
                                   hauts,
                                   QByteArray("Caf\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x8E\xAC"),
                                   QByteArray("cut \xC3"),
                                   QByteArray(200, 'a') + QByteArray("\xE9")};
    for (const Encodage e :
         {Encodage::Aucun, Encodage::MacRoman, Encodage::WindowsANSI, Encodage::UTF8, Encodage::ISOLatin1}) {
        QString tout = QStringLiteral("before|");
        QString attendu = tout;
        for (const QByteArray& c : champs) {
            EncodagesImport::AjouterDecode(tout, c, e);
            attendu += EncodagesImport::Decoder(c, e);
        }
        EXPECT_EQ(tout, attendu) << int(e);
    }
    QString macRoman;
    EncodagesImport::AjouterDecode(macRoman, QByteArray("\x8E t\x8E"), Encodage::MacRoman);
    EXPECT_EQ(macRoman, QStringLiteral("é té"));
    QString windows;
    EncodagesImport::AjouterDecode(windows, QByteArray("\x80 \xE9"), Encodage::WindowsANSI);
    EXPECT_EQ(windows, QStringLiteral("€ é"));
}
