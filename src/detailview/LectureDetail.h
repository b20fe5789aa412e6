#pragma once

#include "db/mrtDBBorrower.h"

#include <QString>
#include <memory>

class mrtDBRecord;
class mrtDatabase;

// What the detail pane shows of one film, read with its poster and its loans.
struct LectureDetail {
    // A copy of the film; none when its row could not be read.
    std::shared_ptr<mrtDBRecord> film;
    mrtDBBorrowerList prets;
    // What the first read that failed (the film, its open loan, its poster or its loans) gave: the
    // engine's text, or "MySQL server not responding" and its host when the server did not answer;
    // empty when everything was read.
    QString erreur;

    // Read in part: the film is shown, and what went wrong is told with it.
    bool Incomplete() const { return film && !erreur.isEmpty(); }
};

// Reads film `id` for its page. A failure after the film's own row (a missing or unreadable loans or
// posters table) keeps the film, without what could not be read.
LectureDetail LireDetail(mrtDatabase& base, qint64 id);
