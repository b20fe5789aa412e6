#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace AffichesImport {

// The poster the export wrote for film `id` in `dossier`: "Marovinta_" + the ID on at least five
// digits + ".JPG", else the same name with ".PNG"; no picture when neither opens.
QImage ReadPosterID(const QString& dossier, qint64 id);

// The film ID of a staged "ID" text, when it is a whole number.
std::optional<qint64> IdentifiantFilm(const QString& texte);

} // namespace AffichesImport
