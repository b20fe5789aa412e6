/*
 * Turns one film record into the ordered JSON entries that a publish request sends. AjouterFilm
 * writes into the caller's object: the title alone for a deletion, otherwise the update time, the
 * title, the columns of ColonnesEnvoyees in list order, the poster and the optional permission
 * flag. The order of the calls is the order of the output, since the object keeps its members as
 * they were added.
 */
#include "publication/EnregistrementFilm.h"

#include "core/CommunImages.h"
#include "db/mrtDBRecord.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace Publication {

const QStringList& ColonnesEnvoyees() {
    static const QStringList colonnes{
        "TitreVO",       "Genre",      "Synopsis",    "Acteurs",    "Realisateurs",
        "Commentaires",  "Bonus",      "Annee",       "Duree",      "Pays",
        "Note",          "Langues",    "SousTitres",  "Audio",      "Support",
        "NombreSupport", "Edition",    "Zone",        "EntreeType", "EntreeSource",
        "EntreeDate",    "EntreePrix", "Sortie",      "SortieType", "SortieDestinataire",
        "SortieDate",    "SortiePrix", "PretEnCours", "FilmVu",     "Reference",
        "BAChemin",      "BAType",     "MediaChemin", "MediaType"};
    return colonnes;
}

namespace {

// Integers and doubles stay JSON numbers. The other types, booleans and dates among them, go out
// as QVariant's text, so a true value is sent as "true" in quotes and a null one as an empty
// string.
QJsonValue json(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
        return QJsonValue(v.toDouble());
    default:
        return QJsonValue(v.toString());
    }
}

} // namespace

bool AjouterFilm(ObjetJsonOrdonne& e, const mrtDBRecord& film, bool titreSeul,
                 const OptionsEnregistrement& o) {
    const QString titre =
        film.GetDisplayValue(QStringLiteral("TitreVF"), o.articlesALaFin, o.modeArticles).toString();
    if (titreSeul) {
        e.Ajouter(QStringLiteral("TitreVF"), titre);
        return true;
    }
    e.Ajouter(QStringLiteral("DateHeureMAJ"), film.GetValue(QStringLiteral("DateHeureMAJ")).toString());
    e.Ajouter(QStringLiteral("TitreVF"), titre);
    for (const QString& colonne : ColonnesEnvoyees())
        e.Ajouter(colonne, json(film.GetValue(colonne)));

    // A poster that fails only changes the result: the entries already added stay in the object
    // and the later ones still follow. A film without a poster is a success.
    bool ok = true;
    const QImage stockee = film.GetValue(QStringLiteral("Affiche")).value<QImage>();
    if (!stockee.isNull()) {
        QImage affiche = stockee;
        // A width limit of 0 keeps the poster's size; a poster is never enlarged.
        const QImage envoyee =
            Commun::ModifierEchelleImage(affiche, o.largeurAffiche, 0).convertToFormat(QImage::Format_RGB32);
        // Encoded anew even at its size: the stored file may carry more than the picture (a comment, a
        // camera's place), which a public site is not to get.
        QByteArray jpeg;
        if (!envoyee.isNull()) {
            QBuffer tampon(&jpeg);
            tampon.open(QIODevice::WriteOnly);
            QImageWriter writer(&tampon, "JPEG");
            // A write cut short may leave bytes behind. Clearing them lets the one emptiness test
            // below cover a failed conversion and a failed encoding alike.
            if (!writer.write(envoyee))
                jpeg.clear();
        }
        if (!jpeg.isEmpty())
            e.Ajouter(QStringLiteral("Affiche"), QString::fromLatin1(jpeg.toBase64()));
        else
            ok = false;
    }
    if (o.forceChmod)
        e.Ajouter(QStringLiteral("forceCHMOD"), QStringLiteral("OUI"));
    return ok;
}

} // namespace Publication
