#pragma once

#include "impression/ContenuImpression.h"
#include "impression/OptionsImpression.h"

#include <QImage>
#include <QString>
#include <functional>

class PrintSurface;

// Lays one copy of a print out on a surface, page after page: the header, the rows (list and loan
// rows, catalogue records, contact-sheet cells) and the footer. Positions are in the surface's dots;
// lengths given in points are multiplied by `echelle` (dots per point) and truncated. Pages before the
// first page of the range are laid out without drawing; the run stops once past the last.
class MiseEnPage {
public:
    using LecteurAffiche = std::function<QImage(qint64 id)>;

    MiseEnPage(PrintSurface& surface, const OptionsImpression& options, const ReglagesImpression& reglages,
               const ContenuImpression& contenu, PlageImpression plage, LecteurAffiche affiche);

    // The whole copy; true when something was drawn on the current sheet. A new sheet that the surface
    // refuses stops the copy there (pageRefusee).
    bool Imprimer();
    // The number of pages of the copy, laid out as skipped pages are: nothing drawn, no poster read.
    int Pages();
    // True when a page cannot hold one row (a list or loan row, a catalogue record, a contact-sheet cell)
    // between its header and its footer: each row would take a sheet of its own, drawn over the footer.
    bool SansPlace();

    // One column's text on one line, shortened with "..." to fit; returns the column's width.
    // alignement: 0 left, 1 right, 2 centred. `styleLigne`: the marks of lent and taken-out films.
    int EcritTexte(int x, int y, QString texte, int pourcentage, int largeurReference, int alignement,
                   bool bande, bool styleLigne = true);
    // A text wrapped in a column under a height, shortened with "..." to fit; returns the width.
    int EcritBloc(int x, int y, QString texte, int pourcentage, int largeurReference, int alignement,
                  int hauteurMax);
    void ImprimeEntete();
    void ImprimePiedDePage();
    void ImprimeLigne(qsizetype ligne);

    // The columns of the chosen list-column setting: fields and their shares.
    static QList<ModelesImpression::Colonne> ColonnesReglage(const QStringList& colonnes,
                                                             const QString& largeurs);
    // Shortening with "..." until `mesure` is within `limite`, `retrait` characters less the ellipsis
    // at each step (half a surrogate pair never kept); ends on an empty text when even "..." does not fit.
    static QString Raccourcir(QString texte, const std::function<double(const QString&)>& mesure,
                              double limite, qsizetype retrait);

    // Page state.
    double echelle = 1;
    int largeur = 0;
    int hauteur = 0;
    int numPage = 1;
    int numColonne = 1;
    int indiceX = 0;
    int indiceY = 0;
    // The group (the borrower, or the film) of the last loan row laid out, drawn or skipped.
    QString cleRupture;
    // No loan row drawn on the sheet yet: its first repeats the group it continues.
    bool debutDePage = true;
    bool pretEnCours = false;
    bool filmSorti = false;
    int limiteBas = 0;
    int pagesDessinees = 0;
    bool pageRefusee = false;
    // Asked after each row: true stops the copy there (the poster reader found the database gone), with
    // nothing more laid out and no sheet begun.
    std::function<bool()> arreter;

private:
    int pts(double points) const { return static_cast<int>(points * echelle); }
    // The lowest place a row may end at before the page is closed.
    int limite() const;
    int colonnesPlanche() const;
    bool pageImprimee() const { return numPage >= plage_.premiere; }
    QString valeur(const QString& champ) const;
    QString titreAffiche() const;
    QString date(const QString& stockee) const;
    void entetes(const QList<ModelesImpression::Colonne>& colonnes, const QStringList& libelles);
    // The group a loan row belongs to, printed in its first column.
    QString groupePret() const;
    void lignePret();
    void ligneModele();
    void ligneReglage();
    void catalogue();
    void planche(bool dessiner);
    // Draws `affiche` as large as fits, centred, in `boite` (device pixels); a poster with fewer pixels than
    // the box is stretched by the device, not stored enlarged.
    void dessinerAffiche(QImage& affiche, const QRectF& boite);

    PrintSurface& s_;
    const OptionsImpression& o_;
    const ReglagesImpression& r_;
    const ContenuImpression& c_;
    PlageImpression plage_;
    LecteurAffiche lecteurAffiche_;
    qint64 film_ = 0;
    qsizetype ligne_ = 0;
};
