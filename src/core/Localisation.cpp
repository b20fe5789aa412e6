/*
 * Finds a text by language and key, handing back the English one when there is no translation.
 * Texte loads a language's resource files at its first request and keeps them in one shared table,
 * which InstallerTraductions can fill directly and OublierTraductions empties. These three hold
 * the table's mutex while they touch it; parsing a file and reading the locale use no shared
 * state.
 */
#include "core/Localisation.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Store {
    QMutex mutex;
    QHash<QString, QHash<QString, QString>> parLangue; // language -> key -> text
};

Store& store() {
    static Store s;
    return s;
}

// A backslash before any character but "n" or "t" gives that character, so a doubled backslash
// followed by "n" stays a backslash and an "n". A lone backslash at the end of the text is kept.
QString unescape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            if (c == u'n')
                out += u'\n';
            else if (c == u't')
                out += u'\t';
            else
                out += c;
        } else {
            out += s[i];
        }
    }
    return out;
}

QHash<QString, QString> chargerLangue(const QString& language) {
    QHash<QString, QString> textes;
    QDirIterator it(QStringLiteral(":/i18n/") + language, {QStringLiteral("*.txt")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Merges the file's map into the language's; the module prefix keeps equal entry names
        // from two files apart.
        textes.insert(Localisation::LireFichierTraductions(QFileInfo(path).completeBaseName(),
                                                           QString::fromUtf8(f.readAll())));
    }
    return textes;
}

} // namespace

namespace Localisation {

QHash<QString, QString> LireFichierTraductions(const QString& module, const QString& content) {
    QHash<QString, QString> textes;
    const auto lines = content.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        // The first "=" splits the line and only the key is trimmed: in module M, "kA = b=c" gives
        // "M.kA" the text " b=c". A repeated key keeps its last text.
        textes.insert(module + u'.' + line.left(eq).trimmed(), unescape(line.mid(eq + 1)));
    }
    return textes;
}

QStringList Langues() {
    QStringList langues{QStringLiteral("en")};
    QDirIterator it(QStringLiteral(":/i18n"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext())
        langues << QFileInfo(it.next()).fileName();
    return langues;
}

QString LangueSysteme() {
    const QString name = QLocale().name(); // "fr_FR", "en_US", "C"
    const QString code = name.section(u'_', 0, 0).toLower();
    return code == QStringLiteral("c") ? QStringLiteral("en") : code;
}

QString Texte(const QString& key, const QString& english, const QString& language) {
    const QString lang = language.isEmpty() ? LangueSysteme() : language;
    if (lang == QStringLiteral("en"))
        return english;
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    auto it = s.parLangue.find(lang);
    // A language without resources gets an empty map too, so its folder is searched once and later
    // calls go straight to the fallback.
    if (it == s.parLangue.end())
        it = s.parLangue.insert(lang, chargerLangue(lang));
    const auto found = it->constFind(key);
    return found == it->constEnd() ? english : *found;
}

void InstallerTraductions(const QString& language, const QHash<QString, QString>& textes) {
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.parLangue.insert(language, textes);
}

void OublierTraductions() {
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.parLangue.clear();
}

} // namespace Localisation
