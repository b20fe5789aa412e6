#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What the script manager proposes for one script.
enum class ActionScript { Ajouter, MettreAJour, Supprimer, AJour };

// One row of the script manager's list.
struct LigneGestionScript {
    ActionScript action = ActionScript::AJour; // the proposed action
    QString nom;                               // file name without ".XML"
    QString installee;                         // installed version, empty when not installed
    QString disponible;                        // version of the maker's list, empty when unlisted
    bool coche = true;
    QString chemin; // the installed file the row was read from; empty when not installed
    bool operator==(const LigneGestionScript&) const = default;
};

namespace VerificationScripts {

// The action's interface text ("Add", "Update", "Remove", "Up to date").
QString TexteAction(ActionScript action);

// A name usable as one file name: not empty, not "." or "..", no "/", "\", ":", control or invisible format
// character.
bool NomFichierSimple(const QString& nom);

// True for a folder entry that counts as a script: a file whose name is longer than four characters
// and ends in ".XML" in any letter case.
bool EstFichierScript(const QString& chemin);

// One entry of the maker's list.
struct EntreeListe {
    QString nom;
    QString version;
};
// The "script" elements (any depth, under an element) of the maker's list; nothing when the bytes
// are not a well-formed document. Entries whose name is not a plain file name are left out.
std::optional<QList<EntreeListe>> LireListe(const QByteArray& contenu);

// Compares the scripts installed in `actifs` then `inactifs` with the maker's list. Rows in order:
// listed scripts not installed (reverse list order), then the installed ones of each folder, only
// those with an action other than "Up to date", each with its file. Versions compare field by field as
// numbers; a listed script installed in both folders is compared by its copy in `actifs`. The rows of
// scripts the user installed and the list does not carry are proposed unticked for removal.
QList<LigneGestionScript> Comparer(const QList<EntreeListe>& liste, const QString& actifs,
                                   const QString& inactifs);

// A list file past this is refused as an unreadable one: a list of every script takes a few KiB.
inline constexpr qint64 kTailleMaxListe = 1024 * 1024;

// The check as the launch runs it: the cached list file against the folders. Nothing when the file is
// missing, unreadable, past kTailleMaxListe or not a list, and then `pourquoi`, when given, says which in
// the interface's language.
std::optional<QList<LigneGestionScript>> VerifierScripts(const QString& fichierListe, const QString& actifs,
                                                         const QString& inactifs,
                                                         QString* pourquoi = nullptr);

// The request headers of the list download for a version text ("3.11.1").
QString Referer(const QString& version);
QString UserAgent(const QString& version);

} // namespace VerificationScripts
