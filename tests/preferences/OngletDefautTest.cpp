#include "preferences/OngletDefaut.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The Default tab's search sources over a scripts folder of its own and switches held here.
class SourcesOngletDefaut : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        ASSERT_TRUE(QDir().mkpath(dossier_.filePath("Actifs")));
        QFile f(dossier_.filePath("Actifs/cinema.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<script><informations_script><code_langue>it</code_langue></informations_script>"
                "<informations_site><nom>Cinema Italia</nom></informations_site></script>");
    }
    OngletDefaut::Globale globale() const {
        return [this](const QString& cle) { return QVariant(allumes_.value(cle)); };
    }
    void allumer(std::initializer_list<const char*> cles) {
        allumes_.clear();
        for (const char* cle : cles)
            allumes_.insert(QStringLiteral("scripts_internet/") + QString::fromLatin1(cle), true);
    }

    QTemporaryDir dossier_;
    QHash<QString, bool> allumes_;
};

} // namespace

TEST_F(SourcesOngletDefaut, CaptionOfTheStoredSource) {
    struct Cas {
        std::initializer_list<const char*> allumes;
        const char* stocke;
        bool francais;
        const char* attendu;
    };
    const Cas cas[] = {
        // An empty value shows the interface language's default, when it is active.
        {{"DVDfr"}, "", true, "DVDfr [FR]"},
        {{"TMDB_Activer", "TMDB_EN"}, "", false, "TMDb [EN]"},
        {{"DVDfr"}, "", false, "(aucun script actif)"},
        {{"MovieCovers"}, "#moviecovers", false, "MovieCovers [FR]"},
        // A language ticked while TMDb itself is off offers nothing.
        {{"TMDB_DE"}, "#TMDB_DE", false, "(aucun script actif)"},
        {{"TMDB_Activer", "TMDB_DE"}, "#TMDB_DE", false, "TMDb [DE]"},
        // A code stored in lower case shows as the menu shows it.
        {{"TMDB_Activer", "TMDB_DE"}, "#tmdb_de", false, "TMDb [DE]"},
        {{"DVDfr"}, "#dvdfr", false, "DVDfr [FR]"},
        // A script shows its site's name and language, not its file name.
        {{}, "cinema.xml", false, "Cinema Italia [IT]"},
        {{}, "absent.xml", false, "(aucun script actif)"},
        {{}, "../Actifs/cinema.xml", false, "(aucun script actif)"},
        // A file whose header cannot be read, or that is no script file, names no source.
        {{}, "casse.xml", false, "(aucun script actif)"},
        {{}, "notes.txt", false, "(aucun script actif)"},
    };
    const QByteArray script = "<script><informations_script><code_langue>it</code_langue>"
                              "</informations_script><informations_site><nom>Cinema</nom>"
                              "</informations_site></script>";
    for (const auto& [nom, octets] :
         {std::pair{"casse.xml", script.left(script.size() - 30)}, std::pair{"notes.txt", script}}) {
        QFile f(dossier_.filePath(QStringLiteral("Actifs/") + QString::fromLatin1(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.stocke);
        allumer(c.allumes);
        EXPECT_EQ(OngletDefaut::LibelleStocke(QString::fromLatin1(c.stocke), c.francais, globale(),
                                              dossier_.path()),
                  QString::fromUtf8(c.attendu));
    }
}

TEST_F(SourcesOngletDefaut, MenuGroupsTheSourcesByLanguageAndTicksTheStoredOne) {
    allumer({"DVDfr", "TMDB_Activer", "TMDB_IT", "TMDB_EN"});
    const QList<LigneMenuSource> lignes = OngletDefaut::Menu(globale(), dossier_.path(), false, "#TMDB_IT");
    QStringList textes;
    QStringList coches;
    for (const LigneMenuSource& l : lignes) {
        textes << l.texte;
        if (l.coche)
            coches << OngletDefaut::Libelle(l.tag);
    }
    EXPECT_EQ(textes, (QStringList{"English", "TMDb", "-", "French", "DVDfr", "-", "Italian", "Cinema Italia",
                                   "TMDb"}));
    EXPECT_EQ(coches, QStringList{"TMDb [IT]"});

    allumer({});
    QDir(dossier_.filePath("Actifs")).removeRecursively();
    const QList<LigneMenuSource> vide = OngletDefaut::Menu(globale(), dossier_.path(), true, QString());
    ASSERT_EQ(vide.size(), 1);
    EXPECT_FALSE(vide.first().actif);
}
