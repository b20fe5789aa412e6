#include "jaquettes/DessinJaquette.h"

#include "core/AlerteApplication.h"
#include "core/CommunImages.h"
#include "core/TexteCourt.h"
#include "core/TexteEnColonne.h"
#include "core/lsCommuns.h"
#include "db/lsDB.h"
#include "db/mrtDBRecord.h"
#include "detailview/ImagesDetail.h"
#include "detailview/lsImpression.h"
#include "jaquettes/LogosJaquette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The least text size the fitting loops go down to.
constexpr double kTailleMini = 1;

int ent(double v) {
    return static_cast<int>(std::trunc(v));
}

QFont police(const QString& nom, double taille, const QPaintDevice* support, bool gras = false,
             bool italique = false) {
    return MesureTexte::Police(nom, taille, support, gras, italique);
}

QString texte(const mrtDBRecord& film, const char* colonne) {
    return film.GetValue(QString::fromLatin1(colonne)).toString();
}

// A poster too large to be read whole is drawn from a smaller decoding, as the detail page shows it.
QImage affiche(const mrtDBRecord& film) {
    return ImagesDetail::AfficheMontree(film);
}

// Says that memory ran out, as the scaling of a picture does for the windows.
void plusDeMemoire() {
    Commun::AlerteApplication(lsCommuns::kPlusDeMemoire());
}

// A picture that cannot be scaled is left out, after the alert.
QImage echelle(CacheDessin* cache, const QImage& image, int largeurMax, int hauteurMax) {
    if (image.isNull())
        return {};
    QImage mise;
    if (cache) {
        mise = cache->Affiche(image, largeurMax, hauteurMax);
    } else {
        QImage copie = image;
        mise = Commun::ModifierEchelleImage(copie, largeurMax, hauteurMax);
    }
    if (mise.isNull())
        plusDeMemoire();
    return mise;
}

// Lowers the size by one, then measures, until `tient` holds (or the least size is reached).
double ajuster(double taille, const std::function<bool(double)>& tient) {
    do {
        taille -= 1;
    } while (taille > kTailleMini && !tient(taille));
    return std::max(taille, kTailleMini);
}

// A title fitted to `limite` from `depart`: the size it is drawn at and the text drawn. One too long for the
// least size is drawn at a third of its size, cut with an ellipsis, rather than as a hairline past its panel.
std::pair<double, QString> titreAjuste(const QString& t, double depart, double limite, const QString& nom,
                                       const QPaintDevice* support) {
    const auto largeur = [&](double s) {
        return QFontMetricsF(police(nom, s, support), support).horizontalAdvance(t);
    };
    const double taille = ajuster(depart, [&](double s) { return largeur(s) < limite; });
    if (largeur(taille) < limite)
        return {taille, t};
    const double lisible = std::max(kTailleMini, depart / 3);
    return {lisible, QFontMetricsF(police(nom, lisible, support), support)
                         .elidedText(t, Qt::ElideRight, std::max(0.0, limite - 1))};
}

int tailleBase(const std::optional<TailleTexte>& t, int petite, int normale, int grande) {
    if (!t)
        return 0;
    switch (*t) {
    case TailleTexte::PlusPetite:
        return petite;
    case TailleTexte::Normale:
        return normale;
    case TailleTexte::PlusGrande:
        return grande;
    }
    return normale;
}

bool sansRecto(const CoverSettings& r) {
    return r.format == FormatJaquette::CD1Face || r.format == FormatJaquette::CD1FaceBoitier ||
           (r.format == FormatJaquette::Personnalise && !r.perso.rectoAfficher);
}

bool sansTranche(const CoverSettings& r) {
    return r.format == FormatJaquette::CD || r.format == FormatJaquette::CD1Face ||
           r.format == FormatJaquette::CD1FaceBoitier ||
           (r.format == FormatJaquette::Personnalise && !r.perso.trancheAfficher);
}

// Height of `t` wrapped at `largeur` in `f` on `support`.
double hauteurTexte(const QFont& f, const QPaintDevice* support, const QString& t, double largeur) {
    if (largeur <= 0)
        return QFontMetricsF(f, support).lineSpacing();
    return TexteEnColonne::Hauteur(f, support, t, largeur);
}

qint64 lignes(const QPainter& p, const QString& t, double largeur) {
    return MesureTexte::Lignes(p.font(), p.device(), t, largeur);
}

// Draws `t` with its first baseline at (x, y), wrapped at `largeur` (one line when 0).
void dessinerTexte(QPainter& p, double x, double y, const QString& t, double largeur = 0) {
    if (largeur <= 0) {
        p.drawText(QPointF(x, y), t);
        return;
    }
    TexteEnColonne::Dessiner(p, QPointF(x, y - QFontMetricsF(p.font(), p.device()).ascent()), t, largeur);
}

// A text turned by `angle` degrees, centred on `ancre` along its length, `ancre` on its baseline.
void texteTourne(QPainter& p, const QPointF& ancre, double angle, const QString& t) {
    const QFontMetricsF fm(p.font(), p.device());
    p.save();
    p.translate(ancre);
    p.rotate(angle);
    p.drawText(QPointF(-fm.horizontalAdvance(t) / 2, 0), t);
    p.restore();
}

QString raccourcir(const QFont& f, const QPaintDevice* support, QString t, qint64 maxi, double largeur) {
    return MesureTexte::Raccourcir(f, support, std::move(t), maxi, largeur);
}

// Outline of a rectangle of w × h pixels at (x, y) with a one-pixel line.
void cadre(QPainter& p, qint64 x, qint64 y, qint64 w, qint64 h, const QColor& couleur) {
    if (w <= 0 || h <= 0)
        return;
    p.setPen(QPen(couleur, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
}

void remplir(QPainter& p, qint64 x, qint64 y, qint64 w, qint64 h, const QColor& couleur) {
    if (w > 0 && h > 0)
        p.fillRect(QRect(int(x), int(y), int(w), int(h)), couleur);
}

// `t` as much of it as shows in whole lines within `place` pixels from its first line's top, cut as
// MesureTexte::Raccourcir cuts, "..." ending it; empty when not even "..." shows.
QString tenirDans(const QFont& f, const QPaintDevice* support, const QString& t, double largeur,
                  double place) {
    const auto tient = [&](const QString& texte) {
        return hauteurTexte(f, support, texte, largeur) <= place;
    };
    if (tient(t))
        return t;
    // One "line" for a text that shows whole, two for one that does not.
    const QString coupe =
        MesureTexte::Raccourcir(t, 1, [&](const QString& texte) { return tient(texte) ? 1 : 2; });
    return tient(coupe) ? coupe : QString();
}

} // namespace

namespace MesureTexte {

QFont Police(const QString& nom, double taille, const QPaintDevice* support, bool gras, bool italique) {
    QFont f(nom.isEmpty() ? QStringLiteral("Arial") : nom);
    f.setPointSizeF(std::max(taille, kTailleMini) * 72.0 / support->logicalDpiY());
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

qint64 Lignes(const QFont& police, const QPaintDevice* support, const QString& t, double largeur) {
    // n lines are n line spacings less one leading high.
    const QFontMetricsF fm(police, support);
    return static_cast<qint64>(
        std::trunc((hauteurTexte(police, support, t, largeur) + fm.leading()) / fm.lineSpacing() + 1e-6));
}

QString Raccourcir(QString t, qint64 maxi, const std::function<qint64(const QString&)>& lignes) {
    static const QString points = QStringLiteral("...");
    // "..." alone ends the rounds, whatever the limit.
    maxi = std::max<qint64>(maxi, 1);
    if (t == points || lignes(t) <= maxi)
        return t;
    // Round k keeps the first n - 3 - 5k characters, less a character cut at the end (a letter apart from
    // its accents, half an emoji).
    const qsizetype n = t.size();
    const auto tour = [&](qsizetype k) -> QString {
        return t.left(Commun::CoupeEntiere(t, std::max<qsizetype>(n - 3 - 5 * k, 0))) + points;
    };
    // The lines grow with the part kept: the first round that fits is found by halving. The last
    // round leaves "..." alone, kept whether it fits or not.
    qsizetype bas = 1;
    qsizetype haut = std::max<qsizetype>(1, (n - 3 + 4) / 5);
    while (bas < haut) {
        const qsizetype milieu = (bas + haut) / 2;
        if (lignes(tour(milieu)) <= maxi)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return tour(bas);
}

QString Raccourcir(const QFont& police, const QPaintDevice* support, QString t, qint64 maxi, double largeur) {
    if (largeur <= 0)
        return QStringLiteral("...");
    return Raccourcir(std::move(t), maxi,
                      [&](const QString& texte) { return Lignes(police, support, texte, largeur); });
}

QStringList MotsGenre(QString genre) {
    genre.replace(u'-', u' ').replace(u'/', u' ');
    while (genre.contains(QStringLiteral("  ")))
        genre.replace(QStringLiteral("  "), QStringLiteral(" "));
    return genre.split(u' ').mid(0, 11);
}

} // namespace MesureTexte

QImage CacheDessin::Affiche(const QImage& image, int largeurMax, int hauteurMax) {
    if (image.isNull())
        return {};
    const Cle cle{image.cacheKey(), largeurMax, hauteurMax};
    auto it = copies_.constFind(cle);
    if (it != copies_.constEnd())
        return *it;
    // Posters of films left behind go now and then.
    if (copies_.size() > 32)
        copies_.clear();
    QImage copie = image;
    ++mises_;
    QImage mise = Commun::ModifierEchelleImage(copie, largeurMax, hauteurMax);
    // An opaque picture stays opaque: drawn as a plain copy, not blended.
    if (!mise.isNull() && !image.hasAlphaChannel())
        mise = mise.convertToFormat(QImage::Format_RGB32);
    // A scaling or a conversion that ran out of memory is tried again at the next drawing.
    if (mise.isNull())
        return {};
    return *copies_.insert(cle, mise);
}

// The front -----------------------------------------------------------------------------------------

namespace {

// The front; `toutEssuyer` false when the spines and the back are drawn right after it, which paint
// their own columns again: only what they leave is wiped then.
void dessinerRecto(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                   const mrtDBRecord& film, double E, CacheDessin* cache, bool toutEssuyer) {
    if (jaquette.isNull() || sansRecto(r) || g.rectoLargeur <= 0)
        return;
    const qint64 x0 = g.GaucheRecto();
    const qint64 rl = g.rectoLargeur;
    const qint64 rh = g.rectoHauteur;
    QPainter p(&jaquette);
    p.setRenderHint(QPainter::TextAntialiasing);
    remplir(p, x0, 0, rl, rh, r.fondRecto);

    const bool cd = r.format == FormatJaquette::CD;
    int tailleRecto = ent(tailleBase(r.taille, 80, 100, 120) / E);
    if (cd)
        tailleRecto = ent(tailleRecto / 1.3);
    int ligne = ent((cd ? 75 : 150) / E);
    const int marge = ent((cd ? 50 : 100) / E);
    const int ecart = ent((cd ? 25 : 50) / E);
    p.setPen(r.texteRecto);

    auto titre = [&](const QString& t, double taille) {
        const double limite = rl - 16 / E;
        QString montre;
        std::tie(taille, montre) = titreAjuste(t, taille, limite, r.police, &jaquette);
        p.setFont(police(r.police, taille, &jaquette));
        const QFontMetricsF fm(p.font(), &jaquette);
        dessinerTexte(p, x0 + (rl - fm.horizontalAdvance(montre)) / 2, ligne, montre);
        ligne = ent(ligne + fm.lineSpacing() + ecart / 2.0);
        return taille;
    };
    double taille = tailleRecto;
    if (r.rectoTitreVF)
        taille = titre(r.titre, taille);
    taille -= 5 / E;
    if (r.rectoTitreVO)
        titre(r.titreVO, taille);

    if (r.rectoGenre) {
        p.setFont(police(r.police, tailleRecto - 30 / E, &jaquette));
        const QFontMetricsF fm(p.font(), &jaquette);
        const qint64 place = rl - 2 * marge;
        const QString genre =
            Commun::ReduitLigneTexte(texte(film, "Genre"), QFontMetrics(p.font(), &jaquette), int(place));
        if (place > 0)
            dessinerTexte(p, x0 + (rl - fm.horizontalAdvance(genre)) / 2, rh - ent(120 / E), genre);
    }

    const QImage a =
        echelle(cache, affiche(film), int(r.tailleAffiche * rl / 100), int(r.tailleAffiche * rh / 100));
    if (!a.isNull())
        // Truncated once, after the halving: in integers a poster wider than the front starts a column right.
        p.drawImage(QPoint(int(double(x0) + double(rl - a.width()) / 2), int((rh - a.height()) / 2)), a);

    cadre(p, x0, 0, rl, rh, Qt::black);
    if (toutEssuyer) {
        remplir(p, 0, 0, g.versoLargeur + g.trancheLargeur, g.hauteur, Qt::white);
    } else {
        // The back repaints its whole column and the spine its rectangle: below the spine is left.
        const qint64 th = sansTranche(r) ? 0 : g.trancheHauteur;
        if (g.tranches == 2)
            remplir(p, 0, th, g.trancheLargeur, g.hauteur - th, Qt::white);
        else
            remplir(p, g.GaucheTranche(), th, g.trancheLargeur, g.hauteur - th, Qt::white);
    }
    remplir(p, x0, rh, rl, g.hauteur - rh, Qt::white);
}

} // namespace

void DessineRecto(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                  const mrtDBRecord& film, double E, CacheDessin* cache) {
    dessinerRecto(jaquette, g, r, film, E, cache, true);
}

// The spines ----------------------------------------------------------------------------------------

void DessineTrancheNew(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                       const mrtDBRecord& film, double E, bool premiere, CacheDessin* cache) {
    if (sansTranche(r) || g.tranches == 0)
        return;
    const int ecart = ent(20 / E);
    const int limiteTourne = ent(300 / E);
    const bool deux = g.tranches == 2;
    const qint64 gauche = deux && premiere ? 0 : g.GaucheTranche();
    const double sens = deux && premiere ? -1 : 1;
    if (jaquette.isNull())
        return;
    const qint64 tl = g.trancheLargeur;
    const qint64 th = g.trancheHauteur;
    if (tl <= 0 || th <= 0)
        return;
    const bool etroite = 118 / E > tl;
    const int tailleCouverture =
        ent(tailleBase(r.taille, etroite ? 40 : 80, etroite ? 50 : 100, etroite ? 60 : 120) / E);
    const int tailleTitre =
        r.tailleTranche
            ? ent(tailleBase(r.tailleTranche, etroite ? 40 : 80, etroite ? 50 : 100, etroite ? 55 : 120) / E)
            : tailleCouverture;
    const QString fonteTitre = r.PoliceTrancheEffective();

    QPainter p(&jaquette);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    remplir(p, gauche, 0, tl, th, r.fondTranche);
    const QString arial = QStringLiteral("Arial");

    // The elements, prepared.
    QImage logo;
    if (r.trancheLogo) {
        logo = echelle(cache, ImageLogo(r.logo, r.trancheLogoInverse), ent(tl - 10 / E), 0);
    }
    QImage vignette;
    const QImage poster = affiche(film);
    if (!poster.isNull() && r.trancheVignette && tl - 4 > 0) {
        vignette = echelle(cache, poster, int(tl - 4), 0);
    }
    auto ajusterLigne = [&](const QString& t, double depart, double limite) {
        return ajuster(depart, [&](double s) {
            return QFontMetricsF(police(arial, s, &jaquette), &jaquette).horizontalAdvance(t) < limite;
        });
    };
    // Words drawn one per line, each centred, on the spine's background.
    auto imageMots = [&](const QStringList& mots, double taille) {
        QImage image(int(tl - 2), 1, QImage::Format_ARGB32_Premultiplied);
        const QFontMetricsF fm0(police(arial, taille, &jaquette), &jaquette);
        const int hauteur = ent((fm0.lineSpacing() + 5) * mots.size());
        if (tl - 2 <= 0 || hauteur <= 0)
            return QImage();
        image = QImage(int(tl - 2), hauteur, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            plusDeMemoire();
            return QImage();
        }
        image.setDotsPerMeterX(jaquette.dotsPerMeterX());
        image.setDotsPerMeterY(jaquette.dotsPerMeterY());
        image.fill(r.fondTranche);
        QPainter m(&image);
        m.setRenderHint(QPainter::TextAntialiasing);
        m.setFont(police(arial, taille, &image));
        m.setPen(r.texteTranche);
        const QFontMetricsF fm(m.font(), &image);
        for (int i = 0; i < mots.size(); ++i)
            m.drawText(
                QPointF((image.width() - fm.horizontalAdvance(mots[i])) / 2, fm.lineSpacing() * (i + 1)),
                mots[i]);
        return image;
    };
    QString genre;
    QStringList mots;
    QImage imageGenre;
    if (r.trancheGenre && !texte(film, "Genre").isEmpty()) {
        mots = MesureTexte::MotsGenre(texte(film, "Genre"));
        genre = mots.join(u' ');
        double large = 0;
        int plusLarge = 0;
        {
            const QFontMetricsF fm(police(arial, 50 / E, &jaquette), &jaquette);
            for (int i = 0; i < mots.size(); ++i) {
                if (fm.horizontalAdvance(mots[i]) > large) {
                    large = ent(fm.horizontalAdvance(mots[i]));
                    plusLarge = i;
                }
            }
        }
        const double taille = ajusterLigne(mots.value(plusLarge), 50 / E, tl - 16 / E);
        if (!etroite)
            imageGenre = imageMots(mots, taille);
    }
    QString reference;
    QImage imageReference;
    if (r.trancheReference && !texte(film, "Reference").isEmpty()) {
        reference = texte(film, "Reference");
        const double taille = ajusterLigne(reference, 50 / E, tl - 16 / E);
        if (!etroite)
            imageReference = imageMots({reference}, taille);
    }

    // The elements at both ends.
    const int margeBout = ent(50 / E);
    qint64 position = margeBout;
    qint64 etendueHaut = margeBout;
    qint64 etendueBas = margeBout;
    auto tourne = [&](const QString& t, bool haut, bool estGenre) {
        const double taille = ajuster(40 / E, [&](double s) {
            return QFontMetricsF(police(arial, s, &jaquette), &jaquette).horizontalAdvance(t) < limiteTourne;
        });
        p.setFont(police(arial, taille, &jaquette));
        p.setPen(r.texteTranche);
        const QFontMetricsF fm(p.font(), &jaquette);
        const double angle = (r.trancheInverserTitre ? -90 : 90) * sens;
        const double d = fm.lineSpacing() - fm.ascent();
        const double milieu = gauche + tl / 2.0;
        const double x = angle < 0 ? milieu + d : milieu - d;
        const double w = fm.horizontalAdvance(t);
        const double y = haut ? position + w / 2 : position - w / 2 - (estGenre ? ecart : 0);
        texteTourne(p, QPointF(x, y), angle, t);
        if (haut) {
            position = ent(position + w + ecart);
            etendueHaut = ent(etendueHaut + w + ecart);
        } else {
            position = ent(position - w - ecart);
            etendueBas = ent(etendueBas + w + ecart);
        }
    };
    auto image = [&](const QImage& im, bool centree, bool haut, bool encadree = false) {
        const double x = centree ? gauche + (tl - im.width()) / 2.0 : gauche + 1;
        auto poser = [&] {
            p.drawImage(QPointF(int(x), position), im);
            // The thumbnail's black frame along its edges.
            if (encadree)
                cadre(p, int(x), position, im.width(), im.height(), Qt::black);
        };
        if (haut) {
            poser();
            position += im.height() + ecart;
            etendueHaut += im.height() + ecart;
        } else {
            position -= im.height();
            poser();
            position -= ecart;
            etendueBas += im.height() + ecart;
        }
    };
    auto passe = [&](bool haut) {
        if (r.trancheLogo && r.trancheLogoHaut == haut && !logo.isNull())
            image(logo, true, haut);
        if (r.trancheVignette && r.trancheVignetteHaut == haut && !vignette.isNull())
            image(vignette, true, haut, true);
        if (!reference.isEmpty() && r.trancheReferenceHaut == haut) {
            if (etroite)
                tourne(reference, haut, false);
            else if (!imageReference.isNull())
                image(imageReference, false, haut);
        }
        if (!genre.isEmpty() && r.trancheGenreHaut == haut) {
            if (etroite)
                tourne(genre, haut, true);
            else if (!imageGenre.isNull())
                image(imageGenre, false, haut);
        }
    };
    passe(true);
    position = ent(th - 50 / E);
    etendueBas = margeBout;
    passe(false);
    const qint64 libre = th - 2 * std::max(etendueHaut, etendueBas);

    // The title along the middle; no room, no title.
    if (libre > 0) {
        const double taille = ajuster(tailleTitre, [&](double s) {
            return libre > QFontMetricsF(police(fonteTitre, s, &jaquette, r.trancheGras, r.trancheItalique),
                                         &jaquette)
                               .horizontalAdvance(r.titre);
        });
        p.setFont(police(fonteTitre, taille, &jaquette, r.trancheGras, r.trancheItalique));
        p.setPen(r.texteTranche);
        const QFontMetricsF fm(p.font(), &jaquette);
        if (fm.horizontalAdvance(r.titre) < libre) {
            const double angle = (r.trancheInverserTitre ? -90 : 90) * sens;
            const double d = fm.lineSpacing() - fm.ascent();
            const double milieu = gauche + tl / 2.0;
            texteTourne(p, QPointF(angle < 0 ? milieu + d : milieu - d, th / 2.0), angle, r.titre);
        }
    }
    cadre(p, gauche, 0, tl, th, Qt::black);
}

void DessineTranche(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                    const mrtDBRecord& film, double echelle, CacheDessin* cache) {
    if (g.tranches == 2) {
        DessineTrancheNew(jaquette, g, r, film, echelle, true, cache);
        DessineTrancheNew(jaquette, g, r, film, echelle, false, cache);
    } else {
        DessineTrancheNew(jaquette, g, r, film, echelle, false, cache);
    }
}

// The back ------------------------------------------------------------------------------------------

namespace {

// A long text of the back, wrapped at `largeur` with its first baseline at (x, y).
struct BlocVerso {
    QString texte;
    qint64 x;
    double largeur;
    int y;
    bool italique = false;
};

// Draws the blocks in the painter's font (italic where they say) as far as whole lines show above `bas`.
// The block that stops there ends with "...", and so does the last one drawn when the next, with text to
// show, has no line that fits.
void dessinerBlocs(QPainter& p, std::vector<BlocVerso> blocs, int bas) {
    static const QString points = QStringLiteral("...");
    const QFont droite = p.font();
    const auto policeDe = [&droite](const BlocVerso& b) {
        QFont f = droite;
        f.setItalic(b.italique);
        return f;
    };
    const auto tenir = [&](const BlocVerso& b, const QString& t) {
        const QFont f = policeDe(b);
        return tenirDans(f, p.device(), t, b.largeur, bas - (b.y - QFontMetricsF(f, p.device()).ascent()));
    };
    size_t montres = 0;
    BlocVerso* dernier = nullptr; // the last one with text shown whole
    for (; montres < blocs.size(); ++montres) {
        BlocVerso& b = blocs[montres];
        if (b.texte.isEmpty())
            continue;
        const QString tenu = tenir(b, b.texte);
        if (tenu == b.texte) {
            dernier = &b;
            continue;
        }
        // What follows is left out.
        if (!tenu.isEmpty()) {
            b.texte = tenu;
            ++montres;
        } else if (dernier && !dernier->texte.endsWith(points)) {
            dernier->texte = tenir(*dernier, dernier->texte + points);
        }
        break;
    }
    for (size_t i = 0; i < montres; ++i) {
        p.setFont(policeDe(blocs[i]));
        dessinerTexte(p, blocs[i].x, blocs[i].y, blocs[i].texte, blocs[i].largeur);
    }
    p.setFont(droite);
}

} // namespace

MesuresVerso DessineVerso(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                          const mrtDBRecord& film, double E, CacheDessin* cache) {
    MesuresVerso m;
    if (jaquette.isNull() || g.versoLargeur <= 0)
        return m;
    const qint64 x0 = g.GaucheVerso();
    const qint64 vl = g.versoLargeur;
    const qint64 vh = g.versoHauteur;
    QPainter p(&jaquette);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // White below the back, its colour on it: the whole column.
    remplir(p, x0, vh, vl, g.hauteur - vh, Qt::white);
    remplir(p, x0, 0, vl, vh, r.fondVerso);
    cadre(p, x0, 0, vl, vh, Qt::black);

    const bool compact = r.format == FormatJaquette::CD || sansRecto(r);
    int S = ent(tailleBase(r.taille, 80, 100, 120) / E);
    int G, M, Y;
    if (compact) {
        S = ent(S / 1.3);
        G = ent(25 / E);
        M = ent(50 / E);
        Y = ent(75 / E);
    } else {
        G = ent(50 / E);
        M = ent(100 / E);
        Y = ent(150 / E);
    }

    // The poster, for the formats without a front.
    int A = 0;
    const QImage poster = sansRecto(r) ? affiche(film) : QImage();
    if (!poster.isNull()) {
        A = ent(530 / E);
        const QImage a = echelle(cache, poster, ent(413 / E), A);
        if (!a.isNull())
            p.drawImage(
                QPointF(int(x0 + 60 / E + (A - a.width()) / 2.0), int(60 / E + (A - a.height()) / 2.0)), a);
    }
    const qint64 W = vl - 2 * M;
    const qint64 WA = W - A;
    // The technical box's top; the blocks above it never show below it.
    const int T = ent(vh - 420 / E);
    if (W > 0)
        p.setClipRect(QRect(0, 0, jaquette.width(), T));

    // The titles, fitted.
    p.setPen(r.texteVerso);
    auto titre = [&](const QString& t, double taille, int apres) {
        const double limite = vl - 16 / E - A;
        QString montre;
        std::tie(taille, montre) = titreAjuste(t, taille, limite, r.police, &jaquette);
        p.setFont(police(r.police, taille, &jaquette));
        const QFontMetricsF fm(p.font(), &jaquette);
        dessinerTexte(p, x0 + A + (vl - fm.horizontalAdvance(montre) - A) / 2, Y, montre);
        Y = ent(fm.lineSpacing() + Y + apres);
        return taille;
    };
    const double tailleTitre = titre(r.titre, S, G / 2);
    if (r.versoTitreVO && !r.titreVO.isEmpty())
        titre(r.titreVO, tailleTitre - 5 / E, G);

    // The long texts, at half the base size, placed one under the other, then drawn as far as whole lines
    // show above the technical box.
    p.setFont(police(r.police, S / 2.0, &jaquette));
    std::vector<BlocVerso> blocs;
    auto bloc = [&](const QString& t, qint64 x, double largeur) {
        blocs.push_back({t, x, largeur, Y});
        Y = ent(hauteurTexte(p.font(), &jaquette, t, largeur) + Y + G);
    };
    // A text cut to `maxi` lines only when it takes more.
    auto coupe = [&](const QString& t, qint64 lignesTexte, qint64 maxi, double largeur) {
        return lignesTexte > std::max<qint64>(maxi, 1) ? raccourcir(p.font(), &jaquette, t, maxi, largeur)
                                                       : t;
    };
    const QString synopsis = texte(film, "Synopsis");
    m.synopsis = lignes(p, synopsis, WA);
    if (r.lignesSynopsis != 0 && WA > 0)
        bloc(coupe(synopsis, m.synopsis, r.lignesSynopsis, WA), x0 + A + M, WA);
    if (!poster.isNull() && 660 / E > Y)
        Y = ent(660 / E);

    if (W > 0) {
        QString acteurs = lsImpression::kAvec() + QStringLiteral(" : ") + texte(film, "Acteurs");
        acteurs.replace(u'\r', QStringLiteral(", "));
        bloc(acteurs, x0 + M, W);
        QString realisateurs = lsImpression::kDe() + QStringLiteral(" : ") + texte(film, "Realisateurs");
        realisateurs.replace(u'\r', QStringLiteral(", ")).replace(u'\n', QStringLiteral(", "));
        bloc(realisateurs, x0 + M, W);

        QString bonus = lsDB::kDBBonus() + QStringLiteral(" : ") + texte(film, "Bonus");
        bonus.replace(u'\r', QStringLiteral("; ")).replace(u'\n', QStringLiteral("; "));
        m.bonus = lignes(p, bonus, W);
        if (r.versoBonus && r.lignesBonus != 0)
            bloc(coupe(bonus, m.bonus, r.lignesBonus, W), x0 + M, W);
        const QString commentaires =
            lsDB::kDBCommentaires() + QStringLiteral(" : ") + texte(film, "Commentaires");
        m.commentaires = lignes(p, commentaires, W);
        if (r.versoCommentaires && r.lignesCommentaires != 0)
            bloc(coupe(commentaires, m.commentaires, r.lignesCommentaires, W), x0 + M, W);
        if (r.versoReference)
            bloc(lsDB::kDBReference() + QStringLiteral(" : ") + texte(film, "Reference"), x0 + M, W);
        blocs.push_back({r.saisieLibre, x0 + M, double(W), Y, true});
        dessinerBlocs(p, blocs, T);

        p.setClipping(false);

        // The technical box at the bottom.
        const double H = 420 / E - G;
        p.fillRect(QRectF(x0 + M, T, W, H), Qt::white);
        p.fillRect(QRectF(x0 + M, T, W, 100 / E), QColor(210, 210, 210));
        p.setPen(QPen(QColor(120, 120, 120), 0));
        p.drawRect(QRectF(x0 + M + 0.5, T + 0.5, W - 1, H - 1));
        p.setPen(Qt::black);
        p.setFont(police(QStringLiteral("Arial"), 54 / E, &jaquette, true));
        QFontMetricsF fb(p.font(), &jaquette);
        const QString genre =
            Commun::ReduitLigneTexte(texte(film, "Genre"), QFontMetrics(p.font(), &jaquette), int(W));
        const int YG = ent(vh - 420 / E + fb.lineSpacing());
        dessinerTexte(p, x0 + (vl - fb.horizontalAdvance(genre)) / 2, YG, genre);
        const QFont gras = police(QStringLiteral("Arial"), 42 / E, &jaquette, true);
        const QFont normal = police(QStringLiteral("Arial"), 42 / E, &jaquette, false);
        const QFontMetricsF fr(normal, &jaquette);
        const int R1 = ent(fr.lineSpacing() + YG + 50 / E);
        const int R2 = ent(fr.lineSpacing() + R1);
        const int R3 = ent(fr.lineSpacing() + R2);
        const int R4 = ent(fr.lineSpacing() + R3);
        const double xL = x0 + M + 20 / E;
        const double xR = x0 + M + 350 / E;
        // A column of values starts at its offset, or a space after its widest label when that is wider
        // (broader letters, the French labels); the right column keeps its right edge.
        const QFontMetricsF fg(gras, &jaquette);
        const auto largeurLibelles = [&fg](std::initializer_list<QString> libelles) {
            double large = 0;
            for (const QString& l : libelles)
                large = std::max(large, fg.horizontalAdvance(l));
            return large;
        };
        const double espace = fr.horizontalAdvance(u' ');
        const double libellesGauche = largeurLibelles({lsDB::kDBAnnee(), lsDB::kDBDuree()});
        const double libellesDroite =
            largeurLibelles({lsDB::kDBPays(), lsDB::kDBLangues(), lsDB::kDBSousTitres(), lsDB::kDBAudio()});
        const double xV = std::max(x0 + M + 190 / E, xL + libellesGauche + espace);
        const double xRV = std::max(x0 + 675 / E, xR + libellesDroite + espace);
        const double lRV = vl - 800 / E - (xRV - (x0 + 675 / E));
        auto etiquette = [&](double x, int y, const QString& t) {
            p.setFont(gras);
            dessinerTexte(p, x, y, t);
            p.setFont(normal);
        };
        auto condense = [&](int y, const QString& t) {
            if (lRV > 0)
                dessinerTexte(p, xRV, y, fr.elidedText(t, Qt::ElideRight, lRV));
        };
        // The left values end a space before the right labels: a long runtime or year is cut.
        const double lV = xR - espace - xV;
        auto gauche = [&](int y, const QString& t) {
            if (lV > 0)
                dessinerTexte(p, xV, y, fr.elidedText(t, Qt::ElideRight, lV));
        };
        etiquette(xL, R1, lsDB::kDBAnnee());
        gauche(R1, texte(film, "Annee"));
        etiquette(xR, R1, lsDB::kDBPays());
        condense(R1, texte(film, "Pays"));
        etiquette(xL, R2, lsDB::kDBDuree());
        gauche(R2, texte(film, "Duree") + QStringLiteral("mn"));
        etiquette(xR, R2, lsDB::kDBLangues());
        condense(R2, texte(film, "Langues"));
        etiquette(xR, R3, lsDB::kDBSousTitres());
        condense(R3, texte(film, "SousTitres"));
        etiquette(xR, R4, lsDB::kDBAudio());
        if (lRV > 0)
            dessinerTexte(p, xRV, R4, raccourcir(normal, &jaquette, texte(film, "Audio"), 2, lRV), lRV);
    }

    if (r.versoLogo) {
        const QImage& logo = ImageLogo(r.logo, false);
        const QImage l = echelle(cache, logo, ent(logo.width() / E), ent(logo.height() / E));
        if (!l.isNull())
            p.drawImage(QPointF(int(x0 + M + 30 / E), int(vh - 180 / E)), l);
    }
    remplir(p, x0, vh, vl, g.hauteur - vh, Qt::white);
    return m;
}

MesuresVerso DessineJaquette(QImage& jaquette, const GeometrieJaquette& g, const CoverSettings& r,
                             const mrtDBRecord& film, double echelle, CacheDessin* cache) {
    dessinerRecto(jaquette, g, r, film, echelle, cache, false);
    DessineTranche(jaquette, g, r, film, echelle, cache);
    return DessineVerso(jaquette, g, r, film, echelle, cache);
}
