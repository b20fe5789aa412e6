#include "editor/EnregistrementFilm.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/ErreurEcriture.h"
#include "db/FilmRow.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "hote/HotePrincipal.h"

namespace {

Fiche::ErreurEnregistrement erreur(const mrtDatabase& db, const QString& titre) {
    return {db.errorCode(), titre, lsCommuns::kMessageSQL() + u'\r' + db.errorMessage()};
}

// Another copy of the program, or another user of the same server, may have changed the film while it was
// edited: the fields the form left as they were, and the loan (the form has none), take what is stored
// now, and only what was changed here is written over it. False, the error kept, when the film cannot be
// read (a lost server, a locked file, the film gone meanwhile): nothing is written, and the update would
// only meet the same once more.
bool PrendreLeStocke(mrtDatabase& db, const mrtDBRecord& ouvert, mrtDBRecord& film) {
    const qint64 id = film.GetValue(QStringLiteral("ID")).toLongLong();
    const std::shared_ptr<mrtDBRecord> lu = db.ReadID(QString::number(id), false);
    if (db.errorCode() != 0)
        return false;
    if (!lu || lu->GetValue(QStringLiteral("ID")).toLongLong() != id)
        return true;
    static const QStringList pret{QStringLiteral("PretEnCours"), QStringLiteral("Emprunteur"),
                                  QStringLiteral("DateEmprunt"), QStringLiteral("DateRetour"),
                                  QStringLiteral("IDEmprunt")};
    for (const QString& c : pret)
        film.SetStoredValue(c, lu->StoredSlot(mrtDBRecord::Slot(c)));
    for (const QString& c : FilmRow::Columns()) {
        const int slot = mrtDBRecord::Slot(c);
        if (c != QLatin1String("DateHeureMAJ") && !pret.contains(c) &&
            film.StoredSlot(slot) == ouvert.StoredSlot(slot))
            film.SetStoredValue(c, lu->StoredSlot(slot));
    }
    return true;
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
    // The film as it was opened stays so until the write succeeds: after a refused write, OK again compares
    // the form with it, not with what the refused write held.
    mrtDBRecord ecrit;
    if (!ajout)
        ecrit = film;
    const mrtDBRecord& ouvert = film;
    VersFilm(fiche, reglages, ecrit);

    if (ajout) {
        const qint64 id = db.AddRecord(ecrit);
        if (db.errorCode() == 0 && id >= 0) {
            Commun::gCurID = id;
            resultat.nouvelID = id;
        } else {
            // A refused write is told once, below, with the file it concerns.
            if (db.errorCode() == 0)
                resultat.erreurs << erreur(db, lsCommuns::kErreurSQL());
            Commun::gCurID = -1;
        }
    } else if (PrendreLeStocke(db, ouvert, ecrit)) {
        db.UpdateRecord(ecrit);
    }
    if (db.errorCode() != 0) {
        const ErreurEcriture e = ErreurEcritureBase(db);
        resultat.erreurs << Fiche::ErreurEnregistrement{e.code, e.titre, e.detail};
        return resultat;
    }
    resultat.ok = resultat.erreurs.isEmpty();
    if (resultat.ok)
        film = ecrit;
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
