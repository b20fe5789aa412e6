/*
 * Turns the state of a failed connection into the code, title and text of an error. DeLEcriture
 * looks for a named cause first and falls back on De.
 */
#include "emprunts/ErreurBase.h"

#include "core/lsCommuns.h"
#include "db/ErreurEcriture.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDatabase.h"

ErreurBase ErreurBase::De(const mrtDatabase& base, bool deuxPoints, const QString& nom) {
    ErreurBase e;
    e.code = base.errorCode();
    if (base.FilmAbsent()) {
        e.titre = lsCommuns::kErreur();
        e.detail = nom.isEmpty() ? base.errorMessage() : lsDBErreurs::kFilmAbsent().arg(nom);
        return e;
    }
    e.titre = lsCommuns::kErreurSQL();
    // With the colon, the text reads as the label, " : ", a carriage return, then the connection's
    // message.
    e.detail = lsCommuns::kMessageSQL() + (deuxPoints ? QStringLiteral(" : ") : QString()) + QChar(13) +
               base.errorMessage();
    return e;
}

ErreurBase ErreurBase::DeLEcriture(const mrtDatabase& base, bool deuxPoints, const QString& nom) {
    // An absent film goes straight to De, which can name it with `nom`.
    if (!base.FilmAbsent())
        if (const std::optional<ErreurEcriture> e = ErreurEcritureNommee(base))
            return {e->code, e->titre, e->detail};
    return De(base, deuxPoints, nom);
}
