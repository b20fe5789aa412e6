#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct ReglagesPublication;
class SiteWebClass;

namespace Publication {

// Kinds of line of the publishing window's message list.
enum TypeLigne { kLigneSimple = 0, kLigneOK = 1, kLigneErreur = 2, kLigneInfo = 3, kLigneAlerte = 4 };

// Answers of the overwrite question.
enum Ecrasement { kRemplacer = 0, kToutRemplacer = 1, kAnnuler = 2 };

// One file of the generated site: its sub-folder ("" for the chosen folder itself), name and bytes.
struct FichierSite {
    QString sousDossier;
    QString nom;
    QByteArray contenu;
};

// The sub-folders of a generated site, in the order they are made.
const QStringList& SousDossiers();

// The files of the site for these settings: the REST interface and its configuration, and the default
// web site with `theme` when `inclureSite`. Their contents are not known to this program yet (the REST
// interface "rest/api.php", "include/config.inc.php", the site's parameters, pages, styles, fonts and
// scripts), so the list is empty: nothing is made up in their place.
QList<FichierSite> FichiersSite(const ReglagesPublication& reglages, const SiteWebClass& theme,
                                bool inclureSite);

struct ServicesGeneration {
    // A line for the publishing window's list; none: no line.
    std::function<void(int type, const QString& texte)> ligne;
    // The overwrite question for a file that exists (its name): Ecrasement.
    std::function<int(const QString& nomFichier)> confirmerEcrasement;
};

struct ResultatGeneration {
    int fichiersEcrits = 0;
    int dossiersCrees = 0;
    int dossiersExistants = 0;
    // What could not be made or written, as shown to the user.
    QStringList erreurs;
    // The end of the run as shown to the user: the folders made, the files written and not written.
    QStringList bilan;
};

// Writes the site into `dossier`: its sub-folders (a folder that exists is kept and written into), then
// each file. For a file that exists the question is asked while `remplacer` is not kToutRemplacer; the
// answer goes into `remplacer` and the file is replaced on kRemplacer or kToutRemplacer. Each file is
// replaced whole or not at all. The run ends with its summary (also in `bilan`): the folders created
// and kept, then the files written and not written, or that no site file was there to write; the
// closing lines ("The files have been generated"...) follow only when files were written.
ResultatGeneration GenererSite(const QString& dossier, const QList<FichierSite>& fichiers,
                               const ServicesGeneration& services, int& remplacer);

} // namespace Publication
