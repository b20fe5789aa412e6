#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class mrtDBRecord;
namespace FichiersExport {
class AfficheExport;
}

// The six media-centre options, the keys of the export window's MCParameters.
struct OptionsMediaCenter {
    bool includePoster = true;
    bool includeMeta = true;
    bool useLinkToMedia = true;
    bool useOriginalTitle = false;
    bool createFolder = true;
    bool createISO = false;
    // A .nfo or poster beside the film that another program wrote (the user's media centre) is
    // replaced; else it is kept and not written.
    bool replaceOthers = false;
    // When given, only these of another's files are replaced (those the user was shown): a name a film
    // takes during the run, met by no film before it, keeps the file there.
    std::optional<QSet<QString>> remplacables;
};

// What writing one film's media-centre files did.
struct ResultatMediaCenter {
    bool nfoEcrit = false;
    bool afficheEcrite = false;
    // Files of another program that were replaced, and those kept in place of the run's (by path: films
    // linked to the same media meet the same files).
    int autresRemplaces = 0;
    QStringList autresGardes;
    // One text per file that could not be written ("<file> could not be written: <cause>").
    QStringList erreurs;
};

// Where one film's files go: the folder (empty when none can be had), their base name, and whether
// it is beside the film's media. A title too long for a file name is cut so that its folder, its files
// and their temporary files fit. With `creer`, a folder per film is made as the export makes it;
// without, its path is only foreseen. When no folder or no name can be had, `erreur` says which
// folder or file and why ("<path> could not be written: <cause>").
struct DestinationMediaCenter {
    QString dossier;
    QString base;
    bool aCoteDuMedia = false;
    bool dossierCree = false; // the folder per film, made by this call
    QString erreur;
};
DestinationMediaCenter DestinationFilm(const mrtDBRecord& film, const QString& dossierExport,
                                       const OptionsMediaCenter& options, bool creer);

// Whether `octets` are a .nfo this program wrote: one it marks now, as it wrote it, or one of the form it
// wrote before it marked them. Anything else (another program's, one changed since, a text file, a
// damaged file) is not.
bool NFODuProgramme(const QByteArray& octets);

// The existing files of another program that writing `film` would replace: its .nfo and, with
// `avecAffiche` (the film has a poster and posters are asked for), its .tbn. A poster copy is the
// program's when the program's description beside it says it wrote it, as it is now (before the
// fingerprint: says it wrote it; before the mark: names it).
QStringList FichiersDAutrui(const mrtDBRecord& film, const QString& dossierExport,
                            const OptionsMediaCenter& options, bool avecAffiche);

// The .nfo description of a film (root "movie"), `base` the name its poster copy takes; its mark, a
// comment, says whether the poster copy beside it was written too, and its fingerprint, another, holds
// the hash of the description and `empreinteAffiche`, the poster copy's.
QByteArray DocumentNFO(const mrtDBRecord& film, const QString& base, const OptionsMediaCenter& options,
                       bool afficheEcrite = false, const QByteArray& empreinteAffiche = {});

// Writes one film's .nfo, .tbn and empty .iso: beside its media when asked and its link leads to an
// existing file or folder, else in `dossierExport` (in a folder of its own with createFolder). Files
// are replaced in place, but only regular files: a link of that name is refused; a file another
// program wrote only with replaceOthers. The poster is `affiche` when given, else the record's picture.
ResultatMediaCenter ExporterFilmMediaCenter(const mrtDBRecord& film, const QString& dossierExport,
                                            const OptionsMediaCenter& options,
                                            const FichiersExport::AfficheExport* affiche = nullptr);
