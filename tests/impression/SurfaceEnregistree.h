/*
 * Stands in for a real print surface in tests by appending each draw call to a list instead of
 * painting. The font size, italic flag and colour set beforehand are kept as current state and
 * copied into the records, along with the current page number. Measuring uses the same font size,
 * so set the font before measuring or drawing.
 */
#pragma once

#include "impression/PrintSurface.h"

#include <QList>
#include <QStringList>
#include <cmath>
#include <limits>

// A surface that records what is drawn, page by page, with plain metrics: every character is half
// the font size wide and a line is 1.2 times the size high.
class SurfaceEnregistree : public PrintSurface {
public:
    struct Texte {
        int page;
        double x, y;
        QString texte;
        double taille;
        QColor couleur;
        bool italique;
    };
    struct Rectangle {
        int page;
        QRectF r;
        QColor couleur;
        bool plein;
    };

    SurfaceEnregistree(int largeur, int hauteur, int resolution)
        : largeur_(largeur), hauteur_(hauteur), resolution_(resolution) {}

    int Largeur() const override { return largeur_; }
    int Hauteur() const override { return hauteur_; }
    int Resolution() const override { return resolution_; }
    void DefinirPolice(const QString&, double tailleDots) override { taille_ = tailleDots; }
    void DefinirItalique(bool italique) override { italique_ = italique; }
    bool ItaliqueDessine(const QString& texte) const override { return !sansItalique.contains(texte); }
    void DefinirCouleur(const QColor& couleur) override { couleur_ = couleur; }
    double LargeurTexte(const QString& texte) const override { return texte.size() * taille_ / 2; }
    double HauteurTexte(const QString& texte, double largeur) const override {
        if (texte.isEmpty())
            return 0;
        // At size 10, 25 characters are 125 wide, so a column of 50 takes 3 lines and gives 36. A
        // width of zero or less means one unwrapped line; line breaks in the text count as
        // ordinary characters.
        const double lignes = largeur > 0 ? std::ceil(LargeurTexte(texte) / largeur) : 1;
        return std::max(1.0, lignes) * HauteurLigne();
    }
    double HauteurLigne() const override { return taille_ * 1.2; }
    void DessinerTexte(double x, double y, const QString& texte, double, bool) override {
        textes << Texte{page, x, y, texte, taille_, couleur_, italique_};
    }
    void DessinerLigne(double x1, double y1, double x2, double y2) override {
        // The end points are kept in call order, so a line drawn leftwards or upwards has a
        // negative width or height, and a horizontal one has zero height.
        lignes << Rectangle{page, QRectF(QPointF(x1, y1), QPointF(x2, y2)), couleur_, false};
    }
    void RemplirRectangle(const QRectF& r) override { rectangles << Rectangle{page, r, couleur_, true}; }
    void EncadrerRectangle(const QRectF& r) override { rectangles << Rectangle{page, r, couleur_, false}; }
    void DessinerImage(const QRectF& cible, const QImage& image) override {
        images << Rectangle{page, cible, couleur_, true};
        // Appended together with the entry above, so the same index in both lists describes one
        // picture.
        taillesImages << image.size();
    }
    bool NouvellePage() override {
        // Pages count from 0: with 2 sheets, page 0 moves to 1, then the next call is refused and
        // the page stays 1.
        if (page >= feuilles - 1)
            return false;
        ++page;
        return true;
    }

    QStringList TextesPage(int p) const {
        QStringList t;
        for (const Texte& x : textes) {
            if (x.page == p)
                t << x.texte;
        }
        return t;
    }
    // Gives the first exact match on any page, or null. The pointer goes into the list, so don't
    // keep it across further drawing.
    const Texte* Trouver(const QString& texte) const {
        for (const Texte& x : textes) {
            if (x.texte == texte)
                return &x;
        }
        return nullptr;
    }

    int page = 0;
    QStringList sansItalique; // texts the italic face does not draw
    // The sheets the device takes: a new one past them is refused.
    int feuilles = std::numeric_limits<int>::max();
    QList<Texte> textes;
    QList<Rectangle> lignes;
    QList<Rectangle> rectangles;
    QList<Rectangle> images;
    QList<QSize> taillesImages; // of the pictures drawn, as given

private:
    int largeur_, hauteur_, resolution_;
    double taille_ = 10;
    bool italique_ = false;
    QColor couleur_ = Qt::black;
};
