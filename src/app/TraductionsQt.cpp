#include "app/TraductionsQt.h"

#include <QLibraryInfo>

std::unique_ptr<QTranslator> TraductionsQt(const QString& langue) {
    if (langue.isEmpty() || langue == QLatin1String("en"))
        return nullptr;
    auto traducteur = std::make_unique<QTranslator>();
    if (!traducteur->load(QStringLiteral("qtbase_") + langue,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return traducteur;
}
