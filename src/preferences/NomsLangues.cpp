#include "preferences/NomsLangues.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace NomsLangues {

namespace {

struct Nom_ {
    const char* code;
    const char* anglais;
    const char* francais;
};

constexpr Nom_ kNoms[] = {
    {"en", "English", "Anglais"},      {"fr", "French", "Français"},   {"it", "Italian", "Italien"},
    {"ru", "Russian", "Russe"},        {"de", "German", "Allemand"},   {"es", "Spanish", "Espagnol"},
    {"pt", "Portuguese", "Portugais"}, {"nl", "Dutch", "Néerlandais"}, {"tr", "Turkish", "Turc"},
    {"he", "Hebrew", "Hébreu"},        {"zh", "Chinese", "Chinois"},   {"sk", "Slovak", "Slovaque"},
};

} // namespace

QString Nom(const QString& code, const QString& langueInterface) {
    for (const Nom_& n : kNoms) {
        if (code == QLatin1String(n.code))
            return QString::fromUtf8(langueInterface == u"fr" ? n.francais : n.anglais);
    }
    return code;
}

QList<Ligne> Lignes(const QStringList& codes, const QString& langueInterface, bool avecCode) {
    QList<Ligne> lignes;
    for (const QString& code : codes) {
        const QString nom = Nom(code, langueInterface);
        lignes.append({avecCode ? nom + QStringLiteral(" (") + code + u')' : nom, code});
    }
    QCollator ordre(QLocale(langueInterface == u"fr" ? QLocale::French : QLocale::English));
    std::stable_sort(lignes.begin(), lignes.end(), [&ordre](const Ligne& a, const Ligne& b) {
        return ordre.compare(a.texte, b.texte) < 0;
    });
    return lignes;
}

QStringList CodesInterface() {
    return {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("tr"),
            QStringLiteral("sk"), QStringLiteral("de"), QStringLiteral("it")};
}

QStringList CodesTMDb() {
    return {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ru"),
            QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("pt"), QStringLiteral("nl"),
            QStringLiteral("tr"), QStringLiteral("he"), QStringLiteral("zh")};
}

} // namespace NomsLangues
