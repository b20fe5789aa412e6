#pragma once

#include "scripts/EnvListe.h"
#include "scripts/VerificationScripts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <vector>

// Where the scripts live and where they come from.
struct DossiersScripts {
    QString actifs;
    QString inactifs;
    QString corbeille;  // empty: the Trash that serves the scripts folder
    QString base;       // the maker's web site, "https://..." without a trailing "/"
    QString temporaire; // where downloads wait to be installed; empty: the system's
};

// The script manager's work: ticking rows, then removing the scripts ticked for removal, downloading
// the ticked new and updated ones one after the other, checking each, and installing them all once
// the last has arrived. Removed scripts go to the Trash; installed files are written atomically. A row
// acts on the file it was read from; a row without one on the script of its name in the folders.
class GestionScripts {
public:
    enum class Etat { Choix, Telechargement, Arrete, Annule, Termine };

    GestionScripts(QList<LigneGestionScript> lignes, DossiersScripts dossiers, RequetesScript& telechargeur);
    ~GestionScripts();

    const QList<LigneGestionScript>& Lignes() const { return lignes_; }
    void Cocher(int ligne, bool coche);
    // The "Action" cell: the proposed action while ticked, "Do nothing" otherwise.
    QString TexteAction(int ligne) const;

    // The update button.
    void Lancer();
    // The page-2 button while it reads "Cancel": stops a download under way; a process already stopped or
    // ended is left as it is.
    void Annuler();

    Etat etat = Etat::Choix;
    QString statut;
    int progression = 0;
    int maximum = 100;
    int supprimes = 0;
    QStringList fileTelechargement;
    std::function<void()> changement;

private:
    void demander();
    void recu(const RequeteScript& requete, const RequetesScript::Reponse& reponse);
    void installer();
    void signaler();

    QList<LigneGestionScript> lignes_;
    DossiersScripts dossiers_;
    RequetesScript& telechargeur_;
    QList<int> lignesTelechargees_; // the row of each download
    // The downloads, each in a file of its own until all have come: memory holds one at a time.
    std::vector<std::unique_ptr<QTemporaryFile>> recus_;
    int indice_ = 0;
    std::shared_ptr<bool> vivant_;
};

// The update check's request: the maker's list from `base` + "/mrt_scripts.xml" with the program's
// headers; the cached copy is replaced only by a 200 reply that is a well-formed list.
void TelechargerListeScripts(RequetesScript& requetes, const QString& base, const QString& version,
                             const QString& fichierCache, std::function<void(bool)> fini = {});
