/*
 * Stores cover settings as XML template files and reads them back. Liste gives the names found in
 * a folder and Fichier turns a name into a path; Ecrire uses that path to replace an existing
 * template or create a new one, while Lire takes a path the caller already has. Ecrire and Lire
 * use the same element names without a common table, so a name changed in one has to be changed in
 * the other. A missing element or an unknown format, size or logo word falls back to a default
 * instead of failing the read.
 */
#include "jaquettes/ModeleJaquette.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/LectureBornee.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"
#include "detailview/lsImpression.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace ModeleJaquette {

namespace {

const QString kRacine = QStringLiteral("marovinta_pref_jaquette");

// The length test leaves out a file called just ".XML", so cutting the last four characters never
// gives an empty name.
bool estModele(const QFileInfo& f) {
    const QString nom = f.fileName();
    return !f.isDir() && nom.size() > 4 && nom.right(4).toUpper() == QLatin1String(".XML");
}

bool egal(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The format words in the order the writer tests the radio buttons.
QString motFormat(FormatJaquette f) {
    return CodeFormat(f);
}

std::optional<TailleTexte> tailleDepuisMot(const QString& mot) {
    for (TailleTexte t : {TailleTexte::PlusPetite, TailleTexte::Normale, TailleTexte::PlusGrande})
        if (egal(mot, CodeTaille(t)))
            return t;
    return std::nullopt;
}

// Lire tests for "HAUT" alone, so whatever else is stored reads as the low position.
QString position(bool haut) {
    return haut ? QStringLiteral("HAUT") : QStringLiteral("BAS");
}

// "(Same as cover)" as stored now, and the interface texts older files hold.
bool estIdem(const QString& police) {
    return egal(police, kIdem) || egal(police, lsImpression::kIdemJaquette()) ||
           egal(police, QStringLiteral("(Same as cover)"));
}

} // namespace

QStringList Liste(const QString& dossier) {
    QStringList noms;
    // QDir takes an empty path for the working directory, whose files have nothing to do with the
    // templates.
    if (dossier.isEmpty())
        return noms;
    const QDir d(dossier);
    // Names are compared with their case: "Noir.xml" and "noir.xml" give two names, while
    // "Noir.xml" and "Noir.XML" give one.
    QSet<QString> vus;
    // "A.xml" beside "A.XML" is one template.
    for (const QFileInfo& f :
         d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (estModele(f) && !vus.contains(f.fileName().chopped(4))) {
            vus.insert(f.fileName().chopped(4));
            noms << f.fileName().chopped(4);
        }
    Commun::TrierNoms(noms);
    return noms;
}

// Goes through the folder once, with three ranks: the exact "<nom>.XML" ends the search at once,
// the exact name with another ending is kept in trouve, and a name equal but for case in
// autreCasse. The returned path may not exist yet: Ecrire then creates the file, and a read of it
// fails.
QString Fichier(const QString& dossier, const QString& nom) {
    const QDir d(dossier);
    const QString majuscules = nom + QStringLiteral(".XML");
    // "NAME.XML" first, then the other cases of the ending in name order, whatever order the disk
    // lists them in: reading and replacing always take the same file.
    QString trouve;
    // Without a template of that very name, the first one of its letters in another case: "noir" is "Noir".
    QString autreCasse;
    for (const QFileInfo& f :
         d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!estModele(f))
            continue;
        const QString nomFichier = f.fileName().chopped(4);
        if (nomFichier == nom) {
            if (f.fileName() == majuscules)
                return f.filePath();
            // Keeps the smallest by character code: of "Noir.xml" and "Noir.Xml" the second, as
            // 'X' comes before 'x'.
            if (trouve.isEmpty() || f.fileName() < QFileInfo(trouve).fileName())
                trouve = f.filePath();
        } else if (egal(nomFichier, nom) && (autreCasse.isEmpty() || nomFichier < autreCasse)) {
            autreCasse = nomFichier;
        }
    }
    if (!trouve.isEmpty())
        return trouve;
    // autreCasse is spelled as listed, so the second call meets it as an exact name and goes no
    // deeper while the folder stays the same.
    return autreCasse.isEmpty() ? d.filePath(majuscules) : Fichier(dossier, autreCasse);
}

// The reserved names are compared without case, "-" and the dots as exact text. Ecrire calls this
// with no reserved names, so a caller who has some must test them beforehand.
bool NomRefuse(const QString& nom, const QStringList& reserves) {
    if (nom.isEmpty() || nom == QLatin1String("-"))
        return true;
    for (const QString& r : reserves)
        if (egal(nom, r))
            return true;
    // The names "." and ".." stand for folders, so they are refused whatever NomFichierAutorise
    // answers.
    return !Commun::NomFichierAutorise(nom) || nom == QLatin1String(".") || nom == QLatin1String("..");
}

// The name is tested before the folder is made, so a refused name leaves the disk as it was. The
// document is filled first and gets its path in the last step, WriteXML.
bool Ecrire(const CoverSettings& r, const QString& dossier, const QString& nom, const QString& version,
            QString* erreur) {
    // Fills erreur when the caller gave one and returns false, so a failure is a single return.
    auto echec = [erreur](const QString& texte) {
        if (erreur)
            *erreur = texte;
        return false;
    };
    // The name becomes a path: a plain file name only.
    if (NomRefuse(nom, {}))
        return echec(lsCommuns::kNomReglageInterdit().replace(QStringLiteral("%1"), nom));
    if (!QDir().mkpath(dossier))
        return echec(Commun::kDossierNonCree());
    mrtXML x;
    x.CreateXML(kRacine);
    x.AddNodeStringValue(QStringLiteral("version"), version);
    x.AddNodeStringValue(QStringLiteral("format_jaquette"), motFormat(r.format));
    // Written as they are, without limits; Lire brings them within the ranges.
    const TaillesPerso& p = r.perso;
    x.AddNodeStringValue(QStringLiteral("perso_hauteur"), QString::number(p.hauteur));
    x.AddNodeBooleanValue(QStringLiteral("perso_hauteur_unique"), p.hauteurUnique);
    x.AddNodeBooleanValue(QStringLiteral("perso_recto_afficher"), p.rectoAfficher);
    x.AddNodeIntegerValue(QStringLiteral("perso_recto_hauteur"), p.rectoHauteur);
    x.AddNodeIntegerValue(QStringLiteral("perso_recto_largeur"), p.rectoLargeur);
    x.AddNodeBooleanValue(QStringLiteral("perso_tranche_afficher"), p.trancheAfficher);
    x.AddNodeIntegerValue(QStringLiteral("perso_tranche_hauteur"), p.trancheHauteur);
    x.AddNodeIntegerValue(QStringLiteral("perso_tranche_largeur"), p.trancheLargeur);
    x.AddNodeBooleanValue(QStringLiteral("perso_verso_afficher"), p.versoAfficher);
    x.AddNodeIntegerValue(QStringLiteral("perso_verso_hauteur"), p.versoHauteur);
    x.AddNodeIntegerValue(QStringLiteral("perso_verso_largeur"), p.versoLargeur);
    x.AddNodeStringValue(QStringLiteral("general_police"), r.police);
    // A size left unset is stored as "Normale", so it comes back from Lire as Normale and not as
    // unset.
    x.AddNodeStringValue(QStringLiteral("general_taille_police"),
                         r.taille ? CodeTaille(*r.taille) : QStringLiteral("Normale"));
    x.AddNodeStringValue(QStringLiteral("logo"), CodeLogo(r.logo));
    // Stored in the file but not read by Lire, which keeps the flag of its base.
    x.AddNodeBooleanValue(QStringLiteral("copie_couleurs"), r.copieCouleurs);
    x.AddNodeColorValue(QStringLiteral("verso_couleur_texte"), r.texteVerso);
    x.AddNodeColorValue(QStringLiteral("verso_couleur_fond"), r.fondVerso);
    x.AddNodeBooleanValue(QStringLiteral("verso_logo"), r.versoLogo);
    x.AddNodeBooleanValue(QStringLiteral("verso_titrevo"), r.versoTitreVO);
    x.AddNodeBooleanValue(QStringLiteral("verso_bonus"), r.versoBonus);
    x.AddNodeBooleanValue(QStringLiteral("verso_commentaires"), r.versoCommentaires);
    x.AddNodeBooleanValue(QStringLiteral("verso_reference"), r.versoReference);
    x.AddNodeColorValue(QStringLiteral("tranche_couleur_texte"), r.texteTranche);
    x.AddNodeColorValue(QStringLiteral("tranche_couleur_fond"), r.fondTranche);
    x.AddNodeBooleanValue(QStringLiteral("tranche_inverser_titre"), r.trancheInverserTitre);
    // An empty spine font means the cover's font; it is stored as kIdem, which Lire turns back
    // into an empty one. The unset spine size below goes the same way, back to none.
    x.AddNodeStringValue(QStringLiteral("tranche_police"),
                         r.policeTranche.isEmpty() ? kIdem : r.policeTranche);
    x.AddNodeStringValue(QStringLiteral("tranche_taille_police"),
                         r.tailleTranche ? CodeTaille(*r.tailleTranche) : kIdem);
    x.AddNodeBooleanValue(QStringLiteral("tranche_gras"), r.trancheGras);
    x.AddNodeBooleanValue(QStringLiteral("tranche_italique"), r.trancheItalique);
    x.AddNodeBooleanValue(QStringLiteral("tranche_genre"), r.trancheGenre);
    x.AddNodeBooleanValue(QStringLiteral("tranche_reference"), r.trancheReference);
    x.AddNodeStringValue(QStringLiteral("tranche_genre_position"), position(r.trancheGenreHaut));
    x.AddNodeBooleanValue(QStringLiteral("tranche_vignette"), r.trancheVignette);
    x.AddNodeStringValue(QStringLiteral("tranche_vignette_position"), position(r.trancheVignetteHaut));
    x.AddNodeStringValue(QStringLiteral("tranche_reference_position"), position(r.trancheReferenceHaut));
    x.AddNodeBooleanValue(QStringLiteral("tranche_logo"), r.trancheLogo);
    x.AddNodeStringValue(QStringLiteral("tranche_logo_position"), position(r.trancheLogoHaut));
    x.AddNodeBooleanValue(QStringLiteral("tranche_logo_inverse"), r.trancheLogoInverse);
    x.AddNodeColorValue(QStringLiteral("recto_couleur_texte"), r.texteRecto);
    x.AddNodeColorValue(QStringLiteral("recto_couleur_fond"), r.fondRecto);
    x.AddNodeBooleanValue(QStringLiteral("recto_titrevf"), r.rectoTitreVF);
    x.AddNodeBooleanValue(QStringLiteral("recto_titrevo"), r.rectoTitreVO);
    x.AddNodeBooleanValue(QStringLiteral("recto_genre"), r.rectoGenre);
    x.AddNodeStringValue(QStringLiteral("recto_taille_affiche"), QString::number(r.tailleAffiche));
    // The file that holds the template already, whatever the case of its ending; a link there is replaced by
    // the template, what it points to left as it is.
    if (!x.WriteXML(Fichier(dossier, nom), kTailleMax, EcritureAtomique::Lien::Remplacer))
        return echec(x.lastErrorString());
    return true;
}

std::optional<CoverSettings> Lire(const QString& fichier, const CoverSettings& base, QString* pourquoi) {
    mrtXML x;
    if (!x.OpenXML(fichier, kTailleMax)) {
        // Nothing is explained unless the caller asks; the size message is tried first, and the
        // second read runs when that is empty.
        if (pourquoi) {
            *pourquoi = x.TexteTropGrand();
            // The XML reader does not say why the bytes were not had: a second look at the file does.
            if (pourquoi->isEmpty()) {
                const LectureBornee::Lecture lecture = LectureBornee::Lire(fichier, kTailleMax);
                // A second read without error has no cause to report, so pourquoi stays empty, as
                // for a file that is not XML.
                if (lecture.erreur != QFileDevice::NoError)
                    *pourquoi = Commun::LibelleDynamique(Commun::kFichierIllisible(),
                                                         QFileInfo(fichier).fileName(), lecture.raison);
            }
        }
        return std::nullopt;
    }
    auto texte = [&x](const char* nom, const QString& defaut) {
        return x.GetNodeStringValue(QString::fromLatin1(nom), defaut);
    };
    auto drapeau = [&x](const char* nom, bool defaut) {
        return x.GetNodeBooleanValue(QString::fromLatin1(nom), defaut);
    };
    auto entier = [&x](const char* nom, qint64 defaut) {
        return x.GetNodeIntegerValue(QString::fromLatin1(nom), defaut);
    };
    auto couleur = [&x](const char* nom, const QColor& defaut) {
        return x.GetNodeColorValue(QString::fromLatin1(nom), defaut);
    };
    // The default is a word as well and goes through the same test: "BAS" gives false, "HAUT"
    // true.
    auto haut = [&texte](const char* nom, const char* defaut) {
        return egal(texte(nom, QString::fromLatin1(defaut)), QStringLiteral("HAUT"));
    };

    // Fields that nothing below assigns keep the value from base, so a new setting has to be read
    // here to come from the template.
    CoverSettings r = base;
    // Set first so that an unknown word leaves DVD; the comparison ignores case, so "dvdslim"
    // gives DVDSlim.
    r.format = FormatJaquette::DVD;
    const QString format = texte("format_jaquette", QStringLiteral("DVD"));
    for (FormatJaquette f : {FormatJaquette::DVD, FormatJaquette::DVDSlim, FormatJaquette::CD,
                             FormatJaquette::VHS, FormatJaquette::CD1Face, FormatJaquette::CD1FaceBoitier,
                             FormatJaquette::CDStandard, FormatJaquette::Personnalise})
        if (egal(format, motFormat(f)))
            r.format = f;
    // The defaults repeat the initial values of TaillesPerso and have to stay in step with them. A
    // stored face width of 5000 becomes 1652 in BornerTailles, the pixels of 140 mm (140 × 118 ÷
    // 10).
    TaillesPerso p;
    p.hauteur = entier("perso_hauteur", 2160);
    p.hauteurUnique = drapeau("perso_hauteur_unique", false);
    p.rectoAfficher = drapeau("perso_recto_afficher", true);
    p.rectoHauteur = entier("perso_recto_hauteur", 2160);
    p.rectoLargeur = entier("perso_recto_largeur", 1535);
    p.trancheAfficher = drapeau("perso_tranche_afficher", true);
    p.trancheHauteur = entier("perso_tranche_hauteur", 2160);
    p.trancheLargeur = entier("perso_tranche_largeur", 163);
    p.versoAfficher = drapeau("perso_verso_afficher", true);
    p.versoHauteur = entier("perso_verso_hauteur", 2160);
    p.versoLargeur = entier("perso_verso_largeur", 1535);
    // Sizes from a file are brought within the custom-size dialog's ranges.
    r.perso = BornerTailles(p);
    r.police = texte("general_police", QStringLiteral("Arial"));
    const QString taille = texte("general_taille_police", QStringLiteral("Normale"));
    // An unknown word gives Normale, so the cover's size is always set after a read.
    r.taille = tailleDepuisMot(taille).value_or(TailleTexte::Normale);
    const QString logo = texte("logo", QStringLiteral("DVD"));
    r.logo = LogoJaquette::DVD;
    for (LogoJaquette l : {LogoJaquette::Divx, LogoJaquette::Nero, LogoJaquette::BluRay})
        if (egal(logo, CodeLogo(l)))
            r.logo = l;
    r.texteVerso = couleur("verso_couleur_texte", QColor(0, 0, 0));
    r.fondVerso = couleur("verso_couleur_fond", QColor(255, 255, 255));
    r.versoLogo = drapeau("verso_logo", false);
    r.versoTitreVO = drapeau("verso_titrevo", true);
    r.versoBonus = drapeau("verso_bonus", false);
    r.versoCommentaires = drapeau("verso_commentaires", false);
    r.versoReference = drapeau("verso_reference", false);
    r.texteTranche = couleur("tranche_couleur_texte", QColor(0, 0, 0));
    r.fondTranche = couleur("tranche_couleur_fond", QColor(255, 255, 255));
    r.trancheInverserTitre = drapeau("tranche_inverser_titre", false);
    // A file without this element gets Arial for the spine, not the cover's font; a missing spine
    // size, below, does follow the cover.
    const QString policeTranche = texte("tranche_police", QStringLiteral("Arial"));
    r.policeTranche = estIdem(policeTranche) ? QString() : policeTranche;
    const QString tailleTranche = texte("tranche_taille_police", kIdem);
    // Three outcomes: kIdem gives none (the cover's size), a known word its size, and another word
    // Normale.
    r.tailleTranche =
        egal(tailleTranche, kIdem)
            ? std::nullopt
            : std::optional<TailleTexte>(tailleDepuisMot(tailleTranche).value_or(TailleTexte::Normale));
    r.trancheGras = drapeau("tranche_gras", false);
    r.trancheItalique = drapeau("tranche_italique", false);
    r.trancheGenre = drapeau("tranche_genre", true);
    r.trancheReference = drapeau("tranche_reference", false);
    r.trancheGenreHaut = haut("tranche_genre_position", "BAS");
    r.trancheVignette = drapeau("tranche_vignette", true);
    r.trancheVignetteHaut = haut("tranche_vignette_position", "HAUT");
    r.trancheLogo = drapeau("tranche_logo", false);
    r.trancheLogoHaut = haut("tranche_logo_position", "BAS");
    r.trancheLogoInverse = drapeau("tranche_logo_inverse", false);
    r.trancheReferenceHaut = haut("tranche_reference_position", "BAS");
    r.texteRecto = couleur("recto_couleur_texte", QColor(0, 0, 0));
    r.fondRecto = couleur("recto_couleur_fond", QColor(255, 255, 255));
    r.rectoTitreVF = drapeau("recto_titrevf", true);
    r.rectoTitreVO = drapeau("recto_titrevo", true);
    r.rectoGenre = drapeau("recto_genre", true);
    // Limited as a qint64 before the cast, so a huge number cannot wrap into the range: 200 gives
    // 125, 10 gives 50, a missing value 70.
    r.tailleAffiche = static_cast<int>(std::clamp<qint64>(entier("recto_taille_affiche", 70), 50, 125));
    return r;
}

} // namespace ModeleJaquette
