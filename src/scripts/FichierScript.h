#pragma once

#include <QString>
#include <array>

// One search script read from its XML file: its description, its four Lua programs (0 the list
// request, 1 the list page, 2 the detail request, 3 the detail page) and its options.
struct FichierScript {
    QString Auteur;
    QString Date;
    QString DateSQL;
    QString Version;
    QString VersionMini;
    QString Commentaire;
    QString Langue;
    QString Type;
    QString CodeLangue;
    QString URLSite;
    QString NomSite;
    std::array<QString, 4> Script;
    QString RadioBouton1;
    QString RadioBouton2;
    QString RadioBouton3;
    QString RadioBouton4;
    bool InclureLesRoles = false;
    bool InclureLesNotes = false;

    // A script file past this is refused as an unreadable one: the four programs take tens of KiB.
    static constexpr qint64 kTailleMax = 4 * 1024 * 1024;

    // Reads the file; every field is emptied first. False (fields left empty, a line in the system log, and
    // in `erreur` what the user reads: that the file is past kTailleMax, or not a script file, naming it)
    // when the file cannot be read, is past kTailleMax or is not well-formed XML. A document without the
    // expected elements is no error: the fields take their defaults. Program line ends become one CR each.
    bool LireScript(const QString& chemin, QString* erreur = nullptr);
    // The same from bytes held in memory (a downloaded file).
    bool LireTexte(const QByteArray& contenu, QString* erreur = nullptr);
    // Only the description and the site, as LireScript gives them; programs and options stay empty.
    // The file is read as a stream, the programs' text read past and never kept, until the programs'
    // group under the root has begun and the ten fields are decided, or to its end: a fault before
    // that is an error, one after it goes unnoticed. A file past kTailleMax is an error. `erreur` as
    // LireScript's.
    bool LireEntete(const QString& chemin, QString* erreur = nullptr);

    // True when the bytes are a well-formed document whose groups "informations_script" and
    // "scripts" stand under the root: what an installed or downloaded script must be.
    static bool FormatAttendu(const QByteArray& contenu);

    // The header's fields, description and site first, then the options; an empty one takes its default.
    static constexpr std::size_t kChampsEntete = 16;
    using Entete = std::array<QString, kChampsEntete>;

private:
    void remplirEntete(const Entete& valeurs);
    void nommerParLeFichier(const QString& chemin);
};

// Versions "a.b.c" compared field by field as numbers: each field counts as the number it begins
// with (0 when none), a missing field counts as 0, fields after the third are ignored.
namespace VersionScript {
int Comparer(const QString& a, const QString& b); // -1, 0 or 1
bool PlusRecente(const QString& a, const QString& b);
} // namespace VersionScript
