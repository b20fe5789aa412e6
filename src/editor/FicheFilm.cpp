/*
 * Converts a film between its stored record and the text fields of the editor's form. DepuisFilm
 * fills the form on opening and VersFilm writes it back into a record; both take the date format
 * and decimal separator from ReglagesFiche, and must get the same ones or a value would be read in
 * another format than it was shown in. VersFilm reports no fault, so the form has to pass
 * Controler first. The number readers at the end serve both the check and the save.
 */
#include "editor/FicheFilm.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "db/mrtDBRecord.h"
#include "prefs/ReglagesProfil.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

QString texte(const mrtDBRecord& film, const char* colonne) {
    return film.GetValue(QString::fromLatin1(colonne)).toString();
}

// A value that is empty or not a number shows as "0", never as an empty field.
QString entier(const mrtDBRecord& film, const char* colonne) {
    return QString::number(film.GetValue(QString::fromLatin1(colonne)).toLongLong());
}

// 17 significant digits identify a double exactly, so the conversion starts from the stored amount
// without loss.
QString prix(const mrtDBRecord& film, const char* colonne, const QString& separateur) {
    const double montant = film.GetValue(QString::fromLatin1(colonne)).toDouble();
    return Commun::ConversionDecimale(QString::number(montant, 'g', 17), Commun::SQL2UI, separateur);
}

// The amount with every decimal it has, the profile's separator as its decimal mark.
QString prixEntier(const mrtDBRecord& film, const char* colonne, const QString& separateur) {
    const double montant = film.GetValue(QString::fromLatin1(colonne)).toDouble();
    if (!std::isfinite(montant))
        return prix(film, colonne, separateur);
    // The fewest digits that read back as the same double, never with an exponent: 12.5 with ","
    // as separator gives "12,5".
    QString texte = QString::number(montant, 'f', QLocale::FloatingPointShortest);
    // With an empty separator the replacement would drop the point and turn 12.5 into 125.
    return separateur.isEmpty() ? texte : texte.replace(u'.', separateur);
}

// Whatever is not "OUI", letter case aside, counts as no, an empty column included.
bool oui(const QString& valeur) {
    return valeur.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0;
}

QString ouiNon(bool valeur) {
    return valeur ? QStringLiteral("OUI") : QStringLiteral("NON");
}

// The empty result keeps unreadable text apart from a typed 0.
std::optional<double> lireNombre(const QString& texte) {
    bool ok = false;
    const double n = QLocale::c().toDouble(texte.trimmed(), &ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

QString valeurProfil(const ReglagesProfil& reglages, const char* cle) {
    return reglages.ValeurProfil(QString::fromLatin1(cle)).toString();
}

} // namespace

ReglagesFiche ReglagesFiche::Profil(const ReglagesProfil& reglages) {
    ReglagesFiche r;
    r.formatDates = valeurProfil(reglages, "preferences_generales/format_dates");
    r.separateurDecimal = valeurProfil(reglages, "preferences_generales/separateur_decimal");
    r.monnaie = valeurProfil(reglages, "preferences_generales/monnaie");
    r.support = valeurProfil(reglages, "preferences_generales/support");
    r.zone = valeurProfil(reglages, "preferences_generales/zone");
    r.note = valeurProfil(reglages, "preferences_generales/note");
    return r;
}

namespace Fiche {

// The fraction is cut off: a value read as 7.8 gives 7, 10.9 gives 10. From 11 up, or from -1
// down, the result is 0.
int IndiceNote(const QString& texte) {
    const double n = Commun::LectureNombre(texte);
    return n > -1 && n < 11 ? int(n) : 0;
}

FicheFilm NouveauFilm(const ReglagesFiche& reglages, const QDate& aujourdhui) {
    FicheFilm f;
    f.support = reglages.support;
    f.zone = reglages.zone;
    f.note = IndiceNote(reglages.note);
    f.entreeDate = Commun::ConversionDate(aujourdhui.toString(QStringLiteral("yyyy-MM-dd")), Commun::SQL2UI,
                                          reglages.formatDates);
    return f;
}

FicheFilm DepuisFilm(const mrtDBRecord& film, const ReglagesFiche& r) {
    FicheFilm f;
    f.titreVF = texte(film, "TitreVF");
    f.titreVO = texte(film, "TitreVO");
    f.genre = texte(film, "Genre");
    f.pays = texte(film, "Pays");
    f.support = texte(film, "Support");
    f.langues = texte(film, "Langues");
    f.sousTitres = texte(film, "SousTitres");
    f.edition = texte(film, "Edition");
    f.nombreSupport = entier(film, "NombreSupport");
    f.annee = texte(film, "Annee");
    f.zone = texte(film, "Zone");
    f.note = IndiceNote(entier(film, "Note"));
    f.filmVu = oui(texte(film, "FilmVu"));
    f.duree = entier(film, "Duree");
    f.audio = texte(film, "Audio");
    f.acteurs = texte(film, "Acteurs");
    f.realisateurs = texte(film, "Realisateurs");
    f.synopsis = texte(film, "Synopsis");
    f.commentaires = texte(film, "Commentaires");
    f.bonus = texte(film, "Bonus");
    f.reference = texte(film, "Reference");
    f.baChemin = texte(film, "BAChemin");
    f.baType = texte(film, "BAType");
    f.mediaChemin = texte(film, "MediaChemin");
    f.mediaType = texte(film, "MediaType");
    f.entreeType = texte(film, "EntreeType");
    f.entreeDate = Commun::ConversionDate(texte(film, "EntreeDate"), Commun::SQL2UI, r.formatDates);
    f.entreePrix = prix(film, "EntreePrix", r.separateurDecimal);
    f.entreePrixStocke = prixEntier(film, "EntreePrix", r.separateurDecimal);
    f.entreeSource = texte(film, "EntreeSource");
    f.sortie = oui(texte(film, "Sortie"));
    // The other 'Out' fields are read only for a film that is out; otherwise they keep their
    // defaults, and VersFilm leaves the stored ones alone.
    if (f.sortie) {
        f.sortieDate = Commun::ConversionDate(texte(film, "SortieDate"), Commun::SQL2UI, r.formatDates);
        f.sortiePrix = prix(film, "SortiePrix", r.separateurDecimal);
        f.sortiePrixStocke = prixEntier(film, "SortiePrix", r.separateurDecimal);
        f.sortieDestinataire = texte(film, "SortieDestinataire");
        f.sortieType = texte(film, "SortieType");
    }
    f.affiche = qvariant_cast<QImage>(film.GetValue(QStringLiteral("Affiche")));
    // Set when the record holds poster bytes but gives no image, so that this case differs from a
    // film without a poster.
    f.afficheIllisible = f.affiche.isNull() && !film.AfficheIllisible().octets.isEmpty();
    return f;
}

// `film` is also an input: its ID and its present "Sortie" decide whether the stored 'Out' details
// are kept. An addition passes an empty record, a modification a copy of the stored film.
void VersFilm(const FicheFilm& f, const ReglagesFiche& r, mrtDBRecord& film) {
    const auto ecrire = [&film](const char* colonne, const QVariant& valeur) {
        film.SetValue(QString::fromLatin1(colonne), valeur);
    };
    const auto date = [&r](const QString& saisie) {
        return Commun::ConversionDate(saisie, Commun::UI2SQL, r.formatDates);
    };
    ecrire("TitreVF", f.titreVF);
    ecrire("TitreVO", f.titreVO);
    ecrire("Genre", f.genre);
    ecrire("Support", f.support);
    ecrire("Langues", f.langues);
    ecrire("Pays", f.pays);
    ecrire("NombreSupport", EntierSaisi(f.nombreSupport));
    ecrire("Annee", f.annee);
    ecrire("Edition", f.edition);
    ecrire("Zone", f.zone);
    ecrire("Note", qint64(f.note));
    ecrire("Duree", EntierSaisi(f.duree));
    ecrire("Acteurs", f.acteurs);
    ecrire("Audio", f.audio);
    ecrire("SousTitres", f.sousTitres);
    ecrire("Realisateurs", f.realisateurs);
    ecrire("Synopsis", f.synopsis);
    ecrire("Commentaires", f.commentaires);
    ecrire("Bonus", f.bonus);
    ecrire("Reference", f.reference);
    ecrire("BAChemin", f.baChemin);
    // Without a path the type is emptied too, so no type outlives the file it described.
    ecrire("BAType", f.baChemin.isEmpty() ? QString() : f.baType);
    ecrire("MediaChemin", f.mediaChemin);
    ecrire("MediaType", f.mediaChemin.isEmpty() ? QString() : f.mediaType);
    ecrire("FilmVu", ouiNon(f.filmVu));
    ecrire("EntreeType", f.entreeType);
    ecrire("EntreeSource", f.entreeSource);
    ecrire("EntreeDate", date(f.entreeDate));
    ecrire("EntreePrix", PrixStocke(f.entreePrix, r.separateurDecimal));
    // A stored film that was not out keeps the 'Out' details it holds (another program's, an import's): the
    // form shows none of them. Unticking 'Out' empties them.
    const bool garderSortie =
        !f.sortie && film.GetValue(QStringLiteral("ID")).toLongLong() > 0 && !oui(texte(film, "Sortie"));
    // Must come after garderSortie is worked out: once "NON" is written here, a film just unticked
    // would look as if it had never been out, and its old details would stay.
    ecrire("Sortie", ouiNon(f.sortie));
    if (!garderSortie) {
        ecrire("SortieType", f.sortie ? f.sortieType : QString());
        ecrire("SortieDestinataire", f.sortie ? f.sortieDestinataire : QString());
        ecrire("SortieDate", f.sortie ? date(f.sortieDate) : QStringLiteral("0000-00-00"));
        ecrire("SortiePrix",
               f.sortie ? PrixStocke(f.sortiePrix, r.separateurDecimal) : QStringLiteral("0.00"));
    }
    ecrire("Affiche", f.affiche.isNull() ? QVariant() : QVariant(f.affiche));
    // A missing image alone does not mean removal, since an unreadable poster also leaves it null.
    // The removal has to be asked for, and an image set in the form wins over it.
    if (f.retirerAffiche && f.affiche.isNull()) {
        film.SetAfficheIllisible({});
        film.SetRetirerAffiche(true);
    }
}

// Accepts "12", "12,", ",5" and "+3.25", with blanks around; refuses empty text, a lone mark,
// "1e5" and "1 000".
bool EstNumerique(const QString& texte) {
    static const QRegularExpression nombre(QStringLiteral(R"(^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)\s*$)"));
    return nombre.match(texte).hasMatch();
}

QString PrixStocke(const QString& texte, const QString& separateur) {
    const QString stocke = Commun::ConversionDecimale(texte, Commun::UI2SQL, separateur);
    if (Commun::DecimalSimple(stocke))
        return stocke.trimmed();
    // The other usual decimal mark, when it stands alone in the amount.
    const QChar autre = separateur == QLatin1String(",") ? u'.' : u',';
    QString t = texte.trimmed();
    // With "." as separator, a "12,50" the conversion could not make plain is tried as "12.50".
    // "1.234,50" holds both marks, so nothing is guessed. The size test also guards separateur[0]
    // against an empty separator.
    if (t.count(autre) == 1 && !(separateur.size() == 1 && t.contains(separateur[0]))) {
        t.replace(autre, u'.');
        if (Commun::DecimalSimple(t))
            return t;
    }
    // Still not a plain decimal here, so Controler, which applies the same test to this result,
    // refuses the price.
    return stocke;
}

// The fraction is cut off, so "90,7" gives 90; empty or unreadable text gives 0. The bounds lie
// just inside the range of qint64, beyond which the cast would be undefined, and a NaN fails both
// comparisons.
qint64 EntierSaisi(const QString& texte) {
    QString t = texte.trimmed();
    t.replace(u',', u'.');
    const std::optional<double> n = lireNombre(t);
    return n && *n > -9.2e18 && *n < 9.2e18 ? qint64(*n) : 0;
}

} // namespace Fiche
