#pragma once

#include <QPixmap>
#include <QString>

// The application's named pictures (resources/images/<name>.svg or .png): each is loaded on its first use
// and shared by every later use. An unknown name gives a null picture.
namespace ImagesNommees {

QPixmap Image(const QString& nom);

// The dark-appearance variant ("<name>_DM") when the palette is dark and the variant exists.
QPixmap ImageApparence(const QString& nom, bool sombre);

// True when the application palette's window colour is dark.
bool ApparenceSombre();

} // namespace ImagesNommees
