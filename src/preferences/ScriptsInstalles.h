#pragma once

#include <QList>
#include <QString>

// The search scripts of the scripts folder as the internet sources page lists and switches them: a
// script is active exactly when its file lies in "Actifs", inactive when it lies in "Inactifs".
namespace ScriptsInstalles {

struct Script {
    QString chemin; // the file
    bool actif = false;
    QString nomSite;
    QString version;
    QString dateSQL; // "AAAA-MM-JJ"
    QString codeLangue;
    QString url;
    // Why the file could not be read, as the user reads it; empty for a script that was read.
    QString erreur;
};

// The scripts of "Actifs" then of "Inactifs" under `dossierScripts`. False when the folder is missing.
bool Lister(const QString& dossierScripts, QList<Script>& scripts);

enum class Deplacement {
    Fait,    // the file lies in the target folder (it may already have been there)
    Disparu, // the file is gone: only the tick changes
    Echec,   // no such target folder, a file of that name is there already, or the move was refused
};
// Moves the script `chemin` into "Actifs" (`actif`) or "Inactifs"; `chemin` then names its new place.
// On Echec, `pourquoi` (when given) says why, as the user reads it.
Deplacement Deplacer(const QString& dossierScripts, QString& chemin, bool actif, QString* pourquoi = nullptr);
// The folder that Deplacer moves a script into.
QString DossierCible(const QString& dossierScripts, bool actif);

} // namespace ScriptsInstalles
