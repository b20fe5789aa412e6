#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The Database tab's actions: the MySQL connection test and creation, the path check, backups and
// restores of an SQLite file. Each returns what the tab shows.
namespace OngletBase {

struct ParametresMySQL {
    QString hote;
    QString port; // as the field shows it
    QString utilisateur;
    QString motDePasse;
    QString base;
    QString prefixe;
};

// Whether a MySQL database name may be sent to the server, which the database layer quotes: not empty,
// at most 64 characters of the basic plane, no NUL, no trailing blank.
bool NomBaseValide(const QString& base);
// What is wrong with a name that NomBaseValide refuses, as the user reads it; "" for a valid name.
QString RefusNomBase(const QString& base);

struct Resultat {
    bool ok = false;
    qint64 code = 0;
    QString texte; // "Connection OK", the creation message, or the driver's text / the refusal
};

// Tries the connection (the prefix is not used). A name that cannot be a database name is refused
// before any server is contacted; an empty one connects to the server alone. A server not reached or a login
// refused is said in one sentence, without the driver's text, for the line that shows it.
Resultat TesterConnexion(const ParametresMySQL& p);
// Creates the database and its prefixed tables where missing; changes nothing that exists.
Resultat CreerBase(const ParametresMySQL& p);

// "The file path is correct" when something exists at the path, else "The file was not found".
Resultat VerifierChemin(const QString& chemin);

struct Sauvegarde {
    bool ok = false;
    QString message;  // the alert to show, always one
    QString fichier;  // the backup's file name, without its folder
    QString horodate; // "AAAA-MM-JJ HH:MM:SS" of the backup, to store as the last backup
};
// Copies `stocke` (the profile's file) into `dossier` after checking that `affiche` (the path the tab
// shows) names something. A failure is told, whichever step failed, with the file and the cause.
Sauvegarde Sauvegarder(const QString& affiche, const QString& stocke, const QString& dossier,
                       const QString& profil, const QDateTime& moment = QDateTime::currentDateTime());

// Puts a copy of `sauvegarde` in place of the database file, also one that is gone; the message to show,
// with the cause of a refusal.
Resultat Restaurer(const QString& sauvegarde, const QString& base,
                   const std::function<int(const QString&)>& versCorbeille = {});

// Whether the publishing address may be handed to the browser: http or https only.
bool AdresseOuvrable(const QString& adresse);

} // namespace OngletBase
