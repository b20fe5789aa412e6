/*
 * Turns language codes into display rows, with names taken from ScriptRecherche and sorted by the
 * rules of the interface language.
 */
#include "preferences/NomsLangues.h"

#include "scripts/ScriptRecherche.h"
#include "scripts/SourcesRecherche.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace NomsLangues {

QString Nom(const QString& code, const QString& langueInterface) {
    const QString nom = ScriptRecherche::GetCountryLabel(
        code, langueInterface == u"fr" ? QStringLiteral("Français") : QStringLiteral("English"));
    return nom.isEmpty() ? code : nom;
}

QList<Ligne> Lignes(const QStringList& codes, const QString& langueInterface, bool avecCode) {
    QList<Ligne> lignes;
    for (const QString& code : codes) {
        const QString nom = Nom(code, langueInterface);
        lignes.append({avecCode ? nom + QStringLiteral(" (") + code + u')' : nom, code});
    }
    // A collator puts an accented initial beside its plain letter, where comparing character codes
    // would send "É" after "Z". Rows with equal texts keep the order of the codes given.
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
    QStringList codes;
    // Lower case applies to this copy only: OngletDefaut::Etat builds setting keys from the same
    // source without changing their case.
    for (const QString& code : SourcesRecherche::LanguesTMDb())
        codes << code.toLower();
    return codes;
}

} // namespace NomsLangues
