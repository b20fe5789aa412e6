#pragma once

#include <QPixmap>
#include <QString>

// The application's named pictures (resources/images/<name>.svg or .png): each is loaded on its first use
// and shared by every later use. An unknown name gives a null picture.
namespace ImagesNommees {

QPixmap Image(const QString& nom);

} // namespace ImagesNommees
