#pragma once

#include <QPixmap>
#include <QString>

// Pictures of the application's resources (":/images/controls/<name>.svg" or ".png"), loaded by name
// on first use and shared for the rest of the run. A name ending in "_DM" or "DM" is the dark variant.
namespace mrtImages {

// The picture, or a null pixmap when the resources hold none of that name.
QPixmap Image(const QString& name);

} // namespace mrtImages
