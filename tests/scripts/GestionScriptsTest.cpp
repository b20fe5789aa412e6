#include "ServeurBrut.h"
#include "ServeurEssai.h"
#include "support/AttenteQt.h"
#include "support/BoucleLocale.h"

#include "core/LectureBornee.h"
#include "scripts/FichierScript.h"
#include "scripts/GestionScripts.h"
#include "scripts/RequetesReseau.h"
#include "scripts/VerificationScripts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray Script(const QString& version, const QString& nom = QStringLiteral("Site")) {
    return QStringLiteral("<?xml version=\"1.0\"?><s><informations_script><version_script>%1</version_script>"
                          "</informations_script><informations_site><nom>%2</nom></informations_site>"
                          "<scripts><script_0>x = 1</script_0></scripts></s>")
        .arg(version, nom)
        .toUtf8();
}

void Poser(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
    f.write(contenu);
}

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the requests; the test answers them.
class TelechargeurManuel : public RequetesScript {
public:
    void Envoyer(const RequeteScript& r, Rappel rappel) override { attente.append({r, std::move(rappel)}); }
    void Abandonner() override { ++abandons; }
    void Repondre(int i, int statut, const QByteArray& corps) {
        attente[i].second(attente[i].first, {statut, corps, {}});
    }
    QList<QPair<RequeteScript, Rappel>> attente;
    int abandons = 0;
};

class Dossiers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine_.isValid());
        for (const char* d : {"Actifs", "Inactifs", "Corbeille", "temp"})
            QDir(racine_.path()).mkdir(QString::fromLatin1(d));
        d_.actifs = racine_.filePath("Actifs");
        d_.inactifs = racine_.filePath("Inactifs");
        d_.corbeille = racine_.filePath("Corbeille");
        d_.base = QStringLiteral("https://127.0.0.1:9");
        d_.temporaire = racine_.filePath("temp");
    }
    QTemporaryDir racine_;
    DossiersScripts d_;
};

TEST_F(Dossiers, TheUpdateCheckGivesExactlyTheAddUpdateAndRemoveRows) {
    Poser(d_.actifs + "/Foo.XML", Script("1.0.0"));
    Poser(d_.actifs + "/Baz.xml", Script("1.10.0"));
    Poser(d_.actifs + "/Qux.XML", Script("1.0.0"));
    Poser(d_.actifs + "/Illisible.XML", "pas du XML");
    Poser(d_.actifs + "/.XML", Script("1.0.0"));
    Poser(d_.actifs + "/A.XML.old", Script("1.0.0"));
    QDir(d_.actifs).mkdir("Dossier.XML");
    Poser(d_.inactifs + "/Vieux.XML", Script("2.0"));
    Poser(d_.inactifs + "/Qux.XML", Script("0.5"));
    const QString liste = racine_.filePath("marovinta_scripts.xml");
    Poser(liste, "<liste><groupe><script><nom>Bar</nom><version>1.0</version></script></groupe>"
                 "<script><nom>baz</nom><version>2.0.0</version></script>"
                 "<script><nom>Qux</nom><version>1.0.0</version></script>"
                 "<script><nom>Vieux</nom><version>1.9.9</version></script>"
                 "<script><nom>Illisible</nom><version>1.0</version></script>"
                 "<script><nom>../Actifs/Foo</nom><version>9.0</version></script>"
                 "<script><nom>C:D</nom><version>9.0</version></script>"
                 "<script><nom>C</nom><version>1.0</version></script></liste>");
    const auto lignes = VerificationScripts::VerifierScripts(liste, d_.actifs, d_.inactifs);
    ASSERT_TRUE(lignes.has_value());
    const QList<LigneGestionScript> attendu = {
        {ActionScript::Ajouter, "C", "", "1.0", true},
        {ActionScript::Ajouter, "Bar", "", "1.0", true},
        {ActionScript::MettreAJour, "baz", "1.10.0", "2.0.0", true}, // named as the list names it
        {ActionScript::Supprimer, "Foo", "1.0.0", "", false},        // installed by the user: not pre-ticked
        {ActionScript::MettreAJour, "Illisible", "", "1.0", true},
        {ActionScript::Supprimer, "Qux", "0.5", "", false}, // the copy in "Inactifs"
    };
    ASSERT_EQ(lignes->size(), attendu.size());
    for (int i = 0; i < attendu.size(); ++i) {
        EXPECT_EQ(lignes->at(i).nom, attendu.at(i).nom) << i;
        EXPECT_EQ(lignes->at(i).action, attendu.at(i).action) << i;
        EXPECT_EQ(lignes->at(i).installee, attendu.at(i).installee) << i;
        EXPECT_EQ(lignes->at(i).disponible, attendu.at(i).disponible) << i;
        EXPECT_EQ(lignes->at(i).coche, attendu.at(i).coche) << i;
    }
}

// No rows from a list that is missing, cannot be read, is past its cap or is not a list; each says why.
TEST_F(Dossiers, NoListOrAnUnreadableListGivesNoRowsAndSaysWhy) {
    const LectureBornee::TailleMaxReduite reduite(4096);
    const QString liste = racine_.filePath("marovinta_scripts.xml");
    const struct {
        const char* cas;
        std::function<void()> poser;
        QString pourquoi;
    } cas[] = {
        {"missing", [] {}, "The list has not been downloaded yet (" + liste + ")."},
        {"a folder", [&] { QDir().mkpath(liste); }, liste + " cannot be read: "},
        {"not XML", [&] { Poser(liste, "<liste><script>"); },
         liste + " is not a well-formed list of scripts."},
        {"past its cap", [&] { Poser(liste, QByteArray(4097, ' ')); },
         "The file 'marovinta_scripts.xml' is larger than the program reads (4 Kb at most)."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QFile::remove(liste);
        QDir(liste).removeRecursively();
        c.poser();
        QString pourquoi;
        EXPECT_FALSE(VerificationScripts::VerifierScripts(liste, d_.actifs, d_.inactifs, &pourquoi));
        EXPECT_TRUE(pourquoi.startsWith(c.pourquoi)) << pourquoi.toStdString();
        EXPECT_FALSE(VerificationScripts::VerifierScripts(liste, d_.actifs, d_.inactifs));
    }
}

TEST_F(Dossiers, AListPastItsCapGivesNoRows) {
    constexpr qint64 kTailleMax = 4096;
    const LectureBornee::TailleMaxReduite reduite(kTailleMax);
    const QString liste = racine_.filePath("marovinta_scripts.xml");
    for (const qint64 taille : {kTailleMax, kTailleMax + 1}) {
        QByteArray contenu = "<liste><script><nom>A</nom><version>1.0</version></script></liste>";
        contenu.append(QByteArray(taille - contenu.size(), ' '));
        Poser(liste, contenu);
        EXPECT_EQ(VerificationScripts::VerifierScripts(liste, d_.actifs, d_.inactifs).has_value(),
                  taille <= kTailleMax)
            << taille;
    }
}

TEST_F(Dossiers, ACachedListNestedDeeperThanAnyRealOneIsRefusedQuickly) {
    // Well formed, so it was cached; a tree of it took tens of seconds at every start.
    const int profondeur = 100000;
    const QString liste = racine_.filePath("marovinta_scripts.xml");
    Poser(liste, "<liste><script><nom>A</nom><version>1.0</version></script>" +
                     QByteArray("<g>").repeated(profondeur) + QByteArray("</g>").repeated(profondeur) +
                     "</liste>");
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_FALSE(VerificationScripts::VerifierScripts(liste, d_.actifs, d_.inactifs));
    EXPECT_LT(chrono.elapsed(), 5000) << "a generous bound that only catches the old slowness";
    EXPECT_FALSE(VerificationScripts::LireListe(QByteArray("<liste>") +
                                                QByteArray("<g>").repeated(profondeur) +
                                                QByteArray("</g>").repeated(profondeur) + "</liste>"));
}

TEST_F(Dossiers, AScriptWhoseTransferWasCutIsNotInstalled) {
    // The whole script arrives, but the server closes before the length it announced.
    const QByteArray script = Script("1.0", "Bar");
    ServeurBrut serveur;
    serveur.repondre = [&script](QTcpSocket* s, const ServeurBrut::Recue&) {
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(script.size() + 100) +
                 "\r\n\r\n" + script);
        s->disconnectFromHost();
    };
    d_.base = serveur.Base();
    const BoucleLocale boucle;
    QNetworkAccessManager reseau;
    RequetesReseau requetes(reseau, nullptr, QString(), 5000);
    GestionScripts g({{ActionScript::Ajouter, "Bar", "", "1.0", true}}, d_, requetes);
    g.Lancer();
    MRT_ATTENDRE_VRAI(g.etat != GestionScripts::Etat::Telechargement);
    EXPECT_EQ(g.etat, GestionScripts::Etat::Arrete);
    EXPECT_TRUE(g.statut.startsWith("Bar.XML could not be downloaded from " + QUrl(d_.base).authority() +
                                    ": The transfer was cut before its end"))
        << g.statut.toStdString();
    EXPECT_FALSE(QFile::exists(d_.actifs + "/Bar.XML"));
    EXPECT_EQ(serveur.Recues().size(), 1);
}

// A script the folder cannot take, or a download that cannot wait in the temporary folder, is not counted as
// downloaded: the process stops and names the file or the folder.
TEST_F(Dossiers, AScriptThatCannotBeWrittenOrKeptStopsTheProcessAndSaysWhere) {
    const struct {
        const char* cas;
        std::function<QString()> obstacle; // puts it in place, gives the path the status names
    } cas[] = {
        {"a folder where the script would go",
         [this] {
             QDir().mkpath(d_.actifs + "/Bar.XML");
             return QStringLiteral("Bar.XML");
         }},
        {"no temporary folder",
         [this] {
             d_.temporaire = racine_.filePath("parti");
             return QDir::toNativeSeparators(d_.temporaire);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const QString nomme = c.obstacle();
        TelechargeurManuel t;
        GestionScripts g({{ActionScript::Ajouter, "Bar", "", "1.0", true}}, d_, t);
        g.Lancer();
        ASSERT_EQ(t.attente.size(), 1);
        t.Repondre(0, 200, Script("1.0", "Bar"));
        EXPECT_EQ(g.etat, GestionScripts::Etat::Arrete);
        EXPECT_TRUE(g.statut.startsWith("Error while writing file ")) << g.statut.toStdString();
        EXPECT_TRUE(g.statut.contains(nomme)) << g.statut.toStdString();
        EXPECT_FALSE(QFileInfo(d_.actifs + "/Bar.XML").isFile());
    }
}

TEST(VerificationScripts, VersionsCompareFieldByFieldAsNumbers) {
    struct Cas {
        const char* a;
        const char* b;
        int resultat;
    };
    const Cas cas[] = {{"2.0.0", "1.10.0", 1},  {"1.10.0", "1.9.9", 1}, {"2.0", "1.9.9", 1},
                       {"1.0.0", "1.0.0.5", 0}, {"", "0.0.0", 0},       {"1", "1.0.0", 0},
                       {"1.2a", "1.2", 0},      {"abc", "0", 0},        {"3.11.1", "3.12", -1}};
    for (const Cas& c : cas) {
        EXPECT_EQ(VersionScript::Comparer(c.a, c.b), c.resultat) << c.a << " " << c.b;
        EXPECT_EQ(VersionScript::Comparer(c.b, c.a), -c.resultat) << c.b << " " << c.a;
    }
}

TEST(VerificationScripts, OnlyPlainFileNamesAreScriptNames) {
    for (const char* nom : {"", ".", "..", "a/b", "a\\b", "C:x", "a\nb", "a\tb", "a\x7f", "a\u0085b",
                            "rtl\u202eLMX.exe", "a\u200bb"})
        EXPECT_FALSE(VerificationScripts::NomFichierSimple(QString::fromUtf8(nom))) << nom;
    for (const char* nom : {"IMDb", "Ciné-Club (fr)", "a.b", "...a"})
        EXPECT_TRUE(VerificationScripts::NomFichierSimple(QString::fromUtf8(nom))) << nom;
}

TEST_F(Dossiers, TickedRowsAreRemovedDownloadedCheckedAndInstalledAtTheEnd) {
    Poser(d_.actifs + "/Foo.XML", Script("1.0"));
    Poser(d_.inactifs + "/Baz.XML", Script("1.0"));
    TelechargeurManuel t;
    GestionScripts g({{ActionScript::Supprimer, "Foo", "1.0", "", true},
                      {ActionScript::Ajouter, "Bar", "", "1.0", true},
                      {ActionScript::MettreAJour, "Baz", "1.0", "2.0", true}},
                     d_, t);
    g.Cocher(0, false);
    EXPECT_EQ(g.TexteAction(0), "Do nothing");
    g.Cocher(0, true);
    EXPECT_EQ(g.TexteAction(0), "Remove");
    g.Lancer();
    EXPECT_FALSE(QFile::exists(d_.actifs + "/Foo.XML"));
    EXPECT_TRUE(QFile::exists(d_.corbeille + "/files/Foo.XML")) << "removed scripts go to the Trash";
    EXPECT_EQ(g.statut, "Downloading Bar.XML (1/3)");
    ASSERT_EQ(t.attente.size(), 1);
    EXPECT_EQ(t.attente.at(0).first.url.toString(), "https://127.0.0.1:9/logiciel/scripts/Bar.XML");
    t.Repondre(0, 200, Script("1.0", "Bar"));
    EXPECT_EQ(g.statut, "Downloading Baz.XML (2/3)");
    EXPECT_FALSE(QFile::exists(d_.actifs + "/Bar.XML")) << "nothing is installed before the last file";
    t.Repondre(1, 200, Script("2.0", "Baz"));
    EXPECT_EQ(g.statut, "Process completed. 2 script(s) downloaded - 1 script(s) removed");
    EXPECT_EQ(g.etat, GestionScripts::Etat::Termine);
    EXPECT_EQ(Lire(d_.actifs + "/Bar.XML"), Script("1.0", "Bar"));
    EXPECT_EQ(Lire(d_.inactifs + "/Baz.XML"), Script("2.0", "Baz")) << "an inactive script stays inactive";
    EXPECT_FALSE(QFile::exists(d_.actifs + "/Baz.XML"));
}

// Another system may name a file as the program would not ("a:b", "back\slash"): ticked for removal, it
// goes to the Trash like any other.
TEST_F(Dossiers, AnInstalledScriptOfAnyNameIsRemoved) {
    for (const char* nom : {"a:b.XML", "back\\slash.XML"})
        Poser(d_.actifs + u'/' + QString::fromLatin1(nom), Script("1.0"));
    const QList<LigneGestionScript> lignes = VerificationScripts::Comparer({}, d_.actifs, d_.inactifs);
    ASSERT_EQ(lignes.size(), 2);
    TelechargeurManuel t;
    GestionScripts g(lignes, d_, t);
    g.Cocher(0, true);
    g.Cocher(1, true);
    g.Lancer();
    EXPECT_EQ(g.etat, GestionScripts::Etat::Termine);
    EXPECT_EQ(g.statut, "Process completed. 2 script(s) removed");
    EXPECT_TRUE(QDir(d_.actifs).entryList(QDir::Files).isEmpty());
}

// A script installed in both folders gives a row for each copy: each row acts on its own copy.
TEST_F(Dossiers, EachRowActsOnTheCopyItWasReadFrom) {
    const struct {
        const char* cas;
        bool miseAJourActive;
        bool suppressionInactive;
    } cas[] = {{"the active copy updated", true, false}, {"the inactive copy removed", false, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Poser(d_.actifs + "/Foo.XML", Script("1.0"));
        Poser(d_.inactifs + "/Foo.XML", Script("0.5"));
        const QList<LigneGestionScript> lignes =
            VerificationScripts::Comparer({{"Foo", "2.0"}}, d_.actifs, d_.inactifs);
        ASSERT_EQ(lignes.size(), 2);
        ASSERT_EQ(lignes.at(0).action, ActionScript::MettreAJour);
        ASSERT_EQ(lignes.at(0).installee, "1.0") << "the active copy's row";
        ASSERT_EQ(lignes.at(1).action, ActionScript::Supprimer);
        ASSERT_EQ(lignes.at(1).installee, "0.5") << "the inactive copy's row";
        TelechargeurManuel t;
        GestionScripts g(lignes, d_, t);
        g.Cocher(0, c.miseAJourActive);
        g.Cocher(1, c.suppressionInactive);
        g.Lancer();
        if (c.miseAJourActive) {
            ASSERT_EQ(t.attente.size(), 1);
            t.Repondre(0, 200, Script("2.0"));
        }
        EXPECT_EQ(g.etat, GestionScripts::Etat::Termine);
        EXPECT_EQ(Lire(d_.actifs + "/Foo.XML"), Script(c.miseAJourActive ? "2.0" : "1.0"));
        EXPECT_EQ(QFile::exists(d_.inactifs + "/Foo.XML"), !c.suppressionInactive);
        if (!c.suppressionInactive)
            EXPECT_EQ(Lire(d_.inactifs + "/Foo.XML"), Script("0.5"));
    }
}

// A script installed as "existing.xml" that the list names "Existing" is downloaded under the list's name
// and replaces the installed file.
TEST_F(Dossiers, AnUpdateIsDownloadedUnderTheListsNameAndReplacesTheInstalledFile) {
    Poser(d_.inactifs + "/existing.xml", Script("1.0"));
    const QList<LigneGestionScript> lignes =
        VerificationScripts::Comparer({{"Existing", "9.0"}}, d_.actifs, d_.inactifs);
    ASSERT_EQ(lignes.size(), 1);
    ASSERT_EQ(lignes.at(0).action, ActionScript::MettreAJour);
    TelechargeurManuel t;
    GestionScripts g(lignes, d_, t);
    g.Lancer();
    ASSERT_EQ(t.attente.size(), 1);
    EXPECT_EQ(t.attente.at(0).first.url.toString(), "https://127.0.0.1:9/logiciel/scripts/Existing.XML");
    t.Repondre(0, 200, Script("9.0", "Existing"));
    EXPECT_EQ(g.etat, GestionScripts::Etat::Termine);
    EXPECT_EQ(QDir(d_.inactifs).entryList(QDir::Files), QStringList{"existing.xml"});
    EXPECT_EQ(Lire(d_.inactifs + "/existing.xml"), Script("9.0", "Existing"));
    EXPECT_TRUE(QDir(d_.actifs).entryList(QDir::Files).isEmpty());
}

TEST_F(Dossiers, InstalledScriptsAreFoundWhateverTheCaseOfTheirExtension) {
    Poser(d_.actifs + "/foo.xml", Script("1.0"));
    Poser(d_.inactifs + "/Baz.xml", Script("1.0"));
    Poser(d_.actifs + "/Qux.Xml", Script("1.0"));
    TelechargeurManuel t;
    GestionScripts g({{ActionScript::Supprimer, "foo", "1.0", "", true},
                      {ActionScript::MettreAJour, "Baz", "1.0", "2.0", true},
                      {ActionScript::MettreAJour, "Qux", "1.0", "2.0", true}},
                     d_, t);
    g.Lancer();
    EXPECT_FALSE(QFile::exists(d_.actifs + "/foo.xml")) << "removed, not proposed again";
    EXPECT_EQ(g.supprimes, 1);
    ASSERT_EQ(t.attente.size(), 1);
    t.Repondre(0, 200, Script("2.0", "Baz"));
    t.Repondre(1, 200, Script("2.0", "Qux"));
    EXPECT_EQ(g.etat, GestionScripts::Etat::Termine);
    EXPECT_EQ(Lire(d_.inactifs + "/Baz.xml"), Script("2.0", "Baz")) << "updated where it stands, inactive";
    EXPECT_EQ(Lire(d_.actifs + "/Qux.Xml"), Script("2.0", "Qux"));
    EXPECT_EQ(QDir(d_.actifs).entryList(QDir::Files), QStringList{"Qux.Xml"}) << "no second copy";
    EXPECT_EQ(QDir(d_.inactifs).entryList(QDir::Files), QStringList{"Baz.xml"});
}

// A failed transfer names the script, the host without the login of the site's address, and why.
TEST_F(Dossiers, AFailedTransferNamesTheScriptTheHostAndTheReason) {
    struct Cas {
        RequetesScript::Reponse reponse;
        QString etat;
    };
    const Cas cas[] = {{{0, {}, "Host x not found", true},
                        "Bar.XML could not be downloaded from 127.0.0.1:9: DNS unresolved name"},
                       {{0, {}, "Connection refused", false},
                        "Bar.XML could not be downloaded from 127.0.0.1:9: Connection refused"},
                       {{0, {}, {}, false}, "Bar.XML could not be downloaded from 127.0.0.1:9: Error"}};
    d_.base = "https://moi:secret@127.0.0.1:9";
    for (const Cas& c : cas) {
        TelechargeurManuel t;
        GestionScripts g({{ActionScript::Ajouter, "Bar", "", "1.0", true}}, d_, t);
        g.Lancer();
        ASSERT_EQ(t.attente.size(), 1);
        t.attente[0].second(t.attente[0].first, c.reponse);
        EXPECT_EQ(g.etat, GestionScripts::Etat::Arrete);
        EXPECT_EQ(g.statut, c.etat);
    }
}

TEST_F(Dossiers, AFailedOrWrongDownloadInstallsNothing) {
    struct Cas {
        const char* nom;
        int statut;
        QByteArray corps;
        QString etat;
    };
    const Cas cas[] = {
        {"404", 404, "absent", "Baz.XML could not be downloaded from 127.0.0.1:9: File not found"},
        {"server error", 500, Script("1.0"), "Baz.XML: HTTP status 500, nothing was installed."},
        {"not XML", 200, "<html><body>maintenance", "Baz.XML is not a search script: nothing was installed."},
        {"XML but not a script", 200, "<rss><channel/></rss>",
         "Baz.XML is not a search script: nothing was installed."},
    };
    for (const Cas& c : cas) {
        QDir(d_.actifs).removeRecursively();
        QDir().mkpath(d_.actifs);
        TelechargeurManuel t;
        GestionScripts g({{ActionScript::Ajouter, "Bar", "", "1.0", true},
                          {ActionScript::Ajouter, "Baz", "", "1.0", true}},
                         d_, t);
        g.Lancer();
        t.Repondre(0, 200, Script("1.0"));
        ASSERT_EQ(t.attente.size(), 2) << c.nom;
        t.Repondre(1, c.statut, c.corps);
        EXPECT_EQ(g.etat, GestionScripts::Etat::Arrete) << c.nom;
        EXPECT_EQ(g.statut, c.etat) << c.nom;
        EXPECT_TRUE(QDir(d_.actifs).entryList(QDir::Files).isEmpty()) << c.nom;
        // The stop is not turned into a cancellation: its reason stays.
        g.Annuler();
        EXPECT_EQ(g.etat, GestionScripts::Etat::Arrete) << c.nom;
        EXPECT_EQ(g.statut, c.etat) << c.nom;
    }
}

// A download past what the program reads of a script is refused with its name, as the program would not
// read it once installed; one at the cap is installed.
TEST_F(Dossiers, ADownloadPastTheScriptsCapIsNotInstalled) {
    for (const qint64 taille : {FichierScript::kTailleMax, FichierScript::kTailleMax + 1}) {
        SCOPED_TRACE(taille);
        QDir(d_.actifs).removeRecursively();
        QDir().mkpath(d_.actifs);
        QByteArray script = Script("1.0", "Bar");
        script.append(QByteArray(taille - script.size(), ' '));
        TelechargeurManuel t;
        GestionScripts g({{ActionScript::Ajouter, "Bar", "", "1.0", true}}, d_, t);
        g.Lancer();
        ASSERT_EQ(t.attente.size(), 1);
        t.Repondre(0, 200, script);
        if (taille <= FichierScript::kTailleMax) {
            EXPECT_EQ(g.etat, GestionScripts::Etat::Termine);
            EXPECT_EQ(Lire(d_.actifs + "/Bar.XML"), script);
        } else {
            EXPECT_EQ(g.etat, GestionScripts::Etat::Arrete);
            EXPECT_EQ(g.statut,
                      "Bar.XML is larger than a search script can be (4 MB at most): nothing was installed.");
            EXPECT_TRUE(QDir(d_.actifs).entryList(QDir::Files).isEmpty());
        }
    }
}

TEST_F(Dossiers, CancellingDuringADownloadInstallsNothingAndALateReplyChangesNothing) {
    TelechargeurManuel t;
    GestionScripts g(
        {{ActionScript::Ajouter, "Bar", "", "1.0", true}, {ActionScript::Ajouter, "Baz", "", "1.0", true}},
        d_, t);
    g.Lancer();
    g.Annuler();
    EXPECT_EQ(g.etat, GestionScripts::Etat::Annule);
    EXPECT_EQ(t.abandons, 1);
    t.Repondre(0, 200, Script("1.0"));
    EXPECT_EQ(t.attente.size(), 1) << "no second request";
    EXPECT_EQ(g.statut, "Process cancelled by user");
    EXPECT_TRUE(QDir(d_.actifs).entryList(QDir::Files).isEmpty());
}

// A removal the Trash refuses stops the process as a script that cannot be written does: it names the
// script and why, and nothing is downloaded.
TEST_F(Dossiers, ARemovalTheTrashRefusesStopsTheProcessAndSaysSo) {
    Poser(d_.actifs + "/Foo.XML", Script("1.0"));
    d_.corbeille = racine_.filePath("Corbeille.txt");
    Poser(d_.corbeille, "a file where the Trash would be");
    TelechargeurManuel t;
    GestionScripts g(
        {{ActionScript::Supprimer, "Foo", "1.0", "", true}, {ActionScript::Ajouter, "Bar", "", "1.0", true}},
        d_, t);
    g.Lancer();
    EXPECT_EQ(g.etat, GestionScripts::Etat::Arrete);
    EXPECT_EQ(g.statut, "Foo.XML could not be moved to the Trash: no Trash folder can be written.");
    EXPECT_EQ(g.supprimes, 0);
    EXPECT_TRUE(QFile::exists(d_.actifs + "/Foo.XML"));
    EXPECT_TRUE(t.attente.isEmpty()) << "nothing is downloaded";
    g.Annuler();
    EXPECT_EQ(g.statut, "Foo.XML could not be moved to the Trash: no Trash folder can be written.");
}

TEST_F(Dossiers, OnlyRemovalsTickedSendNoRequest) {
    Poser(d_.actifs + "/A.XML", Script("1.0"));
    Poser(d_.inactifs + "/B.XML", Script("1.0"));
    TelechargeurManuel t;
    GestionScripts g({{ActionScript::Supprimer, "A", "1.0", "", true},
                      {ActionScript::Supprimer, "B", "1.0", "", true},
                      {ActionScript::Supprimer, "Absent", "1.0", "", true},
                      {ActionScript::Ajouter, "C", "", "1.0", false}},
                     d_, t);
    g.Lancer();
    EXPECT_TRUE(t.attente.isEmpty());
    EXPECT_EQ(g.statut, "Process completed. 2 script(s) removed");
}

TEST(ListeScripts, TheMakersListIsFetchedWithTheProgramsHeadersAndKeptOnlyWhenItIsAList) {
    QTemporaryDir dossier;
    const QString cache = dossier.filePath("marovinta_scripts.xml");
    struct Cas {
        const char* nom;
        int statut;
        QByteArray corps;
        bool garde;
    };
    const QByteArray liste = "<liste><script><nom>A</nom><version>1.0</version></script></liste>";
    // A list past what a check reads would take the place of one it can.
    const QByteArray tropLongue = liste + QByteArray(VerificationScripts::kTailleMaxListe, ' ');
    const Cas cas[] = {{"a list", 200, liste, true},
                       {"an error page", 500, liste, false},
                       {"not XML", 200, "<html>", false},
                       {"a list too long to be checked", 200, tropLongue, false}};
    for (const Cas& c : cas) {
        Poser(cache, "ancienne");
        ServeurEssai serveur;
        serveur.Servir("/mrt_scripts.xml", {c.statut, c.corps});
        const BoucleLocale boucle;
        QNetworkAccessManager reseau;
        RequetesReseau requetes(reseau, nullptr, QString(), 5000);
        bool fini = false;
        TelechargerListeScripts(requetes, serveur.Base(), "3.11.1", cache, [&](bool) { fini = true; });
        ASSERT_TRUE(Attendre([&] { return fini; })) << c.nom;
        EXPECT_EQ(Lire(cache), c.garde ? liste : QByteArray("ancienne")) << c.nom;
        ASSERT_EQ(serveur.Recues().size(), 1);
        EXPECT_EQ(serveur.Recues().at(0).entetes.value("referer"), "Marovinta_LINUX_3_11_1");
        EXPECT_EQ(serveur.Recues().at(0).entetes.value("user-agent"), "Linux; MAROVINTA; 3.11.1");
    }
}

} // namespace

// An installed script that is a link to a file elsewhere: its update replaces the link with the script and
// leaves what it pointed to as it was.
TEST_F(Dossiers, AnUpdateOverALinkReplacesTheLinkNotTheFileItPointsTo) {
    QTemporaryDir ailleurs;
    const QString notes = ailleurs.filePath("notes.txt");
    Poser(notes, "mes notes");
    const QString installe = d_.actifs + "/Baz.XML";
    ASSERT_TRUE(QFile::link(notes, installe));
    TelechargeurManuel t;
    GestionScripts g({{ActionScript::MettreAJour, "Baz", "1.0", "2.0", true}}, d_, t);
    g.Lancer();
    ASSERT_EQ(t.attente.size(), 1);
    t.Repondre(0, 200, Script("2.0", "Baz"));
    EXPECT_EQ(g.etat, GestionScripts::Etat::Termine);
    EXPECT_FALSE(QFileInfo(installe).isSymLink());
    EXPECT_EQ(Lire(installe), Script("2.0", "Baz"));
    EXPECT_EQ(Lire(notes), QByteArray("mes notes"));
}
