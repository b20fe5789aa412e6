#pragma once

#include <QDate>
#include <QImage>
#include <QString>

class ReglagesProfil;
class mrtDBRecord;

// What the editor's form shows of one film, as plain values: the texts of its fields in the
// profile's display forms, the rating row, the two flags and the poster.
struct FicheFilm {
    QString titreVF;
    QString titreVO;
    QString genre;
    QString pays;
    QString annee;
    QString duree;
    int note = 0; // row of the rating menu, "0" to "10"
    bool filmVu = false;
    QString synopsis;
    QString acteurs;
    QString realisateurs;
    QString commentaires;

    QString reference;
    QString support;
    QString nombreSupport;
    QString edition;
    QString zone;
    QString langues;
    QString sousTitres;
    QString audio;
    QString bonus;
    QString baChemin;
    QString baType;
    QString mediaChemin;
    QString mediaType;

    QString entreeType;
    QString entreeSource;
    QString entreeDate;
    QString entreePrix;
    bool sortie = false;
    QString sortieType;
    QString sortieDestinataire;
    QString sortieDate;
    QString sortiePrix;
    // The stored prices with all their decimals, written as a typed price ("12,345"), where the fields
    // show two: what a price field left alone gives back.
    QString entreePrixStocke;
    QString sortiePrixStocke;

    QImage affiche;
    // The film's stored poster is one no reader takes (it shows as none), and whether the user removed it.
    bool afficheIllisible = false;
    bool retirerAffiche = false;
};

// The active profile's settings that the form uses.
struct ReglagesFiche {
    QString formatDates; // "JJ/MM/AAAA", "MM/JJ/AAAA" or "AAAA-MM-JJ"
    QString separateurDecimal;
    QString monnaie;
    QString support; // defaults of a new film
    QString zone;
    QString note;

    // Read from the active profile; a missing value reads as the empty text.
    static ReglagesFiche Profil(const ReglagesProfil& reglages);
};

namespace Fiche {

// The rating row for a rating text: the number it starts with, truncated, when it is 0 to 10; row 0
// for anything else.
int IndiceNote(const QString& texte);

// The form of a new film: the profile's support, zone and rating, today's purchase date.
FicheFilm NouveauFilm(const ReglagesFiche& reglages, const QDate& aujourdhui);

// The form of a stored film, every value converted to the profile's display forms.
FicheFilm DepuisFilm(const mrtDBRecord& film, const ReglagesFiche& reglages);

// Writes the form into the record, converting back to the stored forms. Columns the form does not
// show (IDs, loan, update time) are left as they are.
void VersFilm(const FicheFilm& fiche, const ReglagesFiche& reglages, mrtDBRecord& film);

// A whole or decimal number, with "." or "," as its decimal mark.
bool EstNumerique(const QString& texte);

// A typed price as stored ("." decimal point): the profile's separator or, failing that, the other
// usual mark is read as the decimal point, so that "12,50" and "12.50" give the same amount. A price
// that is no plain decimal number (Commun::DecimalSimple) comes back as no plain decimal number either.
QString PrixStocke(const QString& texte, const QString& separateur);

// A typed whole number ("90", "90,0"): its whole part; 0 for no number.
qint64 EntierSaisi(const QString& texte);

} // namespace Fiche
