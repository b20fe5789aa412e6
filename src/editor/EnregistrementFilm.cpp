#include "editor/EnregistrementFilm.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/ErreurEcriture.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "hote/HotePrincipal.h"

namespace {

Fiche::ErreurEnregistrement erreur(const mrtDatabase& db, const QString& titre) {
    return {db.errorCode(), titre, lsCommuns::kMessageSQL() + u'\r' + db.errorMessage()};
}

} // namespace

namespace Fiche {

bool EstAjout(const QString& action) {
    return action.compare(QLatin1String("Ajouter"), Qt::CaseInsensitive) == 0;
}

ResultatEnregistrement Enregistrer(mrtDatabase& db, const QString& action, mrtDBRecord& film,
                                   const FicheFilm& fiche, const ReglagesFiche& reglages) {
    ResultatEnregistrement resultat;
    const bool ajout = EstAjout(action);
    if (ajout)
        film.Clear();
    VersFilm(fiche, reglages, film);

    if (ajout) {
        const qint64 id = db.AddRecord(film);
        if (db.errorCode() == 0 && id >= 0) {
            Commun::gCurID = id;
            resultat.nouvelID = id;
        } else {
            // A refused write is told once, below, with the file it concerns.
            if (db.errorCode() == 0)
                resultat.erreurs << erreur(db, lsCommuns::kErreurSQL());
            Commun::gCurID = -1;
        }
    } else {
        db.UpdateRecord(film);
    }
    if (db.errorCode() != 0) {
        const ErreurEcriture e = ErreurEcritureBase(db);
        resultat.erreurs << Fiche::ErreurEnregistrement{e.code, e.titre, e.detail};
        return resultat;
    }
    resultat.ok = resultat.erreurs.isEmpty();
    return resultat;
}

void RafraichirHote(HotePrincipal& hote, const mrtDBRecord& film, bool ajout) {
    const int ligne = hote.LigneFilm(film.GetValue(QStringLiteral("ID")).toLongLong());
    if (ligne >= 0)
        hote.LBListeMettreAJourFilm(film, ligne);
    if (ajout)
        hote.AfficherDerniersAjouts();
    hote.MaJCompteurs();
    hote.MessageBarreEtat(lsCommuns::kMiseAJourEffectuee());
}

} // namespace Fiche
