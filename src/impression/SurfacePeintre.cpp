/*
 * Measures text and paints pages on a printer or a PDF file through one QPainter, with the
 * measuring half usable alone before a job begins. Font changes rebuild the device's metrics, then
 * reach the painter through a virtual hook, so layout and drawing share one font. A painting
 * surface is built first and begun second, and callers get it only once the painter is active. It
 * ends once, by completing or by giving up; the flag both set makes later calls return the stored
 * result. A PDF goes to a file object that replaces its target only after the painter has ended
 * and the bytes are on disk.
 */
#include "impression/PrintSurface.h"

#include "core/EcritureAtomique.h"
#include "core/TexteEnColonne.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace {

constexpr double kHauteurIllimitee = 1e7;

// qGray weighs the channels, so pure red (255, 0, 0) becomes 87 in all three. The alpha is taken
// from the colour itself because rgb() returns an opaque value.
QColor EnGris(const QColor& couleur) {
    const int g = qGray(couleur.rgb());
    return QColor(g, g, g, couleur.alpha());
}

QImage EnGris(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_Grayscale8);
    // ARGB32 is not premultiplied, so each grey comes from the pixel's true colour and its alpha
    // goes back unchanged; Grayscale8 would lose the transparency.
    QImage gris = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gris.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(gris.scanLine(y));
        for (int x = 0; x < gris.width(); ++x) {
            const int g = qGray(ligne[x]);
            ligne[x] = qRgba(g, g, g, qAlpha(ligne[x]));
        }
    }
    return gris;
}

} // namespace

SurfaceMesure::SurfaceMesure(const QPaintDevice& appareil)
    : appareil_(appareil), mesures_(QFont(), &appareil) {
    // During construction the virtual policeChangee() resolves to this class's empty version, so a
    // derived surface's painter, not yet created, is not touched. commencer() applies the font
    // again for it.
    appliquerPolice();
}

int SurfaceMesure::Largeur() const {
    return appareil_.width();
}

int SurfaceMesure::Hauteur() const {
    return appareil_.height();
}

int SurfaceMesure::Resolution() const {
    return appareil_.logicalDpiX();
}

// For example, 50 dots at 300 dots per inch are 12 points. The lower bounds keep the divisor from
// being zero and the size positive, as QFont requires.
void SurfaceMesure::appliquerPolice() {
    police_ = QFont(famille_);
    // A size in dots is a size in points at the device's resolution.
    police_.setPointSizeF(std::max(0.1, taille_ * 72.0 / std::max(1, appareil_.logicalDpiY())));
    police_.setItalic(italique_);
    mesures_ = QFontMetricsF(police_, &appareil_);
    policeChangee();
}

void SurfaceMesure::DefinirPolice(const QString& famille, double tailleDots) {
    famille_ = famille;
    taille_ = tailleDots;
    appliquerPolice();
}

void SurfaceMesure::DefinirItalique(bool italique) {
    if (italique == italique_)
        return;
    italique_ = italique;
    appliquerPolice();
}

namespace {

// The glyphs of `texte` in `police` that no font of the fallbacks has: boxes or blanks.
qsizetype GlyphesManquants(const QString& texte, const QFont& police, const QPaintDevice* appareil) {
    QTextLayout mise(texte, police, const_cast<QPaintDevice*>(appareil));
    mise.beginLayout();
    mise.createLine();
    mise.endLayout();
    qsizetype manquants = 0;
    // Glyph index 0 is a font's missing-glyph entry, so counting zeros counts the characters left
    // undrawn.
    for (const QGlyphRun& suite : mise.glyphRuns())
        for (const quint32 glyphe : suite.glyphIndexes())
            manquants += glyphe == 0;
    return manquants;
}

} // namespace

bool SurfaceMesure::ItaliqueDessine(const QString& texte) const {
    // Most texts are in letters every face has.
    const bool simple =
        std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c.unicode() < 0x250; });
    if (simple || texte.isEmpty())
        return true;
    QFont droite = police_;
    droite.setItalic(false);
    QFont italique = police_;
    italique.setItalic(true);
    // Compared with the upright face, not with zero: a character missing from both does not count
    // against the italic. Two missing in each gives true, three against none gives false.
    return GlyphesManquants(texte, italique, &appareil_) <= GlyphesManquants(texte, droite, &appareil_);
}

double SurfaceMesure::LargeurTexte(const QString& texte) const {
    return mesures_.horizontalAdvance(texte);
}

double SurfaceMesure::HauteurTexte(const QString& texte, double largeur) const {
    if (texte.isEmpty())
        return 0;
    // In whole dots, as the device lays lines out: one line fits the height of one line.
    return std::floor(TexteEnColonne::Hauteur(police_, &appareil_, texte, std::max(1.0, largeur)));
}

double SurfaceMesure::HauteurLigne() const {
    // The pitch of the lines of a wrapped text.
    return mesures_.lineSpacing();
}

SurfacePeintre::SurfacePeintre(QPagedPaintDevice& appareil,
                               std::unique_ptr<EcritureAtomique::Fichier> fichier,
                               std::unique_ptr<QPdfWriter> pdf)
    : SurfaceMesure(appareil), fichier_(std::move(fichier)), pdf_(std::move(pdf)), appareil_(appareil),
      peintre_(std::make_unique<QPainter>()) {}

std::unique_ptr<SurfacePeintre> SurfacePeintre::commencer(std::unique_ptr<SurfacePeintre> s) {
    if (!s->peintre_->begin(&s->appareil_)) {
        // Marked as ended so that the destructor's Terminer() does not try to complete a file that
        // was never painted.
        s->termine_ = true;
        if (s->fichier_)
            s->fichier_->cancelWriting();
        return nullptr;
    }
    s->peintre_->setRenderHint(QPainter::Antialiasing);
    s->peintre_->setRenderHint(QPainter::SmoothPixmapTransform);
    // The font set in the constructor reached only the metrics; now that the painter is active,
    // this hands it over.
    s->appliquerPolice();
    s->DefinirCouleur(Qt::black);
    return s;
}

std::unique_ptr<SurfacePeintre> SurfacePeintre::Sur(QPagedPaintDevice& appareil,
                                                    std::function<bool()> annuler) {
    std::unique_ptr<SurfacePeintre> s(new SurfacePeintre(appareil));
    s->annuler_ = std::move(annuler);
    return commencer(std::move(s));
}

std::unique_ptr<SurfacePeintre> SurfacePeintre::SurPdf(const QString& chemin, const FormatPdf& format,
                                                       QString* cause) {
    auto fichier = std::make_unique<EcritureAtomique::Fichier>(chemin);
    if (!fichier->open(QIODevice::WriteOnly)) {
        if (cause)
            *cause = fichier->Cause();
        return nullptr;
    }
    auto pdf = std::make_unique<QPdfWriter>(fichier.get());
    pdf->setResolution(format.resolution);
    pdf->setPageLayout(format.page);
    pdf->setTitle(format.titre);
    pdf->setCreator(format.createur);
    // Taken before the pointer is moved into the surface; the writer itself stays at the same
    // address, so the reference remains valid.
    QPdfWriter& appareil = *pdf;
    std::unique_ptr<SurfacePeintre> s(new SurfacePeintre(appareil, std::move(fichier), std::move(pdf)));
    s->gris_ = format.gris;
    return commencer(std::move(s));
}

SurfacePeintre::~SurfacePeintre() {
    // Runs while the members still exist, so a surface dropped without an explicit ending still
    // completes its file or job.
    Terminer();
}

bool SurfacePeintre::Terminer() {
    if (termine_)
        return reussi_;
    termine_ = true;
    // Ending the painter makes the writer output the rest of the PDF, so it must precede the
    // flush, the size test and the sync.
    reussi_ = !peintre_->isActive() || peintre_->end();
    if (fichier_) {
        // The writer does not look at its writes: the file counts them, and it must reach the disk whole.
        const bool ecrit = reussi_ && fichier_->Vider() && fichier_->error() == QFileDevice::NoError &&
                           fichier_->size() > 0 && ::fsync(fichier_->handle()) == 0;
        const EcritureAtomique::Resultat r = EcritureAtomique::Terminer(*fichier_, ecrit);
        reussi_ = r.ok;
        cause_ = r.cause;
    }
    return reussi_;
}

bool SurfacePeintre::Abandonner() {
    // After a normal Terminer() this is false, since nothing was cancelled; after an earlier
    // Abandonner() it repeats that answer.
    if (termine_)
        return annule_;
    termine_ = true;
    reussi_ = false;
    // A file of its own is dropped; a device's job goes only if the device cancels it.
    annule_ = fichier_ || (annuler_ && annuler_());
    // Ended only after the cancellation was tried, because ending a job still alive sends it.
    if (peintre_->isActive())
        peintre_->end();
    // The temporary file goes; the old one stays.
    if (fichier_)
        EcritureAtomique::Terminer(*fichier_, false);
    return annule_;
}

void SurfacePeintre::policeChangee() {
    if (peintre_->isActive())
        peintre_->setFont(Police());
}

void SurfacePeintre::DefinirCouleur(const QColor& demandee) {
    const QColor couleur = gris_ ? EnGris(demandee) : demandee;
    // Keeps the colour after any grey conversion, since RemplirRectangle() fills with it directly.
    // The pen below is 4 dots wide at 600 dots per inch and never thinner than 1.
    couleur_ = couleur;
    // A rule of about half a point at any resolution.
    peintre_->setPen(QPen(couleur, std::max(1.0, std::round(Resolution() / 144.0))));
    peintre_->setBrush(couleur);
}

void SurfacePeintre::DessinerTexte(double x, double y, const QString& texte, double largeur, bool condense) {
    if (texte.isEmpty())
        return;
    const QFontMetricsF& m = Mesures();
    // A width of 0 or less means no limit, so even a condensed text is then drawn whole.
    if (condense || largeur <= 0) {
        const QString ligne = condense && largeur > 0 ? m.elidedText(texte, Qt::ElideRight, largeur) : texte;
        peintre_->drawText(QPointF(x, y), ligne);
        return;
    }
    // The column is placed by its top edge, not its baseline: baseline 500 with an ascent of 40
    // starts at 460.
    TexteEnColonne::Dessiner(*peintre_, QPointF(x, y - m.ascent()), texte, largeur);
}

void SurfacePeintre::DessinerLigne(double x1, double y1, double x2, double y2) {
    peintre_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void SurfacePeintre::RemplirRectangle(const QRectF& rectangle) {
    peintre_->fillRect(rectangle, couleur_);
}

void SurfacePeintre::EncadrerRectangle(const QRectF& rectangle) {
    // DefinirCouleur() leaves a solid brush that would fill the frame; it is removed for this
    // rectangle only and then restored.
    peintre_->save();
    peintre_->setBrush(Qt::NoBrush);
    peintre_->drawRect(rectangle);
    peintre_->restore();
}

void SurfacePeintre::DessinerImage(const QRectF& cible, const QImage& image) {
    if (!image.isNull())
        peintre_->drawImage(cible, gris_ ? EnGris(image) : image);
}

bool SurfacePeintre::NouvellePage() {
    return appareil_.newPage();
}
