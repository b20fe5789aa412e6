#include "sources/LecteurMovieCovers.h"

#include "core/CommunNombres.h"
#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "scripts/TexteRecherche.h"
#include "sources/LectureCommune.h"
#include "sources/lsSourcesInternet.h"

#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <cmath>

using Commun::LectureNombre;
using LectureCommune::kCR;

namespace {

// Calls `f` with each line of a reply, without its line break, until `f` returns false: a final line
// break ends the last line, and an empty reply is one empty line. Only the current line is held.
template <typename F> void pourChaqueLigne(const QByteArray& octets, F&& f) {
    const auto sansCR = [](QByteArrayView l) { return l.endsWith('\r') ? l.chopped(1) : l; };
    qsizetype debut = 0;
    while (true) {
        const qsizetype fin = octets.indexOf('\n', debut);
        if (fin < 0)
            break;
        if (!f(sansCR(QByteArrayView(octets).sliced(debut, fin - debut))))
            return;
        debut = fin + 1;
    }
    if (debut < octets.size() || octets.isEmpty())
        f(sansCR(QByteArrayView(octets).sliced(debut)));
}

int entier(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1.0e6)
        return 0;
    return int(v);
}

// The identifier as one path segment: everything but letters, digits, "-._~" and the sub-delimiters
// is percent-encoded, so that it can neither leave the cover path nor make the address invalid.
QString echapperIdentifiant(const QString& id) {
    return QString::fromLatin1(QUrl::toPercentEncoding(id, "!$&'()*+,;=:@"));
}

// Whether a reply is a web page (the site's error, maintenance or consent page) rather than the site's
// plain text: its first non-blank line starts with a tag.
bool estPageWeb(QByteArrayView octets) {
    return octets.trimmed().startsWith('<');
}

} // namespace

QString LecteurMovieCovers::DecodeIDMC(const QString& cellule) {
    if (!cellule.endsWith(u')'))
        return cellule;
    const qsizetype a = cellule.indexOf(u'(');
    if (a < 0)
        return cellule;
    qsizetype b = cellule.indexOf(u'(', a + 1);
    if (b < 0)
        b = a;
    // The group lies between that "(" and the final ")".
    const QString groupe = cellule.mid(b + 1, cellule.size() - b - 2);
    if (LectureNombre(groupe) < 1900 && groupe.size() <= 4) {
        const QString avant = cellule.left(std::max<qsizetype>(0, b - 1));
        return groupe + (groupe.endsWith(u'\'') ? QString() : QStringLiteral(" ")) + avant;
    }
    return cellule;
}

QStringList LecteurMovieCovers::MotsCles(const QString& texte) {
    QStringList mots;
    for (const QString& piece : texte.split(u' ')) {
        if (piece.size() >= 2)
            mots.append(TexteRecherche::RemoveAccents(piece));
    }
    return mots;
}

int LecteurMovieCovers::Duree(const QString& ligne) {
    const qsizetype h = ligne.indexOf(u'H', 0, Qt::CaseInsensitive);
    if (h < 0)
        return entier(LectureNombre(ligne));
    const qsizetype h2 = ligne.indexOf(u'H', h + 1, Qt::CaseInsensitive);
    const QString minutes = h2 < 0 ? ligne.mid(h + 1) : ligne.mid(h + 1, h2 - h - 1);
    return entier(LectureNombre(ligne.left(h)) * 60 + LectureNombre(minutes));
}

QString LecteurMovieCovers::AdresseCouverture(const QString& base, const QString& idmc) {
    // No film named: nothing to ask for.
    if (idmc.isEmpty())
        return QString();
    QString adresse = base;
    while (adresse.endsWith(u'/'))
        adresse.chop(1);
    adresse += QStringLiteral("/getjpg.html/") + echapperIdentifiant(idmc) + QStringLiteral(".jpg");
    return LectureCommune::AdresseWebPermise(adresse) ? adresse : QString();
}

QString LecteurMovieCovers::CasseTitre(const QString& texte) {
    QString resultat = texte.toLower();
    bool debutMot = true;
    for (QChar& c : resultat) {
        if (c.isLetter()) {
            if (debutMot)
                c = c.toUpper();
            debutMot = false;
        } else {
            // An apostrophe or a digit inside a word does not start a new one: "L'amour", "2nd".
            debutMot = !(c == u'\'' || c.isDigit());
        }
    }
    return resultat;
}

std::optional<ErreurLecture> LecteurMovieCovers::ErreurFichier(bool detail, int) const {
    if (detail)
        return std::nullopt;
    return ErreurLecture{0, lsSourcesInternet::kErreurMovieCovers(), lsCommuns::kFichierVideOuIllisible()};
}

ResultatListe LecteurMovieCovers::LireListe(const QByteArray& reponse, const ContexteLecture& contexte) {
    ResultatListe r;
    if (estPageWeb(reponse)) {
        r.etat = lsSourcesInternet::kFinAnalyse();
        r.erreur = ErreurLecture{0, lsSourcesInternet::kErreurMovieCovers(),
                                 lsSourcesInternet::kPageAuLieuDeListe()};
        return r;
    }
    QStringList mots = MotsCles(contexte.motsCles);
    for (QString& m : mots)
        m = m.toUpper();
    qsizetype lues = 0;
    pourChaqueLigne(reponse, [&](QByteArrayView ligne) {
        ++lues;
        const QString texte = QString::fromUtf8(ligne).replace(QLatin1String("%26"), QLatin1String("&"));
        const QString majuscules = texte.toUpper();
        const bool trouve = std::all_of(mots.cbegin(), mots.cend(),
                                        [&majuscules](const QString& m) { return majuscules.contains(m); });
        if (trouve)
            r.titres.append({QString(), texte});
        return true;
    });
    r.etat = QString(lsSourcesInternet::kTitresTrouves())
                 .replace(QLatin1String("%1"), QString::number(r.titres.size())) +
             QStringLiteral(" - ") +
             lsCommuns::kLignesLues().replace(QLatin1String("%1"), QString::number(lues));
    return r;
}

ResultatDetail LecteurMovieCovers::LireDetail(const QByteArray& reponse, const ContexteLecture& contexte,
                                              mrtDBRecord& tempRecord) {
    ResultatDetail r;
    r.etat = lsSourcesInternet::kFinAnalyse();
    tempRecord.Clear();
    // A page instead of a sheet: nothing is read, and that is said.
    if (estPageWeb(reponse)) {
        r.erreur = ErreurLecture{0, lsSourcesInternet::kErreurMovieCovers(),
                                 lsSourcesInternet::kPageAuLieuDeFiche()};
        return r;
    }
    // Lines after the tenth are not used.
    QStringList l;
    pourChaqueLigne(reponse, [&l](QByteArrayView ligne) {
        l.append(QString::fromLatin1(ligne));
        return l.size() < 10;
    });
    const auto ligne = [&l](qsizetype n) { return l.value(n - 1); };

    tempRecord.SetValue(QStringLiteral("TitreVF"), ligne(1));
    r.urlAffiche = AdresseCouverture(contexte.baseMovieCovers, contexte.cleDetail);
    if (l.size() >= 2)
        tempRecord.SetValue(QStringLiteral("Realisateurs"), ligne(2).replace(u'/', kCR));
    if (l.size() >= 3)
        tempRecord.SetValue(QStringLiteral("Annee"), ligne(3));
    if (l.size() >= 4)
        tempRecord.SetValue(QStringLiteral("Pays"), ligne(4));
    if (l.size() >= 5)
        tempRecord.SetValue(QStringLiteral("Genre"), ligne(5).replace(u',', u'/'));
    if (l.size() >= 6)
        tempRecord.SetValue(QStringLiteral("Duree"), Duree(ligne(6)));
    if (l.size() >= 7)
        tempRecord.SetValue(QStringLiteral("Acteurs"), ligne(7).replace(u';', kCR));
    if (l.size() >= 8)
        tempRecord.SetValue(QStringLiteral("Synopsis"), ligne(8));
    if (l.size() >= 10)
        tempRecord.SetValue(QStringLiteral("TitreVO"), ligne(10));
    for (const char* champ : {"TitreVF", "TitreVO", "Realisateurs", "Acteurs"}) {
        const QString nom = QLatin1String(champ);
        tempRecord.SetValue(nom, CasseTitre(LectureCommune::Texte(tempRecord, nom)));
    }
    r.champsDecoches = {QStringLiteral("Edition"),      QStringLiteral("Bonus"),
                        QStringLiteral("Commentaires"), QStringLiteral("Langues"),
                        QStringLiteral("SousTitres"),   QStringLiteral("Audio"),
                        QStringLiteral("BAChemin")};
    r.lu = true;
    return r;
}
