#pragma once

#include <QString>
#include <QStringList>

// The outputs of the export window's XML or CSV page, as the options check reads them.
struct SortiesPage {
    bool films = false;
    QString nomFilms;
    bool emprunts = false;
    QString nomEmprunts;
    bool affiches = false;
    QString nomAffiches;
};

struct VerificationOptions {
    bool ok = false;
    // One error line per fault, films, loans then posters.
    QStringList fautes;
};

// The check of the shown page (0 XML, 1 CSV, 2 media centre): each ticked output needs a name that
// can be a file name ("." and ".." refused); a page needs one output; the media-centre page passes.
VerificationOptions VerifierOptions(int page, const SortiesPage& sorties);
