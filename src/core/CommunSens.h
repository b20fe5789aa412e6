#pragma once

#include <QString>

// Direction codes of the date and decimal conversions.
namespace Commun {

// Stored form (database, files) to the form shown to the user.
inline const QString SQL2UI = QStringLiteral("SQL2UI");
// Shown or typed form to the stored form; any code other than SQL2UI converts this way.
inline const QString UI2SQL = QStringLiteral("UI2SQL");

// True when `direction` asks for the display form (case ignored).
inline bool VersAffichage(const QString& direction) {
    return direction.compare(SQL2UI, Qt::CaseInsensitive) == 0;
}

} // namespace Commun
