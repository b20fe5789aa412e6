#include "setupwizard/TextesAssistant.h"

#define MRT_TEXT(name, english)                                                                              \
    QString TextesAssistant::name(const QString& language) {                                                 \
        return Localisation::Texte(QStringLiteral("WPrefs_Assistant." #name), QString::fromUtf8(english),    \
                                   language);                                                                \
    }
#include "setupwizard/TextesAssistant.def"
#undef MRT_TEXT

#define MRT_TEXT(name, english)                                                                              \
    QString TextesFormulairePrefs::name(const QString& language) {                                           \
        return Localisation::Texte(QStringLiteral("MPref2." #name), QString::fromUtf8(english), language);   \
    }
#include "setupwizard/TextesFormulairePrefs.def"
#undef MRT_TEXT

const QList<TextEntry>& TextesAssistant::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english)                                                                              \
    TextEntry{QStringLiteral("WPrefs_Assistant." #name), QString::fromUtf8(english)},
#include "setupwizard/TextesAssistant.def"
#undef MRT_TEXT
    };
    return entrees;
}

const QList<TextEntry>& TextesFormulairePrefs::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) TextEntry{QStringLiteral("MPref2." #name), QString::fromUtf8(english)},
#include "setupwizard/TextesFormulairePrefs.def"
#undef MRT_TEXT
    };
    return entrees;
}
