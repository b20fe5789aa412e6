#include "app/TraductionsQt.h"

#include "core/Localisation.h"

#include <QLibraryInfo>

std::unique_ptr<QTranslator> TraductionsQt(const QString& langue) {
    // A language the program's own texts are not in shows them in English: Qt's dialogs follow, and its
    // catalogue of a right-to-left language would turn every window around them.
    if (langue.isEmpty() || langue == QLatin1String("en") || !Localisation::Langues().contains(langue))
        return nullptr;
    auto traducteur = std::make_unique<QTranslator>();
    if (!traducteur->load(QStringLiteral("qtbase_") + langue,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return traducteur;
}
