/*
 * Keeps one constant table of list templates and derives the dialog's choices from it and from the
 * database labels. A template is identified by its fixed name, while the text shown is rebuilt
 * from field labels on each call. The sort fields are likewise labelled and ordered afresh each
 * time, and the control states depend on the arguments alone.
 */
#include "impression/ModelesImpression.h"

#include "db/mrtDBRecord.h"

#include <QCollator>
#include <algorithm>

namespace ModelesImpression {

QString Modele::Libelle() const {
    QStringList parties;
    for (const Colonne& c : colonnes)
        parties << mrtDBRecord::GetDBLabel(c.champ);
    return parties.join(u'-');
}

const QList<Modele>& Modeles() {
    using C = Colonne;
    // Built once, on the first call, and never changed, so pointers from ModeleNomme stay valid
    // afterwards. The shares of each template add up to 100, as in 45 + 30 + 10 + 15.
    static const QList<Modele> modeles{
        {QStringLiteral("Titre VF - Genre - Durée - Support"),
         {C{"TitreVF", 45}, C{"Genre", 30}, C{"Duree", 10}, C{"Support", 15}}},
        {QStringLiteral("Titre VF - Genre"), {C{"TitreVF", 60}, C{"Genre", 40}}},
        {QStringLiteral("Support - Genre - Titre VF - Réalisateur - Durée"),
         {C{"Support", 10}, C{"Genre", 20}, C{"TitreVF", 35}, C{"Realisateurs", 25}, C{"Duree", 10}}},
        {QStringLiteral("ID - Titre VF - Titre VO"), {C{"ID", 10}, C{"TitreVF", 45}, C{"TitreVO", 45}}},
        {QStringLiteral("Référence - Genre - Titre VF - Durée"),
         {C{"Reference", 10}, C{"Genre", 30}, C{"TitreVF", 50}, C{"Duree", 10}}},
        {QStringLiteral("Référence - Titre VF - Support"),
         {C{"Reference", 20}, C{"TitreVF", 50}, C{"Support", 30}}},
    };
    return modeles;
}

const Modele* ModeleNomme(const QString& nom) {
    for (const Modele& m : Modeles()) {
        if (m.nom == nom)
            return &m;
    }
    return nullptr;
}

QList<ChampTri> ChampsTri() {
    static const char* const champs[] = {"ID",         "TitreVF",      "TitreVO", "Genre",   "Reference",
                                         "EntreeDate", "Duree",        "Note",    "Annee",   "Support",
                                         "Acteurs",    "Realisateurs", "Pays",    "Edition", "Zone",
                                         "EntreeType", "EntreeSource"};
    QList<ChampTri> liste;
    for (const char* c : champs) {
        const QString champ = QString::fromLatin1(c);
        liste.append({mrtDBRecord::GetDBLabel(champ), champ});
    }
    QCollator collateur;
    // The order follows the collator's default locale; a stable sort leaves fields with equal
    // labels in the order of the array above.
    std::stable_sort(liste.begin(), liste.end(), [&collateur](const ChampTri& a, const ChampTri& b) {
        return collateur.compare(a.libelle, b.libelle) < 0;
    });
    return liste;
}

Activation ActivationPour(Selection s, bool listeModele) {
    Activation a;
    // Loan and borrower selections leave every flag false, whatever listeModele says.
    if (!SelectionDeFilms(s))
        return a;
    a.pmRecherche = s == Selection::Recherche;
    a.efDepuisLe = s == Selection::DepuisLe;
    a.gbFormat = true;
    // Exactly one of these two is true for a film selection: Recherche with listeModele true gives
    // pbTheme on and pbColonnes off.
    a.pbTheme = listeModele;
    a.pbColonnes = !listeModele;
    a.gbTri = true;
    return a;
}

} // namespace ModelesImpression
