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

namespace {

// Appends the text escaped for an element's content: the characters XML reserves as entities, a
// carriage return as a reference (a raw one would read back as a line feed), the characters XML 1.0
// cannot hold left out.
void AjouterEchappe(QString& tampon, const QString& texte) {
    const QString propre = TexteXML(texte);
    const QChar* debut = propre.constData();
    const QChar* fin = debut + propre.size();
    const QChar* suite = debut;
    for (const QChar* c = debut; c != fin; ++c) {
        const char16_t u = c->unicode();
        if (u != u'&' && u != u'<' && u != u'>' && u != u'\r')
            continue;
        tampon.append(suite, c - suite);
        tampon.append(u == u'&'   ? QLatin1StringView("&amp;")
                      : u == u'<' ? QLatin1StringView("&lt;")
                      : u == u'>' ? QLatin1StringView("&gt;")
                                  : QLatin1StringView("&#13;"));
        suite = c + 1;
    }
    tampon.append(suite, fin - suite);
}

constexpr qsizetype kBloc = 32768;

} // namespace

EcrivainXML::EcrivainXML(QIODevice* sortie) : sortie_(sortie) {
    tampon_.reserve(kBloc + 4096);
}

void EcrivainXML::vider(qsizetype seuil) {
    if (tampon_.size() < seuil)
        return;
    const QByteArray octets = tampon_.toUtf8();
    tampon_.clear();
    if (ok_ && sortie_->write(octets) != octets.size())
        ok_ = false;
}

void EcrivainXML::element(QLatin1StringView nom, const QString& texte) {
    tampon_.append(QLatin1StringView("    <"));
    tampon_.append(nom);
    tampon_.append(u'>');
    AjouterEchappe(tampon_, texte);
    tampon_.append(QLatin1StringView("</"));
    tampon_.append(nom);
    tampon_.append(QLatin1StringView(">\n"));
}

void EcrivainXML::Commencer(const QString& racine) {
    racine_ = racine;
    tampon_.append(QLatin1StringView("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<"));
    tampon_.append(racine);
    tampon_.append(QLatin1StringView(">\n"));
}

void EcrivainXML::EcrireFilm(const mrtDBRecord& film, const QString& nomElement) {
    tampon_.append(QLatin1StringView("  <"));
    tampon_.append(nomElement);
    tampon_.append(QLatin1StringView(">\n"));
    static const QList<QString> noms = [] {
        QList<QString> n;
        for (const char* nom : kChampsFilm)
            n << QString::fromLatin1(nom);
        return n;
    }();
    for (qsizetype i = 0; i < noms.size(); ++i) {
        const QVariant v = film.GetValue(noms[i]);
        element(QLatin1StringView(kChampsFilm[size_t(i)]),
                EstPrix(kChampsFilm[size_t(i)]) ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    }
    tampon_.append(QLatin1StringView("  </"));
    tampon_.append(nomElement);
    tampon_.append(QLatin1StringView(">\n"));
    vider(kBloc);
}

void EcrivainXML::EcrireEmprunt(qint64 idEmprunt, const mrtDBBorrower& emprunt, bool avecTitre,
                                const QString& titre) {
    tampon_.append(QLatin1StringView("  <Emprunt>\n"));
    element(QLatin1StringView("ID"), QString::number(idEmprunt));
    element(QLatin1StringView("DateHeureMAJ"), emprunt.DateHeureMAJ);
    element(QLatin1StringView("Emprunteur"), emprunt.Emprunteur);
    element(QLatin1StringView("DateEmprunt"), emprunt.DateEmprunt);
    element(QLatin1StringView("DateRetour"), emprunt.DateRetour);
    element(QLatin1StringView("IDFilm"), emprunt.IDFilm);
    if (avecTitre)
        element(QLatin1StringView("TitreVF"), titre);
    tampon_.append(QLatin1StringView("  </Emprunt>\n"));
    vider(kBloc);
}

void EcrivainXML::Terminer() {
    tampon_.append(QLatin1StringView("</"));
    tampon_.append(racine_);
    tampon_.append(QLatin1StringView(">\n"));
    vider(0);
}
