#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QFontMetrics;
class QIODevice;

// Picture scaling and text fitting shared by the windows, printing and exports.
namespace Commun {

// Writes a size in bytes as shown to the user ("12,3 Kb").
using TexteTailleOctets = std::function<QString(quint64)>;

// Resolution that every picture passed to ModifierEchelleImage is given.
constexpr int kResolutionImages = 72;

// The largest copy of `image` with the same proportions that fits the box (a bound of 0 or less means
// no limit). Sets the given picture's resolution to 72 dpi. Each side of the copy is truncated, and
// kept between 1 and 32767 pixels (a very thin picture keeps a side of 1). No picture (a null image) when
// none is given or memory runs out.
QImage ModifierEchelleImage(QImage& image, int largeurMax, int hauteurMax);

// A picture read from a file or from data, or what went wrong.
struct ImageLue {
    QImage image;
    QString erreur;      // the reader's text (and the size of a picture too large to hold); empty when read
    QSize tailleFichier; // the size the file holds, for a picture read smaller (past the reader's limit)
};

// Whether the data are a drawing (SVG) rather than a picture. A drawing is never read as a poster: its
// reader would load the files it names, a pipe or the drawing itself included.
bool EstDessin(const QByteArray& donnees);

// Reads a picture file, its orientation applied. A file that cannot be decoded (no picture, an
// unknown format, a drawing, a picture beyond QImageReader::allocationLimit, a JPEG or a GIF whose first
// picture is cut short) gives the reader's text, after the file name; a named pipe or a device is not opened,
// nor a file past kImageFichierMax. With `cote`, the picture is for a thumbnail of that side: a large one
// is read at a half, a quarter or an eighth of its size, still at least `cote` a side, which a JPEG decodes
// to directly.
constexpr qint64 kImageFichierMax = 512 * 1024 * 1024;
ImageLue LireImageFichier(const QString& fichier, int cote = 0);
// The same for picture data (from the clipboard), without a name.
ImageLue LireImageDonnees(const QByteArray& donnees);

// The picture encoded in `format` ("JPG", "PNG"...); empty when it cannot be encoded. A JPEG has what is
// transparent in the picture on white.
QByteArray EncoderImage(const QImage& image, const char* format);

// Every JPEG encoding loses detail: a picture decoded from a JPEG file (a stored poster, a file read by
// LireImageFichier or LireImageDonnees without a turn from its metadata) keeps that file beside it, and
// is written again as that file while it is unchanged. The file is kept as long as a copy of the
// picture lives; a changed copy (scaled, painted on...) is another picture, which has none.
void RetenirFichierJPEG(const QImage& image, const QByteArray& fichier);
// The JPEG file kept for the picture; empty when none is.
QByteArray FichierJPEGRetenu(const QImage& image);
// The picture as a JPEG file: the file kept for it, else the picture encoded (empty when it cannot be).
QByteArray FichierJPEG(const QImage& image);

// "400x600 - " and the size of the picture as a JPEG file (FichierJPEG: the file kept for it, which is
// what storing it writes, else its encoding); empty for no picture. The size is written by
// `texteTaille`, by default ConvertiTailleOctets.
QString CalculTailleImage(const QImage& image, const TexteTailleOctets& texteTaille = {});

// The text, shortened with "..." until it is no wider than `largeurMax` in the given font; stops at
// "..." when even that is too wide.
QString ReduitLigneTexte(const QString& texte, const QFontMetrics& metriques, int largeurMax);

} // namespace Commun
