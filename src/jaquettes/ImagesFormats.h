#pragma once

#include "jaquettes/GeometrieJaquette.h"

#include <QImage>
#include <QString>

// The thumbnail of a fixed format, drawn for this program at the size of its tile: the faces of the
// cover side by side in their proportions (the spine darker). `ratio` is the screen's device pixels per
// pixel of the tile: the picture has that many more, that ratio its own. Made the first time it is asked
// for and kept for the run. The custom format has none (a null picture).
const QImage& ImageFormat(FormatJaquette format, qreal ratio = 1);
// The picture's resource name ("Jaquette_DVD_standard"...); empty for the custom format.
QString NomImageFormat(FormatJaquette format);
// The size of its tile.
QSize TailleImageFormat(FormatJaquette format);
