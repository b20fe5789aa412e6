#include "mainwindow/VuesFixes.h"

#include "db/mrtDBSearch.h"

std::shared_ptr<mrtDBSearch> RechercheVueFixe(int ligne, bool includeOut, qint64 lastID) {
    struct Vue {
        const char *type, *champ, *operateur, *nom;
    };
    static const Vue vues[] = {{"Texte", "TitreVF", "N'est pas vide", "//Tous mes films"},
                               {"Booléen", "FilmVu", "Est faux", "//Films non vus"},
                               {"Booléen", "PretEnCours", "Est vrai", "//Prêts en cours"},
                               {"Numerique", "ID", "Est plus grand que", "//Derniers ajouts"}};
    if (ligne < 1 || ligne > 4)
        return nullptr;
    const Vue& v = vues[ligne - 1];
    auto recherche = std::make_shared<mrtDBSearch>();
    // lastID is one past the highest ID and the comparison is strict: "greater than highest - 1" lists the
    // newest film present at connection too, and every film added since.
    const QString premier = ligne == 4 ? QString::number(lastID > 0 ? lastID - 2 : 0) : QString();
    recherche->AddCriteria(QString::fromUtf8(v.type), QString::fromUtf8(v.champ),
                           QString::fromUtf8(v.operateur), premier, QString());
    recherche->SetIncludeOut(includeOut);
    recherche->SetName(QString::fromUtf8(v.nom));
    return recherche;
}
