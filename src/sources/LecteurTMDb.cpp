/*
 * Turns the JSON replies of a film search and of a single film into result rows and record fields.
 * The JsonTMDb helpers signal an unusable reply by throwing EchecJson, which both readers catch
 * and turn into an ErreurLecture of the result. The detail reading fills the record as it goes and
 * gathers the pictures in an Images value, from which both the picture lists of the result and the
 * Commentaires text are made. A search keeps the rows read before a failure, while a detail
 * reading clears the record.
 */
#include "sources/LecteurTMDb.h"

#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "scripts/ScriptRecherche.h"
#include "sources/JsonTMDb.h"
#include "sources/LectureCommune.h"
#include "sources/lsSourcesInternet.h"

#include <functional>

using namespace JsonTMDb;
using LectureCommune::kCR;

namespace {

const QString kYouTube = QStringLiteral("https://www.youtube.com");

// Works on a copy, because QString::replace changes the text it is called on: "%1 found" with n =
// 3 gives "3 found" and leaves the template as it was.
QString compte(const QString& modele, qsizetype n) {
    return QString(modele).replace(QLatin1String("%1"), QString::number(n));
}

// The texts of `membre` in each element of the array, joined with `separateur`.
QString noms(const QJsonArray& tableau, const QString& membre, const QString& separateur,
             const std::function<QString(const QString&)>& conversion = {}) {
    QString resultat;
    // The separator depends on the position, not on the text gathered so far, so an element with
    // an empty text still keeps its place between two separators.
    for (qsizetype k = 0; k < tableau.size(); ++k) {
        if (k > 0)
            resultat += separateur;
        const QString texte = Texte(Membre(Element(tableau, k, membre), membre));
        // An empty std::function tests false, so without a conversion the text is joined as it was
        // read.
        resultat += conversion ? conversion(texte) : texte;
    }
    return resultat;
}

// Commas would read as separators of the names list.
QString sansVirgules(QString texte) {
    // The pair ", " goes first so that it leaves a single space: "Doe, Jr" becomes "Doe Jr". Only
    // then are the commas without a following space replaced.
    return texte.replace(QLatin1String(", "), QLatin1String(" ")).replace(u',', u' ');
}

// Fills Acteurs and Realisateurs from one object holding "cast" and "crew", one person a line.
// Both fields are set even when their array is empty.
void lireActeurs(const QJsonObject& casts, bool roles, mrtDBRecord& record) {
    const QJsonArray cast = Tableau(casts, QStringLiteral("cast"));
    QString acteurs;
    for (qsizetype i = 0; i < cast.size(); ++i) {
        const QJsonObject el = Element(cast, i, QStringLiteral("name"));
        if (!acteurs.isEmpty())
            acteurs += kCR;
        const QString nom = Texte(Membre(el, QStringLiteral("name")));
        const QString role = roles ? Texte(Membre(el, QStringLiteral("character"))) : QString();
        if (!role.isEmpty()) {
            QString r = role;
            // Brackets inside the role become dashes so that they do not mix with the pair put
            // around it: the role "Self (voice)" ends up as "Name (Self -voice-)".
            r.replace(u'(', u'-').replace(u')', u'-').replace(u',', u' ');
            acteurs += nom + QStringLiteral(" (") + r + u')';
        } else {
            acteurs += nom;
        }
    }
    // Commas are removed once the whole list is joined; the carriage returns between the people
    // are not touched, so the lines stay apart.
    record.SetValue(QStringLiteral("Acteurs"), sansVirgules(acteurs));

    const QJsonArray crew = Tableau(casts, QStringLiteral("crew"));
    QString realisateurs;
    for (qsizetype i = 0; i < crew.size(); ++i) {
        const QJsonObject el = Element(crew, i, QStringLiteral("job"));
        // The crew holds other trades too. As they are skipped, the separator below tests the text
        // gathered and not the index, otherwise the field could start with an empty line.
        if (Texte(Membre(el, QStringLiteral("job")))
                .compare(QLatin1String("Director"), Qt::CaseInsensitive) != 0)
            continue;
        if (!realisateurs.isEmpty())
            realisateurs += kCR;
        realisateurs += Texte(Membre(el, QStringLiteral("name")));
    }
    record.SetValue(QStringLiteral("Realisateurs"), sansVirgules(realisateurs));
}

// The pictures kept from one reply. `urls` and `types` run in step: the label at an index
// describes the address at the same index, so both must be appended together. `affiches` and
// `fonds` hold the same addresses again, split by kind for blocs().
struct Images {
    QStringList affiches; // the posters' addresses
    QStringList fonds;    // the backdrops' addresses
    QStringList urls;
    QStringList types;
};

// `liste` is the member of `images` that receives this kind of picture, so one call feeds that
// list and the two common ones. A path "/abc.jpg" of 500 by 750 read as "poster" gets the label
// "abc - poster - 500x750".
void lireImages(const QJsonArray& tableau, const QString& prefixe, const QString& genre, QStringList& liste,
                Images& images) {
    for (qsizetype i = 0; i < tableau.size(); ++i) {
        const QJsonObject el = Element(tableau, i, QStringLiteral("file_path"));
        const QString chemin = Texte(Membre(el, QStringLiteral("file_path")));
        const QString largeur = Texte(Membre(el, QStringLiteral("width")));
        const QString hauteur = Texte(Membre(el, QStringLiteral("height")));
        const QString adresse = prefixe + chemin;
        // A refused address is skipped before the first append, which keeps the lists in step.
        if (!LectureCommune::AdresseWebPermise(adresse))
            continue;
        liste.append(adresse);
        images.urls.append(adresse);
        images.types.append(LecteurTMDb::NomImage(chemin) + QStringLiteral(" - ") + genre +
                            QStringLiteral(" - ") + largeur + u'x' + hauteur);
    }
}

// Writes the two kinds as marked blocks, posters first, with one address a line. Each block starts
// with a carriage return, which also parts the second from the first; a kind without pictures has
// no block, and no pictures at all give an empty text.
QString blocs(const Images& images) {
    QString texte;
    if (!images.affiches.isEmpty()) {
        texte = kCR + QStringLiteral("[XBMC-POSTERS]") + kCR;
        for (const QString& a : images.affiches)
            texte += a + kCR;
        texte += QStringLiteral("[/XBMC-POSTERS]");
    }
    if (!images.fonds.isEmpty()) {
        texte += kCR + QStringLiteral("[XBMC-FANARTS]") + kCR;
        for (const QString& f : images.fonds)
            texte += f + kCR;
        texte += QStringLiteral("[/XBMC-FANARTS]");
    }
    return texte;
}

} // namespace

QString LecteurTMDb::AdresseBandeAnnonce(const QString& source) {
    return kYouTube + QStringLiteral("/watch?v=") + source + QStringLiteral("&hd=1");
}

QString LecteurTMDb::NomImage(const QString& chemin) {
    // "/abc.jpg" gives "abc"; a path without a point is kept to its end, and an empty path stays
    // empty.
    const qsizetype point = chemin.indexOf(u'.');
    return (point < 0 ? chemin : chemin.left(point)).mid(1);
}

ResultatListe LecteurTMDb::LireListe(const QByteArray& reponse, const ContexteLecture&) {
    ResultatListe r;
    try {
        const QJsonObject racine = Racine(reponse);
        const QJsonArray resultats = Tableau(racine, QStringLiteral("results"));
        for (qsizetype i = 0; i < resultats.size(); ++i) {
            const QJsonObject film = Element(resultats, i, QStringLiteral("title"));
            // The first four characters of the date are the year: "1999-03-31" gives 1999, shown
            // after the title as " (1999)". An empty date leaves the title alone.
            const QString annee = Texte(film.value(QStringLiteral("release_date"))).left(4);
            QString titre = Texte(Membre(film, QStringLiteral("title")));
            if (!annee.isEmpty())
                titre += QStringLiteral(" (") + annee + u')';
            r.titres.append({Texte(Membre(film, QStringLiteral("id"))), titre});
        }
    } catch (const EchecJson&) {
        // The rows read before the failure stay.
        r.etat = lsSourcesInternet::kFinAnalyse();
        r.erreur = ErreurLecture{0, lsCommuns::kErreur(), lsCommuns::kFichierVideOuIllisible()};
        return r;
    }
    r.etat = compte(lsSourcesInternet::kTitresTrouves(), r.titres.size());
    return r;
}

ResultatDetail LecteurTMDb::LireDetail(const QByteArray& reponse, const ContexteLecture& contexte,
                                       mrtDBRecord& tempRecord) {
    ResultatDetail r;
    // Set before the reading starts, so success and failure both return this state.
    r.etat = lsSourcesInternet::kFinAnalyse();
    // Empties the record first, since the sections below write their fields only when the reply
    // holds them.
    tempRecord.Clear();
    try {
        const QJsonObject racine = Racine(reponse);
        tempRecord.SetValue(QStringLiteral("TitreVF"), Texte(Membre(racine, QStringLiteral("title"))));
        tempRecord.SetValue(QStringLiteral("TitreVO"),
                            Texte(Membre(racine, QStringLiteral("original_title"))));
        tempRecord.SetValue(QStringLiteral("Synopsis"), Texte(Membre(racine, QStringLiteral("overview"))));
        tempRecord.SetValue(QStringLiteral("Duree"), Entier(Membre(racine, QStringLiteral("runtime"))));
        tempRecord.SetValue(QStringLiteral("Annee"),
                            Texte(Membre(racine, QStringLiteral("release_date"))).left(4));

        if (racine.contains(QStringLiteral("trailers"))) {
            const QJsonArray youtube =
                Tableau(Objet(racine, QStringLiteral("trailers")), QStringLiteral("youtube"));
            for (qsizetype i = 0; i < youtube.size(); ++i) {
                const QJsonObject el = Element(youtube, i, QStringLiteral("source"));
                // Each pass overwrites the field, so the last trailer of the array is the one
                // kept.
                tempRecord.SetValue(QStringLiteral("BAChemin"),
                                    AdresseBandeAnnonce(Texte(Membre(el, QStringLiteral("source")))));
            }
        }
        if (racine.contains(QStringLiteral("genres")))
            tempRecord.SetValue(QStringLiteral("Genre"), noms(Tableau(racine, QStringLiteral("genres")),
                                                              QStringLiteral("name"), QStringLiteral(" / ")));
        if (racine.contains(QStringLiteral("production_countries")))
            tempRecord.SetValue(QStringLiteral("Pays"),
                                noms(Tableau(racine, QStringLiteral("production_countries")),
                                     QStringLiteral("name"), QStringLiteral(" / ")));
        if (racine.contains(QStringLiteral("spoken_languages"))) {
            const QString interface = contexte.langueInterface;
            tempRecord.SetValue(QStringLiteral("Langues"),
                                noms(Tableau(racine, QStringLiteral("spoken_languages")),
                                     QStringLiteral("iso_639_1"), QStringLiteral(", "),
                                     [&interface](const QString& code) {
                                         // Each language code goes through GetCountryLabel with
                                         // the interface language before it is joined.
                                         return ScriptRecherche::GetCountryLabel(code, interface);
                                     }));
        }
        // The request asks for "casts"; current replies may carry the same members as "credits".
        if (racine.contains(QStringLiteral("casts")))
            lireActeurs(Objet(racine, QStringLiteral("casts")), contexte.roles, tempRecord);
        else if (racine.contains(QStringLiteral("credits")))
            lireActeurs(Objet(racine, QStringLiteral("credits")), contexte.roles, tempRecord);

        // Pictures: the posters and backdrops of "images", else the main poster.
        QString prefixe = contexte.baseImagesTMDb;
        // However many slashes end the base address, the path added next brings exactly one.
        while (prefixe.endsWith(u'/'))
            prefixe.chop(1);
        prefixe += QStringLiteral("/t/p/original");
        const QString affiche = Texte(racine.value(QStringLiteral("poster_path")));
        Images images;
        if (racine.contains(QStringLiteral("images"))) {
            const QJsonObject objet = Objet(racine, QStringLiteral("images"));
            // Posters are read before backdrops, and this order decides which picture comes first
            // in `urls`.
            lireImages(Tableau(objet, QStringLiteral("posters")), prefixe, QStringLiteral("poster"),
                       images.affiches, images);
            lireImages(Tableau(objet, QStringLiteral("backdrops")), prefixe, QStringLiteral("backdrop"),
                       images.fonds, images);
        }
        // The main poster serves only when no picture of "images" was kept. Its label has no size,
        // as none is read for it.
        if (!affiche.isEmpty() && images.urls.isEmpty() &&
            LectureCommune::AdresseWebPermise(prefixe + affiche)) {
            images.affiches.append(prefixe + affiche);
            images.urls.append(prefixe + affiche);
            images.types.append(NomImage(affiche) + QStringLiteral(" - poster"));
        }
        tempRecord.SetValue(QStringLiteral("Commentaires"), blocs(images));
        r.urlsAffiches = images.urls;
        r.typesAffiches = images.types;
        // The first poster kept, or else the first backdrop; value(0) gives an empty text when the
        // list is empty.
        r.urlAffiche = images.urls.value(0);
        r.indiceImage = 0;
        // Reached only when nothing above has thrown, so `lu` tells a complete reading from a
        // failed one.
        r.lu = true;
    } catch (const EchecJson& e) {
        // Nothing of a reply that cannot be read whole is offered.
        tempRecord.Clear();
        r.erreur = ErreurLecture{0, lsCommuns::kErreur(),
                                 lsCommuns::kFichierVideOuIllisible() + u'(' + e.message + u')'};
    }
    return r;
}
