/*
 * Gathers what a print needs: a table of rows with their headings, the film rows behind it and,
 * for a poster sheet, the films that have a poster. Lire takes one of three paths (a given list of
 * IDs, a search, or the loan history) and fills both the films and the table; Rassembler calls it
 * and then sorts. Table cells can be views into the kept film rows, so those rows must live as
 * long as the table. A failed read is reported and leaves `complet` false, with whatever was
 * gathered before it.
 */
#include "impression/ContenuImpression.h"

#include "core/CommunDates.h"
#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "db/SqlOutils.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace RassemblementImpression {

// Takes the code and message from `base` itself, so call it straight after the failed read, before
// another statement can replace them.
void Signaler(const mrtDatabase& base, RapportErreurs& erreurs) {
    erreurs.Erreur(base.errorCode(), lsCommuns::kErreurSQL(),
                   lsCommuns::kMessageSQL() + QLatin1Char('\r') + base.errorMessage());
}

namespace {

using ModelesImpression::Selection;

const QString kTitre = QStringLiteral("TitreVF");

mrtDisplaySettings affichage(const ReglagesImpression& r) {
    mrtDisplaySettings s;
    s.dateFormat = r.formatDates;
    s.decimalSeparator = r.separateurDecimal;
    s.currency = r.monnaie;
    s.articlesAtEnd = r.articlesALaFin;
    s.articlesMode = r.modeArticles;
    s.sortWithoutArticles = r.triSansArticles;
    return s;
}

// Reads the columns of `ids` in chunks into `films`; false (reported) when a read failed.
bool lireFilms(mrtDatabase& base, const QList<qint64>& ids, const ReglagesImpression& reglages,
               FilmsLus& films, RapportErreurs& erreurs) {
    // 4500 IDs are read as 2000, 2000 and 500, since mid() stops at the end of the list. An empty
    // list reads nothing, keeps no chunk and still succeeds.
    constexpr qsizetype kMorceau = 2000;
    const mrtDisplaySettings s = affichage(reglages);
    for (qsizetype debut = 0; debut < ids.size(); debut += kMorceau) {
        mrtFilmListData lus;
        if (!base.ReadListRows(ids.mid(debut, kMorceau), films.colonnes, s, lus)) {
            Signaler(base, erreurs);
            // Chunks kept before the failure stay in `films`; the caller marks the content
            // incomplete.
            return false;
        }
        films.Garder(std::move(lus));
    }
    return true;
}

// Every film of the collection, those without a note too (taken out ones as the profile says).
mrtDBSearch toutLeFonds(bool sorties) {
    mrtDBSearch r;
    r.AddCriteria(QStringLiteral("Numerique"), QStringLiteral("ID"), QStringLiteral("Est plus grand que"),
                  QStringLiteral("0"), QString());
    r.includeOut = sorties;
    return r;
}

// The films that have a poster; none (reported) when the read failed.
std::optional<QSet<qint64>> filmsAvecAffiche(mrtDatabase& base, RapportErreurs& erreurs) {
    QSet<qint64> ids;
    // Runs on the connection `base` already uses; false means it is not opened here if it is
    // closed.
    QSqlQuery q(QSqlDatabase::database(base.ConnectionName(), false));
    if (!q.exec(QStringLiteral("SELECT DISTINCT ") + base.ColonneSQL(QStringLiteral("IDFilm")) +
                QStringLiteral(" FROM ") + base.TableSQL(QStringLiteral("affiches")))) {
        // The query bypasses mrtDatabase, so the error is taken from the query and not through
        // Signaler.
        erreurs.Erreur(SqlOutils::Code(q.lastError()), lsCommuns::kErreurSQL(),
                       lsCommuns::kMessageSQL() + QLatin1Char('\r') + SqlOutils::Message(q.lastError()));
        // Distinct from an empty set, which means the read worked and no film has a poster.
        return std::nullopt;
    }
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    return ids;
}

} // namespace

QString LigneNoms(QString texte) {
    // The pair goes first: "A\r\nB" becomes "A, B", whereas replacing the single characters first
    // would give "A, , B".
    texte.replace(QLatin1String("\r\n"), QLatin1String(", "));
    texte.replace(QLatin1Char('\r'), QLatin1String(", "));
    texte.replace(QLatin1Char('\n'), QLatin1String(", "));
    return texte;
}

// The order of this list matters: Lire stores it as `films.colonnes`, and a value is then found in
// a row by its column's position here.
QStringList ColonnesLues(const OptionsImpression& o) {
    // The list's reading always brings the ID, the title and the flags.
    QStringList c{QStringLiteral("ID"), QStringLiteral("TitreVF"), QStringLiteral("PretEnCours"),
                  QStringLiteral("Sortie")};
    // Skips empty and repeated names, so a field that is both printed and sorted on is read once.
    const auto ajouter = [&c](const QString& champ) {
        if (!champ.isEmpty() && !c.contains(champ))
            c << champ;
    };
    switch (o.selection) {
    case Selection::PretsEnCours:
        for (const char* champ : {"Emprunteur", "Reference", "DateEmprunt"})
            ajouter(QString::fromLatin1(champ));
        break;
    // The borrower and the dates of these two come from the loan history, so the base columns are
    // enough.
    case Selection::Emprunteurs:
    case Selection::FilmsEmpruntes:
        break;
    default:
        if (o.Catalogue()) {
            for (const char* champ : {"TitreVO", "Reference", "Synopsis", "Realisateurs", "Acteurs", "Genre",
                                      "Duree", "Annee", "Note", "Pays", "Support"})
                ajouter(QString::fromLatin1(champ));
        } else if (!o.Planche()) {
            // A poster sheet adds no column. A list takes the user's own columns, or those of the
            // named model; a name that matches no model adds none.
            if (!o.listeModele) {
                for (const QString& n : o.colonnes)
                    ajouter(n);
            } else if (const ModelesImpression::Modele* m = ModelesImpression::ModeleNomme(o.nomTheme)) {
                for (const ModelesImpression::Colonne& col : m->colonnes)
                    ajouter(col.champ);
            }
        }
        break;
    }
    // The sort fields become table headings in Entetes, so they must be read even when they are
    // not printed.
    if (o.triActif) {
        ajouter(o.tri1);
        ajouter(o.tri2);
    }
    return c;
}

// Returns either the search held by the options, passed on unchanged, or `recherche` once filled.
// In the second case the pointer is to the caller's object, which must outlive its use.
const mrtDBSearch* RechercheChoisie(const OptionsImpression& o, const ReglagesImpression& r,
                                    mrtDBSearch& recherche) {
    if (o.selection == Selection::Recherche)
        return o.recherche.get();
    if (o.selection == Selection::DepuisLe)
        recherche.AddCriteria(
            QStringLiteral("Date"), QStringLiteral("EntreeDate"), QStringLiteral("Est plus grand que"),
            Commun::ConversionDate(o.depuisLe, QStringLiteral("UI2SQL"), r.formatDates), QString());
    else if (o.selection == Selection::PretsEnCours)
        recherche.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("PretEnCours"),
                              QStringLiteral("Est vrai"), QString(), QString());
    else
        recherche = toutLeFonds(r.afficherSorties);
    recherche.includeOut = r.afficherSorties;
    return &recherche;
}

// The ID is always column 0, which Lire relies on when it fills the cells. With a sort active the
// sort fields follow, then the title unless it is one of them: "Annee" with "Genre" gives ID,
// Annee, Genre, TitreVF, and "Annee" twice gives ID, Annee, TitreVF.
QStringList Entetes(const OptionsImpression& o) {
    if (o.triActif) {
        QStringList e{QStringLiteral("ID"), o.tri1};
        if (o.tri2 != o.tri1)
            e << o.tri2;
        if (o.tri1 != kTitre && o.tri2 != kTitre)
            e << kTitre;
        return e;
    }
    switch (o.selection) {
    case Selection::Emprunteurs:
        return {QStringLiteral("ID"), QStringLiteral("Emprunteur"), kTitre, QStringLiteral("DateEmprunt"),
                QStringLiteral("DateRetour")};
    case Selection::FilmsEmpruntes:
        return {QStringLiteral("ID"), kTitre, QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt")};
    default:
        return {QStringLiteral("ID"), QStringLiteral("Emprunteur"), kTitre};
    }
}

ContenuImpression Rassembler(mrtDatabase& base, const OptionsImpression& o, const ReglagesImpression& r,
                             RapportErreurs& erreurs) {
    ContenuImpression contenu = Lire(base, o, r, erreurs);
    // The chosen directions count only when a sort is active; otherwise both are 1. An incomplete
    // content is sorted too.
    contenu.table.Trier(o.triActif ? o.sens1 : 1, o.triActif ? o.sens2 : 1);
    return contenu;
}

ContenuImpression Lire(mrtDatabase& base, const OptionsImpression& o, const ReglagesImpression& r,
                       RapportErreurs& erreurs) {
    ContenuImpression contenu;
    contenu.table.Definir(Entetes(o));
    contenu.films.colonnes = ColonnesLues(o);
    // These two selections give one row per loan, so a film lent three times has three rows; the
    // others start from films.
    const bool prets = o.selection == Selection::Emprunteurs || o.selection == Selection::FilmsEmpruntes;
    if (!prets) {
        QList<qint64> ids;
        if (o.selection == Selection::Liste) {
            ids = o.filmsSelectionnes;
            if (!lireFilms(base, ids, r, contenu.films, erreurs)) {
                contenu.complet = false;
                return contenu;
            }
        } else {
            // The search selects and reads its films in one statement.
            mrtDBSearch recherche;
            mrtFilmListData lus;
            if (!base.SelectAndFillList(lus, contenu.films.colonnes, RechercheChoisie(o, r, recherche),
                                        QString(), QString(), affichage(r))) {
                Signaler(base, erreurs);
                contenu.complet = false;
                return contenu;
            }
            // On this path the IDs only size the table; the rows are taken from the chunk just
            // kept.
            ids = base.IDList();
            contenu.films.Garder(std::move(lus));
        }
        const QStringList& entetes = contenu.table.Entetes();
        const qsizetype n = entetes.size();
        // What each cell holds: the title's sort form, names on one line, or the column's text. A cell
        // is the stored text itself where it can be (no copy: the table lives beside the films it
        // reads); names that have line breaks are a text of their own.
        enum class Contenu { Rien, Titre, Noms, Texte };
        // The kind and position of each column are worked out once here, so the row loop looks up
        // no names. Headings ID, Annee, TitreVF give Rien, Texte, Titre.
        std::vector<Contenu> contenus(size_t(n), Contenu::Rien);
        std::vector<qsizetype> colonnes(size_t(n), -1);
        for (qsizetype c = 1; c < n; ++c) {
            const QString& e = entetes[c];
            // An empty heading, such as a second sort field left empty, stays Rien and its cell
            // stays blank.
            if (e.isEmpty())
                continue;
            colonnes[c] = contenu.films.colonnes.indexOf(e);
            contenus[c] = e == kTitre ? Contenu::Titre
                          : e == QLatin1String("Acteurs") || e == QLatin1String("Realisateurs")
                              ? Contenu::Noms
                              : Contenu::Texte;
        }
        const qsizetype colonneID = contenu.films.colonnes.indexOf(QStringLiteral("ID"));
        contenu.table.Reserver(ids.size(), n);
        // One buffer serves all rows. Cells of kind Rien keep their initial empty view, and the
        // others are rewritten for each row, so nothing carries over from the row before.
        std::vector<QStringView> cellules(static_cast<size_t>(n));
        const auto ajouter = [&](const mrtFilmListRow* v, qint64 id) {
            // The number's text is a temporary, so the table has to keep it for the view to stay
            // valid.
            cellules[0] = colonneID >= 0 ? v->Value(colonneID) : contenu.table.Conserver(QString::number(id));
            for (qsizetype c = 1; c < n; ++c) {
                switch (contenus[size_t(c)]) {
                case Contenu::Rien:
                    break;
                case Contenu::Titre:
                    cellules[size_t(c)] = v->SortKey();
                    break;
                case Contenu::Noms: {
                    const QStringView noms = v->Value(colonnes[size_t(c)]);
                    const bool lignes = noms.contains(QLatin1Char('\r')) || noms.contains(QLatin1Char('\n'));
                    // "Ann\rBob" becomes "Ann, Bob", a new text handed to the table to keep; "Ann"
                    // has no break and is viewed where it is stored.
                    cellules[size_t(c)] = lignes ? contenu.table.Conserver(LigneNoms(noms.toString())) : noms;
                    break;
                }
                case Contenu::Texte:
                    cellules[size_t(c)] = v->Value(colonnes[size_t(c)]);
                    break;
                }
            }
            contenu.table.AjouterVues(cellules.data(), n);
        };
        if (o.selection == Selection::Liste) {
            // Follows the order of the given list, and an ID listed twice gives two rows.
            for (qint64 id : std::as_const(ids))
                if (const mrtFilmListRow* v = contenu.films.Ligne(id)) // none: no film of that ID any more
                    ajouter(v, id);
        } else {
            // The search's rows, as read.
            for (const mrtFilmListRow& v : contenu.films.morceaux.back()->rows)
                ajouter(&v, v.id);
        }
    } else {
        const mrtDBSearch tout = toutLeFonds(r.afficherSorties);
        QList<mrtDBLoanHistoryRow> historique;
        QList<qint64> filmsPretes;
        const bool lu = base.ReadLoanHistory(tout, [&](const mrtDBLoanHistoryRow& ligne) {
            // Drops only repeats that follow each other: loans of films 5, 5, 7, 5 leave 5, 7, 5.
            if (filmsPretes.isEmpty() || filmsPretes.last() != ligne.filmID)
                filmsPretes << ligne.filmID;
            historique << ligne;
            return true;
        });
        // The films are not read if the history failed. lireFilms reports its own errors, so only
        // a history failure is reported below, and neither is reported twice.
        if (!lu || !lireFilms(base, filmsPretes, r, contenu.films, erreurs)) {
            if (!lu)
                Signaler(base, erreurs);
            contenu.complet = false;
            return contenu;
        }
        for (const mrtDBLoanHistoryRow& l : std::as_const(historique)) {
            const QString titre = r.triSansArticles ? mrtDBRecord::RemoveArticles(l.TitreVF) : l.TitreVF;
            // A loan not yet returned holds the zero date.
            const QString retour = l.DateRetour.isEmpty() ? QStringLiteral("0000-00-00") : l.DateRetour;
            const QString id = QString::number(l.filmID);
            if (o.selection == Selection::Emprunteurs)
                contenu.table.Ajouter({id, l.Emprunteur, titre, l.DateEmprunt, retour});
            else
                contenu.table.Ajouter({id, titre, l.Emprunteur, l.DateEmprunt, retour});
        }
    }
    // Done for whichever selection was read. A failure here keeps the rows already gathered and
    // only marks the content incomplete.
    if (o.Planche()) {
        if (std::optional<QSet<qint64>> avec = filmsAvecAffiche(base, erreurs))
            contenu.avecAffiche = std::move(*avec);
        else
            contenu.complet = false;
    }
    return contenu;
}

} // namespace RassemblementImpression

// A film that was not read gives an empty text.
QString FilmsLus::Valeur(qint64 id, const QString& champ) const {
    const mrtFilmListRow* ligne = Ligne(id);
    return ligne ? ligne->Value(colonnes.indexOf(champ)).toString() : QString();
}

namespace {

// Tells whether the rows can be searched by halves as they stand; equal neighbouring IDs are
// accepted.
bool parID(const mrtFilmListData& lus) {
    return std::is_sorted(lus.rows.cbegin(), lus.rows.cend(),
                          [](const mrtFilmListRow& a, const mrtFilmListRow& b) { return a.id < b.id; });
}

} // namespace

// Without an index, the rows are all in the first chunk, in ID order, and are searched there;
// otherwise the index is. The pointer stays valid as long as the chunk is held, even when more
// chunks are added.
const mrtFilmListRow* FilmsLus::Ligne(qint64 id) const {
    if (index_.empty()) {
        if (morceaux.empty())
            return nullptr;
        const auto& rows = morceaux.front()->rows;
        const auto apres = std::upper_bound(rows.cbegin(), rows.cend(), id,
                                            [](qint64 x, const mrtFilmListRow& r) { return x < r.id; });
        // upper_bound stops just past the last row of that ID. In 3, 5, 5, 8, looking for 5 stops
        // at 8 and returns the second 5; looking for 4 steps back to 3 and gives null. The begin()
        // test prevents stepping back before the first row.
        return apres != rows.cbegin() && std::prev(apres)->id == id ? &*std::prev(apres) : nullptr;
    }
    const auto apres = std::upper_bound(index_.cbegin(), index_.cend(), id,
                                        [](qint64 x, const auto& e) { return x < e.first; });
    return apres != index_.cbegin() && std::prev(apres)->first == id ? std::prev(apres)->second : nullptr;
}

// Counts rows, not distinct films: an ID kept twice counts twice.
qsizetype FilmsLus::Nombre() const {
    if (index_.empty() && !morceaux.empty())
        return qsizetype(morceaux.front()->rows.size());
    return qsizetype(index_.size());
}

// Takes ownership of the rows. A first chunk already in ID order needs no index; an unsorted first
// chunk, or any later one, brings `index_` into use.
void FilmsLus::Garder(mrtFilmListData&& lus) {
    auto morceau = std::make_shared<mrtFilmListData>(std::move(lus));
    if (morceaux.empty() && parID(*morceau)) {
        morceaux.push_back(std::move(morceau));
        return;
    }
    const auto indexer = [this](const mrtFilmListData& m) {
        const std::size_t avant = index_.size();
        index_.reserve(avant + m.rows.size());
        // The index points into the chunk's own rows, which must not be added to or moved
        // afterwards. The chunk is held by a shared pointer, so growing `morceaux` does not shift
        // them.
        for (const mrtFilmListRow& r : m.rows)
            index_.emplace_back(r.id, &r);
        const auto premier = [](const auto& a, const auto& b) { return a.first < b.first; };
        // Sorts only the new part; what precedes `avant` is already in order. A stable sort keeps
        // rows of the same ID in reading order, so Ligne finds the latest.
        if (!std::is_sorted(index_.begin() + qsizetype(avant), index_.end(), premier))
            std::stable_sort(index_.begin() + qsizetype(avant), index_.end(), premier);
        // Merges only when the parts overlap: 2, 6 followed by 7, 9 is left alone, but adding 4
        // merges into 2, 4, 6, 7, 9. The size test covers an empty chunk, which has no entry at
        // `avant`.
        if (avant > 0 && avant < index_.size() && index_[avant].first < index_[avant - 1].first)
            std::inplace_merge(index_.begin(), index_.begin() + qsizetype(avant), index_.end(), premier);
    };
    // The first chunk may have been kept without an index, so it is indexed before the new one.
    if (index_.empty())
        for (const auto& m : morceaux)
            indexer(*m);
    // Must come before the push_back, which empties `morceau`.
    indexer(*morceau);
    morceaux.push_back(std::move(morceau));
}

// Adds one film as a chunk of its own. `colonnes` must be set beforehand and `valeurs` follow its
// order, because the title is picked by its position there; if there is none, an empty text is
// passed.
void FilmsLus::Ajouter(qint64 id, const QStringList& valeurs) {
    mrtFilmListData d;
    mrtFilmListRow r;
    r.id = id;
    r.SetTexts(valeurs, valeurs.value(colonnes.indexOf(QStringLiteral("TitreVF"))));
    d.rows.push_back(std::move(r));
    Garder(std::move(d));
}
