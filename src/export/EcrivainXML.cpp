#include "export/EcrivainXML.h"

#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"

#include <array>

namespace {

// The 37 children of a film element, in file order.
constexpr std::array<const char*, 37> kChampsFilm{
    "ID",           "DateHeureMAJ", "TitreVF",       "TitreVO",
    "Genre",        "Pays",         "Annee",         "Duree",
    "Note",         "Synopsis",     "Acteurs",       "Realisateurs",
    "Commentaires", "Support",      "NombreSupport", "Edition",
    "Zone",         "Langues",      "SousTitres",    "Audio",
    "Bonus",        "EntreeType",   "EntreeSource",  "EntreePrix",
    "EntreeDate",   "Sortie",       "SortieType",    "SortieDestinataire",
    "SortiePrix",   "SortieDate",   "PretEnCours",   "FilmVu",
    "Reference",    "BAType",       "BAChemin",      "MediaType",
    "MediaChemin",
};

bool EstPrix(const char* nom) {
    return qstrcmp(nom, "EntreePrix") == 0 || qstrcmp(nom, "SortiePrix") == 0;
}

} // namespace

void EcrireElementXML(QXmlStreamWriter& xml, const QString& nom, const QString& texte) {
    const QString propre = TexteXML(texte);
    if (!propre.contains(u'\r')) {
        xml.writeTextElement(nom, propre);
        return;
    }
    // A raw carriage return would read back as a line feed: it is written as a reference.
    xml.writeStartElement(nom);
    const QStringList morceaux = propre.split(u'\r');
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        if (i)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!morceaux[i].isEmpty())
            xml.writeCharacters(morceaux[i]);
    }
    xml.writeEndElement();
}

QString TexteXML(const QString& texte) {
    auto permis = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    };
    // Most texts hold nothing to remove: they are returned as they are.
    bool propre = true;
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20 ? !permis(u) : (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE) {
            propre = false;
            break;
        }
    }
    if (propre)
        return texte;
    QString sortie;
    sortie.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            sortie.append(c);
            sortie.append(texte.at(++i));
            continue;
        }
        if (!c.isSurrogate() && permis(c.unicode()))
            sortie.append(c);
    }
    return sortie;
}

EcrivainXML::EcrivainXML(QIODevice* sortie) : xml_(sortie) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(2);
}

void EcrivainXML::Commencer(const QString& racine) {
    xml_.writeStartDocument();
    xml_.writeStartElement(racine);
}

void EcrivainXML::EcrireFilm(const mrtDBRecord& film, const QString& nomElement) {
    xml_.writeStartElement(nomElement);
    for (const char* nom : kChampsFilm) {
        const QVariant v = film.GetValue(QLatin1String(nom));
        EcrireElementXML(xml_, QLatin1String(nom),
                         EstPrix(nom) ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    }
    xml_.writeEndElement();
}

void EcrivainXML::EcrireEmprunt(qint64 idEmprunt, const mrtDBBorrower& emprunt, bool avecTitre,
                                const QString& titre) {
    xml_.writeStartElement(QStringLiteral("Emprunt"));
    xml_.writeTextElement(QStringLiteral("ID"), QString::number(idEmprunt));
    EcrireElementXML(xml_, QStringLiteral("DateHeureMAJ"), emprunt.DateHeureMAJ);
    EcrireElementXML(xml_, QStringLiteral("Emprunteur"), emprunt.Emprunteur);
    EcrireElementXML(xml_, QStringLiteral("DateEmprunt"), emprunt.DateEmprunt);
    EcrireElementXML(xml_, QStringLiteral("DateRetour"), emprunt.DateRetour);
    EcrireElementXML(xml_, QStringLiteral("IDFilm"), emprunt.IDFilm);
    if (avecTitre)
        EcrireElementXML(xml_, QStringLiteral("TitreVF"), titre);
    xml_.writeEndElement();
}

void EcrivainXML::Terminer() {
    xml_.writeEndDocument();
}
