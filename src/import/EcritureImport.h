#pragma once

#include "import/DonneesImport.h"

struct ParametresConnexion;
class RapportTravail;

// What the write run stored: films, their loans and posters, counted once their chunk was committed.
struct ResultatEcritureImport {
    qint64 films = 0;
    qint64 emprunts = 0;
    qint64 affiches = 0;
    bool connecte = false; // false: the database could not be opened and nothing was written
    bool arrete = false;
    bool perdue = false; // the database was found gone amid the run: the films left were not tried
    // The database refused a film as it would any (locked by another program, a read-only file, a full
    // disk): the films left were not tried.
    bool refusee = false;
};

// The write run: stores every ticked film of `donnees` (its values with the defaults and bounds of
// the films columns, its full-size poster, the loans filed under its "ID" text) on a connection of
// the calling worker thread. Films are written in chunks, one transaction each: a film that fails is
// undone alone and told, the run goes on; a chunk the engine does not keep is written again film by
// film. On SQLite a film's several writes (its loans, its poster) go without a savepoint until one of
// them fails: that failure undoes the chunk, written again film by film, and the later chunks give
// each film its savepoint. A poster that cannot be read is told and the film stored without it.
// A stop is looked at before each film; what was stored until then is committed and counted. A
// database found gone (BasePerdue) after a film's write or a chunk's opening stops the run with one
// error: the connection's, then the films not imported, those of the chunk lost with it and those
// never tried. So does a database that refuses a film, or a commit, as it would any (BaseRefuse: locked
// by another program, a read-only file, a full disk), without writing the chunk again film by film: the
// error names the SQLite file, its folder and why.
ResultatEcritureImport ImportDatabase(const DonneesImport& donnees, const ParametresImport& parametres,
                                      const ParametresConnexion& connexion, RapportTravail& rapport);

// The record values the writer gives a staged film (exposed for its tests).
class mrtDBRecord;
void CopierChampsImport(const FicheFilmImport& fiche, const ParametresImport& parametres,
                        mrtDBRecord& record);
