#pragma once

#include "db/ParametresConnexion.h"
#include "import/DonneesImport.h"

#include <dirent.h>
#include <functional>

class QDomDocument;
class RapportTravail;

// A folder's next entry, as readdir gives it from `dossier`, the folder at `chemin`: null at the end of
// the listing, null with errno set when it fails. The scan reads with readdir; tests give their own.
using EntreeDossier = std::function<struct dirent*(DIR* dossier, const QString& chemin)>;

// The disk scan: walks the folder of "FilePath" and its subfolders without recursion, links and hidden
// entries left out, and makes one film of each file whose extension is in "ExtensionList" (any case):
// linked to the file, titled from the NFO file beside it or from its name, with the cover beside it.
// A file that a film of the collection already links (films taken out included) comes unticked; the
// collection's links are read once, on one connection of the calling worker thread. A folder that
// cannot be read is an error line and the walk goes on; an unreadable chosen folder fails the read.
void ScanDiskImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
                    const ParametresConnexion& connexion, const EntreeDossier& entree = {});

// Adds what a media-centre NFO document says to `fiche`; `media` is the media file's path (its name
// titles a film whose document has none). A year, runtime or rating its field cannot hold is none, and
// named in `remarques` by the NFO file `nfo` (by default named after the media file) and its element.
void ReadNFO(FicheFilmImport& fiche, const QDomDocument& document, const QString& media,
             QStringList* remarques = nullptr, const QString& nfo = QString());

// The NFO file at `chemin` as a document, when it is a readable, well-formed XML file of a sensible size
// and depth; `arret` is asked as the file is read, and true stops the read (false then).
bool OuvrirNFO(const QString& chemin, QDomDocument& document, const std::function<bool()>& arret = {},
               QString* pourquoi = nullptr);
