#include "sources/LecteurDVDfr.h"

#include "core/XmlBorne.h"
#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "reseau/lsReseau.h"
#include "scripts/TexteRecherche.h"
#include "sources/LectureCommune.h"
#include "sources/lsSourcesInternet.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace LectureCommune;

namespace {

ErreurLecture erreurLecture(int code = 0) {
    return {code, lsSourcesInternet::kErreurDVDfr(), lsCommuns::kFichierVideOuIllisible()};
}

// Whether the reply says it is UTF-8, or names no encoding, which XML then reads as UTF-8.
bool declareUtf8(const QByteArray& reponse) {
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']*)["'])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(reponse.left(256)));
    if (!m.hasMatch())
        return true;
    const QString nom = m.captured(1).toLower();
    return nom == u"utf-8" || nom == u"utf8";
}

// Whitespace-only text nodes are not kept; the bytes are read in the encoding the reply declares, and
// a reply nested deeper or made of more elements than any real one is refused before a tree is built. A UTF-8
// reply holding bytes that are not UTF-8 is read as UTF-8 text, each bad byte a replacement character: one
// bad byte does not lose the film.
bool charger(QDomDocument& doc, const QByteArray& reponse) {
    // Far more than a reply of the service holds (a list of a few hundred discs, a detail of a few
    // hundred names), and a tree of a few hundred megabytes at most. A web page well formed as XML (the
    // site's maintenance page) is no reply of the service: read, it would give an empty film.
    constexpr qint64 kElementsMax = 1000000;
    const auto lire = [&doc](const QByteArray& octets) {
        return XmlBorne::Charger(doc, octets, nullptr, nullptr, XmlBorne::kProfondeurMax, {},
                                 XmlBorne::Blancs::Ecartes, kElementsMax) &&
               doc.documentElement().tagName().compare(QLatin1String("html"), Qt::CaseInsensitive) != 0;
    };
    if (lire(reponse))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8(reponse);
    if (!utf8.hasError() || !declareUtf8(reponse))
        return false;
    return lire(texte.toUtf8());
}

// One film of the search reply, its values kept until its row is written.
struct Film {
    QString edition;
    QString media;
    QString annee;
    QStringList noms;
};

QString suffixes(const Film& f) {
    QString s;
    if (!f.edition.isEmpty())
        s += QStringLiteral(" (") + f.edition + u')';
    if (!f.media.isEmpty())
        s += QStringLiteral(" (") + f.media + u')';
    const QString noms = f.noms.join(QStringLiteral(", "));
    if (!f.annee.isEmpty() && !noms.isEmpty())
        s += QStringLiteral(" (") + f.annee + QStringLiteral(", ") + noms + u')';
    else if (!f.annee.isEmpty())
        s += QStringLiteral(" (") + f.annee + u')';
    else if (!noms.isEmpty())
        s += QStringLiteral(" (") + noms + u')';
    return s;
}

} // namespace

std::optional<ErreurLecture> LecteurDVDfr::ErreurFichier(bool, int code) const {
    return erreurLecture(code);
}

ResultatListe LecteurDVDfr::LireListe(const QByteArray& reponse, const ContexteLecture&) {
    ResultatListe r;
    // The rows read before a failure stay.
    const auto echec = [&r] {
        r.etat = lsSourcesInternet::kFinAnalyse();
        r.erreur = erreurLecture();
        return r;
    };
    QDomDocument doc;
    if (!charger(doc, reponse))
        return echec();
    for (QDomNode film = doc.documentElement().firstChild(); !film.isNull(); film = film.nextSibling()) {
        Film f;
        for (QDomNode n = film.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (NomEst(n, QStringLiteral("id"))) {
                if (!AContenu(n))
                    return echec();
                r.titres.append({TexteElement(n), QString()});
            } else if (NomEst(n, QStringLiteral("titres"))) {
                for (QDomNode t = n.firstChild(); !t.isNull(); t = t.nextSibling()) {
                    if (!NomEst(t, QStringLiteral("fr")))
                        continue;
                    if (!AContenu(t))
                        return echec();
                    // A title met before any row has nowhere to go.
                    if (!r.titres.isEmpty())
                        r.titres.last().titre = TexteElement(t);
                }
            } else if (NomEst(n, QStringLiteral("edition"))) {
                if (AContenu(n))
                    f.edition = TexteElement(n);
            } else if (NomEst(n, QStringLiteral("media"))) {
                if (AContenu(n))
                    f.media = TexteElement(n);
            } else if (NomEst(n, QStringLiteral("annee"))) {
                if (AContenu(n))
                    f.annee = TexteElement(n);
            } else if (NomEst(n, QStringLiteral("stars"))) {
                for (QDomNode s = n.firstChild(); !s.isNull(); s = s.nextSibling()) {
                    if (!NomEst(s, QStringLiteral("star")))
                        continue;
                    if (!AContenu(s))
                        return echec();
                    f.noms.append(TexteElement(s));
                }
            }
        }
        if (!r.titres.isEmpty())
            r.titres.last().titre += suffixes(f);
    }
    r.etat =
        lsSourcesInternet::kTitresTrouves().replace(QLatin1String("%1"), QString::number(r.titres.size()));
    return r;
}

ResultatDetail LecteurDVDfr::LireDetail(const QByteArray& reponse, const ContexteLecture&,
                                        mrtDBRecord& tempRecord) {
    namespace S = SectionsDVDfr;
    ResultatDetail r;
    r.etat = lsSourcesInternet::kFinAnalyse();
    tempRecord.Clear();
    const auto echec = [&r, &tempRecord] {
        tempRecord.Clear();
        r.urlAffiche.clear();
        r.erreur = erreurLecture();
        return r;
    };
    QDomDocument doc;
    if (!charger(doc, reponse))
        return echec();
    S::Etat etat;
    for (QDomNode n = doc.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QString nom = n.nodeName().toLower();
        if (nom == QLatin1String("error"))
            S::Erreur(n, etat);
        else if (nom == QLatin1String("cover"))
            S::Couverture(n, etat);
        else if (nom == QLatin1String("titres"))
            S::Titres(n, tempRecord);
        else if (nom == QLatin1String("edition"))
            S::Edition(n, tempRecord);
        else if (nom == QLatin1String("synopsis"))
            S::Synopsis(n, tempRecord);
        else if (nom == QLatin1String("stars"))
            S::Stars(n, etat);
        else if (nom == QLatin1String("bandesannonces"))
            S::BandesAnnonces(n, tempRecord);
        else if (nom == QLatin1String("listebonus"))
            S::ListeBonus(n, etat);
        else if (nom == QLatin1String("soustitrage"))
            S::Soustitrage(n, etat);
        else if (nom == QLatin1String("audiotracks"))
            S::AudioTracks(n, etat);
        else if (nom == QLatin1String("annee"))
            S::Annee(n, tempRecord);
        else if (nom == QLatin1String("duree"))
            S::Duree(n, tempRecord);
        else if (nom == QLatin1String("categories"))
            S::Categories(n, etat);
        else if (nom == QLatin1String("listepays"))
            S::ListePays(n, etat);
    }
    // An error code needs its message at the same position.
    if (etat.codesErreur.size() > etat.messagesErreur.size())
        return echec();
    etat.listes.Ecrire(tempRecord);

    // The disc's edition goes into the title only; the film keeps its own unless the row is ticked.
    r.champsDecoches.append(QStringLiteral("Edition"));
    tempRecord.SetValue(QStringLiteral("Edition"), QString());
    for (const char* champ : {"Bonus", "Synopsis"}) {
        const QString nom = QLatin1String(champ);
        tempRecord.SetValue(nom, TexteRecherche::TransformeAccents(Texte(tempRecord, nom)));
    }
    QString erreurs;
    for (qsizetype i = 0; i < etat.codesErreur.size(); ++i)
        erreurs += etat.codesErreur[i] + QStringLiteral(" : ") + etat.messagesErreur[i] + u'\n';
    if (!erreurs.isEmpty())
        r.erreur = ErreurLecture{0, lsSourcesInternet::kErreurDVDfr(), erreurs};
    r.urlAffiche = etat.urlCouverture;
    // No cover asked for: the status says why, rather than only that the analysis ended.
    if (r.urlAffiche.isEmpty() && !etat.couvertureRefusee.isEmpty())
        r.etat += u' ' + lsReseau::kAdresseRefusee().arg(etat.couvertureRefusee.left(200));
    r.lu = true;
    return r;
}
