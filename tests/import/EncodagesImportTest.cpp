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
                                   QByteArray("Cafe\xCC\x81 \xCC\x81"),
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

// Letters written apart from their accents, as some systems save text, are read as the letters typed: the
// collection finds, sorts and exports them so.
TEST(EncodagesImport, LesAccentsAPartSontComposes) {
    // Hangul in its parts, as some systems write it too.
    const QByteArray apart("Cafe\xCC\x81, E\xCC\x82tre \xCC\x81 \xE1\x84\x80\xE1\x85\xA1");
    const QString compose = QStringLiteral("Caf\u00e9, \u00catre \u0301 \uac00");
    EXPECT_EQ(EncodagesImport::Decoder(apart, Encodage::UTF8), compose);
    QString suite = QStringLiteral("e\u0301|");
    EncodagesImport::AjouterDecode(suite, apart, Encodage::UTF8);
    EXPECT_EQ(suite, QStringLiteral("e\u0301|") + compose) << "the text before is left as it was";
}
