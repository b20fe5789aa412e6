/*
 * Checks how search sources, both the built-in ones and the script files of a folder, become
 * entries of four fields joined by "&&&", and how those entries become menu lines.
 * ListeScriptsActifs builds the entries, ConstruitMenuScript turns them into headers, separators
 * and a ticked line, and Champ takes one field back out. VerifieScriptActif and EntreeActive start
 * from a source's id instead. Tests about scripts switch the built-in sources off through Rien and
 * write their files to a temporary folder.
 */
#include "scripts/SourcesRecherche.h"
#include "core/LectureBornee.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A default EtatSources has these sources on, as the first test relies on, so they must be
// switched off one by one.
EtatSources Rien() {
    EtatSources e;
    e.dvdfr = e.movieCovers = e.tmdb = false;
    return e;
}

// Returns void because ASSERT_TRUE needs it; a failure leaves this helper only, not the calling
// test. The name and code go into the XML as they are, so callers write "&" as "&amp;".
void Script(const QString& chemin, const QString& nom, const QString& code) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<s><informations_script><code_langue>%1</code_langue></informations_script>"
                           "<informations_site><nom>%2</nom></informations_site></s>")
                .arg(code, nom)
                .toUtf8());
}

TEST(SourcesRecherche, EveryBuiltInSourceGroupedByLanguage) {
    EtatSources e;
    for (const QString& c : SourcesRecherche::LanguesTMDb())
        e.languesTMDb.insert(c);
    const auto lignes = SourcesRecherche::ConstruitMenuScript(
        SourcesRecherche::ListeScriptsActifs(e, QString(), "English"), "#MOVIECOVERS");
    QStringList entetes;
    QStringList francais;
    QString groupe;
    int separateurs = 0;
    for (const LigneMenuSource& l : lignes) {
        if (l.separateur) {
            ++separateurs;
        } else if (l.tag.isEmpty()) {
            EXPECT_FALSE(l.actif);
            entetes << l.texte;
            // A header has no tag, and its text names the group of the source lines that follow it
            // until the next header.
            groupe = l.texte;
        } else if (groupe == "French") {
            francais << l.texte + (l.coche ? "*" : "");
        } else {
            EXPECT_FALSE(l.coche) << l.texte.toStdString();
        }
    }
    EXPECT_EQ(entetes, (QStringList{"Chinese", "Dutch", "English", "French", "German", "Hebrew", "Italian",
                                    "Portuguese", "Russian", "Spanish", "Turkish"}));
    // Eleven groups need ten separators, one between neighbours.
    EXPECT_EQ(separateurs, 10);
    EXPECT_EQ(francais, (QStringList{"DVDfr", "MovieCovers*", "TMDb"}));
}

TEST(SourcesRecherche, ScriptsInActifsAreSourcesAndOnlyTheirFilesAreListed) {
    QTemporaryDir dossier;
    Script(dossier.filePath("b.xml"), "Beta", "fr");
    Script(dossier.filePath("a.XML"), "Alpha", "fr");
    Script(dossier.filePath("Z.Xml"), "Zoulou", "xx");
    // Not to be listed: a name with nothing before the extension, another extension, and a folder
    // called d.xml. The extension itself counts in any case, as .XML and .Xml show.
    Script(dossier.filePath(".xml"), "Court", "fr");
    Script(dossier.filePath("c.txt"), "Texte", "fr");
    QDir(dossier.path()).mkdir("d.xml");
    const QStringList liste = SourcesRecherche::ListeScriptsActifs(Rien(), dossier.path(), "English");
    // The fields are language header, name, file and code. The unknown code "xx" leaves the header
    // empty, which sorts first, and Alpha comes before Beta although its file was written later.
    EXPECT_EQ(liste, (QStringList{"&&&Zoulou&&&Z.Xml&&&xx", "French&&&Alpha&&&a.XML&&&fr",
                                  "French&&&Beta&&&b.xml&&&fr"}));
    const auto menu = SourcesRecherche::ConstruitMenuScript(liste, "b.xml");
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu.at(0).texte, "Zoulou") << "no header and no separator for an unknown language";
    EXPECT_EQ(menu.at(1).texte, "French");
    EXPECT_FALSE(menu.at(2).coche);
    EXPECT_TRUE(menu.at(3).coche);
    EXPECT_EQ(SourcesRecherche::Champ(menu.at(3).tag, 3), "b.xml");

    struct Cas {
        const char* id;
        bool actif;
    };
    // "c.txt" is accepted although the list leaves it out, while a name without its extension or a
    // path leading out of the folder is not. "#DVDFR" fails because Rien switched that source off.
    const Cas cas[] = {{"a.XML", true},   {"a", false},        {"c.txt", true},
                       {"#DVDFR", false}, {"../a.XML", false}, {"", false}};
    for (const Cas& c : cas)
        EXPECT_EQ(SourcesRecherche::VerifieScriptActif(Rien(), c.id, dossier.path()), c.actif) << c.id;
}

// A script that cannot be read, past its cap or broken, is listed under its file name, never as an empty
// entry.
TEST(SourcesRecherche, AnUnreadableScriptIsListedByItsFileName) {
    QTemporaryDir dossier;
    Script(dossier.filePath("a.xml"), "Alpha", "fr");
    QFile casse(dossier.filePath("casse.xml"));
    ASSERT_TRUE(casse.open(QIODevice::WriteOnly));
    casse.write("<script_recherche><informations_script>");
    // Closed now so that the bytes are on disk before the folder is read.
    casse.close();
    // The cap is one byte below the size of a.xml, which is therefore too long, while the shorter
    // casse.xml fits and fails on its unclosed elements. The lower cap lasts as long as this
    // object.
    const LectureBornee::TailleMaxReduite reduite(QFileInfo(dossier.filePath("a.xml")).size() - 1);
    EXPECT_EQ(SourcesRecherche::ListeScriptsActifs(Rien(), dossier.path(), "English"),
              (QStringList{"&&&a.xml&&&a.xml&&&", "&&&casse.xml&&&casse.xml&&&"}));
}

// A header or a file name may hold the separator of an entry's fields, or "&" around it: each field comes
// back whole, the file most of all, which the menus hand to the search and the preferences.
TEST(SourcesRecherche, AFieldHoldingTheSeparatorShiftsNoOther) {
    QTemporaryDir dossier;
    // Read from the XML, the name is "Foo&&&Other.XML". Cutting the entry at every separator would
    // give "Other.XML" as its file, which is the name of another script in the folder.
    Script(dossier.filePath("a.XML"), "Foo&amp;&amp;&amp;Other.XML", "fr");
    Script(dossier.filePath("Other.XML"), "Other", "fr");
    Script(dossier.filePath("b&&&c.xml"), "&amp;B &amp; C&amp;", "fr&amp;&amp;&amp;en");
    const QStringList liste = SourcesRecherche::ListeScriptsActifs(Rien(), dossier.path(), "English");
    ASSERT_EQ(liste.size(), 3);
    QStringList champs;
    for (const QString& e : liste) {
        QStringList c;
        // Champ counts fields from 1. They are joined with "|", which none of them contains, so a
        // shifted field shows in the comparison.
        for (int n = 1; n <= 4; ++n)
            c << SourcesRecherche::Champ(e, n);
        champs << c.join(u'|');
    }
    EXPECT_EQ(champs, (QStringList{"|&B & C&|b&&&c.xml|fr&&&en", "French|Foo&&&Other.XML|a.XML|fr",
                                   "French|Other|Other.XML|fr"}));

    const auto menu = SourcesRecherche::ConstruitMenuScript(liste, "a.XML");
    QStringList vu;
    for (const LigneMenuSource& l : menu)
        vu << l.texte + (l.coche ? "*" : "");
    EXPECT_EQ(vu, (QStringList{"&B & C&", "French", "Foo&&&Other.XML*", "Other"}));
    // The entry is looked up by its file, and field 2, the name, must come back with its own "&&&"
    // intact.
    EXPECT_EQ(SourcesRecherche::Champ(
                  SourcesRecherche::EntreeActive(Rien(), "a.XML", dossier.path(), "English"), 2),
              "Foo&&&Other.XML");
}

TEST(SourcesRecherche, TMDbLanguagesNeedTheMainSwitch) {
    EtatSources e = Rien();
    e.languesTMDb = {"FR", "DE"};
    EXPECT_TRUE(SourcesRecherche::ListeScriptsActifs(e, QString(), "English").isEmpty());
    // The language is in the set, but the main switch is still off and wins. Once it is on, FR
    // passes and EN, absent from the set, does not.
    EXPECT_FALSE(SourcesRecherche::VerifieScriptActif(e, "#TMDB_FR", QString()));
    e.tmdb = true;
    EXPECT_TRUE(SourcesRecherche::VerifieScriptActif(e, "#TMDB_FR", QString()));
    EXPECT_FALSE(SourcesRecherche::VerifieScriptActif(e, "#TMDB_EN", QString()));
    const auto vide = SourcesRecherche::ConstruitMenuScript({}, QString());
    ASSERT_EQ(vide.size(), 1);
    EXPECT_EQ(vide.at(0).texte, "(aucun script actif)");
    EXPECT_FALSE(vide.at(0).actif);
    // Headers follow the interface language and so does their order: Allemand comes before
    // Français, where English would put French before German. The tag holds the code in upper
    // case, the last field in lower case.
    const QStringList fr = SourcesRecherche::ListeScriptsActifs(e, QString(), "Français");
    EXPECT_EQ(fr, (QStringList{"Allemand&&&TMDb&&&#TMDB_DE&&&de", "Français&&&TMDb&&&#TMDB_FR&&&fr"}));
}

} // namespace
