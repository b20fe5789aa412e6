#include "detailview/LectureDetail.h"

#include "db/ErreurEcriture.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "db/mrtFilmListData.h"

namespace {

// The failure of the last read: a MySQL server that did not answer is named as such, any other
// failure is the engine's text.
QString texteErreur(const mrtDatabase& base) {
    if (const std::optional<ErreurEcriture> muet = ErreurServeurMuet(base))
        return muet->titre + u'\n' + muet->detail;
    return base.errorMessage();
}

// Whether the film's own row can be read now.
bool ligneLisible(mrtDatabase& base, qint64 id) {
    mrtFilmListData ligne;
    return base.ReadListRows({id}, {QStringLiteral("TitreVF")}, mrtDisplaySettings(), ligne) &&
           ligne.rows.size() == 1 && ligne.rows.front().id == id;
}

} // namespace

LectureDetail LireDetail(mrtDatabase& base, qint64 id) {
    LectureDetail lecture;
    const QString texteID = QString::number(id);
    const std::shared_ptr<mrtDBRecord> lu = base.ReadID(texteID, true);
    if (base.errorCode() != 0) {
        lecture.erreur = texteErreur(base);
        // The record is filled once the film's row is read, before its open loan and poster; when the
        // row itself failed, it still holds an earlier film, perhaps this one: the row is read again
        // to tell.
        if (!lu || lu->GetValue(QStringLiteral("ID")).toLongLong() != id || !ligneLisible(base, id))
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
