// Labels of the columns and the leading articles of titles.
#include "db/lsDB.h"
#include "db/mrtDBRecord.h"

#include "core/Localisation.h"

namespace {

// The two link columns are labelled by the film list's own texts.
QString lsPrincipal_kBandeAnnonce() {
    return Localisation::Texte(QStringLiteral("lsPrincipal.kBandeAnnonce"), QStringLiteral("Trailer"));
}
QString lsPrincipal_kLienVersLeFilm() {
    return Localisation::Texte(QStringLiteral("lsPrincipal.kLienVersLeFilm"),
                               QStringLiteral("Link to movie"));
}

// The table keeps a function and not a text, so the label is asked for at each call and is not
// fixed when the static table is first built.
struct Libelle {
    const char* colonne;
    QString (*texte)();
};

QString premiereMajuscule(const QString& titre) {
    // An ASCII letter that is already a capital, or no letter: the title as it is.
    if (titre.isEmpty() || (titre.front().unicode() < 0x80 && !titre.front().isLower()))
        return titre;
    // A first letter outside ASCII always comes here: "été" becomes "Été". The capital is made
    // from a string and not from a character, so it may take more than one.
    return titre.left(1).toUpper() + titre.mid(1);
}

// Whether `titre` begins with `article` once upper-cased, as `titre.left(n).toUpper() == article` says:
// a letter whose capital takes more than one character never matches one of an article's.
bool commencePar(QStringView titre, const QString& article) {
    // Also keeps the loop below from reading past the end of a short title.
    if (titre.size() < article.size())
        return false;
    for (qsizetype i = 0; i < article.size(); ++i)
        if (titre[i].toUpper() != article[i])
            return false;
    return true;
}

} // namespace

// Names are compared with their case, one after the other. IDEmprunt and IDAffiche have no entry
// and give the empty text, as does an unknown name.
QString mrtDBRecord::GetDBLabel(const QString& column) {
    static const Libelle libelles[] = {
        {"ID", [] { return lsDB::kDBID(); }},
        {"DateHeureMAJ", [] { return lsDB::kDBDateHeureMAJ(); }},
        {"TitreVF", [] { return lsDB::kDBTitreVF(); }},
        {"TitreVO", [] { return lsDB::kDBTitreVO(); }},
        {"Genre", [] { return lsDB::kDBGenre(); }},
        {"Pays", [] { return lsDB::kDBPays(); }},
        {"Annee", [] { return lsDB::kDBAnnee(); }},
        {"Duree", [] { return lsDB::kDBDuree(); }},
        {"Note", [] { return lsDB::kDBNote(); }},
        {"Synopsis", [] { return lsDB::kDBSynopsis(); }},
        {"Acteurs", [] { return lsDB::kDBActeurs(); }},
        {"Realisateurs", [] { return lsDB::kDBRealisateurs(); }},
        {"Commentaires", [] { return lsDB::kDBCommentaires(); }},
        {"Support", [] { return lsDB::kDBSupport(); }},
        {"NombreSupport", [] { return lsDB::kDBNombreSupport(); }},
        {"Edition", [] { return lsDB::kDBEdition(); }},
        {"Zone", [] { return lsDB::kDBZone(); }},
        {"Langues", [] { return lsDB::kDBLangues(); }},
        {"Audio", [] { return lsDB::kDBAudio(); }},
        {"SousTitres", [] { return lsDB::kDBSousTitres(); }},
        {"Bonus", [] { return lsDB::kDBBonus(); }},
        {"EntreeType", [] { return lsDB::kDBEntreeType(); }},
        {"EntreeSource", [] { return lsDB::kDBEntreeSource(); }},
        {"EntreeDate", [] { return lsDB::kDBEntreeDate(); }},
        {"EntreePrix", [] { return lsDB::kDBEntreePrix(); }},
        {"Sortie", [] { return lsDB::kDBSorti(); }},
        {"SortieType", [] { return lsDB::kDBSortieType(); }},
        {"SortieDestinataire", [] { return lsDB::kDBSortieDestinataire(); }},
        {"SortieDate", [] { return lsDB::kDBSortieDate(); }},
        {"SortiePrix", [] { return lsDB::kDBSortiePrix(); }},
        {"PretEnCours", [] { return lsDB::kDBPretEnCours(); }},
        {"FilmVu", [] { return lsDB::kDBFilmVu(); }},
        {"Reference", [] { return lsDB::kDBReference(); }},
        {"BAType", [] { return lsDB::kDBBAType(); }},
        {"BAChemin", lsPrincipal_kBandeAnnonce},
        {"MediaType", [] { return lsDB::kDBMediaType(); }},
        {"MediaChemin", lsPrincipal_kLienVersLeFilm},
        {"Emprunteur", [] { return lsDB::kDBEmprunteur(); }},
        {"DateEmprunt", [] { return lsDB::kDBDateEmprunt(); }},
        {"DateRetour", [] { return lsDB::kDBDateRetour(); }},
        {"Affiche", [] { return lsDB::kDBAffiche(); }},
        {"Taille", [] { return lsDB::kDBTaille(); }},
    };
    for (const Libelle& l : libelles) {
        if (column == QLatin1String(l.colonne))
            return l.texte();
    }
    return QString();
}

// Each article ends with a space or an apostrophe, so "LES " does not match "Leslie". The order
// counts, as the list is gone through once: "À LA " stands before "À ", so "À la plage" gives
// "Plage (À la)" and not "Plage (À) (la)".
const QStringList& mrtDBRecord::Articles() {
    static const QStringList articles{
        QStringLiteral("UN "),   QStringLiteral("UNE "),  QStringLiteral("A LA "),  QStringLiteral("À LA "),
        QStringLiteral("Â LA "), QStringLiteral("Á LA "), QStringLiteral("AUX "),   QStringLiteral("LES "),
        QStringLiteral("LE "),   QStringLiteral("LA "),   QStringLiteral("L'"),     QStringLiteral("A L'"),
        QStringLiteral("À L'"),  QStringLiteral("Â L'"),  QStringLiteral("Á L'"),   QStringLiteral("A "),
        QStringLiteral("À "),    QStringLiteral("Â "),    QStringLiteral("Á "),     QStringLiteral("AU "),
        QStringLiteral("DES "),  QStringLiteral("DU "),   QStringLiteral("DE LA "), QStringLiteral("AN "),
        QStringLiteral("THE "),
    };
    return articles;
}

// "The Kid" gives "Kid, The" in mode 1 and "Kid (The)" in any other. A title made of the bare word
// "The" lacks the space that the article needs, and stays whole.
QString mrtDBRecord::MoveArticles(const QString& title, qint64 mode) {
    QString titre = title;
    // Every article is tested against the title as it stands, so a move can uncover another one.
    for (const QString& article : Articles()) {
        const qsizetype n = article.size();
        // An article uncovered by a move is taken only if it stands later in the list: "Un les
        // amis" becomes "les amis (Un)", then "amis (Un) (les)". In "Le un", "UN " has already
        // been passed when "Le" moves.
        if (!commencePar(titre, article))
            continue;
        const QString reste = titre.mid(n);
        QString art = titre.left(n);
        // The space only separated the article from the title, but an apostrophe belongs to the
        // article: "L'été" gives "Été (L')".
        if (art.endsWith(u' '))
            art.chop(1);
        titre = mode == 1 ? QString(reste + QStringLiteral(", ") + art)
                          : QString(reste + QStringLiteral(" (") + art + u')');
    }
    return premiereMajuscule(titre);
}

// Goes through the list once as MoveArticles does, so a title loses the same articles in both. The
// view only moves its start forward and copies nothing until the end; "la vie" becomes "vie", then
// "Vie".
QString mrtDBRecord::RemoveArticles(const QString& title) {
    QStringView titre = title;
    for (const QString& article : Articles()) {
        if (commencePar(titre, article))
            titre = titre.mid(article.size());
    }
    // Text is only ever cut from the front, so an equal size means that no article was found and
    // the given string can be returned without a copy.
    return premiereMajuscule(titre.size() == title.size() ? title : titre.toString());
}
