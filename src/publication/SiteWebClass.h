#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <utility>

// Text values by key, in the order their keys were first set. Keys compare without letter case: setting
// a key again replaces its value in place.
class TableOrdonnee {
public:
    using Entree = std::pair<QString, QString>;

    void Definir(const QString& cle, const QString& valeur);
    QString Valeur(const QString& cle, const QString& defaut = QString()) const;
    bool Contient(const QString& cle) const;
    void Vider() {
        entrees_.clear();
        places_.clear();
    }
    qsizetype Nombre() const { return entrees_.size(); }
    const QList<Entree>& Entrees() const { return entrees_; }
    bool operator==(const TableOrdonnee& autre) const { return entrees_ == autre.entrees_; }

private:
    QList<Entree> entrees_;
    QHash<QString, qsizetype> places_; // each key case-folded -> its entry
};

// The web site's theme: what the generated site shows and how. A theme is saved as a folder of the
// themes folder named after it, holding "<name>.xml" and the header picture "top.png".
//
// The theme file (written and read with mrtXML): the root "SiteWeb" holds one element per field below,
// named like the field (texts as they are, integers in decimal, Booleans "OUI"/"NON"), then
//   <LiensURL><lien><nom>label</nom><url>address</url></lien>...</LiensURL>   links in their order
//   <Libelles><libelle><cle>key</cle><texte>text</texte></libelle>...</Libelles>
// The name (NomModele) is the folder's and the picture is "top.png": neither is in the file. A field
// missing from the file keeps the value it had.
class SiteWebClass {
public:
    // A theme file past this is refused as an unreadable one: its settings, links and code take a few KiB.
    static constexpr qint64 kTailleMaxModele = 4 * 1024 * 1024;

    // The built-in default theme (Initialiser).
    SiteWebClass();

    QString TitreFenetre;
    QString NomPageIndex;     // "index.php" or "marovinta_liste.php"
    QString HautDePageFormat; // "Image" or "Texte"
    QImage HautDePageImage;   // none: the built-in logo is written
    // Why the theme's "top.png", there, did not read (the built-in logo stands for it); empty otherwise.
    QString HautDePageIllisible;
    QString HautDePageTitre;
    bool ListeDernieresEntrees = false;
    qint64 ListeDernieresEntreesNombre = 0;
    bool ListePaginer = false;
    qint64 ListePaginerNombre = 0;
    QString ListeSecondeColonne; // a film column
    bool ListeDatePublication = false;
    bool ListePretsEnCours = false;
    bool ListeNonVus = false;
    bool ListeLiens = false;
    bool ListeCodePerso1 = false;
    bool ListeCodePerso2 = false;
    bool DetailBonus = false;
    bool DetailCommentaires = false;
    bool DetailInformationsSupport = false;
    bool DetailLiens = false;
    bool DetailCodePerso1 = false;
    bool DetailCodePerso2 = false;
    bool PiedCopyright = false;
    QString PiedCopyrightLibelle;
    bool PiedMail = false;
    QString PiedMailNom;
    QString PiedMailAdresse;
    QString LiensTitre;
    TableOrdonnee LiensURL; // link label -> address
    QString CodePerso1Titre;
    QString CodePerso1Valeur;
    QString CodePerso2Titre;
    QString CodePerso2Valeur;
    TableOrdonnee Libelles; // site label key ("navbar_title"...) -> text
    QString NomModele;

    // The built-in default theme, in the interface language in use: no links, the site's labels with
    // their default texts, the name "Default" (localized).
    void Initialiser();

    // Reads the theme `nom` from its folder in `dossierThemes`: the links are emptied, then the file's
    // settings, links and labels are taken (labels set one by one, the others kept). A missing or
    // unreadable file is logged and leaves the other settings as they were. The header picture is the
    // folder's "top.png", or the built-in logo when it is not there or does not read (HautDePageIllisible
    // says why: nor a pipe nor a device is opened); the name becomes `nom`. A name that is not a plain file
    // name reads nothing, and gives false unless empty. False too when the theme's file is there but could
    // not be read (not well-formed XML, past its cap, not readable), with `pourquoi`, when given, saying so
    // and why in the interface's language.
    bool LireModele(const QString& dossierThemes, const QString& nom, QString* pourquoi = nullptr);
    // The theme file of the theme `nom` saved in `dossierTheme`, and its header picture.
    static QString FichierModele(const QString& dossierTheme, const QString& nom);
    static QString FichierImage(const QString& dossierTheme);

    // Writes the theme into `dossierTheme` (made when missing) as "<nom>.xml" and "top.png" (the built-in
    // logo when there is no header picture) and takes `nom` as its name. False, with the failure in the
    // system log, when `nom` is not a plain file name, the folder cannot be made or a write fails; then
    // the name stays, both files are left as they were and a folder made for them is taken away (the
    // picture, written beside its place first, is put in place once the file is written whole; only that
    // last renaming can fail after the file). On a failure `fichier` and `cause`, when given, say which
    // file (or folder) and why, in the interface's language.
    bool EnregistrerModele(const QString& dossierTheme, const QString& nom, QString* fichier = nullptr,
                           QString* cause = nullptr);

    // The picture written as "top.png" for a theme without header picture.
    static QImage LogoIntegre();
    // Whether `nom` can name a theme's folder: not empty, not "." or "..", no "/", "\", ":" or control
    // characters.
    static bool NomValide(const QString& nom);

    // The site's labels whose default text is known, in the order the theme lists them.
    struct LibelleDefaut {
        const char* cle;
        QString (*texte)();             // null: the label has no default text
        QString (*legende)() = nullptr; // what names a label with no default text in the editor
    };
    static const QList<LibelleDefaut>& LibellesParDefaut();
    // What names the label `cle` in the theme editor's list: its default text `texte`, or for a label
    // with none, a caption of its own (the key when it has none either).
    static QString LegendeLibelle(const QString& cle, const QString& texte);
};
