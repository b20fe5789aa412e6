/*
 * Turns the ticked fields of a multi-film form into columns with values and writes them into
 * films. Controler checks the raw text beforehand, since the conversions made later report no
 * fault here. Valeurs then builds two parallel lists, which Appliquer sets into a record in memory
 * and Operation carries into a job that writes them to the database by film ID. RechercheTouchee
 * uses the same column names to tell whether a search depends on what is written.
 */
#include "sortie/EditionMultiple.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/SautsDeLigne.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "editor/FicheFilm.h"

#include <QLocale>

bool SaisieMultiple::Vide() const {
    for (const Champ& c : champs)
        if (c.appliquer)
            return false;
    return true;
}

namespace EditionMultiple {

// The table is indexed by the enumerator's value, so its order must follow ChampMultiple: Annee is
// 10 and picks the eleventh entry. A field added to the enum needs its column at the same place
// and a higher kNombreChampsMultiples.
QString Colonne(ChampMultiple c) {
    static const char* const colonnes[kNombreChampsMultiples] = {
        "Reference",  "Support", "Edition",    "NombreSupport", "Zone",      "Langues",
        "SousTitres", "Audio",   "Genre",      "Pays",          "Annee",     "Commentaires",
        "Note",       "FilmVu",  "EntreeType", "EntreeSource",  "EntreeDate"};
    return QString::fromLatin1(colonnes[static_cast<int>(c)]);
}

bool RechercheTouchee(const SaisieMultiple& s, const mrtDBSearch* recherche) {
    if (!recherche)
        return false;
    for (int c = 0; c < kNombreChampsMultiples; ++c) {
        const ChampMultiple champ = static_cast<ChampMultiple>(c);
        if (!s[champ].appliquer)
            continue;
        // The whole column name must match, with outer spaces and case ignored: " genre " matches
        // a ticked Genre, but EntreeDate does not match a ticked EntreeType.
        for (int i = 0; i < recherche->CriteriaInUse(); ++i)
            if (recherche->item[size_t(i)].trimmed().compare(Colonne(champ), Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// Stops at the first fault: a wrong date returns before the year is looked at, so a form with both
// shows the date's message.
Faute Controler(const SaisieMultiple& s, const QString& formatDates) {
    Faute f;
    const SaisieMultiple::Champ& date = s[ChampMultiple::EntreeDate];
    if (date.appliquer && (date.texte.isEmpty() || !Commun::ControleDate(date.texte, formatDates))) {
        f.genre = Faute::Genre::Date;
        f.titre = lsCommuns::kDateIncorrecte();
        f.detail = lsPrincipal::kDateEntreeErronee() + QStringLiteral(".\r") +
                   Commun::LibelleDynamique(Commun::kDateSaisieRAZ(), date.texte);
        return f;
    }
    const SaisieMultiple::Champ& annee = s[ChampMultiple::Annee];
    if (annee.appliquer && !annee.texte.trimmed().isEmpty()) {
        QString t = annee.texte.trimmed();
        t.replace(u',', u'.');
        const double valeur = QLocale::c().toDouble(t);
        if (!Fiche::EstNumerique(annee.texte) || valeur < 1800 || valeur > 2100) {
            f.genre = Faute::Genre::Annee;
            f.titre = lsCommuns::kLesErreursSuivantesSeSontProduites();
            f.detail = lsPrincipal::kAnneeErronee() + QStringLiteral(" (") + annee.texte +
                       QStringLiteral(")\r\r") + lsCommuns::kVousDevezCorrigerCesErreurs();
        }
    }
    return f;
}

namespace {

// The ticked fields' columns with their values in their stored forms.
void Valeurs(const SaisieMultiple& s, const QString& formatDates, QStringList& colonnes,
             QVariantList& valeurs) {
    // Entry i of one list belongs to entry i of the other, so both are appended together. An
    // unticked field adds to neither, which leaves its column out of the write.
    for (int i = 0; i < kNombreChampsMultiples; ++i) {
        const auto champ = static_cast<ChampMultiple>(i);
        const SaisieMultiple::Champ& c = s.champs[i];
        if (!c.appliquer)
            continue;
        QString valeur = c.texte;
        switch (champ) {
        case ChampMultiple::NombreSupport:
        case ChampMultiple::Note:
            valeur = QString::number(Fiche::EntierSaisi(c.texte));
            break;
        case ChampMultiple::FilmVu:
            // Only a ticked box means seen: one still mixed writes "NON".
            valeur = s.filmVu == SaisieMultiple::Vu::Oui ? QStringLiteral("OUI") : QStringLiteral("NON");
            break;
        case ChampMultiple::EntreeDate:
            // At most ten characters are kept, the length of YYYY-MM-DD.
            valeur = Commun::ConversionDate(c.texte, Commun::UI2SQL, formatDates).left(10);
            break;
        case ChampMultiple::Commentaires:
            // The box gives LF; the program's line break is CR, as the film editor stores it.
            valeur = Commun::SautsEnCR(c.texte);
            break;
        default:
            break;
        }
        colonnes << Colonne(champ);
        valeurs << valeur;
    }
}

} // namespace

void Appliquer(const SaisieMultiple& s, const QString& formatDates, mrtDBRecord& film) {
    QStringList colonnes;
    QVariantList valeurs;
    Valeurs(s, formatDates, colonnes, valeurs);
    for (qsizetype i = 0; i < colonnes.size(); ++i)
        film.SetValue(colonnes[i], valeurs[i]);
}

TravailFilms::Operation Operation(const SaisieMultiple& s, const QString& formatDates) {
    QStringList colonnes;
    QVariantList valeurs;
    Valeurs(s, formatDates, colonnes, valeurs);
    // The converted lists are captured by copy, so the job does not need the form to outlive this
    // call and gives each film the same values.
    return [colonnes, valeurs](mrtDatabase& base, qint64 id, QString& message) {
        if (base.WriteFilmColumns(id, colonnes, valeurs) == mrtDatabase::FilmWrite::Written)
            return TravailFilms::Issue::Fait;
        // A film gone meanwhile is told as no longer in the database.
        message = base.errorMessage();
        return TravailFilms::Issue::Echec;
    };
}

} // namespace EditionMultiple
