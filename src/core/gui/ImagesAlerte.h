#pragma once

#include <QImage>

class QWidget;

namespace Commun {

// ModifierEchelleImage for windows: shows "Out of memory" when a given picture could not be scaled.
QImage ModifierEchelleImageOuAlerte(QImage& image, int largeurMax, int hauteurMax, QWidget* parent = nullptr);

} // namespace Commun
