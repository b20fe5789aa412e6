#include "filmlist/FilmListPreferences.h"

#include "prefs/MPref2.h"

namespace {

QVariant Value(const char* key) {
    return MPref2::PreferencesGetProfilValue(QString::fromLatin1(key));
}

QString Text(const char* key, const QString& fallback) {
    const QString v = Value(key).toString();
    return v.isEmpty() ? fallback : v;
}

} // namespace

mrtDisplaySettings FilmListPreferences::DisplaySettings() {
    mrtDisplaySettings s;
    s.dateFormat = Text("preferences_generales/format_dates", s.dateFormat);
    s.decimalSeparator = Text("preferences_generales/separateur_decimal", s.decimalSeparator);
    s.currency = Text("preferences_generales/monnaie", s.currency);
    s.articlesAtEnd = Value("preferences_generales/articles_a_la_fin").toBool();
    const QVariant mode = Value("preferences_generales/articles_a_la_fin_mode");
    s.articlesMode = mode.isValid() && !mode.toString().isEmpty() ? mode.toLongLong() : 1;
    s.sortWithoutArticles = Value("preferences_generales/tri_sans_articles").toBool();
    return s;
}

bool FilmListPreferences::IncludeOut() {
    return Value("preferences_generales/afficher_sorties").toBool();
}
