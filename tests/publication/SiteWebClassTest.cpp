#include "support/TestSupport.h"

#include "core/LectureBornee.h"
#include "core/lsSiteWeb.h"
#include "mainwindow/lsPublication.h"
#include "publication/SiteWebClass.h"
#include "publication/TextesClientPublication.h"
#include "publication/TextesReglagesPublication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Every field set to a value other than the built-in theme's.
SiteWebClass themeModifie() {
    SiteWebClass t;
    t.TitreFenetre = QStringLiteral("Mes films <& \"amis\">");
    t.NomPageIndex = QStringLiteral("marovinta_liste.php");
    t.HautDePageFormat = QStringLiteral("Texte");
    t.HautDePageTitre = QStringLiteral("Ciné-club");
    t.ListeDernieresEntrees = false;
    t.ListeDernieresEntreesNombre = 20;
    t.ListePaginer = false;
    t.ListePaginerNombre = 300;
    t.ListeSecondeColonne = QStringLiteral("Annee");
    t.ListeDatePublication = false;
    t.ListePretsEnCours = false;
    t.ListeNonVus = false;
    t.ListeLiens = true;
    t.ListeCodePerso1 = true;
    t.ListeCodePerso2 = true;
    t.DetailBonus = false;
    t.DetailCommentaires = false;
    t.DetailInformationsSupport = false;
    t.DetailLiens = true;
    t.DetailCodePerso1 = true;
    t.DetailCodePerso2 = true;
    t.PiedCopyright = false;
    t.PiedCopyrightLibelle = QStringLiteral("© 2026");
    t.PiedMail = false;
    t.PiedMailNom = QStringLiteral("Anne");
    t.PiedMailAdresse = QStringLiteral("anne@example.test");
    t.LiensTitre = QStringLiteral("Ailleurs");
    t.LiensURL.Definir(QStringLiteral("Zèbre"), QStringLiteral("https://z.example.test/"));
    t.LiensURL.Definir(QStringLiteral("Alpha"), QStringLiteral("https://a.example.test/?q=1&r=2"));
    t.LiensURL.Definir(QStringLiteral("Milieu"), QStringLiteral("https://m.example.test/"));
    t.CodePerso1Titre = QStringLiteral("Bloc un");
    t.CodePerso1Valeur = QStringLiteral("<script>\n  var a = 1;\n</script>");
    t.CodePerso2Titre = QStringLiteral("Bloc deux");
    t.CodePerso2Valeur = QStringLiteral("<b>deux</b>");
    t.Libelles.Definir(QStringLiteral("navbar_title"), QStringLiteral("Ma vidéothèque"));
    t.Libelles.Definir(QStringLiteral("no_result"), QStringLiteral("Rien pour"));
    QImage image(10, 5, QImage::Format_ARGB32);
    image.fill(QColor(200, 10, 30));
    t.HautDePageImage = image;
    return t;
}

void attendreEgaux(const SiteWebClass& a, const SiteWebClass& b) {
    EXPECT_EQ(a.TitreFenetre, b.TitreFenetre);
    EXPECT_EQ(a.NomPageIndex, b.NomPageIndex);
    EXPECT_EQ(a.HautDePageFormat, b.HautDePageFormat);
    EXPECT_EQ(a.HautDePageTitre, b.HautDePageTitre);
    EXPECT_EQ(a.ListeDernieresEntrees, b.ListeDernieresEntrees);
    EXPECT_EQ(a.ListeDernieresEntreesNombre, b.ListeDernieresEntreesNombre);
    EXPECT_EQ(a.ListePaginer, b.ListePaginer);
    EXPECT_EQ(a.ListePaginerNombre, b.ListePaginerNombre);
    EXPECT_EQ(a.ListeSecondeColonne, b.ListeSecondeColonne);
    EXPECT_EQ(a.ListeDatePublication, b.ListeDatePublication);
    EXPECT_EQ(a.ListePretsEnCours, b.ListePretsEnCours);
    EXPECT_EQ(a.ListeNonVus, b.ListeNonVus);
    EXPECT_EQ(a.ListeLiens, b.ListeLiens);
    EXPECT_EQ(a.ListeCodePerso1, b.ListeCodePerso1);
    EXPECT_EQ(a.ListeCodePerso2, b.ListeCodePerso2);
    EXPECT_EQ(a.DetailBonus, b.DetailBonus);
    EXPECT_EQ(a.DetailCommentaires, b.DetailCommentaires);
    EXPECT_EQ(a.DetailInformationsSupport, b.DetailInformationsSupport);
    EXPECT_EQ(a.DetailLiens, b.DetailLiens);
    EXPECT_EQ(a.DetailCodePerso1, b.DetailCodePerso1);
    EXPECT_EQ(a.DetailCodePerso2, b.DetailCodePerso2);
    EXPECT_EQ(a.PiedCopyright, b.PiedCopyright);
    EXPECT_EQ(a.PiedCopyrightLibelle, b.PiedCopyrightLibelle);
    EXPECT_EQ(a.PiedMail, b.PiedMail);
    EXPECT_EQ(a.PiedMailNom, b.PiedMailNom);
    EXPECT_EQ(a.PiedMailAdresse, b.PiedMailAdresse);
    EXPECT_EQ(a.LiensTitre, b.LiensTitre);
    EXPECT_EQ(a.LiensURL.Entrees(), b.LiensURL.Entrees());
    EXPECT_EQ(a.CodePerso1Titre, b.CodePerso1Titre);
    EXPECT_EQ(a.CodePerso1Valeur, b.CodePerso1Valeur);
    EXPECT_EQ(a.CodePerso2Titre, b.CodePerso2Titre);
    EXPECT_EQ(a.CodePerso2Valeur, b.CodePerso2Valeur);
    EXPECT_EQ(a.Libelles.Entrees(), b.Libelles.Entrees());
}

bool xmllintAccepte(const QString& chemin) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), chemin});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// A key met again in another case replaces the value in its first place, under its first spelling.
TEST(TableOrdonnee, UneCleRevueDansUneAutreCasseGardeSaPlace) {
    TableOrdonnee t;
    t.Definir(QStringLiteral("Ciné"), QStringLiteral("1"));
    t.Definir(QStringLiteral("Blog"), QStringLiteral("2"));
    t.Definir(QStringLiteral("CINÉ"), QStringLiteral("3"));
    t.Definir(QStringLiteral("Straße"), QStringLiteral("4"));
    t.Definir(QStringLiteral("STRAßE"), QStringLiteral("5"));
    EXPECT_EQ(t.Entrees(), (QList<TableOrdonnee::Entree>{{QStringLiteral("Ciné"), QStringLiteral("3")},
                                                         {QStringLiteral("Blog"), QStringLiteral("2")},
                                                         {QStringLiteral("Straße"), QStringLiteral("5")}}));
    EXPECT_EQ(t.Valeur(QStringLiteral("blog")), QStringLiteral("2"));
    EXPECT_EQ(t.Valeur(QStringLiteral("autre"), QStringLiteral("x")), QStringLiteral("x"));
    t.Vider();
    EXPECT_FALSE(t.Contient(QStringLiteral("Blog")));
    t.Definir(QStringLiteral("blog"), QStringLiteral("6"));
    EXPECT_EQ(t.Entrees(), (QList<TableOrdonnee::Entree>{{QStringLiteral("blog"), QStringLiteral("6")}}));
}

TEST(SiteWebClass, LeThemeIntegreDonneLesLibellesConnusEtLesTitresDeBlocs) {
    testsupport::ForcedLanguage anglais(QStringLiteral("en"));
    const SiteWebClass t;
    const QList<std::pair<QString, QString>> attendus{
        {"navbar_title", ""},
        {"navbar_active_title", "List of movies"},
        {"navbar_detail_title", "Movie detail"},
        {"navbar_search", "Search"},
        {"navbar_go", "Go!"},
        {"powered_by", "Powered by"},
        {"movie_count", "%d movie(s)"},
        {"navbar_search_by", "Search by"},
        {"no_result", "No result for"},
        {"result_for_search", "Result for searching"},
        {"latest_label", "%d lastest entries"},
        {"movie_count_paginate", "[%d-%d]  -  %d movie(s)"},
        {"last_update", "Last updated on %s"},
        {"show_trailer", "Show trailer"},
        {"show_media", "Show movie"},
        {"contains", "contains"},
    };
    EXPECT_EQ(t.Libelles.Entrees(), attendus);
    EXPECT_EQ(t.LiensTitre, QStringLiteral("My links"));
    EXPECT_EQ(t.CodePerso1Titre, QStringLiteral("User code 1"));
    EXPECT_EQ(t.CodePerso2Titre, QStringLiteral("User code 2"));
    EXPECT_EQ(t.NomModele, QStringLiteral("Default"));
    EXPECT_EQ(t.LiensURL.Nombre(), 0);

    // Initialiser gives the built-in theme back.
    SiteWebClass modifie = themeModifie();
    modifie.Initialiser();
    attendreEgaux(modifie, t);
    EXPECT_TRUE(modifie.HautDePageImage.isNull());
}

TEST(SiteWebClass, UnThemeEnregistrePuisLuGardeChaqueChampLesLiensDansLeurOrdreEtLImage) {
    testsupport::ForcedLanguage anglais(QStringLiteral("en"));
    QTemporaryDir themes;
    const QString dossier = QDir(themes.path()).filePath(QStringLiteral("Ciné"));
    SiteWebClass t = themeModifie();
    ASSERT_TRUE(t.EnregistrerModele(dossier, QStringLiteral("Ciné")));
    EXPECT_EQ(t.NomModele, QStringLiteral("Ciné"));
    const QString fichier = QDir(dossier).filePath(QStringLiteral("Ciné.xml"));
    ASSERT_TRUE(QFileInfo::exists(fichier));
    EXPECT_TRUE(xmllintAccepte(fichier));

    SiteWebClass lu;
    lu.LiensURL.Definir(QStringLiteral("Ancien"), QStringLiteral("https://old.example.test/"));
    lu.LireModele(themes.path(), QStringLiteral("Ciné"));
    attendreEgaux(lu, t);
    EXPECT_EQ(lu.NomModele, QStringLiteral("Ciné"));
    ASSERT_EQ(lu.HautDePageImage.size(), QSize(10, 5));
    EXPECT_EQ(lu.HautDePageImage.pixelColor(3, 2), QColor(200, 10, 30));
    EXPECT_EQ(lu.LiensURL.Entrees().first().first, QStringLiteral("Zèbre"));
}

TEST(SiteWebClass, SansImageLeLogoIntegreDevientTopPng) {
    QTemporaryDir themes;
    const QString dossier = QDir(themes.path()).filePath(QStringLiteral("Nu"));
    SiteWebClass t;
    ASSERT_FALSE(SiteWebClass::LogoIntegre().isNull());
    ASSERT_TRUE(t.EnregistrerModele(dossier, QStringLiteral("Nu")));
    const QImage top(QDir(dossier).filePath(QStringLiteral("top.png")));
    EXPECT_EQ(top.size(), SiteWebClass::LogoIntegre().size());
    SiteWebClass lu;
    lu.LireModele(themes.path(), QStringLiteral("Nu"));
    EXPECT_EQ(lu.HautDePageImage.size(), SiteWebClass::LogoIntegre().size());
}

// A theme's two files as links to files elsewhere: the save puts the theme's own files in their place and
// leaves what they pointed to as it was.
TEST(SiteWebClass, UnLienDansLeDossierDuThemeEstRemplacePasEcrit) {
    QTemporaryDir themes, ailleurs;
    const QString dossier = QDir(themes.path()).filePath(QStringLiteral("Lie"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QStringList entrees{SiteWebClass::FichierModele(dossier, QStringLiteral("Lie")),
                              SiteWebClass::FichierImage(dossier)};
    for (int i = 0; i < entrees.size(); ++i) {
        const QString cible = ailleurs.filePath(QStringLiteral("notes%1.txt").arg(i));
        QFile notes(cible);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        ASSERT_EQ(notes.write("mes notes"), 9);
        notes.close();
        ASSERT_TRUE(QFile::link(cible, entrees[i]));
    }
    SiteWebClass t;
    t.TitreFenetre = QStringLiteral("Lie");
    ASSERT_TRUE(t.EnregistrerModele(dossier, QStringLiteral("Lie")));
    for (const QString& e : entrees)
        EXPECT_FALSE(QFileInfo(e).isSymLink()) << e.toStdString();
    for (const QString& notes : QDir(ailleurs.path()).entryList(QDir::Files)) {
        QFile f(ailleurs.filePath(notes));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("mes notes")) << notes.toStdString();
    }
    SiteWebClass lu;
    EXPECT_TRUE(lu.LireModele(themes.path(), QStringLiteral("Lie")));
    EXPECT_EQ(lu.TitreFenetre, QStringLiteral("Lie"));
    EXPECT_EQ(lu.HautDePageImage.size(), SiteWebClass::LogoIntegre().size());
    EXPECT_TRUE(lu.HautDePageIllisible.isEmpty());
}

TEST(SiteWebClass, UnFichierManquantEstJournaliseEtLesValeursRestent) {
    QTemporaryDir themes;
    SiteWebClass t = themeModifie();
    testsupport::LogCapture journal;
    // A missing file holds nothing to keep: it is no unreadable file.
    EXPECT_TRUE(t.LireModele(themes.path(), QStringLiteral("Disparu")));
    EXPECT_FALSE(journal.lines().isEmpty());
    EXPECT_TRUE(journal.lines().join(u'\n').contains(QStringLiteral("Disparu.xml")));
    // The links are emptied; the other settings stay, the picture becomes the built-in logo.
    const SiteWebClass avant = themeModifie();
    EXPECT_EQ(t.TitreFenetre, avant.TitreFenetre);
    EXPECT_EQ(t.CodePerso1Titre, avant.CodePerso1Titre);
    EXPECT_EQ(t.Libelles.Entrees(), avant.Libelles.Entrees());
    EXPECT_EQ(t.LiensURL.Nombre(), 0);
    EXPECT_EQ(t.HautDePageImage.size(), SiteWebClass::LogoIntegre().size());
    EXPECT_EQ(t.NomModele, QStringLiteral("Disparu"));
}

TEST(SiteWebClass, UnFichierAuDelaDeSaTailleMaxEstJournaliseEtLesValeursRestent) {
    QTemporaryDir themes;
    QDir(themes.path()).mkpath(QStringLiteral("Grand"));
    constexpr qint64 kTailleMax = 4096;
    const LectureBornee::TailleMaxReduite reduite(kTailleMax);
    for (const qint64 taille : {kTailleMax, kTailleMax + 1}) {
        QFile f(QDir(themes.path()).filePath(QStringLiteral("Grand/Grand.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray contenu = "<SiteWeb><TitreFenetre>Grand</TitreFenetre></SiteWeb>";
        contenu.append(QByteArray(taille - contenu.size(), ' '));
        ASSERT_EQ(f.write(contenu), contenu.size());
        f.close();
        SiteWebClass t = themeModifie();
        testsupport::LogCapture journal;
        const bool lu = taille <= kTailleMax;
        EXPECT_EQ(t.LireModele(themes.path(), QStringLiteral("Grand")), lu) << taille;
        EXPECT_EQ(t.TitreFenetre, lu ? QStringLiteral("Grand") : themeModifie().TitreFenetre) << taille;
        EXPECT_EQ(journal.lines().join(u'\n').contains(QStringLiteral("Grand.xml")), !lu) << taille;
    }
}

TEST(SiteWebClass, UnFichierSansTitresDeBlocsPrendLesTitresParDefaut) {
    testsupport::ForcedLanguage anglais(QStringLiteral("en"));
    QTemporaryDir themes;
    QDir(themes.path()).mkpath(QStringLiteral("Court"));
    QFile f(QDir(themes.path()).filePath(QStringLiteral("Court/Court.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SiteWeb><TitreFenetre>Court</TitreFenetre>"
        "<Libelles><libelle><cle>Powered_By</cle><texte>Fait avec</texte></libelle></Libelles></SiteWeb>\n");
    f.close();
    SiteWebClass t = themeModifie();
    t.LireModele(themes.path(), QStringLiteral("Court"));
    EXPECT_EQ(t.TitreFenetre, QStringLiteral("Court"));
    EXPECT_EQ(t.LiensTitre, QStringLiteral("My links"));
    EXPECT_EQ(t.CodePerso1Titre, QStringLiteral("User code 1"));
    EXPECT_EQ(t.CodePerso2Titre, QStringLiteral("User code 2"));
    // Labels are set one by one, letter case of the key ignored; the others stay.
    EXPECT_EQ(t.Libelles.Valeur(QStringLiteral("powered_by")), QStringLiteral("Fait avec"));
    EXPECT_EQ(t.Libelles.Valeur(QStringLiteral("no_result")), QStringLiteral("Rien pour"));
    EXPECT_EQ(t.PiedMailNom, QStringLiteral("Anne"));
}

// A text left empty is saved empty and read back empty over a theme that holds something there, block
// titles included; only a field that the file lacks keeps its value or takes its default.
TEST(SiteWebClass, UnTexteEnregistreVideSeRelitVide) {
    const std::pair<const char*, QString SiteWebClass::*> champs[] = {
        {"TitreFenetre", &SiteWebClass::TitreFenetre},
        {"PiedCopyrightLibelle", &SiteWebClass::PiedCopyrightLibelle},
        {"PiedMailAdresse", &SiteWebClass::PiedMailAdresse},
        {"CodePerso1Valeur", &SiteWebClass::CodePerso1Valeur},
        {"LiensTitre", &SiteWebClass::LiensTitre},
    };
    QTemporaryDir themes;
    SiteWebClass vide = themeModifie();
    for (const auto& [nom, champ] : champs)
        vide.*champ = QString();
    ASSERT_TRUE(vide.EnregistrerModele(QDir(themes.path()).filePath(QStringLiteral("Public")),
                                       QStringLiteral("Public")));
    SiteWebClass t = themeModifie();
    for (const auto& [nom, champ] : champs)
        ASSERT_FALSE((t.*champ).isEmpty()) << nom;
    EXPECT_TRUE(t.LireModele(themes.path(), QStringLiteral("Public")));
    for (const auto& [nom, champ] : champs)
        EXPECT_EQ(t.*champ, QString()) << nom;
    attendreEgaux(t, vide);
}

// Links and labels are read from their blocks under the theme's root: a file whose root is such a block
// holds none, and reads without an error.
TEST(SiteWebClass, UnFichierDontLaRacineEstUnBlocDeLiensOuDeLibellesNEnDonneAucun) {
    QTemporaryDir themes;
    QDir(themes.path()).mkpath(QStringLiteral("X"));
    for (const QByteArray& contenu :
         {QByteArray("<LiensURL><lien><nom>a</nom><url>u</url></lien></LiensURL>"),
          QByteArray("<Libelles><libelle><cle>no_result</cle><texte>t</texte></libelle></Libelles>")}) {
        SCOPED_TRACE(contenu.toStdString());
        QFile f(QDir(themes.path()).filePath(QStringLiteral("X/X.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(contenu), contenu.size());
        f.close();
        SiteWebClass t = themeModifie();
        QString pourquoi;
        EXPECT_TRUE(t.LireModele(themes.path(), QStringLiteral("X"), &pourquoi));
        EXPECT_TRUE(pourquoi.isEmpty()) << pourquoi.toStdString();
        EXPECT_EQ(t.LiensURL.Nombre(), 0);
        EXPECT_EQ(t.Libelles.Entrees(), themeModifie().Libelles.Entrees());
        EXPECT_EQ(t.NomModele, QStringLiteral("X"));
    }
}

TEST(SiteWebClass, UnNomQuiNEstPasUnNomDeFichierSimpleEstRefuseAvantToutDossier) {
    QTemporaryDir themes;
    for (const QString& nom : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                               QStringLiteral("..\\x"), QStringLiteral("c:d"), QStringLiteral("e\nf")}) {
        SiteWebClass t;
        testsupport::LogCapture journal;
        const QString dossier = QDir(themes.path()).filePath(QStringLiteral("x/") + nom);
        EXPECT_FALSE(t.EnregistrerModele(dossier, nom)) << nom.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(themes.path()).filePath(QStringLiteral("x"))))
            << nom.toStdString();
        EXPECT_EQ(t.NomModele, QStringLiteral("Default"));
        EXPECT_FALSE(journal.lines().isEmpty());
        QString pourquoi;
        EXPECT_EQ(t.LireModele(themes.path(), nom, &pourquoi), nom.isEmpty()) << nom.toStdString();
        EXPECT_EQ(pourquoi,
                  nom.isEmpty() ? QString() : QStringLiteral("You cannot name a template '%1'").arg(nom));
        EXPECT_EQ(t.NomModele, QStringLiteral("Default"));
    }
}

TEST(SiteWebClass, UneEcritureEchoueeEstSignalee) {
    QTemporaryDir themes;
    const QString dossier = QDir(themes.path()).filePath(QStringLiteral("Plein"));
    QDir(dossier).mkpath(QStringLiteral("Plein.xml")); // a folder where the file goes
    SiteWebClass t;
    testsupport::LogCapture journal;
    EXPECT_FALSE(t.EnregistrerModele(dossier, QStringLiteral("Plein")));
    EXPECT_TRUE(journal.lines().join(u'\n').contains(QStringLiteral("Plein.xml")));
}

// A theme folder the system refuses to make (a name longer than a file name may be) says why.
TEST(SiteWebClass, UnDossierDeThemeRefuseDitPourquoi) {
    QTemporaryDir themes;
    const QString nom(300, u'L');
    const QString dossier = QDir(themes.path()).filePath(nom);
    SiteWebClass t;
    QString fichier, cause;
    EXPECT_FALSE(t.EnregistrerModele(dossier, nom, &fichier, &cause));
    EXPECT_EQ(fichier, dossier);
    EXPECT_EQ(cause, QStringLiteral("the folder could not be created: ") +
                         QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    EXPECT_TRUE(QDir(themes.path()).isEmpty());
}

// A theme saved is one that opens again: a theme larger than its reader reads is refused with its reason,
// and the theme saved before stays, its picture too.
TEST(SiteWebClass, UnThemeTropGrandPourEtreReluNEstPasEnregistre) {
    QTemporaryDir themes;
    const QString dossier = QDir(themes.path()).filePath(QStringLiteral("Grand"));
    const QString chemin = SiteWebClass::FichierModele(dossier, QStringLiteral("Grand"));
    SiteWebClass t = themeModifie();
    ASSERT_TRUE(t.EnregistrerModele(dossier, QStringLiteral("Grand")));
    const auto lire = [](const QString& c) {
        QFile f(c);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray avant = lire(chemin);
    const QByteArray imageAvant = lire(QDir(dossier).filePath(QStringLiteral("top.png")));
    t.CodePerso1Valeur = QString(SiteWebClass::kTailleMaxModele, u'x');
    t.HautDePageImage = QImage(8, 8, QImage::Format_RGB32);
    QString fichier, cause;
    EXPECT_FALSE(t.EnregistrerModele(dossier, QStringLiteral("Grand"), &fichier, &cause));
    EXPECT_EQ(fichier, chemin);
    EXPECT_EQ(cause, QStringLiteral("the file would be larger than the program reads (4 MB at most)"));
    EXPECT_EQ(lire(chemin), avant);
    EXPECT_EQ(lire(QDir(dossier).filePath(QStringLiteral("top.png"))), imageAvant);
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files).size(), 2);
    SiteWebClass relu;
    EXPECT_TRUE(relu.LireModele(themes.path(), QStringLiteral("Grand")));
    EXPECT_EQ(relu.CodePerso1Valeur, themeModifie().CodePerso1Valeur);
}

TEST(TextesPublication, LesTablesOntLeursEntreesEtLeursTraductions) {
    EXPECT_EQ(lsPublication::Entrees().size(), 106);
    EXPECT_EQ(lsSiteWeb::Entrees().size(), 30);
    testsupport::ForcedLanguage anglais(QStringLiteral("en"));
    EXPECT_EQ(lsPublication::kResultatAnalyse(),
              QStringLiteral("Analyse completed. Add : %1, Update : %2, Remove : %3, Up to date : %4 "));
    EXPECT_EQ(
        lsPublication::kAideCodeAcces(),
        QStringLiteral("This code protects access from Marovinta to your server.\nIt is controlled at each "
                       "exchange between Marovinta and the Web server."));
    EXPECT_EQ(lsPublication::kAideCHMOD(),
              QStringLiteral("Check this box if the posters on your site do not seem to be updated."));
    testsupport::ExpectTranslated(lsPublication::Entrees());
    testsupport::ExpectTranslated(lsSiteWeb::Entrees());
    testsupport::ExpectTranslated(TextesReglagesPublication::Entrees());
    testsupport::ExpectTranslated(TextesClientPublication::Entrees());
}
