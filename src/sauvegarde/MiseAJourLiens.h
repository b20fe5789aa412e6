#pragma once

#include "db/ParametresConnexion.h"

#include <QString>
#include <optional>

class RapportTravail;

// What the link-path window hands its job.
struct OptionsLiens {
    QString recherche; // never empty
    QString remplacement;
    QString operateur;         // "Commence par", "Fini par" or "Contient"
    bool media = false;        // MediaChemin
    bool bandeAnnonce = false; // BAChemin
};

// The path `chemin` once the operator's replacement is applied (letter case ignored, counted in
// characters); none when the link does not change.
std::optional<QString> RemplacerChemin(const QString& chemin, const OptionsLiens& options);

// Rewrites the media and trailer paths of file and folder links of every film of the profile, each
// changed film listed (title, then old -> new for each link). Writes go by chunks, one transaction
// each; a failed connection, search, read or write is listed as an error. A database found gone (its link
// lost, its SQLite file no longer a database), or refusing a film as it would any (locked by another
// program, a read-only file, a full disk: for SQLite the file, its folder and why are named), ends the
// run with its error and the count of films left unchanged. A stop is honoured between films. Returns the
// count of films whose links were written and committed.
qint64 MettreAJourLiens(const OptionsLiens& options, const ParametresConnexion& connexion,
                        RapportTravail& rapport);
