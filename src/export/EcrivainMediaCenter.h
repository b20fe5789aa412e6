#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class mrtDBRecord;

// The six media-centre options, the keys of the export window's MCParameters.
struct OptionsMediaCenter {
    bool includePoster = true;
    bool includeMeta = true;
    bool useLinkToMedia = true;
    bool useOriginalTitle = false;
    bool createFolder = true;
    bool createISO = false;
};

// What writing one film's media-centre files did.
struct ResultatMediaCenter {
    bool nfoEcrit = false;
    bool afficheEcrite = false;
    // One text per file that could not be written ("<file> could not be written: <cause>").
    QStringList erreurs;
};

// The .nfo description of a film (root "movie"), `base` the name its poster copy takes.
QByteArray DocumentNFO(const mrtDBRecord& film, const QString& base, const OptionsMediaCenter& options);

// Writes one film's .nfo, .tbn and empty .iso: beside its media when asked and its link leads to an
// existing file or folder, else in `dossierExport` (in a folder of its own with createFolder). Files
// beside the media are replaced in place, but only regular files: a link of that name is refused.
ResultatMediaCenter ExporterFilmMediaCenter(const mrtDBRecord& film, const QString& dossierExport,
                                            const OptionsMediaCenter& options);
