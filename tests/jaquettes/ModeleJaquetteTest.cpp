/*
 * Checks that cover settings saved as an XML template come back unchanged, and how template files
 * are named, listed, read and refused. Tests work in temporary folders: settings go out through
 * ModeleJaquette::Ecrire, or raw bytes through the local Ecrire, then Fichier gives the path and
 * Lire returns settings or nothing. ReglagesPersonnels and AttendreEgaux serve the round trip and
 * the test of defaults. Some tests put names differing only in case side by side, so they need a
 * file system that tells them apart.
 */
#include "jaquettes/ModeleJaquette.h"
#include "core/LectureBornee.h"
#include "core/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every setting a template holds, none at its default.
CoverSettings ReglagesPersonnels() {
    CoverSettings r;
    r.format = FormatJaquette::Personnalise;
    // Filled by position, seven sizes and then four flags, so it depends on the declared order of
    // the members. The sizes must lie within the limits Lire applies, or they would come back
    // changed.
    r.perso = {1400, 1300, 300, 1200, 1600, 2300, 1900, true, false, false, true};
    r.police = QStringLiteral("DejaVu Sans");
    r.taille = TailleTexte::PlusGrande;
    r.logo = LogoJaquette::Nero;
    r.fondVerso = QColor(1, 2, 3);
    r.texteVerso = QColor(4, 5, 6);
    r.fondTranche = QColor(7, 8, 9);
    r.texteTranche = QColor(10, 11, 12);
    r.fondRecto = QColor(13, 14, 15);
    r.texteRecto = QColor(16, 17, 18);
    r.versoLogo = false;
    r.versoTitreVO = false;
    r.versoBonus = true;
    r.versoCommentaires = true;
    r.versoReference = true;
    r.policeTranche = QStringLiteral("Liberation Serif");
    r.tailleTranche = TailleTexte::PlusPetite;
    r.trancheInverserTitre = true;
    r.trancheGras = true;
    r.trancheItalique = true;
    r.trancheGenre = false;
    r.trancheGenreHaut = true;
    r.trancheReference = true;
    r.trancheReferenceHaut = true;
    r.trancheVignette = false;
    r.trancheVignetteHaut = false;
    r.trancheLogo = false;
    r.trancheLogoHaut = true;
    r.trancheLogoInverse = true;
    r.rectoTitreVF = false;
    r.rectoTitreVO = false;
    r.rectoGenre = false;
    // Must stay at or below 125, the value Lire brings larger ones down to.
    r.tailleAffiche = 111;
    return r;
}

// Uses EXPECT rather than ASSERT, so one run reports all the fields that differ. A setting added
// to templates goes unchecked until it is added here and in ReglagesPersonnels. copieCouleurs and
// titre are left out because Lire keeps the caller's values for them.
void AttendreEgaux(const CoverSettings& a, const CoverSettings& b) {
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.perso, b.perso);
    EXPECT_EQ(a.police, b.police);
    EXPECT_EQ(a.taille, b.taille);
    EXPECT_EQ(a.logo, b.logo);
    EXPECT_EQ(a.fondVerso, b.fondVerso);
    EXPECT_EQ(a.texteVerso, b.texteVerso);
    EXPECT_EQ(a.fondTranche, b.fondTranche);
    EXPECT_EQ(a.texteTranche, b.texteTranche);
    EXPECT_EQ(a.fondRecto, b.fondRecto);
    EXPECT_EQ(a.texteRecto, b.texteRecto);
    EXPECT_EQ(a.versoLogo, b.versoLogo);
    EXPECT_EQ(a.versoTitreVO, b.versoTitreVO);
    EXPECT_EQ(a.versoBonus, b.versoBonus);
    EXPECT_EQ(a.versoCommentaires, b.versoCommentaires);
    EXPECT_EQ(a.versoReference, b.versoReference);
    EXPECT_EQ(a.policeTranche, b.policeTranche);
    EXPECT_EQ(a.tailleTranche, b.tailleTranche);
    EXPECT_EQ(a.trancheInverserTitre, b.trancheInverserTitre);
    EXPECT_EQ(a.trancheGras, b.trancheGras);
    EXPECT_EQ(a.trancheItalique, b.trancheItalique);
    EXPECT_EQ(a.trancheGenre, b.trancheGenre);
    EXPECT_EQ(a.trancheGenreHaut, b.trancheGenreHaut);
    EXPECT_EQ(a.trancheReference, b.trancheReference);
    EXPECT_EQ(a.trancheReferenceHaut, b.trancheReferenceHaut);
    EXPECT_EQ(a.trancheVignette, b.trancheVignette);
    EXPECT_EQ(a.trancheVignetteHaut, b.trancheVignetteHaut);
    EXPECT_EQ(a.trancheLogo, b.trancheLogo);
    EXPECT_EQ(a.trancheLogoHaut, b.trancheLogoHaut);
    EXPECT_EQ(a.trancheLogoInverse, b.trancheLogoInverse);
    EXPECT_EQ(a.rectoTitreVF, b.rectoTitreVF);
    EXPECT_EQ(a.rectoTitreVO, b.rectoTitreVO);
    EXPECT_EQ(a.rectoGenre, b.rectoGenre);
    EXPECT_EQ(a.tailleAffiche, b.tailleAffiche);
}

// Puts raw bytes on disk, for contents ModeleJaquette::Ecrire would not produce, and replaces a
// file already there. A failed ASSERT leaves this helper only; the calling test goes on. The file
// is closed on return, so the caller can read it at once.
void Ecrire(const QString& fichier, const QByteArray& contenu) {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(contenu), contenu.size());
}

TEST(ModeleJaquette, AllerRetourDesQuaranteSixValeurs) {
    QTemporaryDir dossier;
    // This folder does not exist yet: the save has to create it.
    const QString modeles = dossier.filePath(QStringLiteral("Marovinta_jaquettes"));
    const CoverSettings r = ReglagesPersonnels();
    ASSERT_TRUE(ModeleJaquette::Ecrire(r, modeles, QStringLiteral("Mon modèle"), QStringLiteral("3.11.1")));
    EXPECT_EQ(ModeleJaquette::Liste(modeles), QStringList{QStringLiteral("Mon modèle")});
    const QString fichier = ModeleJaquette::Fichier(modeles, QStringLiteral("Mon modèle"));
    EXPECT_TRUE(fichier.endsWith(QStringLiteral("Mon modèle.XML")));

    // 46 elements under the root, flags and colours in their stored forms.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // The pattern matches opening tags without attributes; closing tags and the XML declaration
    // have "/" or "?" after the bracket and are not counted.
    EXPECT_EQ(xml.count(QRegularExpression(QStringLiteral("<[a-z_]+>"))), 47); // the root and 46 elements
    EXPECT_TRUE(xml.contains(QStringLiteral("<verso_couleur_fond>1,2,3</verso_couleur_fond>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<copie_couleurs>OUI</copie_couleurs>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tranche_logo>NON</tranche_logo>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<format_jaquette>Personnalise</format_jaquette>")));

    // Apart from these two members the base holds the built-in settings, so the personal values
    // found afterwards can only come from the file.
    CoverSettings base;
    // The opposite of the OUI stored in the file, so that reading the flag from there would show.
    base.copieCouleurs = false;
    base.titre = QStringLiteral("Titre");
    const std::optional<CoverSettings> lu = ModeleJaquette::Lire(fichier, base);
    ASSERT_TRUE(lu);
    AttendreEgaux(*lu, r);
    // Not part of a template: the copy flag and the titles stay as they were.
    EXPECT_FALSE(lu->copieCouleurs);
    EXPECT_EQ(lu->titre, QStringLiteral("Titre"));

    // An outside opinion on whether the file is well formed, passed over where the tool is not
    // installed.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
        QProcess p;
        // With --noout the tool prints no document, and exit code 0 means it parsed.
        p.start(xmllint, {QStringLiteral("--noout"), fichier});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

TEST(ModeleJaquette, FichierSansElementsDonneLesValeursParDefaut) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("vide.XML"));
    // Valid XML under a foreign root: finding none of the known elements is not a failure.
    Ecrire(fichier, "<?xml version=\"1.0\"?><autre_racine/>");
    // A base far from the defaults shows that a missing element takes its default and does not
    // keep the caller's value.
    CoverSettings base = ReglagesPersonnels();
    const std::optional<CoverSettings> lu = ModeleJaquette::Lire(fichier, base);
    ASSERT_TRUE(lu);
    CoverSettings attendu;
    // The defaults of a missing element, which differ from the built-in settings for two flags.
    attendu.versoLogo = false;
    attendu.trancheLogo = false;
    // The spine font differs as well: a missing element reads as Arial, while fresh settings are
    // saved with the "same as cover" tag.
    attendu.policeTranche = QStringLiteral("Arial");
    AttendreEgaux(*lu, attendu);
}

TEST(ModeleJaquette, FichierIllisibleNeDonneRien) {
    QTemporaryDir dossier;
    QStringList journal;
    // The lambda holds a reference to the local list, so the capture must be taken off before the
    // list is destroyed.
    SystemLog::InstallerCapture([&journal](const QString& l) { journal << l; });
    const QString fichier = dossier.filePath(QStringLiteral("casse.XML"));
    Ecrire(fichier, "ceci n'est pas du XML <");
    // Not XML: nothing more to say than that. Missing or not a file: the file and the system's cause.
    QString pourquoi = QStringLiteral("?");
    EXPECT_FALSE(ModeleJaquette::Lire(fichier, CoverSettings(), &pourquoi));
    EXPECT_EQ(pourquoi, QString());
    EXPECT_FALSE(
        ModeleJaquette::Lire(dossier.filePath(QStringLiteral("absent.XML")), CoverSettings(), &pourquoi));
    EXPECT_EQ(pourquoi, QStringLiteral("The file 'absent.XML' cannot be read: No such file or directory"));
    // A folder with a template's name exists but cannot be read as a file. The system's wording
    // for it may vary, so only the start of the message is compared.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("dossier.XML")));
    EXPECT_FALSE(
        ModeleJaquette::Lire(dossier.filePath(QStringLiteral("dossier.XML")), CoverSettings(), &pourquoi));
    EXPECT_TRUE(pourquoi.startsWith(QStringLiteral("The file 'dossier.XML' cannot be read: ")))
        << pourquoi.toStdString();
    SystemLog::InstallerCapture({});
    // The three failed reads leave three lines in the log.
    EXPECT_EQ(journal.size(), 3);
}

TEST(ModeleJaquette, UnModeleAuDelaDeSaTailleMaxNeDonneRien) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("grand.XML"));
    // A small cap spares the test a huge file; the "4 Kb" of the message is 4096 / 1024.
    constexpr qint64 kTailleMax = 4096;
    const LectureBornee::TailleMaxReduite reduite(kTailleMax);
    // The cap itself is still accepted: 4096 bytes are read, 4097 are refused.
    for (const qint64 taille : {kTailleMax, kTailleMax + 1}) {
        QByteArray contenu =
            "<marovinta_pref_jaquette><format_jaquette>CD</format_jaquette></marovinta_pref_jaquette>";
        // White space after the root element is legal XML, so the two files differ in size and in
        // nothing else.
        contenu.append(QByteArray(taille - contenu.size(), ' '));
        Ecrire(fichier, contenu);
        QString tropGrand;
        const std::optional<CoverSettings> lu = ModeleJaquette::Lire(fichier, CoverSettings(), &tropGrand);
        // At the cap a value and an empty message are expected, one byte past it no value and a
        // message.
        EXPECT_EQ(lu.has_value(), taille <= kTailleMax) << taille;
        if (lu) {
            EXPECT_EQ(lu->format, FormatJaquette::CD);
        }
        // What the user reads of a file past the cap: its name and that it is larger than the program reads.
        EXPECT_EQ(
            tropGrand,
            taille > kTailleMax
                ? QStringLiteral("The file 'grand.XML' is larger than the program reads (4 Kb at most).")
                : QString());
    }
}

TEST(ModeleJaquette, MotsInconnusTaillesHorsBornesEtAnciensTextes) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("vieux.XML"));
    Ecrire(fichier,
           "<marovinta_pref_jaquette>"
           "<format_jaquette>vhs</format_jaquette><logo>??"
           "</logo>"
           "<general_taille_police>(Idem jaquette)</general_taille_police>"
           "<tranche_taille_police>Enorme</tranche_taille_police>"
           "<tranche_police>(Same as cover)</tranche_police>"
           "<tranche_genre_position>haut</tranche_genre_position>"
           "<perso_verso_largeur>99999</perso_verso_largeur><perso_tranche_largeur>-5</perso_tranche_largeur>"
           "<recto_taille_affiche>400</recto_taille_affiche>"
           "</marovinta_pref_jaquette>");
    const std::optional<CoverSettings> lu = ModeleJaquette::Lire(fichier, CoverSettings());
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->format, FormatJaquette::VHS); // words compare without letter case
    EXPECT_EQ(lu->logo, LogoJaquette::DVD);
    EXPECT_EQ(lu->taille, TailleTexte::Normale);
    EXPECT_EQ(lu->tailleTranche, TailleTexte::Normale);
    // An empty spine font stands for "same as cover", whose English text is accepted when reading.
    EXPECT_TRUE(lu->policeTranche.isEmpty());
    EXPECT_TRUE(lu->trancheGenreHaut);
    // Numbers out of range are clamped, not replaced by the default: 99999 becomes 1652 (140 mm at
    // 11.8 pixels each) and -5 becomes 59 (5 mm).
    EXPECT_EQ(lu->perso.versoLargeur, 1652);
    EXPECT_EQ(lu->perso.trancheLargeur, 59);
    // 400 is brought down to 125, the largest poster size.
    EXPECT_EQ(lu->tailleAffiche, 125);

    // "(Same as cover)" is written as the row's tag.
    CoverSettings idem;
    ASSERT_TRUE(
        ModeleJaquette::Ecrire(idem, dossier.path(), QStringLiteral("idem"), QStringLiteral("3.11.1")));
    QFile f(ModeleJaquette::Fichier(dossier.path(), QStringLiteral("idem")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The stored tag is the French one, whichever text was read before; a change here would alter
    // the files users already have.
    EXPECT_TRUE(f.readAll().contains("<tranche_police>(Idem jaquette)</tranche_police>"));
}

TEST(ModeleJaquette, ListeDuDossier) {
    QTemporaryDir dossier;
    // The ending counts in any letter case. ".XML" has no name before it and "c.txt" another
    // ending, so neither is listed.
    for (const char* nom : {"Zoé.XML", "a.XML", "été.xml", "b.xml", ".XML", "c.txt", "d.Xml", "A.XML"})
        Ecrire(dossier.filePath(QString::fromUtf8(nom)), "<x/>");
    // A folder is not a template, even with the right ending.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("e.XML")));
    // By name whatever the case, whatever order the disk lists them in.
    EXPECT_EQ(ModeleJaquette::Liste(dossier.path()),
              QStringList({"A", "a", "b", "d", QString::fromUtf8("été"), QString::fromUtf8("Zoé")}));
    // A file named ".xml" opens by its own name.
    EXPECT_EQ(ModeleJaquette::Fichier(dossier.path(), QStringLiteral("b")),
              dossier.filePath(QStringLiteral("b.xml")));
    // A name no template has gives the path a new one would be saved under, ending in ".XML".
    EXPECT_EQ(ModeleJaquette::Fichier(dossier.path(), QStringLiteral("z")),
              dossier.filePath(QStringLiteral("z.XML")));
    // A missing folder is an empty list, not an error.
    EXPECT_TRUE(ModeleJaquette::Liste(dossier.filePath(QStringLiteral("absent"))).isEmpty());
}

// One template kept under two cases of its ending is listed once, read and replaced in "NAME.XML"; a
// template in ".xml" alone is replaced in its own file, with no second file beside it.
TEST(ModeleJaquette, UnModeleParNomQuelleQueSoitLaCasseDeSonExtension) {
    QTemporaryDir dossier;
    // Three spellings of the ending for b, against two different names c and C: the ending's case
    // is ignored when listing, the name's case is not.
    for (const char* nom : {"b.xml", "b.XML", "b.Xml", "c.xml", "C.xml"})
        Ecrire(dossier.filePath(QString::fromLatin1(nom)), "<x/>");
    // Letters are compared without case first, and capitals come first among equals, which fixes
    // the order of "C" and "c".
    EXPECT_EQ(ModeleJaquette::Liste(dossier.path()), QStringList({"b", "C", "c"}));
    EXPECT_EQ(ModeleJaquette::Fichier(dossier.path(), QStringLiteral("b")),
              dossier.filePath(QStringLiteral("b.XML")));
    // A name in other letters' case, where no template has it as it is typed, is the file of the first listed
    // template of those letters.
    EXPECT_EQ(ModeleJaquette::Fichier(dossier.path(), QStringLiteral("B")),
              dossier.filePath(QStringLiteral("b.XML")));
    // The exact name wins over the first one listed with the same letters; otherwise saving c
    // could overwrite C.
    EXPECT_EQ(ModeleJaquette::Fichier(dossier.path(), QStringLiteral("C")),
              dossier.filePath(QStringLiteral("C.xml")));
    Ecrire(dossier.filePath(QStringLiteral("Noir.XML")), "<x/>");
    EXPECT_EQ(ModeleJaquette::Fichier(dossier.path(), QStringLiteral("noir")),
              dossier.filePath(QStringLiteral("Noir.XML")));
    // Removed again because the list at the end of the test expects no fourth template.
    ASSERT_TRUE(QFile::remove(dossier.filePath(QStringLiteral("Noir.XML"))));

    CoverSettings r;
    r.police = QStringLiteral("Liberation Serif");
    for (const char* nom : {"c", "C"}) {
        ASSERT_TRUE(
            ModeleJaquette::Ecrire(r, dossier.path(), QString::fromLatin1(nom), QStringLiteral("3.11.1")));
        // Read back from the ".xml" path itself, not through Fichier, to prove that the existing
        // file was the one replaced.
        const QString fichier = dossier.filePath(QString::fromLatin1(nom) + QStringLiteral(".xml"));
        const auto relu = ModeleJaquette::Lire(fichier, CoverSettings{});
        ASSERT_TRUE(relu) << nom;
        EXPECT_EQ(relu->police, r.police) << nom;
    }
    // QDir's name filters ignore case by default, so a stray "c.XML" beside the originals would
    // appear here too.
    EXPECT_EQ(QDir(dossier.path()).entryList({"c.*", "C.*"}, QDir::Files, QDir::Name),
              QStringList({"C.xml", "c.xml"}));
    EXPECT_EQ(ModeleJaquette::Liste(dossier.path()), QStringList({"b", "C", "c"}));
}

TEST(ModeleJaquette, NomsRefusesEtEcritureConfinee) {
    // The menu's own entries, which a template must not share a name with; they are compared
    // without letter case.
    const QStringList reserves{"Default", "Save this template", "Manage templates"};
    // Path separators, the colon, "..", a lone dash and the empty name are refused. Names are not
    // trimmed, so " Default" with its leading space counts as a different name and is accepted.
    const std::pair<const char*, bool> cas[] = {
        {"", true},          {"default", true},    {"DEFAULT", true},
        {"a/b", true},       {"a\\b", true},       {"-", true},
        {"..", true},        {"x:y", true},        {"manage templates", true},
        {" Default", false}, {"Mon modèle", false}};
    for (auto [nom, refuse] : cas)
        EXPECT_EQ(ModeleJaquette::NomRefuse(QString::fromUtf8(nom), reserves), refuse) << nom;

    QTemporaryDir dossier;
    QString erreur;
    // The save checks the name itself and does not rely on the caller having asked NomRefuse;
    // otherwise "../hors" would land beside the folder.
    EXPECT_FALSE(ModeleJaquette::Ecrire(CoverSettings(), dossier.path(), QStringLiteral("../hors"),
                                        QStringLiteral("3.11.1"), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("You cannot use '../hors' as name"));
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("../hors.XML"))));

    // A template that is a link to a file elsewhere: the save replaces the link, not what it points to.
    QTemporaryDir ailleurs;
    const QString cible = ailleurs.filePath(QStringLiteral("notes.txt"));
    Ecrire(cible, "mes notes\n");
    const QString lien = dossier.filePath(QStringLiteral("Lien.XML"));
    // Lien.XML now leads to a file in another folder; writing through it would destroy those
    // notes.
    ASSERT_TRUE(QFile::link(cible, lien));
    CoverSettings r;
    // Differs from the default, so that reading it back proves the new content was stored.
    r.tailleAffiche = 110;
    ASSERT_TRUE(
        ModeleJaquette::Ecrire(r, dossier.path(), QStringLiteral("Lien"), QStringLiteral("3.11.1"), &erreur))
        << erreur.toStdString();
    QFile notes(cible);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("mes notes\n"));
    // Asks about the entry itself: it must now be a regular file holding the template.
    EXPECT_FALSE(QFileInfo(lien).isSymLink());
    const std::optional<CoverSettings> relu = ModeleJaquette::Lire(lien, CoverSettings());
    ASSERT_TRUE(relu.has_value());
    EXPECT_EQ(relu->tailleAffiche, 110);
    // The folder shows the template alone, with no working file left beside it by the save.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lien.XML")});
}

} // namespace
