#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Localized texts: every text-table entry looks its key up here, with its English text as fallback.
// Translations are kept as Qt resources, one file per module and language:
//   :/i18n/<language>/<Module>.txt   lines "kEntree=Texte" ("\n" is a line feed, "#" starts a comment)
namespace Localisation {

// The text of `key` in `language` (empty = the interface language), or `english` when there is none.
QString Texte(const QString& key, const QString& english, const QString& language = QString());

// The interface language: the two-letter code of the default locale ("fr", "en", ...).
QString LangueSysteme();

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

// Declares and defines the entries of a text table from a list file of MRT_TEXT(name, "English").
// In the header:  namespace lsX { MRT_DECLARE_TEXTS("lsX.def") }
// In the source:  MRT_DEFINE_TEXTS(lsX, "lsX.def")
#define MRT_TEXT_DECLARE_ONE(name, english) QString name(const QString& language = QString());
#define MRT_TEXT_DEFINE_ONE(module, name, english)                                                          \
    QString module::name(const QString& language) {                                                         \
        return Localisation::Texte(QStringLiteral(#module "." #name), QString::fromUtf8(english), language);  \
    }
#define MRT_TEXT_ENTRY_ONE(module, name, english)                                                           \
    TextEntry{QStringLiteral(#module "." #name), QString::fromUtf8(english)},
