/*
 * Holds the fixed tables behind a criterion row: which film columns can be searched, the kind of
 * each, and the operator words and value pages that go with a kind. A column name leads to its
 * Genre, the Genre to a stored type word and an operator page, and the page to its operators,
 * which name the value page they need. The tables are function-local statics handed out by const
 * reference, while the field menu is built anew at each call.
 */
#include "smartfolder/ChampsCritere.h"

#include "db/mrtDBRecord.h"
#include "smartfolder/lsSmartSearch.h"

#include <QCollator>
#include <algorithm>

namespace ChampsCritere {

const QList<Champ>& Champs() {
    using G = Genre;
    // Zone is a text column of up to ten characters ("2", "1,2", "B", "ALL"): it is searched as text.
    static const QList<Champ> champs{
        {"Acteurs", G::Texte},
        {"Annee", G::Numerique},
        {"Audio", G::Texte},
        {"Bonus", G::Texte},
        {"Commentaires", G::Texte},
        {"DateEmprunt", G::Date},
        {"EntreeDate", G::Date},
        {"Duree", G::Numerique},
        {"Edition", G::Texte},
        {"Emprunteur", G::Texte},
        {"FilmVu", G::Booleen},
        {"PretEnCours", G::Booleen},
        {"Sortie", G::Booleen},
        {"Genre", G::Texte},
        {"Langues", G::Texte},
        {"Note", G::Numerique},
        {"Pays", G::Texte},
        {"Realisateurs", G::Texte},
        {"Reference", G::Texte},
        {"SousTitres", G::Texte},
        {"Support", G::Texte},
        {"Synopsis", G::Texte},
        {"TitreVF", G::Texte},
        {"TitreVO", G::Texte},
        {"Zone", G::Texte},
        {"EntreeType", G::Texte},
        {"EntreeSource", G::Texte},
        {"SortieType", G::Texte},
        {"SortieDestinataire", G::Texte},
        {"SortieDate", G::Date},
        {"MediaChemin", G::Texte},
        {"BAChemin", G::Texte},
    };
    return champs;
}

namespace {
// The pointer aims into the static list, so it stays valid after the call; nullptr means the name
// is not listed.
const Champ* trouver(const QString& colonne) {
    for (const Champ& c : Champs())
        if (colonne.compare(QLatin1String(c.colonne), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}
} // namespace

// The fallback hides an unknown name behind Texte, so a caller that must tell the two apart asks
// EstChamp.
Genre GenreDe(const QString& colonne) {
    const Champ* c = trouver(colonne);
    return c ? c->genre : Genre::Texte;
}

bool EstChamp(const QString& colonne) {
    return trouver(colonne) != nullptr;
}

QString TypeStocke(Genre genre) {
    switch (genre) {
    case Genre::Numerique:
        return QStringLiteral("Numerique");
    case Genre::Date:
        return QStringLiteral("Date");
    // The accent is part of the stored word. AffichageDeCritere compares with this same spelling,
    // and a mismatch would show a yes/no criterion on the text page.
    case Genre::Booleen:
        return QStringLiteral("Booléen");
    case Genre::Texte:
        break;
    }
    return QStringLiteral("Texte");
}

int PageOperateurDe(Genre genre) {
    switch (genre) {
    case Genre::Numerique:
    case Genre::Date:
        return kPageNombre;
    case Genre::Booleen:
        return kPageOuiNon;
    case Genre::Texte:
        break;
    }
    return kPageTexte;
}

// Goes through the operator page, so numbers and dates both give kValeurUnique. The results have
// to agree with the first entry of each list in Operateurs: putting "Est entre" first there would
// call for kValeurIntervalle here.
int PageValeursDe(Genre genre) {
    switch (PageOperateurDe(genre)) {
    case kPageNombre:
        return kValeurUnique;
    case kPageOuiNon:
        return kValeurAucune;
    default:
        return kValeurTexte;
    }
}

const QList<Operateur>& Operateurs(int pageOperateur) {
    namespace ls = lsSmartSearch;
    // libelle holds a function instead of a text, so the static table does not freeze the
    // interface wording at first use. Changing a mot would make PageValeursOperateur answer -1 for
    // criteria that hold the former word.
    static const QList<Operateur> texte{
        {"Contient", &ls::kcontient, kValeurTexte},
        {"Ne contient pas", &ls::kNeContientPas, kValeurTexte},
        {"Est égal à", &ls::kEstEgalA, kValeurTexte},
        {"Commence par", &ls::kCommencePar, kValeurTexte},
        {"Fini par", &ls::kSeTerminePar, kValeurTexte},
        {"Est vide", &ls::kEstVide, kValeurAucune},
        {"N'est pas vide", &ls::kNEstPAsVide, kValeurAucune},
    };
    // "Est égal à" is also on the text page, with another label function and another value page,
    // so a word has a meaning only together with its page.
    static const QList<Operateur> nombre{
        {"Est égal à", &ls::kEstEgaleA, kValeurUnique},
        {"Est différent de", &ls::kEstDifferenteDe, kValeurUnique},
        {"Est plus grand que", &ls::kEstPlusGrandeQue, kValeurUnique},
        {"Est plus petit que", &ls::kEstPlusPetiteQue, kValeurUnique},
        {"Est entre", &ls::kEstCompriseEntre, kValeurIntervalle},
    };
    static const QList<Operateur> ouiNon{
        {"Est vrai", &ls::kEstVrai, kValeurAucune},
        {"Est faux", &ls::kEstFaux, kValeurAucune},
    };
    // Static storage lets the default case return a reference that outlives the call.
    static const QList<Operateur> aucun;
    switch (pageOperateur) {
    case kPageTexte:
        return texte;
    case kPageNombre:
        return nombre;
    case kPageOuiNon:
        return ouiNon;
    default:
        return aucun;
    }
}

// For example, "est entre" on kPageNombre gives kValeurIntervalle (1), while the same word on
// kPageTexte gives -1.
int PageValeursOperateur(int pageOperateur, const QString& mot) {
    for (const Operateur& o : Operateurs(pageOperateur))
        if (mot.compare(QString::fromUtf8(o.mot), Qt::CaseInsensitive) == 0)
            return o.pageValeurs;
    return -1;
}

QList<EntreeMenu> MenuChamps() {
    QList<EntreeMenu> menu;
    for (const Champ& c : Champs()) {
        const QString colonne = QString::fromLatin1(c.colonne);
        menu.append({mrtDBRecord::GetDBLabel(colonne), colonne});
    }
    // Labels sort as a reader expects: letter case and accents aside, quotes before letters.
    QCollator tri;
    tri.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps fields whose labels compare as equal in the order of Champs().
    std::stable_sort(menu.begin(), menu.end(), [&tri](const EntreeMenu& a, const EntreeMenu& b) {
        return tri.compare(a.libelle, b.libelle) < 0;
    });
    return menu;
}

} // namespace ChampsCritere
