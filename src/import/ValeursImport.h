#pragma once

#include <QString>
#include <QStringView>

// What a stored field of a film or a loan can hold, and how a value read from an imported file becomes
// one: a value already in the stored form stays as it is, a value that plainly says one (a runtime
// "1:37:00", a date in the profile's format, a decimal comma) is read as that, and any other gives the
// field's empty value and a line that names it. Shared by the readers of every import.
namespace ValeursImport {

enum class Sorte : quint8 {
    Libre,    // any text
    Minutes,  // "Duree": whole minutes, 0 to 9998
    Annee,    // "Annee": 1801 to 2099, or 0 for none
    Note,     // "Note": 1 to 10
    Supports, // "NombreSupport": 0 to 998
    Date,     // "AAAA-MM-JJ", "0000-00-00" for none
    Retour,   // a loan's return date, read as Date: "0000-00-00" is a loan still out
    Prix,     // a decimal number with "." as its point
    OuiNon,   // "OUI" or "NON"
    Sortie,   // "OUI" or "NON", or the older "SORTI"
};

// The kind of a films or loans column, by its name ("Duree"...); Libre for the others.
Sorte SorteColonne(QStringView colonne);

// The forms of the run: the date format ("JJ/MM/AAAA", "MM/JJ/AAAA" or "AAAA-MM-JJ") and the decimal
// separator of the profile (or of the source).
struct Formes {
    QString formatDate = QStringLiteral("JJ/MM/AAAA");
    QString separateur = QStringLiteral(",");
};

enum class Verdict : quint8 {
    Tel,       // the field holds the text as it is (an empty text included)
    Lu,        // the text plainly says a value: `forme` holds its stored form
    Illisible, // the field cannot hold it: `forme` holds the field's empty value
};

// Reads `texte` for a field of kind `sorte`. Most values read as they are, without a copy.
Verdict Lire(Sorte sorte, QStringView texte, const Formes& formes, QString& forme);

// Puts `texte` into the field `slot` of `champs` as `Lire` reads it: as it stands, as what it plainly says,
// or as the field's empty value; true in that last case, for the caller to name the value.
template <class Champs>
bool Mettre(Champs& champs, int slot, Sorte sorte, QStringView texte, const Formes& formes, QString& forme) {
    const Verdict verdict = Lire(sorte, texte, formes, forme);
    if (verdict == Verdict::Tel)
        champs.Mettre(slot, texte);
    else
        champs.Mettre(slot, forme);
    return verdict == Verdict::Illisible;
}

// The minutes a runtime plainly says ("97", "97 min", "1:37", "01:37:00", "1h37", "2 h"), or -1.
int Minutes(QStringView texte);

// The line naming a value the field could not hold, where it stood (`lieu`, from the Lieu functions)
// and what the field holds instead.
QString Remarque(const QString& lieu, QStringView texte, Sorte sorte, const Formes& formes);

// The lines naming the values of one file: the first kNombreMax of them are told, the others counted
// and told as their number at the end, so that a file whose every line is wrong stays a short list.
class Remarques {
public:
    static constexpr qint64 kNombreMax = 1000;
    // One more value to name: true while it is to be told (then its line is made), false past the cap.
    bool Dire() { return ++nombre_ <= kNombreMax; }
    // The line telling how many were not named; empty when none were left out.
    QString Reste() const;
    qint64 Nombre() const { return nombre_; }
    void Oublier(qint64 nombre = 0) { nombre_ = nombre; }

private:
    qint64 nombre_ = 0;
};

// Where a value stood: a line and column of a CSV file (with the column's name), a field of the n-th
// film or loan of an XML file, an element of a file.
QString LieuCSV(qint64 ligne, qint64 colonne, const QString& nom);
QString LieuFilmXML(qint64 position, const QString& element);
QString LieuPretXML(qint64 position, const QString& element);
QString LieuFichier(const QString& fichier, const QString& element);

} // namespace ValeursImport
