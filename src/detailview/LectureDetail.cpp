#include "detailview/LectureDetail.h"

#include "db/ErreurEcriture.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"

namespace {

// The failure of the last read: a MySQL server that did not answer, could not be reached or refused the
// login, and a database that another program holds locked, are named as such; any other failure is the
// engine's text.
QString texteErreur(const mrtDatabase& base) {
    std::optional<ErreurEcriture> nommee = ErreurServeurMuet(base);
    if (!nommee)
        nommee = ErreurConnexionMySQL(base);
    if (nommee)
        return nommee->titre + u'\n' + nommee->detail;
    if (const std::optional<ErreurEcriture> verrou = ErreurLectureVerrouillee(base))
        return verrou->detail;
    return base.errorMessage();
}

} // namespace

LectureDetail LireDetail(mrtDatabase& base, qint64 id) {
    LectureDetail lecture;
    const QString texteID = QString::number(id);
    const std::shared_ptr<mrtDBRecord> lu = base.ReadID(texteID, true);
    if (base.errorCode() != 0) {
        lecture.erreur = texteErreur(base);
        // A failure after the film's row (its open loan or poster) keeps the film; one before it leaves
        // an earlier read in the record, perhaps of this film before a change.
        if (!lu || !base.LastReadFilledRecord())
            return lecture;
    }
    if (!lu)
        return lecture;
    lecture.film = std::make_shared<mrtDBRecord>(*lu);
    lecture.prets = base.ReadAllBorrowID(texteID);
    if (base.errorCode() != 0) {
        lecture.prets.clear();
        if (lecture.erreur.isEmpty())
            lecture.erreur = texteErreur(base);
    }
    return lecture;
}
