#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

// Qt's own texts (the page setup, printer, file and colour dialogs, the standard buttons) in the
// interface language: the translator of Qt's base module for `langue`, loaded from Qt's translations
// folder; none for English, for a language the program's texts are not in, or when Qt has no translation
// for that language.
std::unique_ptr<QTranslator> TraductionsQt(const QString& langue);
