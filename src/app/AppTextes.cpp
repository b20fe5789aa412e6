#include "app/AppTextes.h"

#define MRT_TEXT(name, english)                                                                              \
    QString AppTextes::name(const QString& language) {                                                       \
        return Localisation::Texte(QStringLiteral("App." #name), QString::fromUtf8(english), language);      \
    }
#include "app/AppTextes.def"
#undef MRT_TEXT

const QList<TextEntry>& AppTextes::Entrees() {
    static const QList<TextEntry> entrees{
#define MRT_TEXT(name, english) TextEntry{QStringLiteral("App." #name), QString::fromUtf8(english)},
#include "app/AppTextes.def"
#undef MRT_TEXT
    };
    return entrees;
}
