/*
 * Lays the gathered rows out on pages and draws them on a print surface, as a list, a catalogue, a
 * contact sheet or a loan list. Imprimer runs the loop: header, one row at a time, footer, and a
 * new sheet once the vertical position passes the limit. Rows and headers share one cursor
 * (indiceX, indiceY) and the current film, which must be set before its values are read. Pages
 * outside the asked range go through the same loop undrawn and move the cursor by the same steps,
 * so Pages can count them and page numbers hold for any range.
 */
#include "impression/MiseEnPage.h"

#include "core/CommunDates.h"
#include "core/CommunImages.h"
#include "core/CommunNombres.h"
#include "core/TexteCourt.h"
#include "core/lsCommuns.h"
#include "db/lsDB.h"
#include "db/mrtDBRecord.h"
#include "detailview/lsImpression.h"
#include "impression/PrintSurface.h"
#include "prefs/LimitesListe.h"

#include <QCollator>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A text joined to others on one line, its direction kept inside it: a right-to-left title or a direction
// mark in it does not turn round what follows. A text without either is left as it is.
QString Isole(const QString& texte) {
    // One strong right-to-left character or one explicit direction mark is enough to isolate the
    // whole text.
    const bool gauche = std::none_of(texte.cbegin(), texte.cend(), [](QChar c) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            return false;
        }
    });
    // U+2068 opens an isolate that takes its direction from the text itself, and U+2069 closes it,
    // so the " (" or " - " added after the title keeps its place.
    return gauche ? texte : QChar(0x2068) + texte + QChar(0x2069);
}

using ModelesImpression::Colonne;
using ModelesImpression::Disposition;
using ModelesImpression::Selection;

const QString kPolice = QStringLiteral("Arial");
const QColor kNoir(0, 0, 0);
const QColor kGrisMoyen(120, 120, 120);
const QColor kGrisClair(200, 200, 200);

// Cuts towards zero. Cursor positions are whole device units, so a drawn row and a skipped one
// must both go through this same rounding or their page breaks would drift apart.
int tronque(double v) {
    return static_cast<int>(v);
}

// A cell of a built-in template: its field, what follows the value, its alignment, and whether it
// wraps (the directors, cut to one line).
struct Cellule {
    // Name of the film column, read through valeur.
    const char* champ;
    // Added after the value even when that is empty; trailing spaces keep a right-aligned value
    // off the next column.
    const char* suite;
    // 0 left, 1 right, 2 centred, as EcritTexte and EcritBloc read it.
    int alignement;
    bool bloc = false;
};

// The cells of the named template, or null for an unknown name. The lists stand in the order of
// ModelesImpression::Modeles(), and cell i takes its width from column i there: adding, removing
// or moving a template or a column must be done in both places.
const QList<Cellule>* cellulesModele(const QString& nom) {
    static const QList<QList<Cellule>> cellules{
        {{"TitreVF", "", 0}, {"Genre", "", 0}, {"Duree", " mn  ", 1}, {"Support", "", 0}},
        {{"TitreVF", "", 0}, {"Genre", "", 0}},
        {{"Support", "  ", 0},
         {"Genre", "  ", 0},
         {"TitreVF", "  ", 0},
         {"Realisateurs", "  ", 0, true},
         {"Duree", "  mn ", 1}},
        {{"ID", "  ", 1}, {"TitreVF", "", 0}, {"TitreVO", "", 0}},
        {{"Reference", "  ", 0}, {"Genre", "", 0}, {"TitreVF", "", 0}, {"Duree", "  mn ", 1}},
        {{"Reference", "  ", 0}, {"TitreVF", "", 0}, {"Support", "", 0}},
    };
    // The position found in one list indexes the other, so this table needs at least as many
    // entries as Modeles().
    const QList<ModelesImpression::Modele>& modeles = ModelesImpression::Modeles();
    for (qsizetype i = 0; i < modeles.size(); ++i) {
        if (modeles[i].nom == nom)
            return &cellules[i];
    }
    return nullptr;
}

// Both spellings of the zero date mean that the loan has no return yet; lignePret then prints the
// "in progress" text in place of a date.
bool nonRendu(const QString& retour) {
    return retour == QLatin1String("0000-00-00") || retour == QLatin1String("0-00-00");
}

} // namespace

MiseEnPage::MiseEnPage(PrintSurface& surface, const OptionsImpression& options,
                       const ReglagesImpression& reglages, const ContenuImpression& contenu,
                       PlageImpression plage, LecteurAffiche affiche)
    : s_(surface), o_(options), r_(reglages), c_(contenu), plage_(plage),
      lecteurAffiche_(std::move(affiche)) {
    // Device units per point, a point being 1/72 inch: at 600 dpi the scale is 8.33, and the 12
    // points of a list row make 100 units.
    echelle = s_.Resolution() / 72.0;
    largeur = s_.Largeur();
    hauteur = s_.Hauteur();
}

QString MiseEnPage::Raccourcir(QString texte, const std::function<double(const QString&)>& mesure,
                               double limite, qsizetype retrait) {
    // Each step keeps all but the last `retrait` characters and adds "...": step k keeps the first
    // n - 3 - (retrait - 3) k characters. The measure grows with the text, so the first step that
    // fits is found by halving instead of trying each one.
    if (texte.isEmpty() || mesure(texte) <= limite)
        return texte;
    // With 20 characters and `retrait` 8, `pas` is 5: step 1 keeps 12 characters, step 2 keeps 7,
    // step 3 keeps 2 and step 4 none, each followed by "...".
    const qsizetype n = texte.size();
    const qsizetype pas = std::max<qsizetype>(1, retrait - 3);
    const auto etape = [&](qsizetype k) -> QString {
        // Never part of a character: half a surrogate pair, a letter without its accents.
        return texte.left(Commun::CoupeEntiere(texte, std::max<qsizetype>(0, n - 3 - pas * k))) +
               QStringLiteral("...");
    };
    // The step that leaves "..." alone: the first one already for a text of three characters or fewer.
    qsizetype haut = std::max<qsizetype>(1, (n - 3 + pas - 1) / pas);
    // Past the ellipsis alone nothing is left to take away.
    if (mesure(etape(haut)) > limite)
        return {};
    // Step `haut` is known to fit, and each step below `bas` is known to be too wide; the loop
    // ends when they meet on the first that fits. With 20 characters, `retrait` 4 and room for 10
    // equal ones, the steps tried are 9, 13, 11 and 10, and step 10 leaves 7 characters and the
    // ellipsis.
    qsizetype bas = 1;
    while (bas < haut) {
        const qsizetype milieu = (bas + haut) / 2;
        if (mesure(etape(milieu)) <= limite)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return etape(bas);
}

namespace {

// A width of a column setting as the list reads it: a minus sign in front counts as the size itself, and
// "n*" (n shares of what the fixed widths leave on the screen) prints as n widths of a column by default.
double largeurReglage(const QString& expression) {
    const QString e = expression.trimmed();
    if (e.endsWith(u'*'))
        return LimitesListe::LireLargeur(e).valeur * LimitesListe::kLargeurDefaut;
    // A size that is not finite counts as zero, so that one bad field does not spoil the sum by
    // which every width is divided.
    const double d = std::abs(Commun::LectureNombre(e));
    return std::isfinite(d) ? d : 0;
}

} // namespace

// Turns the list's column widths into percentages of the page. The first width belongs to no named
// column: width k goes with name k - 1. For "20,100,50,50" and three names the sum is 200 and the
// columns get 50, 25 and 25.
QList<Colonne> MiseEnPage::ColonnesReglage(const QStringList& colonnes, const QString& largeurs) {
    const QStringList champs = largeurs.split(u',');
    // Splitting an empty text still gives one empty field, hence the separate test.
    const qsizetype n = largeurs.isEmpty() ? 0 : champs.size();
    double somme = 0;
    for (qsizetype k = 1; k < n; ++k)
        somme += largeurReglage(champs[k]);
    QList<Colonne> liste;
    // Widths that add up to nothing give no column; widths past the last column name are left out.
    if (!(somme > 0))
        return liste;
    // Percentages are cut, not rounded: three equal widths give 33 each, so that the columns
    // together do not exceed 100.
    for (qsizetype i = 1; i < n && i - 1 < colonnes.size(); ++i)
        liste.append({colonnes[i - 1], tronque(100 * largeurReglage(champs[i]) / somme)});
    return liste;
}

namespace {
// A text drawn on one line: its line breaks become spaces, so that no two words are joined.
QString surUneLigne(QString texte) {
    // The pair goes first; replaced one by one, its two characters would leave two spaces.
    texte.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texte;
}
} // namespace

// Draws one line in a column that is `pourcentage` of `ref` wide, shortened to fit, and returns
// the column's whole width, not the text's, so that the caller can step to the next column even
// after an empty text. `bande` puts a grey band behind it, for headings; `styleLigne` lets the
// current film's state change the look, in the list layout only.
int MiseEnPage::EcritTexte(int x, int y, QString texte, int pourcentage, int ref, int alignement, bool bande,
                           bool styleLigne) {
    texte = surUneLigne(texte);
    // Kept as a double for drawing and measuring; the returned step is the cut value, the same for
    // a heading and the rows under it, which keeps them aligned.
    const double w = static_cast<double>(pourcentage) * ref / 100.0;
    const double limite = bande ? tronque(w - 6) : tronque(w);
    // The row's slant first: the text is cut to the width the font that draws it gives. A face without
    // italic letters for the text leaves it upright.
    const bool style = !bande && styleLigne && o_.Disp(Disposition::Liste);
    // A film on loan is slanted only in a selection of films; in the loan lists the slant would
    // tell nothing apart.
    if (style && pretEnCours && ModelesImpression::SelectionDeFilms(o_.selection))
        s_.DefinirItalique(s_.ItaliqueDessine(texte));
    // A `retrait` of 4 tries the cuts one character apart, so the text keeps as much as the column
    // can hold.
    texte = Raccourcir(
        texte, [this](const QString& t) { return s_.LargeurTexte(t); }, limite, 4);
    if (bande) {
        s_.DefinirCouleur(kGrisClair);
        s_.RemplirRectangle(QRectF(x, y - 12 * echelle, w - 10, 17 * echelle));
        s_.DefinirCouleur(kNoir);
    }
    // A film marked as gone (its Sortie column is "OUI") is drawn in light grey.
    if (style && filmSorti)
        s_.DefinirCouleur(kGrisClair);
    switch (alignement) {
    case 0:
        s_.DessinerTexte(x, y, texte, w, true);
        break;
    case 1:
        // The width is measured again after the cut and in the slanted font if there is one, so
        // the right edge is that of the text really drawn.
        s_.DessinerTexte(x + tronque(w) - s_.LargeurTexte(texte), y, texte, w, true);
        break;
    case 2:
        s_.DessinerTexte(tronque((w - s_.LargeurTexte(texte)) / 2 + x), y, texte, w, true);
        break;
    default:
        break;
    }
    // The slant and the colour are put back to upright and black for the next cell. A caller
    // drawing in another colour has to set it again after each call, as the footer does.
    s_.DefinirItalique(false);
    s_.DefinirCouleur(kNoir);
    return tronque(w);
}

namespace {
// A column wide enough that no text wraps in it.
constexpr double kSansRetour = 1e7;
} // namespace

// Draws a text that may wrap in its column, shortened until its height is within `hauteurMax`.
// Line breaks in the text are kept. Unlike EcritTexte, it leaves the surface's colour as it was,
// so the catalogue's grey lasts from one block to the next.
int MiseEnPage::EcritBloc(int x, int y, QString texte, int pourcentage, int ref, int alignement,
                          int hauteurMax) {
    const double w = static_cast<double>(pourcentage) * ref / 100.0;
    // A text that stays on one line fits a room of one line, even drawn in a taller fallback font (a name in
    // Arabic in a Latin font).
    const double ligne = std::floor(s_.HauteurLigne());
    const bool uneLigne = hauteurMax >= ligne && hauteurMax < 2 * ligne;
    const auto hauteur = [this, w, uneLigne, hauteurMax](const QString& t) {
        const double h = s_.HauteurTexte(t, w);
        if (h <= hauteurMax || !uneLigne || t.contains(u'\n'))
            return h;
        // Wrapped no higher than unwrapped means a single line, which is then reported as just
        // fitting. With a room of 20 and a fallback font 26 high, one line measures 26 both ways
        // and passes; wrapped on two lines it measures 52 against 26 and is shortened.
        return h <= s_.HauteurTexte(t, kSansRetour) ? double(hauteurMax) : h;
    };
    // A `retrait` of 8 takes five characters a step: coarser than on one line.
    texte = Raccourcir(texte, hauteur, hauteurMax, 8);
    switch (alignement) {
    case 0:
        s_.DessinerTexte(x, y, texte, w, false);
        break;
    case 1:
        s_.DessinerTexte(x + tronque(w) - s_.LargeurTexte(texte), y, texte, w, false);
        break;
    case 2:
        s_.DessinerTexte(tronque((w - s_.LargeurTexte(texte)) / 2 + x), y, texte, w, false);
        break;
    default:
        break;
    }
    return tronque(w);
}

// Draws the poster as large as the box allows, its proportions kept, centred both ways. The image
// must not be null, since its size is divided by the factor; both callers test it first.
void MiseEnPage::dessinerAffiche(QImage& affiche, const QRectF& boite) {
    const int w = tronque(boite.width());
    const int h = tronque(boite.height());
    if (w <= 0 || h <= 0)
        return;
    // The larger ratio decides: a 400 x 400 poster in a 100 x 150 box has ratios 4 and 2.67, so it
    // is drawn 100 x 100 with 25 free above and below.
    const double facteur = std::max(affiche.width() / double(w), affiche.height() / double(h));
    QImage dessinee = affiche;
    QSizeF taille(affiche.width() / facteur, affiche.height() / facteur);
    // Only a poster larger than the box is resampled; a smaller one keeps its pixels and is
    // stretched by the rectangle it is drawn in.
    if (facteur > 1) {
        dessinee = Commun::ModifierEchelleImage(affiche, w, h);
        if (dessinee.isNull())
            return;
        // The size that scaling really gave replaces the computed one, so the centring matches the
        // pixels drawn.
        taille = dessinee.size();
    }
    s_.DessinerImage(QRectF(boite.x() + (boite.width() - taille.width()) / 2,
                            boite.y() + (boite.height() - taille.height()) / 2, taille.width(),
                            taille.height()),
                     dessinee);
}

// Draws the heading bands and leaves the cursor where the first row starts. A column without a
// label still gets its band, empty.
void MiseEnPage::entetes(const QList<Colonne>& colonnes, const QStringList& libelles) {
    indiceX = 0;
    for (qsizetype i = 0; i < colonnes.size(); ++i)
        indiceX += EcritTexte(indiceX, pts(60), libelles.value(i), colonnes[i].pourcentage, largeur, 2, true);
    indiceY = pts(75);
}

// Draws the page's title and column headings and places the cursor for the first row.
void MiseEnPage::ImprimeEntete() {
    // Set before the test on printed pages, so that the first loan row drawn on each page repeats
    // its group's name.
    debutDePage = true;
    if (!pageImprimee()) {
        // These heights must stay equal to those the drawn headers below end with; otherwise a
        // skipped page would hold another number of rows than the same page drawn.
        indiceY = o_.Catalogue() ? pts(50) : pts(75);
        return;
    }
    indiceY = pts(20);
    indiceX = 0;
    s_.DefinirCouleur(kGrisMoyen);
    s_.DefinirPolice(kPolice, 18 * echelle);
    // The title comes from the user and is isolated, so the edition date keeps its place after it.
    // Today's date goes through its SQL form because that is what the conversion reads.
    const QString titre = Isole(o_.titre) + QStringLiteral(" - ") + lsImpression::kEditionDu() +
                          QLatin1Char(' ') +
                          Commun::ConversionDate(r_.aujourdhui.toString(QStringLiteral("yyyy-MM-dd")),
                                                 QStringLiteral("SQL2UI"), r_.formatDates);
    const double lt = s_.LargeurTexte(titre);
    // A title wider than the page starts at the left edge; centring it would give a negative
    // position and lose its beginning.
    s_.DessinerTexte(lt > largeur ? 0 : (largeur - lt) / 2, indiceY, titre, largeur, true);
    s_.DefinirCouleur(kNoir);
    s_.DefinirPolice(kPolice, 10 * echelle);

    // The percentages of the three loan lists are repeated in lignePret and must be changed there
    // as well, or the values would leave their headings.
    switch (o_.selection) {
    case Selection::PretsEnCours:
        entetes({{"", 20}, {"", 15}, {"", 45}, {"", 20}},
                {lsDB::kDBEmprunteur(), lsDB::kDBReference(), lsDB::kDBTitreVF(),
                 lsImpression::kEmprunteDepuisLe()});
        return;
    case Selection::Emprunteurs:
        entetes({{"", 20}, {"", 30}, {"", 25}, {"", 25}},
                {lsDB::kDBEmprunteur(), lsDB::kDBTitreVF(), lsDB::kDBDateEmprunt(), lsDB::kDBDateRetour()});
        return;
    case Selection::FilmsEmpruntes:
        entetes({{"", 30}, {"", 20}, {"", 25}, {"", 25}},
                {lsDB::kDBTitreVF(), lsDB::kDBEmprunteur(), lsDB::kDBDateEmprunt(), lsDB::kDBDateRetour()});
        return;
    default:
        break;
    }
    if (o_.Disp(Disposition::Catalogue)) {
        indiceY = pts(50);
        return;
    }
    if (o_.Disp(Disposition::Planche)) {
        indiceY = pts(75);
        return;
    }
    // An unknown template name leaves no column; the call below then draws no heading but still
    // places the cursor.
    QList<Colonne> colonnes;
    if (o_.listeModele) {
        if (const ModelesImpression::Modele* m = ModelesImpression::ModeleNomme(o_.nomTheme))
            colonnes = m->colonnes;
    } else {
        colonnes = ColonnesReglage(o_.colonnes, o_.largeursColonnes);
    }
    QStringList libelles;
    for (const Colonne& c : std::as_const(colonnes))
        libelles << mrtDBRecord::GetDBLabel(c.champ);
    entetes(colonnes, libelles);
}

void MiseEnPage::ImprimePiedDePage() {
    if (!pageImprimee())
        return;
    const int y = tronque(hauteur - 10 * echelle);
    s_.DefinirCouleur(kGrisMoyen);
    s_.DefinirPolice(kPolice, 10 * echelle);
    const QString page = lsCommuns::kPage() + QLatin1Char(' ') + QString::number(numPage);
    const double lp = s_.LargeurTexte(page);
    // The page number is centred first, and the two other texts share what is left. With a width
    // of 1000, a number 100 wide and a gap of 20, the profile gets min(450, 430) = 430.
    const double debutPage = (largeur - lp) / 2;
    // The profile on the left and the product on the right stop short of the page number: on a narrow
    // sheet they are shortened rather than drawn over it.
    const double ecart = 10 * echelle;
    // The last argument turns the row style off: without it the profile could take the slant or
    // the grey of the last film printed.
    EcritTexte(0, y, r_.profil, 100, int(std::min(0.45 * largeur, debutPage - ecart)), 0, false, false);
    s_.DefinirCouleur(kGrisMoyen);
    s_.DefinirPolice(kPolice, 10 * echelle);
    s_.DessinerTexte(debutPage, y, page, 0, false);
    // If the room left is too small even for the ellipsis, or negative, Raccourcir gives an empty
    // text and nothing shows.
    const QString produit = Raccourcir(
        r_.ligneProduit, [this](const QString& t) { return s_.LargeurTexte(t); },
        largeur - debutPage - lp - ecart, 4);
    s_.DessinerTexte(largeur - s_.LargeurTexte(produit), y, produit, 0, false);
    s_.DefinirCouleur(kNoir);
    s_.DefinirPolice(kPolice, 10 * echelle);
    s_.DessinerLigne(0, y - 10 * echelle, largeur, y - 10 * echelle);
}

// Reads the film that film_ holds at that moment, so Imprimer sets it before it asks for the loan
// and exit flags.
QString MiseEnPage::valeur(const QString& champ) const {
    return c_.films.Valeur(film_, champ);
}

QString MiseEnPage::titreAffiche() const {
    const QString titre = valeur(QStringLiteral("TitreVF"));
    return r_.articlesALaFin ? mrtDBRecord::MoveArticles(titre, r_.modeArticles) : titre;
}

QString MiseEnPage::date(const QString& stockee) const {
    return Commun::ConversionDate(stockee, QStringLiteral("SQL2UI"), r_.formatDates);
}

// Draws one row, or on a page that is not printed only moves the cursor as that row would. The two
// halves go together: a change in the height of a drawn row needs the same change in the skipped
// one.
void MiseEnPage::ImprimeLigne(qsizetype ligne) {
    ligne_ = ligne;
    // Column 0 of the sort buffer holds the film's ID in every selection.
    film_ = c_.table.Cellule(ligne, 0).toLongLong();
    const bool prets = o_.selection == Selection::PretsEnCours || o_.selection == Selection::Emprunteurs ||
                       o_.selection == Selection::FilmsEmpruntes;
    if (!pageImprimee()) {
        // A page printed alone shows its groups as in the whole copy.
        if (prets)
            cleRupture = groupePret();
        if (o_.Catalogue())
            indiceY = tronque(indiceY + 80 * echelle);
        else if (o_.Planche())
            planche(false);
        else
            indiceY = tronque(indiceY + 12 * echelle);
        return;
    }
    switch (o_.selection) {
    case Selection::PretsEnCours:
    case Selection::Emprunteurs:
    case Selection::FilmsEmpruntes:
        lignePret();
        return;
    default:
        break;
    }
    if (o_.Disp(Disposition::Catalogue))
        catalogue();
    else if (o_.Disp(Disposition::Planche))
        planche(true);
    else if (o_.listeModele)
        ligneModele();
    else
        ligneReglage();
}

// What the loan rows are grouped by: the film's borrower for current loans, else column 1 of the
// table, which is the borrower or the title depending on the list.
QString MiseEnPage::groupePret() const {
    return o_.selection == Selection::PretsEnCours ? valeur(QStringLiteral("Emprunteur"))
                                                   : c_.table.Cellule(ligne_, 1);
}

void MiseEnPage::lignePret() {
    const QString groupe = groupePret();
    QStringList autres;
    // Widths and alignments of the group and the three values after it; the defaults are those of
    // the current loans, replaced below for the two histories.
    int p[4] = {20, 15, 45, 20};
    int a[4] = {0, 0, 0, 2};
    const auto retour = [this](const QString& r) {
        return nonRendu(r) ? lsImpression::kEmpruntEnCours() : date(r);
    };
    const TableTri& t = c_.table;
    if (o_.selection == Selection::PretsEnCours) {
        autres = {valeur(QStringLiteral("Reference")), titreAffiche(),
                  date(valeur(QStringLiteral("DateEmprunt")))};
    } else {
        autres = {t.Cellule(ligne_, 2), date(t.Cellule(ligne_, 3)), retour(t.Cellule(ligne_, 4))};
        const bool parEmprunteur = o_.selection == Selection::Emprunteurs;
        const int q[4] = {parEmprunteur ? 20 : 30, parEmprunteur ? 30 : 20, 25, 25};
        std::copy(std::begin(q), std::end(q), std::begin(p));
        a[2] = 2;
        a[3] = 2;
    }
    indiceX = 0;
    static const QCollator collateur;
    // Compared by collation, so names that the collator holds equal stay in one group. The key
    // starts empty, which makes the first named group a new one.
    const bool nouveau = collateur.compare(groupe, cleRupture) != 0;
    if (nouveau) {
        const double y = indiceY - s_.HauteurLigne() + 8;
        s_.DessinerLigne(0, y, largeur, y);
        cleRupture = groupe;
    }
    // The name shows on the first row of its group and again at the top of a page, but the
    // separating line only where the group changes. For A, A, B with a page break after the first
    // row, the second A repeats its name without a line, and B gets both. A hidden name still
    // takes its column's width.
    indiceX +=
        EcritTexte(indiceX, indiceY, nouveau || debutDePage ? groupe : QString(), p[0], largeur, 0, false);
    debutDePage = false;
    for (int k = 0; k < 3; ++k)
        indiceX += EcritTexte(indiceX, indiceY, autres[k], p[k + 1], largeur, a[k + 1], false);
    indiceY = tronque(indiceY + 12 * echelle);
    indiceX = 0;
}

void MiseEnPage::ligneModele() {
    indiceX = 0;
    const ModelesImpression::Modele* modele = ModelesImpression::ModeleNomme(o_.nomTheme);
    const QList<Cellule>* cellules = cellulesModele(o_.nomTheme);
    // Without a known template nothing is drawn, yet the row below still takes its height, as on a
    // skipped page.
    for (qsizetype i = 0; modele && cellules && i < cellules->size(); ++i) {
        const Cellule& c = (*cellules)[i];
        const QString champ = QString::fromLatin1(c.champ);
        QString texte = champ == QLatin1String("TitreVF") ? titreAffiche() : valeur(champ);
        if (champ == QLatin1String("Realisateurs"))
            texte = RassemblementImpression::LigneNoms(texte);
        texte += QString::fromLatin1(c.suite);
        const int pct = modele->colonnes[i].pourcentage;
        // The directors go through the block writer with room for one line, so they are cut by
        // height instead of width.
        if (c.bloc)
            indiceX +=
                EcritBloc(indiceX, indiceY, texte, pct, largeur, c.alignement, tronque(s_.HauteurLigne()));
        else
            indiceX += EcritTexte(indiceX, indiceY, texte, pct, largeur, c.alignement, false);
    }
    indiceY = tronque(indiceY + 12 * echelle);
    indiceX = 0;
}

// Draws the columns of the user's list setting. The widths are computed by the same call as for
// the headings, so both fall in the same places; the field's name decides how its text is
// formatted and aligned.
void MiseEnPage::ligneReglage() {
    indiceX = 0;
    for (const Colonne& c : ColonnesReglage(o_.colonnes, o_.largeursColonnes)) {
        const QString& champ = c.champ;
        QString texte = valeur(champ);
        int alignement = 0;
        if (champ == QLatin1String("TitreVF")) {
            texte = titreAffiche();
        } else if (champ == QLatin1String("Acteurs") || champ == QLatin1String("Realisateurs")) {
            texte = RassemblementImpression::LigneNoms(texte);
        } else if (champ == QLatin1String("EntreeDate") || champ == QLatin1String("SortieDate") ||
                   champ == QLatin1String("DateEmprunt")) {
            texte = date(texte);
            alignement = 2;
        } else if (champ == QLatin1String("Duree")) {
            texte += QStringLiteral(" mn ");
            alignement = 1;
        } else if (champ == QLatin1String("EntreePrix") || champ == QLatin1String("SortiePrix")) {
            texte = Commun::ConversionDecimale(texte, QStringLiteral("SQL2UI"), r_.separateurDecimal) +
                    QLatin1Char(' ') + r_.monnaie + QLatin1Char(' ');
            alignement = 1;
        } else if (champ == QLatin1String("Note") || champ == QLatin1String("ID") ||
                   champ == QLatin1String("NombreSupport")) {
            texte += QLatin1Char(' ');
            alignement = 1;
        }
        indiceX += EcritTexte(indiceX, indiceY, texte, c.pourcentage, largeur, alignement, false);
    }
    indiceY = tronque(indiceY + 12 * echelle);
    indiceX = 0;
}

// Draws one film's entry, 80 points high: poster on the left, title line, then synopsis and names
// beside a grey box of details. Widths are percentages of `a`, the page less the 60 points kept
// for the poster: 70 for the texts, and 15 + 15 for labels and values.
void MiseEnPage::catalogue() {
    const int top = indiceY;
    const int x0 = tronque(60 * echelle);
    const int a = largeur - x0;
    s_.DessinerLigne(0, top - 12 * echelle, largeur, top - 12 * echelle);
    s_.DefinirPolice(kPolice, 11 * echelle);
    s_.DefinirCouleur(kNoir);
    QString titre = Isole(titreAffiche());
    const QString titreVO = valeur(QStringLiteral("TitreVO"));
    // The original title is compared with the stored one, not with the one displayed: a title
    // whose article was moved would otherwise differ from an identical original and be printed
    // twice.
    if (!titreVO.isEmpty() && valeur(QStringLiteral("TitreVF")) != titreVO)
        titre += QStringLiteral(" (") + Isole(titreVO) + QLatin1Char(')');
    const int wT = EcritTexte(x0, top, titre, o_.catalogueID ? 93 : 85, a, 0, false);
    EcritTexte(x0 + wT, top, valeur(o_.catalogueID ? QStringLiteral("ID") : QStringLiteral("Reference")),
               o_.catalogueID ? 7 : 15, a, 1, false);
    s_.DefinirPolice(kPolice, 10 * echelle);
    const double th10 = s_.HauteurLigne();

    // No reader, or a poster that cannot be read, gives a null image: its place stays blank and
    // the rest of the entry does not move.
    QImage affiche = lecteurAffiche_ ? lecteurAffiche_(film_) : QImage();
    if (!affiche.isNull()) {
        indiceY = tronque(top - 12 * echelle + 10);
        dessinerAffiche(affiche, QRectF(6 * echelle, indiceY, 48 * echelle, 72 * echelle));
    }
    indiceY = tronque(top + th10);
    s_.DefinirPolice(kPolice, 9 * echelle);
    s_.DefinirCouleur(QColor(100, 100, 100));
    const double th9 = s_.HauteurLigne();
    // Each block is followed by a step of its full height, three lines here, however short the
    // text: the names below stay at the same height in every entry.
    EcritBloc(x0, indiceY, valeur(QStringLiteral("Synopsis")), 70, a, 0, tronque(3 * th9));
    indiceY = tronque(indiceY + 3 * th9);
    s_.DefinirCouleur(QColor(100, 100, 100));
    // The name lines speak the interface's language, as the cover's back does.
    EcritBloc(x0, indiceY,
              lsImpression::kDe() + QStringLiteral(" : ") +
                  RassemblementImpression::LigneNoms(valeur(QStringLiteral("Realisateurs"))),
              70, a, 0, tronque(th9));
    indiceY = tronque(indiceY + th9);
    const int w70 = EcritBloc(x0, indiceY,
                              lsImpression::kAvec() + QStringLiteral(" : ") +
                                  RassemblementImpression::LigneNoms(valeur(QStringLiteral("Acteurs"))),
                              70, a, 0, tronque(2 * th9));
    indiceX = w70;
    s_.DefinirCouleur(QColor(240, 240, 240));
    const double boite = (a * 30) / 100.0;
    s_.RemplirRectangle(QRectF(largeur - boite, top + 2 * echelle, boite, 65 * echelle));
    s_.DefinirCouleur(kNoir);
    // Labels and values are two parallel lists drawn as two columns from the same height; an entry
    // added to one needs its counterpart at the same place in the other.
    const QStringList libelles{lsDB::kDBGenre(), lsDB::kDBDuree(), lsDB::kDBAnnee(),
                               lsDB::kDBNote(),  lsDB::kDBPays(),  lsDB::kDBSupport()};
    const QStringList valeurs{
        valeur(QStringLiteral("Genre")), valeur(QStringLiteral("Duree")) + QStringLiteral(" mn"),
        valeur(QStringLiteral("Annee")), valeur(QStringLiteral("Note")) + QStringLiteral("/10"),
        valeur(QStringLiteral("Pays")),  valeur(QStringLiteral("Support"))};
    int w15 = 0;
    indiceY = tronque(top + th9 + 2);
    for (const QString& l : libelles) {
        w15 = EcritTexte(x0 + w70, indiceY, l + QStringLiteral(" : "), 15, a, 1, false);
        indiceY = tronque(indiceY + th9);
    }
    indiceX += w15;
    indiceY = tronque(top + th9 + 2);
    for (const QString& v : valeurs) {
        EcritTexte(x0 + w70 + w15, indiceY, v, 15, a, 0, false);
        indiceY = tronque(indiceY + th9);
    }
    // Counted from the top of the entry, whatever the steps inside it, to match the 80 points that
    // ImprimeLigne gives a skipped entry.
    indiceY = tronque(top + 80 * echelle);
}

// A cell is 52 points wide, 48 for the poster and 4 between two. A width of 540 points gives (540
// - 12) / 52 = 10.15, so 10 columns. A narrow sheet can give 0, which SansPlace reports.
int MiseEnPage::colonnesPlanche() const {
    return tronque((largeur - 12 * echelle) / (52 * echelle));
}

// Places one film in the grid and draws its cell if `dessiner` is true. A film without a stored
// poster takes no cell unless such films are asked for, when it gets the placeholder.
void MiseEnPage::planche(bool dessiner) {
    const int colonnes = colonnesPlanche();
    // A film with a stored poster takes a cell whether or not the poster decodes, so that skipped pages,
    // which decode none, place the films as drawn pages do: one that does not decode shows the placeholder
    // when it is asked for, else an empty frame.
    bool aUneAffiche = c_.avecAffiche.contains(film_);
    QImage affiche;
    if (dessiner && aUneAffiche && lecteurAffiche_)
        affiche = lecteurAffiche_(film_);
    if (dessiner && aUneAffiche && affiche.isNull() && o_.inclureSansAffiche)
        affiche = r_.afficheVide;
    if (!aUneAffiche && o_.inclureSansAffiche) {
        affiche = r_.afficheVide;
        aUneAffiche = true;
    }
    if (!aUneAffiche)
        return;
    // Set on skipped pages too: the height of a row of cells depends on the line height of this
    // font.
    s_.DefinirPolice(kPolice, 7 * echelle);
    const double th7 = s_.HauteurLigne();
    if (dessiner) {
        const double x = 25 + (numColonne - 1) * 52 * echelle;
        s_.DefinirCouleur(kGrisClair);
        s_.EncadrerRectangle(QRectF(x, indiceY, 48 * echelle, 72 * echelle));
        if (!affiche.isNull())
            dessinerAffiche(affiche, QRectF(x, indiceY, 48 * echelle, 72 * echelle));
        if (o_.plancheAvecTitre) {
            s_.DefinirCouleur(kNoir);
            const QString titre = surUneLigne(titreAffiche());
            const double tw = s_.LargeurTexte(titre);
            const double y = indiceY + 72 * echelle + th7;
            s_.DessinerTexte(48 * echelle > tw ? x + (48 * echelle - tw) / 2 : x, y, titre, 48 * echelle,
                             true);
        }
    }
    // The cursor goes down only once a row is full: with 10 columns, films 1 to 10 share one
    // height and the tenth brings the column back to 1. The page loop therefore breaks between
    // rows of cells, not inside one.
    ++numColonne;
    if (numColonne > colonnes) {
        numColonne = 1;
        indiceY = tronque(indiceY + 74 * echelle + th7);
    }
}

// The lowest height at which a further row may start. The footer's line lies 20 points above the
// bottom: a list row may start 10 points over it, while a catalogue entry starting 100 points from
// the bottom ends its 80 points right on it.
int MiseEnPage::limite() const {
    return o_.Disp(Disposition::Liste) ? tronque(hauteur - 10 * echelle - 20 * echelle)
                                       : tronque(hauteur - 100 * echelle);
}

bool MiseEnPage::SansPlace() {
    if (o_.Planche() && colonnesPlanche() < 1)
        return true;
    // A row may start down to the limit; the first one of a page starts under the header.
    return (o_.Catalogue() ? pts(50) : pts(75)) > limite();
}

// Lays out the whole print and returns whether a page of the range was drawn. The counters and the
// group key are reset first, so that the same object can run again, as Pages does.
bool MiseEnPage::Imprimer() {
    limiteBas = limite();
    numColonne = 1;
    numPage = 1;
    cleRupture.clear();
    pagesDessinees = 0;
    pageRefusee = false;
    const auto finDePage = [this] {
        if (pageImprimee())
            ++pagesDessinees;
        ImprimePiedDePage();
    };
    ImprimeEntete();
    const qsizetype n = c_.table.NombreLignes();
    for (qsizetype i = 0; i < n; ++i) {
        // The film and its two flags are set before the row, since EcritTexte takes the slant and
        // the grey from them.
        film_ = c_.table.Cellule(i, 0).toLongLong();
        pretEnCours = valeur(QStringLiteral("PretEnCours")) == QLatin1String("OUI");
        filmSorti = valeur(QStringLiteral("Sortie")) == QLatin1String("OUI");
        ImprimeLigne(i);
        // Asked after every row, those of skipped pages included, so a long way to the first page
        // of the range can be stopped too. The page is then left without its footer.
        if (arreter && arreter())
            return pageImprimee();
        // The test follows the row: a page ends after the row that takes the cursor past the
        // limit, and a row ending exactly on it still leaves room for one more.
        if (indiceY <= limiteBas)
            continue;
        finDePage();
        // When the last row fills its page the print ends here, with no empty page after it.
        if (i == n - 1)
            return pagesDessinees > 0;
        // A sheet is asked for only between two pages of the range. For pages 3 to 5, pages 1 and
        // 2 ask for none, page 3 uses the sheet already open, and only the ends of 3 and 4 ask for
        // a new one.
        if (plage_.premiere <= numPage && numPage < plage_.derniere && !s_.NouvellePage()) {
            pageRefusee = true;
            return pagesDessinees > 0;
        }
        ++numPage;
        if (numPage > plage_.derniere)
            return pagesDessinees > 0;
        ImprimeEntete();
    }
    // Reached when the rows end partway down a page, or when there are none: the page then has its
    // header and footer alone.
    finDePage();
    return pagesDessinees > 0;
}

// Counts by running the real layout, so the result follows each rule of the page breaks. The page
// number is left at the last page, which is the count, and the range is put back afterwards.
int MiseEnPage::Pages() {
    const PlageImpression plage = plage_;
    // Every page before the range, none drawn.
    plage_.premiere = plage_.derniere = std::numeric_limits<int>::max();
    Imprimer();
    plage_ = plage;
    return numPage;
}
