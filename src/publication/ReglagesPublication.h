#pragma once

#include <QString>

class MagasinProfils;

// The fourteen publishing settings of a profile, as the publishing wizard shows them. The access code
// and the two passwords are secrets: the store keeps them in the credential store, never in the file.
struct ReglagesPublication {
    QString urlSite;             // "publication/url_site_publication"
    QString codeAcces;           // "publication/code_acces" (secret)
    QString repertoireAffiches;  // "publication/repertoire_affiches"
    int ligneTailleAffiches = 3; // row of "publication/taille_affiches" among the poster widths
    bool forceChmod = false;     // "publication/force_chmod"
    bool htaccess = false;       // "publication/htaccess"
    QString htIdentifiant;       // "publication/ht_identifiant"
    QString htMotDePasse;        // "publication/ht_motdepasse" (secret)
    bool mysql = false;          // "publication/db_type": "mysql" or "sqlite"
    QString dbDatabase;          // "publication/db_database"
    QString dbTableFilms;        // "publication/db_table_films"
    QString dbHost;              // "publication/db_host"
    QString dbUser;              // "publication/db_user"
    QString dbPassword;          // "publication/db_password" (secret)
};

namespace Publication {

// The poster widths offered (the program's poster sizes) and the row of a width among them: row 3
// (150) for a width that is not offered.
const QList<int>& LargeursAffiches();
int LigneLargeur(int largeur);

// The settings of `profil` (empty: the active profile). A missing value loads as the empty text,
// false or width 0 (row 3); a type other than "mysql" (any letter case) is SQLite.
ReglagesPublication Charger(const MagasinProfils& magasin, const QString& profil);

// Stores the settings in `profil`, in the wizard's order; the width as the text of its row.
void Enregistrer(MagasinProfils& magasin, const QString& profil, const ReglagesPublication& reglages);

} // namespace Publication
