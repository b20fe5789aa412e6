#pragma once

#include "core/EcritureAtomique.h"
#include "core/lsCommuns.h"
#include "detailview/lsImpression.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

// A surface that pages are drawn on, in device dots from the top-left corner of the printable area:
// a printer or a PDF file in the program, a recorder in tests. Text positions are baselines.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The printable area in dots, and the horizontal resolution in dots per inch.
    virtual int Largeur() const = 0;
    virtual int Hauteur() const = 0;
    virtual int Resolution() const = 0;

    // The font of the next texts, its size in dots; the colour of texts, lines and fills.
    virtual void DefinirPolice(const QString& famille, double tailleDots) = 0;
    virtual void DefinirItalique(bool italique) = 0;
    // Whether the italic of the current font draws every letter of `texte` that its upright face draws
    // (an italic face with no Arabic letters draws blanks where the upright one falls back on another font).
    virtual bool ItaliqueDessine(const QString& texte) const = 0;
    virtual void DefinirCouleur(const QColor& couleur) = 0;

    // Measures in the current font: a text on one line, a text wrapped at `largeur`, one line.
    virtual double LargeurTexte(const QString& texte) const = 0;
    virtual double HauteurTexte(const QString& texte, double largeur) const = 0;
    virtual double HauteurLigne() const = 0;

    // A text at baseline `y`: with `condense` on one line, cut with an ellipsis past `largeur`;
    // otherwise wrapped at `largeur` (0: one line, no wrap).
    virtual void DessinerTexte(double x, double y, const QString& texte, double largeur, bool condense) = 0;
    virtual void DessinerLigne(double x1, double y1, double x2, double y2) = 0;
    virtual void RemplirRectangle(const QRectF& rectangle) = 0;
    virtual void EncadrerRectangle(const QRectF& rectangle) = 0;
    // A picture drawn into `cible`, scaled to its size.
    virtual void DessinerImage(const QRectF& cible, const QImage& image) = 0;

    // Ends the current sheet and starts the next; false when the device refused.
    virtual bool NouvellePage() = 0;
};

// A surface that measures as a painter on `appareil` does and draws nothing: a print laid out before anything
// begins on its device (a printer's job, once begun, cannot always be cancelled).
class SurfaceMesure : public PrintSurface {
public:
    explicit SurfaceMesure(const QPaintDevice& appareil);

    int Largeur() const override;
    int Hauteur() const override;
    int Resolution() const override;
    void DefinirPolice(const QString& famille, double tailleDots) override;
    void DefinirItalique(bool italique) override;
    bool ItaliqueDessine(const QString& texte) const override;
    void DefinirCouleur(const QColor&) override {}
    double LargeurTexte(const QString& texte) const override;
    double HauteurTexte(const QString& texte, double largeur) const override;
    double HauteurLigne() const override;
    void DessinerTexte(double, double, const QString&, double, bool) override {}
    void DessinerLigne(double, double, double, double) override {}
    void RemplirRectangle(const QRectF&) override {}
    void EncadrerRectangle(const QRectF&) override {}
    void DessinerImage(const QRectF&, const QImage&) override {}
    bool NouvellePage() override { return true; }

protected:
    const QFont& Police() const { return police_; }
    const QFontMetricsF& Mesures() const { return mesures_; }
    // Makes the font of the family, size and slant asked for the current one.
    void appliquerPolice();
    // The current font changed.
    virtual void policeChangee() {}

private:
    const QPaintDevice& appareil_;
    QString famille_ = QStringLiteral("Arial");
    double taille_ = 10;
    bool italique_ = false;
    QFont police_;
    QFontMetricsF mesures_;
};

// How a PDF file is laid out: what a printer set to write one was given.
struct FormatPdf {
    QPageLayout page;
    int resolution = 1200;
    QString titre;
    QString createur;
    // Grey tones only, as the printer's colour mode asked (the PDF writer has no colour mode of its own).
    bool gris = false;
};

// The surface over a painter on a paged device (QPrinter, QPdfWriter): the painter is begun on the
// device and ended with the surface; it measures as SurfaceMesure does on that device.
class SurfacePeintre : public SurfaceMesure {
public:
    // Null when the painter could not begin on `appareil` (no printer, a file that cannot be written).
    // `annuler` cancels the device's job (a printer's abort), for Abandonner: false when it could not.
    static std::unique_ptr<SurfacePeintre> Sur(QPagedPaintDevice& appareil,
                                               std::function<bool()> annuler = {});
    // A PDF file at `chemin`, written beside it under another name and put in its place only once
    // whole: a failed print leaves the old file. Null when the file cannot be begun, and why in `cause`.
    static std::unique_ptr<SurfacePeintre> SurPdf(const QString& chemin, const FormatPdf& format,
                                                  QString* cause = nullptr);
    ~SurfacePeintre() override;

    void DefinirCouleur(const QColor& couleur) override;
    void DessinerTexte(double x, double y, const QString& texte, double largeur, bool condense) override;
    void DessinerLigne(double x1, double y1, double x2, double y2) override;
    void RemplirRectangle(const QRectF& rectangle) override;
    void EncadrerRectangle(const QRectF& rectangle) override;
    void DessinerImage(const QRectF& cible, const QImage& image) override;
    bool NouvellePage() override;
    // Ends the painting: the device completes its file or job; false when it failed (a PDF file: when
    // any of its writes, its flush or its sync to disk failed, or it is empty; the old file then stays).
    bool Terminer();
    // Why the PDF file was not written, once Terminer() failed; empty for a printer.
    QString Cause() const { return cause_; }
    // Gives the print up instead of ending it: a PDF file is not written (the old file stays), a printer's
    // job is cancelled. Terminer() then does nothing more and answers false. False when the device's job
    // could not be cancelled (a CUPS printer's cannot, nor a device's without `annuler`): ending the
    // painter then sends what was drawn, and part of the print may come out.
    bool Abandonner();

protected:
    void policeChangee() override;

private:
    SurfacePeintre(QPagedPaintDevice& appareil, std::unique_ptr<EcritureAtomique::Fichier> fichier = {},
                   std::unique_ptr<QPdfWriter> pdf = {});
    static std::unique_ptr<SurfacePeintre> commencer(std::unique_ptr<SurfacePeintre> s);

    // A PDF file's own writer and the file it writes; destroyed after the painter ends.
    std::unique_ptr<EcritureAtomique::Fichier> fichier_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice& appareil_;
    std::unique_ptr<QPainter> peintre_;
    std::function<bool()> annuler_;
    bool termine_ = false;
    bool reussi_ = true;
    bool annule_ = false;
    bool gris_ = false;
    QString cause_;
    QColor couleur_ = Qt::black;
};

// The surface a print on `imprimante` (a QPrinter) draws on: its PDF file through SurPdf (null, and why in
// `cause`, when the file cannot be begun), else the printer itself.
template <typename Imprimante>
std::unique_ptr<SurfacePeintre> SurfaceImpression(Imprimante& imprimante, QString* cause = nullptr) {
    if (imprimante.outputFormat() != Imprimante::PdfFormat || imprimante.outputFileName().isEmpty())
        return SurfacePeintre::Sur(imprimante, [&imprimante] { return imprimante.abort(); });
    return SurfacePeintre::SurPdf(imprimante.outputFileName(),
                                  {imprimante.pageLayout(), imprimante.resolution(), imprimante.docName(),
                                   imprimante.creator(), imprimante.colorMode() == Imprimante::GrayScale},
                                  cause);
}

// What a print that could not be made tells the user: "Unable to save" its file, then the file and `cause`
// (EcritureAtomique::TexteEchec); or "Unable to save" its printer's name.
template <typename Imprimante>
QString ImpressionImpossible(const Imprimante& imprimante, const QString& cause = QString()) {
    const QString fichier = imprimante.outputFileName();
    if (fichier.isEmpty())
        return lsCommuns::kImpossibleDEnregistrer().replace(QStringLiteral("%1"), imprimante.printerName());
    return EcritureAtomique::TexteEchec(QFileInfo(fichier).fileName(), fichier, cause);
}

// What a print given up on `imprimante` tells the user when its job could not be cancelled
// (SurfacePeintre::Abandonner): the printer may have received part of it.
template <typename Imprimante> QString ImpressionEnPartie(const Imprimante& imprimante) {
    return lsImpression::kImpressionEnPartie().replace(QStringLiteral("%1"), imprimante.printerName());
}
