/*
 * Turns an address clicked in the detail page into an action, a film id and a person's name. Lire
 * takes the action from the host alone, then the film from the query, and decodes a name only for
 * the two person actions. Cible writes the film part that Lire reads back.
 */
#include "detailview/RequeteDetail.h"

#include "detailview/SautDeLigneHTML.h"

#include <QUrlQuery>

namespace {

struct Mot {
    const char* texte;
    RequeteDetail::Action action;
};

// The whole host must equal a word, so "marquervu" and "marquernonvu" are never mistaken for each
// other, whatever their order.
constexpr Mot kMots[] = {{"imprimer", RequeteDetail::Imprimer},
                         {"affiche", RequeteDetail::Affiche},
                         {"restituer", RequeteDetail::Restituer},
                         {"preter", RequeteDetail::Preter},
                         {"voir_ba", RequeteDetail::VoirBA},
                         {"voir_media", RequeteDetail::VoirMedia},
                         {"marquernonvu", RequeteDetail::MarquerNonVu},
                         {"marquervu", RequeteDetail::MarquerVu},
                         {"voir_acteur", RequeteDetail::VoirActeur},
                         {"voir_realisateur", RequeteDetail::VoirRealisateur}};

} // namespace

QString RequeteDetail::Cible(qint64 id) {
    return QStringLiteral("/?film=") + QString::number(id);
}

RequeteDetail RequeteDetail::Lire(const QUrl& adresse) {
    RequeteDetail r;
    if (adresse.scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) != 0)
        return r;
    const QString hote = adresse.host(QUrl::FullyDecoded);
    for (const Mot& m : kMots) {
        if (hote.compare(QLatin1String(m.texte), Qt::CaseInsensitive) == 0) {
            r.action = m.action;
            break;
        }
    }
    if (const QString film = QUrlQuery(adresse).queryItemValue(QStringLiteral("film")); !film.isEmpty()) {
        bool lu = false;
        const qint64 id = film.toLongLong(&lu);
        // Text that is not a number, or a negative one, leaves film at -1; 0 is accepted.
        if (lu && id >= 0)
            r.film = id;
    }
    if (r.action == VoirActeur || r.action == VoirRealisateur) {
        // The encoded name is the text after the first "nom=", up to a further "nom=" if any.
        const QString requete = adresse.query(QUrl::FullyEncoded);
        // Searched while still encoded: a "nom=" inside a name reads "nom%3D" here and cannot cut
        // it.
        const qsizetype debut = requete.indexOf(QStringLiteral("nom="));
        // Without a name a person link asks for nothing: the action and film already read are
        // dropped too.
        if (debut < 0)
            return RequeteDetail{};
        QString encode = requete.mid(debut + 4);
        const qsizetype fin = encode.indexOf(QStringLiteral("nom="));
        if (fin >= 0)
            encode.truncate(fin);
        r.nom = DetailHTML::DecoderNom(encode);
    }
    return r;
}
