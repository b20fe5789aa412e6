/*
 * Holds one web-site theme in memory and moves it to and from its folder, which contains an XML
 * file named after the theme and a header picture with a fixed name. Initialiser sets the built-in
 * theme; LireModele then lays a file's values over whatever the object holds, and
 * EnregistrerModele writes the whole state back. The links and labels live in ordered tables whose
 * keys ignore letter case. Reading and writing must agree on the element names and on the size
 * cap. Failures go to the log and come back to the caller as text for the user.
 */
#include "publication/SiteWebClass.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/CommunImages.h"
#include "core/EcritureAtomique.h"
#include "core/LectureBornee.h"
#include "core/SystemLog.h"
#include "core/XmlBorne.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsSiteWeb.h"
#include "core/mrtXML.h"
#include "mainwindow/CreationDossier.h"
#include "mainwindow/lsPublication.h"
#include "publication/TextesSiteWeb.h"
#include "smartfolder/lsSmartSearch.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

// places_ maps the case-folded key to its index in entrees_, so the two must grow together.
// Setting a known key replaces its value but keeps its position and its first spelling: "Forum"
// followed by "FORUM" leaves one entry, named "Forum", with the second value.
void TableOrdonnee::Definir(const QString& cle, const QString& valeur) {
    const QString pliee = cle.toCaseFolded();
    if (const auto place = places_.constFind(pliee); place != places_.cend()) {
        entrees_[*place].second = valeur;
        return;
    }
    // The index is taken before the append, when the size is still the position the new entry will
    // get.
    places_.insert(pliee, entrees_.size());
    entrees_.append({cle, valeur});
}

// The default stands in for a missing key only; a key stored with an empty value returns that
// empty value.
QString TableOrdonnee::Valeur(const QString& cle, const QString& defaut) const {
    const auto place = places_.constFind(cle.toCaseFolded());
    return place == places_.cend() ? defaut : entrees_.at(*place).second;
}

bool TableOrdonnee::Contient(const QString& cle) const {
    return places_.contains(cle.toCaseFolded());
}

namespace {

const QString kFichierImage = QStringLiteral("top.png");

// The line ends with the bare file name and the code in brackets, such as "top.png(0)"; the folder
// is left out.
void journaliser(const QString& debut, const QString& fichier, qint64 code) {
    SystemLog::Erreur(debut + QFileInfo(fichier).fileName() + u'(' + QString::number(code) + u')');
}

// Why the theme file `fichier`, which `xml` could not open, does not read: past its cap, the system's words,
// or the XML reader's with the line.
QString causeIllisible(const QString& fichier, const mrtXML& xml) {
    if (!xml.TexteTropGrand().isEmpty())
        return xml.TexteTropGrand();
    // The file is read and parsed a second time here, outside mrtXML, to find out which step fails
    // and to get the words for it.
    const LectureBornee::Lecture lecture = LectureBornee::Lire(fichier, SiteWebClass::kTailleMaxModele);
    if (lecture.tropGrand)
        return LectureBornee::TexteTropGrand(fichier, lecture.tailleMax);
    QString cause = lecture.raison;
    QDomDocument document;
    QString message;
    int ligne = 0;
    // If the bytes can't be read, the cause stays the system's reason. Only when they are read and
    // the parser refuses them does the parser's message, with its line, take over.
    if (lecture.Lu() && !XmlBorne::Charger(document, lecture.octets, &message, &ligne))
        cause = Commun::LibelleDynamique(lsCommuns::kLigneXML(), QString::number(ligne), message);
    return Commun::LibelleDynamique(TextesSiteWeb::kModeleIllisible(), QFileInfo(fichier).fileName(), cause);
}

} // namespace

SiteWebClass::SiteWebClass() {
    Initialiser();
}

// Each text is a function rather than a string, so it is fetched when it is asked for and not
// frozen when this static list is first built. The order here is the order in which Initialiser
// fills the labels.
const QList<SiteWebClass::LibelleDefaut>& SiteWebClass::LibellesParDefaut() {
    // The site has 17 labels; these are the ones whose key and default text are known. "navbar_title"
    // has no default text: the editor names it by a caption. The seventeenth label's key is not known, so
    // it is not listed.
    static const QList<LibelleDefaut> libelles{
        {"navbar_title", nullptr, [] { return TextesSiteWeb::kTitreBarreNavigation(); }},
        {"navbar_active_title", [] { return lsSiteWeb::kListeDesFilms(); }},
        {"navbar_detail_title", [] { return lsSiteWeb::kDetailDUnFilm(); }},
        {"navbar_search", [] { return lsSiteWeb::kRecherche(); }},
        {"navbar_go", [] { return lsSiteWeb::kRechercheGo(); }},
        {"powered_by", [] { return lsSiteWeb::kPropulsePar(); }},
        {"movie_count", [] { return lsSiteWeb::kFilmsPHP(); }},
        {"navbar_search_by", [] { return lsPublication::kRecherchePar(); }},
        {"no_result", [] { return lsPublication::kAucunResultatPour(); }},
        {"result_for_search", [] { return lsPublication::kResultatDeLaRecherche(); }},
        {"latest_label", [] { return lsPublication::kLesDerniersFilms(); }},
        {"movie_count_paginate", [] { return lsPublication::kPaginationLibelle(); }},
        {"last_update", [] { return lsPublication::kDerniereMiseAJourLe(); }},
        {"show_trailer", [] { return lsMenus::kMenuVoirLaBA(); }},
        {"show_media", [] { return lsMenus::kMenuVoirLeFilm(); }},
        {"contains", [] { return lsSmartSearch::kcontient(); }},
    };
    return libelles;
}

// The choice goes from the text itself to the caption and then to the bare key. For example
// "navbar_title" with no text shows its caption, while an emptied "no_result" shows "no_result",
// because it has no caption.
QString SiteWebClass::LegendeLibelle(const QString& cle, const QString& texte) {
    if (!texte.isEmpty())
        return texte;
    for (const LibelleDefaut& l : LibellesParDefaut()) {
        if (cle.compare(QLatin1String(l.cle), Qt::CaseInsensitive) == 0 && l.legende)
            return l.legende();
    }
    return cle;
}

// Resets the theme's settings, links and labels, so that it can also be called on an object
// already in use. A caller that wants a file's values over clean defaults must call it before
// LireModele, which keeps held values for the fields a file lacks.
void SiteWebClass::Initialiser() {
    // The built-in theme's other settings are those the theme editor's form starts with.
    TitreFenetre = QStringLiteral("Marovinta");
    NomPageIndex = QStringLiteral("index.php");
    HautDePageFormat = QStringLiteral("Image");
    // A null picture stands for the built-in logo: EnregistrerModele writes the logo in its place.
    HautDePageImage = QImage();
    HautDePageTitre = QStringLiteral("Marovinta");
    ListeDernieresEntrees = true;
    ListeDernieresEntreesNombre = 15;
    ListePaginer = true;
    ListePaginerNombre = 50;
    ListeSecondeColonne = QStringLiteral("Genre");
    ListeDatePublication = true;
    ListePretsEnCours = true;
    ListeNonVus = true;
    ListeLiens = false;
    ListeCodePerso1 = false;
    ListeCodePerso2 = false;
    DetailBonus = true;
    DetailCommentaires = true;
    DetailInformationsSupport = true;
    DetailLiens = false;
    DetailCodePerso1 = false;
    DetailCodePerso2 = false;
    PiedCopyright = true;
    PiedCopyrightLibelle.clear();
    PiedMail = true;
    PiedMailNom.clear();
    PiedMailAdresse.clear();
    LiensTitre = lsSiteWeb::kMesLiens();
    CodePerso1Titre = lsSiteWeb::kCodePerso1();
    CodePerso1Valeur.clear();
    CodePerso2Titre = lsSiteWeb::kCodePerso2();
    CodePerso2Valeur.clear();
    LiensURL.Vider();
    Libelles.Vider();
    // An entry without a text function is still defined, with an empty text, so that its key
    // exists and can be edited. The test matters because calling the absent function would fail.
    for (const LibelleDefaut& l : LibellesParDefaut())
        Libelles.Definir(QString::fromLatin1(l.cle), l.texte ? l.texte() : QString());
    NomModele = lsCommuns::kDefaut();
}

// The name serves as a file name and, when reading, as a folder name too, so both LireModele and
// EnregistrerModele check it before they build any path.
bool SiteWebClass::NomValide(const QString& nom) {
    return !nom.isEmpty() && Commun::NomFichierAutorise(nom);
}

// Loaded from the program's resources on the first call and kept; later calls return a QImage that
// shares the same pixels.
QImage SiteWebClass::LogoIntegre() {
    static const QImage logo(QStringLiteral(":/images/site_top.png"));
    return logo;
}

// The theme's name is repeated inside its own folder: for the theme Bleu in the folder themes/Bleu
// this gives themes/Bleu/Bleu.xml.
QString SiteWebClass::FichierModele(const QString& dossierTheme, const QString& nom) {
    return QDir(dossierTheme).filePath(nom + QStringLiteral(".xml"));
}

QString SiteWebClass::FichierImage(const QString& dossierTheme) {
    return QDir(dossierTheme).filePath(kFichierImage);
}

// True means that nothing was lost, not that a file was read: an empty name or a missing file also
// returns true and leaves the held settings. The links are emptied before the name is checked, so
// they never carry over from the theme held before. The labels are not emptied: the file's labels
// replace those with the same key and the others stay.
bool SiteWebClass::LireModele(const QString& dossierThemes, const QString& nom, QString* pourquoi) {
    LiensURL.Vider();
    if (!NomValide(nom)) {
        // No name reads nothing; a folder made by hand under a name no theme may have reads nothing either,
        // and that is said.
        SystemLog::Erreur(QStringLiteral("Nom de modèle refusé : ") + nom);
        if (nom.isEmpty())
            return true;
        if (pourquoi)
            *pourquoi = Commun::LibelleDynamique(lsCommuns::kNomModeleInterdit(), nom);
        return false;
    }
    const QDir dossier(QDir(dossierThemes).filePath(nom));
    const QString fichier = FichierModele(dossier.path(), nom);
    mrtXML xml;
    const bool ouvert = xml.OpenXML(fichier, kTailleMaxModele);
    // A missing file holds nothing to lose; one that is there and does not read is said.
    const bool illisible = !ouvert && QFileInfo(fichier).exists();
    if (illisible && pourquoi)
        *pourquoi = causeIllisible(fichier, xml);
    if (ouvert) {
        // The values come back by position, so this list and the assignments below must keep the
        // same order. A name inserted here without its read at the same place would shift each
        // value after it into the wrong field.
        const mrtXMLLot v = xml.GetNodeValues({QStringLiteral("TitreFenetre"),
                                               QStringLiteral("NomPageIndex"),
                                               QStringLiteral("HautDePageFormat"),
                                               QStringLiteral("HautDePageTitre"),
                                               QStringLiteral("ListeDernieresEntrees"),
                                               QStringLiteral("ListeDernieresEntreesNombre"),
                                               QStringLiteral("ListePaginer"),
                                               QStringLiteral("ListePaginerNombre"),
                                               QStringLiteral("ListeSecondeColonne"),
                                               QStringLiteral("ListeDatePublication"),
                                               QStringLiteral("ListePretsEnCours"),
                                               QStringLiteral("ListeNonVus"),
                                               QStringLiteral("ListeLiens"),
                                               QStringLiteral("ListeCodePerso1"),
                                               QStringLiteral("ListeCodePerso2"),
                                               QStringLiteral("DetailBonus"),
                                               QStringLiteral("DetailCommentaires"),
                                               QStringLiteral("DetailInformationsSupport"),
                                               QStringLiteral("DetailLiens"),
                                               QStringLiteral("DetailCodePerso1"),
                                               QStringLiteral("DetailCodePerso2"),
                                               QStringLiteral("PiedCopyright"),
                                               QStringLiteral("PiedCopyrightLibelle"),
                                               QStringLiteral("PiedMail"),
                                               QStringLiteral("PiedMailNom"),
                                               QStringLiteral("PiedMailAdresse"),
                                               QStringLiteral("LiensTitre"),
                                               QStringLiteral("CodePerso1Titre"),
                                               QStringLiteral("CodePerso1Valeur"),
                                               QStringLiteral("CodePerso2Titre"),
                                               QStringLiteral("CodePerso2Valeur")});
        // A text saved empty reads as empty; only a field that the file lacks keeps the value held.
        qsizetype k = 0;
        // k moves on by one with each read: TitreFenetre takes index 0, NomPageIndex index 1, and
        // so on down to CodePerso2Valeur. Each line must therefore advance it exactly once.
        TitreFenetre = v.StringValueOuVide(k++, TitreFenetre);
        NomPageIndex = v.StringValueOuVide(k++, NomPageIndex);
        HautDePageFormat = v.StringValueOuVide(k++, HautDePageFormat);
        HautDePageTitre = v.StringValueOuVide(k++, HautDePageTitre);
        ListeDernieresEntrees = v.BooleanValue(k++, ListeDernieresEntrees);
        ListeDernieresEntreesNombre = v.IntegerValue(k++, ListeDernieresEntreesNombre);
        ListePaginer = v.BooleanValue(k++, ListePaginer);
        ListePaginerNombre = v.IntegerValue(k++, ListePaginerNombre);
        ListeSecondeColonne = v.StringValueOuVide(k++, ListeSecondeColonne);
        ListeDatePublication = v.BooleanValue(k++, ListeDatePublication);
        ListePretsEnCours = v.BooleanValue(k++, ListePretsEnCours);
        ListeNonVus = v.BooleanValue(k++, ListeNonVus);
        ListeLiens = v.BooleanValue(k++, ListeLiens);
        ListeCodePerso1 = v.BooleanValue(k++, ListeCodePerso1);
        ListeCodePerso2 = v.BooleanValue(k++, ListeCodePerso2);
        DetailBonus = v.BooleanValue(k++, DetailBonus);
        DetailCommentaires = v.BooleanValue(k++, DetailCommentaires);
        DetailInformationsSupport = v.BooleanValue(k++, DetailInformationsSupport);
        DetailLiens = v.BooleanValue(k++, DetailLiens);
        DetailCodePerso1 = v.BooleanValue(k++, DetailCodePerso1);
        DetailCodePerso2 = v.BooleanValue(k++, DetailCodePerso2);
        PiedCopyright = v.BooleanValue(k++, PiedCopyright);
        PiedCopyrightLibelle = v.StringValueOuVide(k++, PiedCopyrightLibelle);
        PiedMail = v.BooleanValue(k++, PiedMail);
        PiedMailNom = v.StringValueOuVide(k++, PiedMailNom);
        PiedMailAdresse = v.StringValueOuVide(k++, PiedMailAdresse);
        // A file without a block's title gets the default title, not the one held before.
        LiensTitre = v.StringValueOuVide(k++, lsSiteWeb::kMesLiens());
        CodePerso1Titre = v.StringValueOuVide(k++, lsSiteWeb::kCodePerso1());
        CodePerso1Valeur = v.StringValueOuVide(k++, CodePerso1Valeur);
        CodePerso2Titre = v.StringValueOuVide(k++, lsSiteWeb::kCodePerso2());
        CodePerso2Valeur = v.StringValueOuVide(k++, CodePerso2Valeur);

        // Counted on the path the reads take (a block under the root), so a root block reads as none.
        const QString nomLien = QStringLiteral("nom"), url = QStringLiteral("url");
        for (qint64 i = 0, n = xml.CountSubnode(QStringLiteral("lien"), QStringLiteral("*/LiensURL")); i < n;
             ++i) {
            const mrtXMLLot lien = xml.GetSubnodeValues(i, QStringLiteral("LiensURL/lien"), {nomLien, url});
            // Link names are keys that ignore case, so two links called "Blog" and "blog" end as
            // one, at the first one's place and with the second one's address.
            LiensURL.Definir(lien.StringValue(0, QString()), lien.StringValue(1, QString()));
        }
        const QString cle = QStringLiteral("cle"), texte = QStringLiteral("texte");
        for (qint64 i = 0, n = xml.CountSubnode(QStringLiteral("libelle"), QStringLiteral("*/Libelles"));
             i < n; ++i) {
            const mrtXMLLot libelle =
                xml.GetSubnodeValues(i, QStringLiteral("Libelles/libelle"), {cle, texte});
            const QString c = libelle.StringValue(0, QString());
            // A label without a key could not be looked up by the site's texts and is passed over.
            // A known key replaces the default in place; an unknown one is added at the end.
            if (!c.isEmpty())
                Libelles.Definir(c, libelle.StringValue(1, QString()));
        }
    }
    const QString image = FichierImage(dossier.path());
    HautDePageIllisible.clear();
    // The logo is set first, so a missing or unreadable picture still leaves an image to show, and
    // the picture of the theme held before does not remain.
    HautDePageImage = LogoIntegre();
    // exists() follows a link and is false when its target is gone. The second test sends such a
    // link on to the read, so that it is reported instead of passing for a theme without a
    // picture.
    if (const QFileInfo info(image); info.exists() || info.isSymLink()) {
        const Commun::ImageLue lue = Commun::LireImageFichier(image);
        if (lue.image.isNull()) {
            journaliser(QStringLiteral("Erreur à l'ouverture de "), image, 0);
            // An unreadable picture is told through this field alone; the method's result speaks
            // only of the XML file.
            HautDePageIllisible = lue.erreur;
        } else {
            HautDePageImage = lue.image;
        }
    }
    // The name is taken even when the file was missing or did not read, so the object then bears
    // this name over the values it already held.
    NomModele = nom;
    return !illisible;
}

// The steps run in a fixed order: check the name, make the folder, build the XML in memory, encode
// and stage the picture, write the XML, and put the picture in place last. Each failure returns
// false with the path concerned and its cause, where the caller passed pointers for them.
bool SiteWebClass::EnregistrerModele(const QString& dossierTheme, const QString& nom, QString* fichierEchec,
                                     QString* cause) {
    // A folder made here for a save that fails is taken away: it would list as a theme.
    bool dossierCree = false;
    // Captures dossierCree by reference, so it sees the value set further down. rmdir removes only
    // an empty folder, so one that has received a file stays.
    const auto echec = [&](const QString& chemin, const QString& pourquoi) {
        if (fichierEchec)
            *fichierEchec = chemin;
        if (cause)
            *cause = pourquoi;
        if (dossierCree)
            QDir().rmdir(dossierTheme);
    };
    if (!NomValide(nom)) {
        SystemLog::Erreur(QStringLiteral("Nom de modèle refusé : ") + nom);
        // No path exists yet for a refused name, so the name itself is given as what failed,
        // without a cause.
        echec(nom, QString());
        return false;
    }
    // Must be asked before CreerDossier runs, after which the folder exists in either case. A
    // folder that was already there is not removed by a failed save.
    dossierCree = !QFileInfo::exists(dossierTheme);
    if (QString raison; !CreerDossier(dossierTheme, &raison)) {
        SystemLog::Erreur(QStringLiteral("Erreur à la création du dossier ") + dossierTheme +
                          QStringLiteral(" : ") + raison);
        echec(dossierTheme, Commun::kDossierNonCree() + QStringLiteral(": ") + raison);
        return false;
    }
    const QDir dossier(dossierTheme);
    mrtXML xml;
    xml.CreateXML(QStringLiteral("SiteWeb"));
    // These helpers add to whichever node is open, which is why the same texte serves the root's
    // fields here and the fields of each link and label further down.
    const auto texte = [&](const char* n, const QString& v) {
        xml.AddNodeStringValue(QString::fromLatin1(n), v);
    };
    const auto drapeau = [&](const char* n, bool v) { xml.AddNodeBooleanValue(QString::fromLatin1(n), v); };
    const auto nombre = [&](const char* n, qint64 v) { xml.AddNodeIntegerValue(QString::fromLatin1(n), v); };
    // The element names must be the ones LireModele asks for. A name that differs would not be
    // found on reading, and the field would quietly keep the value held before.
    texte("TitreFenetre", TitreFenetre);
    texte("NomPageIndex", NomPageIndex);
    texte("HautDePageFormat", HautDePageFormat);
    texte("HautDePageTitre", HautDePageTitre);
    drapeau("ListeDernieresEntrees", ListeDernieresEntrees);
    nombre("ListeDernieresEntreesNombre", ListeDernieresEntreesNombre);
    drapeau("ListePaginer", ListePaginer);
    nombre("ListePaginerNombre", ListePaginerNombre);
    texte("ListeSecondeColonne", ListeSecondeColonne);
    drapeau("ListeDatePublication", ListeDatePublication);
    drapeau("ListePretsEnCours", ListePretsEnCours);
    drapeau("ListeNonVus", ListeNonVus);
    drapeau("ListeLiens", ListeLiens);
    drapeau("ListeCodePerso1", ListeCodePerso1);
    drapeau("ListeCodePerso2", ListeCodePerso2);
    drapeau("DetailBonus", DetailBonus);
    drapeau("DetailCommentaires", DetailCommentaires);
    drapeau("DetailInformationsSupport", DetailInformationsSupport);
    drapeau("DetailLiens", DetailLiens);
    drapeau("DetailCodePerso1", DetailCodePerso1);
    drapeau("DetailCodePerso2", DetailCodePerso2);
    drapeau("PiedCopyright", PiedCopyright);
    texte("PiedCopyrightLibelle", PiedCopyrightLibelle);
    drapeau("PiedMail", PiedMail);
    texte("PiedMailNom", PiedMailNom);
    texte("PiedMailAdresse", PiedMailAdresse);
    texte("LiensTitre", LiensTitre);
    texte("CodePerso1Titre", CodePerso1Titre);
    texte("CodePerso1Valeur", CodePerso1Valeur);
    texte("CodePerso2Titre", CodePerso2Titre);
    texte("CodePerso2Valeur", CodePerso2Valeur);
    // The nesting gives the path LiensURL/lien that LireModele reads. Each BeginSubnode needs its
    // EndSubnode, or the Libelles block would land inside the links.
    xml.BeginSubnode(QStringLiteral("LiensURL"));
    for (const auto& [libelle, url] : LiensURL.Entrees()) {
        xml.BeginSubnode(QStringLiteral("lien"));
        texte("nom", libelle);
        texte("url", url);
        xml.EndSubnode();
    }
    xml.EndSubnode();
    xml.BeginSubnode(QStringLiteral("Libelles"));
    // Labels with an empty text are written too, so one the user has cleared comes back empty
    // instead of returning to its default.
    for (const auto& [cle, valeur] : Libelles.Entrees()) {
        xml.BeginSubnode(QStringLiteral("libelle"));
        texte("cle", cle);
        texte("texte", valeur);
        xml.EndSubnode();
    }
    xml.EndSubnode();

    // The picture is staged first and put in place only once the file is written whole: a save cut in
    // either leaves the theme's two files as they were.
    const QString fichier = dossier.filePath(nom + QStringLiteral(".xml"));
    const QString fichierImage = FichierImage(dossier.path());
    // Gives back false so that each picture failure below can log, report and leave in a single
    // return.
    const auto echecImage = [&](const EcritureAtomique::Resultat& r) {
        journaliser(QStringLiteral("Erreur à l'écriture de "), fichierImage, r.code);
        echec(fichierImage, r.cause);
        return false;
    };
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    // The theme gets a picture file of its own even when none was chosen, here a copy of the logo.
    const QImage image = HautDePageImage.isNull() ? LogoIntegre() : HautDePageImage;
    // Encoding happens in memory, before any file is opened, so a picture that can't be encoded
    // fails with nothing staged. There is no system message for that case, hence the empty cause.
    if (!image.save(&tampon, "PNG"))
        return echecImage({false, QFileDevice::WriteError, {}});
    // A link in the theme's folder is replaced by the theme's own file, what it points to left as it is.
    EcritureAtomique::Fichier imagePrete(fichierImage, EcritureAtomique::Lien::Remplacer);
    if (!imagePrete.open(QIODevice::WriteOnly))
        return echecImage({false, imagePrete.error(), imagePrete.Cause()});
    // The picture's bytes must be written and flushed before the XML is touched. On failure,
    // Terminer with false gives up the staged file and supplies the code and cause to report.
    if (!EcritureAtomique::Ecrire(imagePrete, png) || !imagePrete.Vider())
        return echecImage(EcritureAtomique::Terminer(imagePrete, false));
    // The cap is the one LireModele opens the file with, so both sides hold a theme to the same
    // size.
    if (!xml.WriteXML(fichier, kTailleMaxModele, EcritureAtomique::Lien::Remplacer)) {
        journaliser(QStringLiteral("Erreur à l'écriture de "), fichier, xml.lastErrorCode());
        EcritureAtomique::Terminer(imagePrete, false); // the staged picture is dropped
        echec(fichier, xml.lastErrorString());
        return false;
    }
    // Called without false, Terminer puts the staged picture in place. Its result has to be
    // checked too, since this last step can fail by itself.
    if (const EcritureAtomique::Resultat r = EcritureAtomique::Terminer(imagePrete); !r)
        return echecImage(r);
    // The object takes the new name only after everything has succeeded; a failed save leaves it
    // under its former name.
    NomModele = nom;
    return true;
}
