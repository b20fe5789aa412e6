#pragma once

#include <QString>

namespace MErreurs {

// What the error window shows for one report.
struct ContenuMessage {
    QString titre;
    QString detail;
    QString ligneCode; // empty when the code is 0
};

// "Code = -999" (in the interface language) for a code other than 0, empty for 0.
QString LigneCode(qint64 code);

// The texts of the error window. Line breaks written as CR or CR LF become line feeds.
ContenuMessage Contenu(qint64 code, const QString& titre, const QString& detail);

} // namespace MErreurs
