#include "scripts/FichierScript.h"
#include "core/LectureBornee.h"
#include "core/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Ecrire(const QTemporaryDir& dossier, const QByteArray& contenu) {
    const QString chemin = dossier.filePath(QStringLiteral("s.XML"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenu) != contenu.size())
        return {};
    return chemin;
}

void ComparerEntetes(const FichierScript& a, const FichierScript& b, const char* cas) {
    EXPECT_EQ(a.Auteur.toStdString(), b.Auteur.toStdString()) << cas;
    EXPECT_EQ(a.Date.toStdString(), b.Date.toStdString()) << cas;
    EXPECT_EQ(a.DateSQL.toStdString(), b.DateSQL.toStdString()) << cas;
    EXPECT_EQ(a.Version.toStdString(), b.Version.toStdString()) << cas;
    EXPECT_EQ(a.VersionMini.toStdString(), b.VersionMini.toStdString()) << cas;
    EXPECT_EQ(a.Commentaire.toStdString(), b.Commentaire.toStdString()) << cas;
    EXPECT_EQ(a.Langue.toStdString(), b.Langue.toStdString()) << cas;
    EXPECT_EQ(a.Type.toStdString(), b.Type.toStdString()) << cas;
    EXPECT_EQ(a.CodeLangue.toStdString(), b.CodeLangue.toStdString()) << cas;
    EXPECT_EQ(a.URLSite.toStdString(), b.URLSite.toStdString()) << cas;
    EXPECT_EQ(a.NomSite.toStdString(), b.NomSite.toStdString()) << cas;
}

TEST(FichierScript, TheHeaderReadGivesWhatTheFullReadGives) {
    struct Cas {
        const char* nom;
        QByteArray xml;
    };
    const Cas cas[] = {
        {"the test script",
         [] {
             QFile f(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"));
             return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
         }()},
        {"options first, every field",
         "<s><options_script><radio_bouton_1>A</radio_bouton_1><radio_bouton_2>B</radio_bouton_2>"
         "<radio_bouton_3>C</radio_bouton_3><radio_bouton_4>D</radio_bouton_4><roles>OUI</roles>"
         "<notes>OUI</notes></options_script><informations_site><url>http://x/</url><nom>X</nom>"
         "</informations_site><informations_script><auteur>a</auteur><date>1/2/2003</date>"
         "<version_script>2.0</version_script><version_mini_marovinta>3.1</version_mini_marovinta>"
         "<commentaire>c</commentaire><langue>Anglais</langue><type>Série</type><code_langue>de"
         "</code_langue></informations_script><scripts><script_0>x</script_0></scripts></s>"},
        {"first element wins, even empty",
         "<s><informations_site><nom> </nom></informations_site><informations_site><nom>Second</nom>"
         "</informations_site></s>"},
        {"nested deeper and at the root",
         "<informations_site><nom>racine</nom><g><informations_site><nom>profond</nom>"
         "</informations_site></g></informations_site>"},
        {"first child decides",
         "<s><informations_site><nom><b>x</b>y</nom><url><!--c-->u</url></informations_site>"
         "<informations_script><auteur>\n  <![CDATA[ cdata ]]></auteur><date>a<![CDATA[b]]></date>"
         "<langue>x &amp; y</langue><type><![CDATA[  ]]></type></informations_script></s>"},
        {"an element of the same name in another group",
         "<s><autre><nom>non</nom></autre><informations_site><nom>oui</nom></informations_site></s>"},
        {"prefixed names", "<s xmlns:p=\"urn:x\"><p:informations_site><nom>n</nom></p:informations_site>"
                           "<informations_site><p:nom>p</p:nom><nom>m</nom></informations_site></s>"},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><s><informations_site><nom>Cin\xe9"
                    "</nom></informations_site></s>"},
        {"not XML", "pas du XML"},
        {"empty", ""},
        {"broken before the programs", "<s><informations_site><nom>n</nom></informations_sit><scripts/></s>"},
        // Every field is known before the fault: the file is broken all the same.
        {"every field, then broken before the programs",
         "<s><informations_script><auteur>a</auteur><date>1/2/2003</date><version_script>2.0"
         "</version_script><version_mini_marovinta>3.1</version_mini_marovinta><commentaire>c</commentaire>"
         "<langue>Anglais</langue><type>Film</type><code_langue>de</code_langue></informations_script>"
         "<informations_site><url>http://x/</url><nom>X</nom></informations_site><autre></autr>"
         "<scripts/></s>"},
        // Only the group under the root holds the programs.
        {"a group named scripts deeper down",
         "<s><informations_script><scripts><x/></scripts><code_langue>it</code_langue>"
         "</informations_script><informations_site><nom>N</nom></informations_site>"
         "<scripts><script_0>x</script_0></scripts></s>"},
    };
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    for (const Cas& c : cas) {
        const QString chemin = Ecrire(dossier, c.xml);
        ASSERT_FALSE(chemin.isEmpty()) << c.nom;
        FichierScript complet;
        FichierScript entete;
        entete.Script[0] = QStringLiteral("d'avant");
        entete.NomSite = QStringLiteral("d'avant");
        EXPECT_EQ(entete.LireEntete(chemin), complet.LireScript(chemin)) << c.nom;
        ComparerEntetes(entete, complet, c.nom);
        for (const QString& programme : entete.Script)
            EXPECT_EQ(programme, "") << c.nom;
        EXPECT_EQ(entete.RadioBouton1, "") << c.nom;
        EXPECT_FALSE(entete.InclureLesRoles) << c.nom;
    }
}

TEST(FichierScript, TheHeaderReadReadsOnPastTheProgramsUntilTheTenFieldsAreDecided) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QByteArray description =
        "<informations_script><auteur>a</auteur><date>1/2/2003</date><version_script>4.5.6</version_script>"
        "<version_mini_marovinta>3.1</version_mini_marovinta><commentaire>c</commentaire><langue>Anglais"
        "</langue><type>Film</type><code_langue>it</code_langue></informations_script>";
    struct Cas {
        const char* nom;
        QByteArray xml;
        bool lu;
        const char* site;
    };
    const Cas cas[] = {
        {"the site after the programs",
         "<s>" + description +
             "<scripts><script_0><![CDATA[a = '<'\n]]></script_0></scripts>"
             "<informations_site><url>http://x/</url><nom>après</nom></informations_site></s>",
         true, "après"},
        {"broken programs before the site",
         "<s>" + description +
             "<scripts><script_0>&inconnue; <</script_1></scripts>"
             "<informations_site><nom>après</nom></informations_site></s>",
         false, ""},
        {"every field before the programs, broken ones after",
         "<s>" + description +
             "<informations_site><url>http://x/</url><nom>avant</nom></informations_site>"
             "<scripts><script_0>&inconnue; <</script_1></scripts></s>",
         true, "avant"},
        // Named by its file rather than by a blank entry in the menus.
        {"no site name",
         "<s>" + description + "<informations_site><url>http://x/</url></informations_site></s>", true, "s"},
        {"a blank site name",
         "<s>" + description + "<informations_site><url>http://x/</url><nom> </nom></informations_site></s>",
         true, "s"},
    };
    for (const Cas& c : cas) {
        const QString chemin = Ecrire(dossier, c.xml);
        FichierScript s;
        QString erreur;
        EXPECT_EQ(s.LireEntete(chemin, &erreur), c.lu) << c.nom << ": " << erreur.toStdString();
        EXPECT_EQ(s.NomSite, QString::fromUtf8(c.site)) << c.nom;
        if (c.lu) {
            EXPECT_EQ(s.Version, "4.5.6") << c.nom;
            EXPECT_EQ(s.CodeLangue, "it") << c.nom;
            EXPECT_EQ(s.URLSite, "http://x/") << c.nom;
        }
    }

    QString erreur;
    FichierScript s;
    EXPECT_FALSE(s.LireEntete(dossier.filePath(QStringLiteral("absent.XML")), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(s.Version, "");
}

TEST(FichierScript, LanguageAndOptionWordsAreComparedWhateverTheirCase) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin =
        Ecrire(dossier, "<s><informations_script><langue>ANGLAIS</langue></informations_script>"
                        "<options_script><roles>oui</roles><notes>Oui</notes></options_script>"
                        "<scripts/></s>");
    FichierScript s;
    ASSERT_TRUE(s.LireScript(chemin));
    EXPECT_EQ(s.CodeLangue, "en");
    EXPECT_TRUE(s.InclureLesRoles);
    EXPECT_TRUE(s.InclureLesNotes);
}

TEST(FichierScript, AScriptPastItsCapIsNotRead) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    constexpr qint64 kTailleMax = 4096;
    const LectureBornee::TailleMaxReduite reduite(kTailleMax);
    for (const qint64 taille : {kTailleMax, kTailleMax + 1}) {
        QByteArray contenu =
            "<s><informations_script><version_script>2.0</version_script></informations_script>"
            "<scripts><script_0>x = 1</script_0></scripts></s>";
        contenu.append(QByteArray(taille - contenu.size(), ' '));
        const QString chemin = Ecrire(dossier, contenu);
        const bool lu = taille <= kTailleMax;
        FichierScript complet;
        EXPECT_EQ(complet.LireScript(chemin), lu) << taille;
        EXPECT_EQ(complet.Script[0], lu ? QStringLiteral("x = 1") : QString()) << taille;
        FichierScript entete;
        QString erreur;
        EXPECT_EQ(entete.LireEntete(chemin, &erreur), lu) << taille;
        EXPECT_EQ(entete.Version, lu ? QStringLiteral("2.0") : QString()) << taille;
        EXPECT_EQ(erreur.isEmpty(), lu) << taille;
    }
}

TEST(FichierScript, AScriptThatCannotBeReadWritesASystemLogLine) {
    QStringList journal;
    SystemLog::InstallerCapture([&](const QString& ligne) { journal << ligne; });
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString illisible = Ecrire(dossier, "pas du XML");
    const QString absent = dossier.filePath(QStringLiteral("absent.XML"));
    FichierScript s;
    EXPECT_FALSE(s.LireScript(absent));
    EXPECT_FALSE(s.LireScript(illisible));
    EXPECT_FALSE(s.LireEntete(illisible));
    SystemLog::InstallerCapture({});
    ASSERT_EQ(journal.size(), 3);
    EXPECT_TRUE(journal.at(0).contains(absent)) << journal.at(0).toStdString();
    EXPECT_TRUE(journal.at(1).contains(illisible)) << journal.at(1).toStdString();
}

} // namespace
