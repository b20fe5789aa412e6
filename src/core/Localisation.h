#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Localized texts: every text-table entry looks its key up here, with its English text as fallback.
// Translations are kept as Qt resources, one file per module and language:
//   :/i18n/<language>/<Module>.txt   lines "kEntree=Texte" ("\n" is a line feed, "#" starts a comment)
namespace Localisation {

// The text of `key` in `language` (empty = the interface language), or `english` when there is none.
QString Texte(const QString& key, const QString& english, const QString& language = QString());

// The interface language: the two-letter code of the default locale ("fr", "en", ...).
QString LangueSysteme();

// The languages the texts exist in: "en", then those the resources translate them into.
QStringList Langues();

// Replaces the translations of a language (tests use this to stand in a language's resources).
void InstallerTraductions(const QString& language, const QHash<QString, QString>& textes);

// Forgets installed and loaded translations; the resources are read again on next use.
void OublierTraductions();

// Parses one translation file's content; keys become "<module>.<entry>".
QHash<QString, QString> LireFichierTraductions(const QString& module, const QString& content);

} // namespace Localisation

// One entry of a text table, for listing a table's keys and English texts.
struct TextEntry {
    QString key;
    QString english;
};

// A text table is a list file of MRT_TEXT(kName, "English") lines.
// Header:  namespace lsX {
//          #define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
//          #include "area/lsX.def"
//          #undef MRT_TEXT
//          const QList<TextEntry>& Entrees();
//          }
// Source:  #define MRT_TABLE lsX
//          #define MRT_TABLE_DEF "area/lsX.def"
//          #include "core/TextTable.inc"
// A table whose keys start with another name than its namespace also defines MRT_TABLE_KEY ("App").
#define MRT_TEXT_DECLARE_ONE(name, english) QString name(const QString& language = QString());
#define MRT_TEXT_STRING(x) MRT_TEXT_STRING_(x)
#define MRT_TEXT_STRING_(x) #x
#define MRT_TEXT_DEFINE_ONE(ns, key, name, english)                                                          \
    QString ns::name(const QString& language) {                                                              \
        return Localisation::Texte(QStringLiteral(key "." #name), QString::fromUtf8(english), language);     \
    }
#define MRT_TEXT_ENTRY_ONE(key, name, english)                                                               \
    TextEntry{QStringLiteral(key "." #name), QString::fromUtf8(english)},
