#pragma once

#include <QString>
#include <functional>

// Rules of the column-settings page that do not depend on its controls.
namespace ReglagesColonnes {

// The width text stored for `cochees` ticked fields: `stocke` when it holds exactly one field more
// (the list's leading column), else "20" followed by one ",1*" per field. An empty text counts as
// no field.
QString Largeurs(const QString& stocke, int cochees);

// The first free name "<base> (n)", n counted from 1.
QString NouveauNom(const QString& base, const std::function<bool(const QString&)>& existe);

} // namespace ReglagesColonnes
