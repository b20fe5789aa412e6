#pragma once

#include <QString>

namespace MErreurs {

// What a report is: an error, or a notice that only informs.
enum class Genre { Erreur, Information };

// What the error window shows for one report.
struct ContenuMessage {
    QString titre;
    QString detail;
    QString ligneCode; // empty when the code is 0
    Genre genre = Genre::Erreur;
};

// "Code = -999" (in the interface language) for a code other than 0, empty for 0.
QString LigneCode(qint64 code);

// The texts of the error window. Line breaks written as CR or CR LF become line feeds.
ContenuMessage Contenu(qint64 code, const QString& titre, const QString& detail);
// The same for a notice, which has no code.
ContenuMessage ContenuInformation(const QString& titre, const QString& detail);

} // namespace MErreurs
