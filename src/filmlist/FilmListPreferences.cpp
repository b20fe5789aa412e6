/*
 * Turns the profile's stored values into the film list's display settings and its switch for films
 * taken out. The overloads without an argument build a ReglagesPreferences for the one call and
 * pass it to those that do the reading.
 */
#include "filmlist/FilmListPreferences.h"

#include "prefs/ReglagesPreferences.h"

namespace {

QVariant Value(const ReglagesProfil& r, const char* key) {
    return r.ValeurProfil(QString::fromLatin1(key));
}

// An empty stored text counts as missing. Callers pass the field's initial value as `fallback`, so
// the struct's own default then stays.
QString Text(const ReglagesProfil& r, const char* key, const QString& fallback) {
    const QString v = Value(r, key).toString();
    return v.isEmpty() ? fallback : v;
}

} // namespace

mrtDisplaySettings FilmListPreferences::DisplaySettings(const ReglagesProfil& r) {
    mrtDisplaySettings s;
    s.dateFormat = Text(r, "preferences_generales/format_dates", s.dateFormat);
    s.decimalSeparator = Text(r, "preferences_generales/separateur_decimal", s.decimalSeparator);
    // A currency stored empty shows amounts without a sign; only a profile without one takes the default.
    if (const QVariant monnaie = Value(r, "preferences_generales/monnaie"); monnaie.isValid())
        s.currency = monnaie.toString();
    // An invalid value converts to false.
    s.articlesAtEnd = Value(r, "preferences_generales/articles_a_la_fin").toBool();
    const QVariant mode = Value(r, "preferences_generales/articles_a_la_fin_mode");
    // Invalid or empty gives 1, but text that is not a number converts to 0.
    s.articlesMode = mode.isValid() && !mode.toString().isEmpty() ? mode.toLongLong() : 1;
    s.sortWithoutArticles = Value(r, "preferences_generales/tri_sans_articles").toBool();
    return s;
}

bool FilmListPreferences::IncludeOut(const ReglagesProfil& r) {
    return Value(r, "preferences_generales/afficher_sorties").toBool();
}

mrtDisplaySettings FilmListPreferences::DisplaySettings() {
    return DisplaySettings(ReglagesPreferences());
}

bool FilmListPreferences::IncludeOut() {
    return IncludeOut(ReglagesPreferences());
}
