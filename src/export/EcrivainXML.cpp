#include "export/EcrivainXML.h"

#include "core/mrtXML.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "export/FilmExport.h"

#include <QUtf8StringView>
#include <algorithm>

#include <array>
#include <string>

namespace {

// The 37 children of a film element, in file order.
constexpr std::array<ColonneFilm, 37> kChampsFilm{
    ColonneFilm::ID,
    ColonneFilm::DateHeureMAJ,
    ColonneFilm::TitreVF,
    ColonneFilm::TitreVO,
    ColonneFilm::Genre,
    ColonneFilm::Pays,
    ColonneFilm::Annee,
    ColonneFilm::Duree,
    ColonneFilm::Note,
    ColonneFilm::Synopsis,
    ColonneFilm::Acteurs,
    ColonneFilm::Realisateurs,
    ColonneFilm::Commentaires,
    ColonneFilm::Support,
    ColonneFilm::NombreSupport,
    ColonneFilm::Edition,
    ColonneFilm::Zone,
    ColonneFilm::Langues,
    ColonneFilm::SousTitres,
    ColonneFilm::Audio,
    ColonneFilm::Bonus,
    ColonneFilm::EntreeType,
    ColonneFilm::EntreeSource,
    ColonneFilm::EntreePrix,
    ColonneFilm::EntreeDate,
    ColonneFilm::Sortie,
    ColonneFilm::SortieType,
    ColonneFilm::SortieDestinataire,
    ColonneFilm::SortiePrix,
    ColonneFilm::SortieDate,
    ColonneFilm::PretEnCours,
    ColonneFilm::FilmVu,
    ColonneFilm::Reference,
    ColonneFilm::BAType,
    ColonneFilm::BAChemin,
    ColonneFilm::MediaType,
    ColonneFilm::MediaChemin,
};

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

namespace {

// Appends the text escaped for an element's content: the characters XML reserves as entities, a
// carriage return as a reference (a raw one would read back as a line feed), the characters XML 1.0
// cannot hold left out (then true).
bool AjouterEchappe(QString& tampon, const QString& texte) {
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
    return propre.size() != texte.size();
}

// The same for a UTF-8 text, appended as UTF-8: valid texts without characters to leave out (the
// usual case) are escaped as they are, any other goes through the text form.
bool AjouterEchappe(TamponOctets& tampon, QByteArrayView texte) {
    const size_t depart = tampon.size();
    const char* c = texte.data();
    const char* fin = c + texte.size();
    const char* suite = c;
    bool valide = true;
    // Plain bytes skipped; a character from U+0080 is checked as it comes (those of lead byte 0xEF,
    // U+F000 to U+FFFF, some of which XML cannot hold, go the text way).
    while (valide && (c = PremierAVoir<'&', '<', '>'>(c, fin, true)) != fin) {
        const auto u = static_cast<unsigned char>(*c);
        if (u >= 0x80) {
            const int n = u == 0xEF ? 0 : SequenceUTF8(c, fin);
            valide = n > 0;
            c += n;
            continue;
        }
        if (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) {
            valide = false;
            continue;
        }
        if (u == 0x9 || u == 0xA) {
            ++c;
            continue;
        }
        tampon.appendTexte(suite, size_t(c - suite));
        if (u == '&')
            tampon.append("&amp;");
        else if (u == '<')
            tampon.append("&lt;");
        else if (u == '>')
            tampon.append("&gt;");
        else
            tampon.append("&#13;");
        suite = ++c;
    }
    if (valide) {
        tampon.appendTexte(suite, size_t(fin - suite));
        return false;
    }
    tampon.resize(depart);
    QString propre;
    const bool omis = AjouterEchappe(propre, QString::fromUtf8(texte));
    const QByteArray octets = propre.toUtf8();
    tampon.append(octets.constData(), size_t(octets.size()));
    return omis;
}

constexpr qsizetype kBloc = 32768;

} // namespace

EcrivainXML::EcrivainXML(QIODevice* sortie) : sortie_(sortie) {
    tampon_.reserve(kBloc + 4096);
}

void EcrivainXML::vider(qsizetype seuil) {
    if (qsizetype(tampon_.size()) < seuil)
        return;
    if (ok_ && sortie_->write(tampon_.data(), qint64(tampon_.size())) != qint64(tampon_.size()))
        ok_ = false;
    tampon_.clear();
}

void EcrivainXML::element(QLatin1StringView nom, const QString& texte) {
    QString echappe;
    omis_ |= AjouterEchappe(echappe, texte);
    ouvrir(nom);
    const QByteArray octets = echappe.toUtf8();
    tampon_.append(octets.constData(), size_t(octets.size()));
    fermer(nom);
}

void EcrivainXML::ouvrir(QLatin1StringView nom) {
    tampon_.append("    <");
    tampon_.append(nom.data(), nom.size());
    tampon_.push_back('>');
}

void EcrivainXML::fermer(QLatin1StringView nom) {
    tampon_.append("</");
    tampon_.append(nom.data(), nom.size());
    tampon_.append(">\n");
}

void EcrivainXML::Commencer(const QString& racine) {
    racine_ = racine;
    tampon_.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<");
    const QByteArray nom = racine.toUtf8();
    tampon_.append(nom.constData(), size_t(nom.size()));
    tampon_.append(">\n");
}

void EcrivainXML::EcrireFilm(const mrtDBRecord& film, const QString& nomElement) {
    EcrireFilm(FilmExportDe(film), nomElement);
}

void EcrivainXML::EcrireFilm(const FilmExport& film, const QString& nomElement) {
    // The tags between two values: a child's closing tag and the next one's opening tag, the film's
    // own around them (made again only when the film element's name changes).
    if (balises_.empty() || nomElement != elementFilm_) {
        elementFilm_ = nomElement;
        const std::string element = nomElement.toStdString();
        const size_t n = kChampsFilm.size();
        balises_.resize(n + 1);
        for (size_t i = 0; i <= n; ++i) {
            balises_[i] = i == 0 ? "  <" + element + ">\n"
                                 : "</" + std::string(NomColonneFilm(kChampsFilm[i - 1])) + ">\n";
            balises_[i] += i < n ? "    <" + std::string(NomColonneFilm(kChampsFilm[i])) + '>'
                                 : "  </" + element + ">\n";
        }
    }
    for (size_t i = 0; i < kChampsFilm.size(); ++i) {
        const ColonneFilm c = kChampsFilm[i];
        tampon_.append(balises_[i]);
        if (FilmExport::EstPrix(c)) {
            const TextePrix prix(film.Prix(c));
            tampon_.append(prix.Vue().data(), size_t(prix.Vue().size()));
        } else {
            omis_ |= AjouterEchappe(tampon_, film.Texte(c));
        }
    }
    tampon_.append(balises_.back());
    vider(kBloc);
}

void EcrivainXML::EcrireEmprunt(qint64 idEmprunt, const mrtDBBorrower& emprunt, bool avecTitre,
                                const QString& titre) {
    tampon_.append("  <Emprunt>\n");
    element(QLatin1StringView("ID"), QString::number(idEmprunt));
    element(QLatin1StringView("DateHeureMAJ"), emprunt.DateHeureMAJ);
    element(QLatin1StringView("Emprunteur"), emprunt.Emprunteur);
    element(QLatin1StringView("DateEmprunt"), emprunt.DateEmprunt);
    element(QLatin1StringView("DateRetour"), emprunt.DateRetour);
    element(QLatin1StringView("IDFilm"), emprunt.IDFilm);
    if (avecTitre)
        element(QLatin1StringView("TitreVF"), titre);
    tampon_.append("  </Emprunt>\n");
    vider(kBloc);
}

void EcrivainXML::Terminer() {
    tampon_.append("</");
    const QByteArray nom = racine_.toUtf8();
    tampon_.append(nom.constData(), size_t(nom.size()));
    tampon_.append(">\n");
    vider(0);
}
