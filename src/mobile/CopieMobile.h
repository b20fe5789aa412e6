#pragma once

#include <QString>

// Saving a copy of the mobile database in a folder the user chose. The copy is written under a
// temporary name and renamed over any file of that name only once it is whole, so an existing
// copy is never lost before the new one is complete.
namespace CopieMobile {

enum class Issue { Creee, DossierMobile, Echec };
struct Resultat {
    Issue issue = Issue::Creee;
    QString cause; // the system's words for a failure
};

// The place of the copy in `dossier`.
QString Cible(const QString& dossier);
// True when `dossier` is the folder that holds `source` (the same folder, whatever the path).
bool MemeDossier(const QString& source, const QString& dossier);
// Copies `source` into `dossier` under its own name. The folder of the source itself is refused.
Resultat Copier(const QString& source, const QString& dossier);

} // namespace CopieMobile
