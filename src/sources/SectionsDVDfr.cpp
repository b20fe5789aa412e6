// The sections of a DVDfr detail document. Only the direct children of a section are looked at; an
// element without any child node has no content and is passed over.
#include "core/CommunNombres.h"
#include "db/mrtDBRecord.h"
#include "sources/LecteurDVDfr.h"
#include "sources/LectureCommune.h"
#include "sources/lsSourcesInternet.h"

#include <QDomElement>

using namespace LectureCommune;

namespace SectionsDVDfr {

namespace {

// Each child named `nom` that has content, in document order.
template <typename F> void pourChaque(const QDomNode& section, const char* nom, F&& f) {
    // The name is read as Latin-1, so callers pass plain ASCII names; NomEst then ignores letter
    // case.
    const QString n = QLatin1String(nom);
    for (QDomNode c = section.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (NomEst(c, n) && AContenu(c))
            f(c);
    }
}

// Joins the texts of the matching children into one list field held in `etat`. The record is not
// touched here, unlike in the sections that take an mrtDBRecord.
void liste(const QDomNode& section, const char* item, const char* champ, const QString& separateur,
           Etat& etat) {
    pourChaque(section, item, [&](const QDomNode& c) {
        etat.listes.Ajouter(QLatin1String(champ), separateur, TexteElement(c));
    });
}

} // namespace

// Codes and messages go to two separate lists, each in document order; nothing ties a code to its
// message.
void Erreur(const QDomNode& section, Etat& etat) {
    for (QDomNode c = section.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (!AContenu(c))
            continue;
        if (NomEst(c, QStringLiteral("code")))
            etat.codesErreur.append(TexteElement(c));
        else if (NomEst(c, QStringLiteral("message")))
            etat.messagesErreur.append(TexteElement(c));
    }
}

// An address that is refused is kept apart in couvertureRefusee instead of being dropped, and
// urlCouverture is then left as it was.
void Couverture(const QDomNode& section, Etat& etat) {
    if (!AContenu(section))
        return;
    const QString adresse = TexteElement(section);
    if (AdresseWebPermise(adresse))
        etat.urlCouverture = adresse;
    else
        etat.couvertureRefusee = adresse;
}

void Titres(const QDomNode& section, mrtDBRecord& record) {
    for (QDomNode c = section.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (!AContenu(c))
            continue;
        if (NomEst(c, QStringLiteral("fr"))) {
            // The French title also serves as the original title until a "vo" element that follows
            // replaces it, so a film with only "fr" has both fields filled.
            record.SetValue(QStringLiteral("TitreVF"), TexteElement(c));
            record.SetValue(QStringLiteral("TitreVO"), TexteElement(c));
        } else if (NomEst(c, QStringLiteral("vo"))) {
            record.SetValue(QStringLiteral("TitreVO"), TexteElement(c));
        }
    }
}

void Edition(const QDomNode& section, mrtDBRecord& record) {
    if (!AContenu(section))
        return;
    // Extends the title already in the record, so Titres must have run before: "Film" with the
    // edition "Collector" becomes "Film (Collector)". TitreVO keeps the plain title.
    const QString titre = Texte(record, QStringLiteral("TitreVF"));
    record.SetValue(QStringLiteral("TitreVF"),
                    QString(titre + QStringLiteral(" (") + TexteElement(section) + u')'));
}

void Synopsis(const QDomNode& section, mrtDBRecord& record) {
    // Line breaks become spaces, which leaves the summary as one running paragraph.
    if (AContenu(section))
        record.SetValue(QStringLiteral("Synopsis"), TexteElement(section).replace(u'\n', u' '));
}

// Sorts the people by their "type" attribute: directors go to one list, actors and original voices
// share the other. Any other type is passed over.
void Stars(const QDomNode& section, Etat& etat) {
    const QString acteurs = QStringLiteral("Acteurs");
    pourChaque(section, "star", [&](const QDomNode& c) {
        const QString type = c.toElement().attribute(QStringLiteral("type"));
        const auto est = [&type](const char* nom) {
            // fromUtf8 is needed for the accented letter of "Réalisateur", which a Latin-1 reading
            // of the literal would split into two characters.
            return type.compare(QString::fromUtf8(nom), Qt::CaseInsensitive) == 0;
        };
        if (est("Réalisateur")) {
            etat.listes.Ajouter(QStringLiteral("Realisateurs"), kCR, TexteElement(c));
        } else if (est("Acteur")) {
            etat.listes.Ajouter(acteurs, kCR, TexteElement(c));
        } else if (est("Voix en VO")) {
            // The heading opens the field only when no actor stands before the first voice.
            QString& valeur = etat.listes.Valeur(acteurs);
            // On an empty field, voices V1 and V2 give the heading, then V1 and V2 on their own
            // lines. After an actor A the field reads A, V1, V2, one a line, without a heading.
            valeur += valeur.isEmpty() ? lsSourcesInternet::kVoixEnVO() + QStringLiteral(" :") + kCR : kCR;
            valeur += TexteElement(c);
        }
    });
}

void BandesAnnonces(const QDomNode& section, mrtDBRecord& record) {
    for (QDomNode c = section.firstChild(); !c.isNull(); c = c.nextSibling()) {
        // Content is not asked for here, unlike in the other sections, because the address is in
        // an attribute and the element may well be empty.
        if (!NomEst(c, QStringLiteral("bandeAnnonce")))
            continue;
        // Only a web address is kept: the trailer is opened from it.
        const QString url = c.toElement().attribute(QStringLiteral("url"));
        if (!AdresseWebPermise(url))
            continue;
        // Both fields are set together so that the type matches the address; when several trailers
        // are accepted, the last one stays.
        record.SetValue(QStringLiteral("BAChemin"), url);
        record.SetValue(QStringLiteral("BAType"), QStringLiteral("URL"));
    }
}

void ListeBonus(const QDomNode& section, Etat& etat) {
    pourChaque(section, "bonus", [&](const QDomNode& c) {
        // Line feeds become carriage returns, the line separator of list fields, so a bonus text
        // of several lines fills several lines of the field.
        etat.listes.Ajouter(QStringLiteral("Bonus"), kCR, TexteElement(c).replace(u'\n', u'\r'));
    });
}

void Soustitrage(const QDomNode& section, Etat& etat) {
    liste(section, "soustitre", "SousTitres", QStringLiteral(", "), etat);
}

void Categories(const QDomNode& section, Etat& etat) {
    liste(section, "categorie", "Genre", QStringLiteral(" / "), etat);
}

void ListePays(const QDomNode& section, Etat& etat) {
    liste(section, "pays", "Pays", QStringLiteral(" / "), etat);
}

// Goes through the tracks and, inside each, through its children in document order. Langues gets
// each language once, while Audio gets an entry for each code.
void AudioTracks(const QDomNode& section, Etat& etat) {
    for (QDomNode piste = section.firstChild(); !piste.isNull(); piste = piste.nextSibling()) {
        if (!NomEst(piste, QStringLiteral("track")))
            continue;
        for (QDomNode c = piste.firstChild(); !c.isNull(); c = c.nextSibling()) {
            if (!AContenu(c))
                continue;
            if (NomEst(c, QStringLiteral("langue"))) {
                // Kept in `etat` for the codes that follow, so a track's "langue" has to come
                // before its "code".
                etat.langueCourante = TexteElement(c);
                // Listed once: a language held anywhere in the list, in any case, is not added.
                if (!etat.listes.Valeur(QStringLiteral("Langues"))
                         .contains(etat.langueCourante, Qt::CaseInsensitive))
                    etat.listes.Ajouter(QStringLiteral("Langues"), QStringLiteral(", "), etat.langueCourante);
            } else if (NomEst(c, QStringLiteral("code"))) {
                // The code "DD 5.1" read after the language "Anglais" adds "DD 5.1 Anglais".
                etat.listes.Ajouter(QStringLiteral("Audio"), QStringLiteral(", "),
                                    TexteElement(c) + u' ' + etat.langueCourante);
            }
        }
    }
}

void Annee(const QDomNode& section, mrtDBRecord& record) {
    if (!AContenu(section))
        return;
    const QString texte = TexteElement(section);
    // A text that reads as zero leaves the year of the record unchanged. The text itself is
    // stored, not the number read from it.
    if (Commun::LectureNombre(texte) != 0)
        record.SetValue(QStringLiteral("Annee"), texte);
}

void Duree(const QDomNode& section, mrtDBRecord& record) {
    if (AContenu(section))
        record.SetValue(QStringLiteral("Duree"), TexteElement(section));
}

} // namespace SectionsDVDfr
