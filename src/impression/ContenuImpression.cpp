#include "impression/ContenuImpression.h"

#include "core/CommunDates.h"
#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace RassemblementImpression {

namespace {

using ModelesImpression::Selection;

const QString kTitre = QStringLiteral("TitreVF");

void signaler(const mrtDatabase& base, RapportErreurs& erreurs) {
    erreurs.Erreur(base.errorCode(), lsCommuns::kErreurSQL(),
                   lsCommuns::kMessageSQL() + QLatin1Char('\r') + base.errorMessage());
}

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
               FilmsLus& films, QHash<qint64, QString>& clesTitre, RapportErreurs& erreurs) {
    constexpr qsizetype kMorceau = 2000;
    const mrtDisplaySettings s = affichage(reglages);
    for (qsizetype debut = 0; debut < ids.size(); debut += kMorceau) {
        mrtFilmListData lus;
        if (!base.ReadListRows(ids.mid(debut, kMorceau), films.colonnes, s, lus)) {
            signaler(base, erreurs);
            return false;
        }
        for (const mrtFilmListRow& r : lus.rows) {
            QStringList v;
            v.reserve(films.colonnes.size());
            for (qsizetype c = 0; c < films.colonnes.size(); ++c)
                v << r.Value(c).toString();
            films.valeurs.insert(r.id, std::move(v));
            clesTitre.insert(r.id, r.SortKey().toString());
        }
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

QSet<qint64> filmsAvecAffiche(mrtDatabase& base) {
    QSet<qint64> ids;
    QSqlQuery q(QSqlDatabase::database(base.ConnectionName(), false));
    if (!q.exec(QStringLiteral("SELECT DISTINCT ") + base.ColonneSQL(QStringLiteral("IDFilm")) +
                QStringLiteral(" FROM ") + base.TableSQL(QStringLiteral("affiches"))))
        return ids;
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    return ids;
}

} // namespace

QString LigneNoms(QString texte) {
    texte.replace(QLatin1String("\r\n"), QLatin1String(", "));
    texte.replace(QLatin1Char('\r'), QLatin1String(", "));
    texte.replace(QLatin1Char('\n'), QLatin1String(", "));
    return texte;
}

QStringList ColonnesLues(const OptionsImpression& o) {
    QStringList c{QStringLiteral("ID"),          QStringLiteral("TitreVF"),      QStringLiteral("TitreVO"),
                  QStringLiteral("Genre"),       QStringLiteral("Reference"),    QStringLiteral("Duree"),
                  QStringLiteral("Annee"),       QStringLiteral("Note"),         QStringLiteral("Pays"),
                  QStringLiteral("Support"),     QStringLiteral("Realisateurs"), QStringLiteral("Acteurs"),
                  QStringLiteral("PretEnCours"), QStringLiteral("Sortie"),       QStringLiteral("Emprunteur"),
                  QStringLiteral("DateEmprunt")};
    if (o.Catalogue())
        c << QStringLiteral("Synopsis");
    if (o.triActif) {
        for (const QString& t : {o.tri1, o.tri2}) {
            if (!t.isEmpty() && !c.contains(t))
                c << t;
        }
    }
    if (!o.listeModele) {
        for (const QString& n : o.colonnes) {
            if (!n.isEmpty() && !c.contains(n))
                c << n;
        }
    }
    return c;
}

QList<qint64> FilmsChoisis(mrtDatabase& base, const OptionsImpression& o, const ReglagesImpression& r,
                           RapportErreurs& erreurs) {
    if (o.selection == Selection::Liste)
        return o.filmsSelectionnes;
    const mrtDBSearch* choisie = nullptr;
    mrtDBSearch recherche = toutLeFonds(r.afficherSorties);
    if (o.selection == Selection::Recherche) {
        choisie = o.recherche.get();
    } else if (o.selection == Selection::DepuisLe || o.selection == Selection::PretsEnCours) {
        recherche = mrtDBSearch();
        if (o.selection == Selection::DepuisLe)
            recherche.AddCriteria(
                QStringLiteral("Date"), QStringLiteral("EntreeDate"), QStringLiteral("Est plus grand que"),
                Commun::ConversionDate(o.depuisLe, QStringLiteral("UI2SQL"), r.formatDates), QString());
        else if (o.selection == Selection::PretsEnCours)
            recherche.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("PretEnCours"),
                                  QStringLiteral("Est vrai"), QString(), QString());
        recherche.includeOut = r.afficherSorties;
        choisie = &recherche;
    } else {
        choisie = &recherche;
    }
    if (!base.SelectID(choisie)) {
        signaler(base, erreurs);
        return {};
    }
    return base.IDList();
}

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
    ContenuImpression contenu;
    contenu.table.Definir(Entetes(o));
    contenu.films.colonnes = ColonnesLues(o);
    QHash<qint64, QString> clesTitre;
    const bool prets = o.selection == Selection::Emprunteurs || o.selection == Selection::FilmsEmpruntes;
    if (!prets) {
        const QList<qint64> ids = FilmsChoisis(base, o, r, erreurs);
        if (!lireFilms(base, ids, r, contenu.films, clesTitre, erreurs))
            return contenu;
        const QStringList& entetes = contenu.table.Entetes();
        const qsizetype n = entetes.size();
        for (qint64 id : ids) {
            const auto v = contenu.films.valeurs.constFind(id);
            if (v == contenu.films.valeurs.cend())
                continue; // no film of that ID any more
            QStringList cellules(n);
            cellules[0] = QString::number(id);
            for (qsizetype c = 1; c < n; ++c) {
                const QString& e = entetes[c];
                if (e.isEmpty())
                    continue;
                if (e == kTitre)
                    cellules[c] = clesTitre.value(id);
                else if (e == QLatin1String("Acteurs") || e == QLatin1String("Realisateurs"))
                    cellules[c] = LigneNoms(v->value(contenu.films.colonnes.indexOf(e)));
                else
                    cellules[c] = v->value(contenu.films.colonnes.indexOf(e));
            }
            contenu.table.Ajouter(std::move(cellules));
        }
    } else {
        const mrtDBSearch tout = toutLeFonds(r.afficherSorties);
        QList<mrtDBLoanHistoryRow> historique;
        QList<qint64> filmsPretes;
        const bool lu = base.ReadLoanHistory(tout, [&](const mrtDBLoanHistoryRow& ligne) {
            if (filmsPretes.isEmpty() || filmsPretes.last() != ligne.filmID)
                filmsPretes << ligne.filmID;
            historique << ligne;
            return true;
        });
        if (!lu) {
            signaler(base, erreurs);
            return contenu;
        }
        lireFilms(base, filmsPretes, r, contenu.films, clesTitre, erreurs);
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
    if (o.Planche())
        contenu.avecAffiche = filmsAvecAffiche(base);
    contenu.table.Trier(o.triActif ? o.sens1 : 1, o.triActif ? o.sens2 : 1);
    return contenu;
}

} // namespace RassemblementImpression

QString FilmsLus::Valeur(qint64 id, const QString& champ) const {
    const auto v = valeurs.constFind(id);
    if (v == valeurs.cend())
        return {};
    return v->value(colonnes.indexOf(champ));
}
