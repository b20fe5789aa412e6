/*
 * Checks how the profile page moves its values between the store and the form. Lire turns the
 * stored keys of a profile into a Valeurs, correcting what the menus do not offer, and Ecrire
 * stores that Valeurs back, so most tests put raw keys in, run Lire then Ecrire, and read the raw
 * keys again. The database type decides which database fields count, both when storing and when
 * Controles looks for faults. The label and port helpers are tested alone, without a store.
 */
#include "FixturePreferences.h"

#include "core/lsCommuns.h"
#include "preferences/FicheProfil.h"
#include "prefs/MagasinPreferences.h"

namespace {

using FicheProfilTest = FixturePreferences;

// What the menus offer besides their fixed entries: cover templates, then site templates, then the
// lists that can be published. Lire compares stored names with these, so a test that expects a
// name to survive must take it from here.
const FicheProfil::Choix kChoix{{QStringLiteral("Slim")},
                                {QStringLiteral("Bleu")},
                                {QStringLiteral("Tous mes films"), QStringLiteral("Prêtés")}};

// An invalid QVariant stands for an absent key, which several tests below rely on.
void poser(const char* cle, const QVariant& v, const QString& profil) {
    MPref2::PreferencesSetProfilValue(QString::fromLatin1(cle), v, profil);
}
QVariant lire(const char* cle, const QString& profil) {
    return MPref2::PreferencesGetProfilValue(QString::fromLatin1(cle), profil);
}

} // namespace

// Every key of the page set to a value other than its default survives a load and a store.
TEST_F(FicheProfilTest, AllerRetourGardeChaqueValeur) {
    const QString p = QStringLiteral("Maison");
    // "Slim", "Bleu" and "Prêtés" come from kChoix; other names would be replaced on reading and
    // fail the comparison. A value equal to its default would prove nothing, since a key that Lire
    // or Ecrire forgot could still read the same.
    const std::pair<const char*, QVariant> valeurs[] = {
        {"preferences_generales/support", QStringLiteral("Blu-ray")},
        {"preferences_generales/zone", QStringLiteral("B")},
        {"preferences_generales/note", 7},
        {"preferences_generales/monnaie", QStringLiteral("€")},
        {"preferences_generales/format_dates", QStringLiteral("AAAA-MM-JJ")},
        {"preferences_generales/separateur_decimal", QStringLiteral(",")},
        {"preferences_generales/confirmer_suppression", true},
        {"preferences_generales/modele_reglage_jaquette", QStringLiteral("Slim")},
        {"preferences_generales/recherche_internet_auto", true},
        {"preferences_generales/reduire_affiches_taille_max", 800},
        {"preferences_generales/afficher_infos_support", true},
        {"preferences_generales/afficher_langues", true},
        {"preferences_generales/afficher_sous_titres", true},
        {"preferences_generales/afficher_audio", true},
        {"preferences_generales/afficher_entree", true},
        {"preferences_generales/afficher_sortie", true},
        {"preferences_generales/police_taille_detail", -1},
        {"preferences_generales/afficher_sorties", true},
        {"preferences_generales/tri_sans_articles", true},
        {"preferences_generales/articles_a_la_fin", true},
        {"preferences_generales/articles_a_la_fin_mode", 1},
        {"database/type", QStringLiteral("MySQL")},
        {"database/host", QStringLiteral("db.local")},
        {"database/base", QStringLiteral("films")},
        {"database/port", 3307},
        {"database/user", QStringLiteral("ana")},
        {"database/password", QStringLiteral("s3cr3t")},
        {"database/prefix", QStringLiteral("mv_")},
        {"database/filename", QStringLiteral("/data/films.data")},
        {"publication/taille_affiches", QStringLiteral("300")},
        {"publication/modele_site", QStringLiteral("Bleu")},
        {"publication/liste_defaut", QStringLiteral("Prêtés")},
    };
    // Everything is stored before the single Lire, so a key that disturbs another one shows up as
    // well.
    for (const auto& [cle, v] : valeurs)
        poser(cle, v, p);
    FicheProfil::Ecrire(MagasinProgramme(), FicheProfil::Lire(MagasinProgramme(), p, kChoix), p);
    // Compared as text, because a number may come back as another type: 7 and "7" count as equal
    // here.
    for (const auto& [cle, v] : valeurs)
        EXPECT_EQ(lire(cle, p).toString(), v.toString()) << cle;

    // The same with an SQLite profile: its file and location come back as they were.
    poser("database/type", QStringLiteral("LocalSQL"), p);
    // Only the type and the location change; the file name is still the one the MySQL pass stored
    // back, which shows that pass kept it.
    poser("database/emplacement", QStringLiteral("Externe"), p);
    const FicheProfil::Valeurs sqlite = FicheProfil::Lire(MagasinProgramme(), p, kChoix);
    EXPECT_FALSE(sqlite.mysql);
    FicheProfil::Ecrire(MagasinProgramme(), sqlite, p);
    EXPECT_EQ(lire("database/filename", p).toString(), QStringLiteral("/data/films.data"));
    EXPECT_EQ(lire("database/emplacement", p).toString(), QStringLiteral("Externe"));
    // Storing an SQLite profile drops the MySQL fields: "db.local" and 3307 were in the store a
    // moment ago. An absent key satisfies both checks as well as an emptied one.
    EXPECT_TRUE(lire("database/host", p).toString().isEmpty());
    EXPECT_EQ(lire("database/port", p).toInt(), 0);
}

// Stored values that the menus do not offer read as the menus' first choice, and are stored so; the
// publishing list alone is stored back as it was.
TEST_F(FicheProfilTest, ValeursHorsDesMenus) {
    const QString p = QStringLiteral("Bureau");
    struct Cas {
        const char* cle;
        QVariant stocke; // invalid: the key is absent
        // The text expected in the store after one Lire and one Ecrire.
        QString relu;
    };
    // A value that differs from a menu entry by case alone takes the spelling of the entry:
    // "jj/mm/aaaa" becomes "JJ/MM/AAAA" and "slim" becomes "Slim". One that matches nothing is
    // replaced: "JJ.MM.AA" becomes "MM/JJ/AAAA", the size "123" becomes "150", and mode 7 becomes
    // 2. A port loses its fraction, from "3306.9" to "3306".
    const Cas cas[] = {
        {"preferences_generales/format_dates", QStringLiteral("JJ.MM.AA"), QStringLiteral("MM/JJ/AAAA")},
        {"preferences_generales/format_dates", QStringLiteral("jj/mm/aaaa"), QStringLiteral("JJ/MM/AAAA")},
        {"preferences_generales/separateur_decimal", QStringLiteral(";"), QStringLiteral(".")},
        {"preferences_generales/modele_reglage_jaquette", QStringLiteral("Perdu"), lsCommuns::kDefaut()},
        {"preferences_generales/modele_reglage_jaquette", QStringLiteral("slim"), QStringLiteral("Slim")},
        {"preferences_generales/articles_a_la_fin_mode", 7, QStringLiteral("2")},
        {"publication/taille_affiches", QStringLiteral("123"), QStringLiteral("150")},
        {"publication/taille_affiches", QStringLiteral("large"), QStringLiteral("150")},
        {"publication/modele_site", QStringLiteral("Effacé"), lsCommuns::kDefaut()},
        // A list no row names any more shows as "All my movies" but stays stored.
        {"publication/liste_defaut", QStringLiteral("Recherche supprimée"),
         QStringLiteral("Recherche supprimée")},
        {"publication/liste_defaut", QVariant(), lsCommuns::kTousMesFilms()},
        {"database/port", QStringLiteral("3306.9"), QStringLiteral("3306")},
    };
    // The port row needs a MySQL profile: with an SQLite one Ecrire would not keep the port, as
    // the previous test shows.
    poser("database/type", QStringLiteral("MySQL"), p);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cle);
        // The rows share one profile and earlier corrections stay in the store, which is harmless
        // because each row reads back its own key only.
        poser(c.cle, c.stocke, p);
        FicheProfil::Ecrire(MagasinProgramme(), FicheProfil::Lire(MagasinProgramme(), p, kChoix), p);
        EXPECT_EQ(lire(c.cle, p).toString(), c.relu);
    }
}

TEST_F(FicheProfilTest, TypeDeBase) {
    const QString p = QStringLiteral("Bureau");
    struct Cas {
        QVariant type;
        bool mysql;
    };
    // An absent or empty type reads as SQLite, and "MySQL" is recognised whatever its case.
    for (const Cas& c :
         {Cas{QVariant(), false}, Cas{QString(), false}, Cas{QStringLiteral("localsql"), false},
          Cas{QStringLiteral("MySQL"), true}, Cas{QStringLiteral("mysql"), true}}) {
        SCOPED_TRACE(c.type.toString().toStdString());
        poser("database/type", c.type, p);
        EXPECT_EQ(FicheProfil::Lire(MagasinProgramme(), p, kChoix).mysql, c.mysql);
    }
    // A MySQL store keeps the SQLite file named; an absent location reads as an external one.
    const QString fichier = lire("database/filename", p).toString();
    // The fixture created Bureau as LocalSQL, so it has a file name. Were it empty, the comparison
    // after the store would hold even if Ecrire had lost the name.
    ASSERT_FALSE(fichier.isEmpty());
    poser("database/emplacement", QVariant(), p);
    // The loop ended on "mysql" in small letters, so that is the type stored at this point.
    FicheProfil::Valeurs v = FicheProfil::Lire(MagasinProgramme(), p, kChoix);
    EXPECT_EQ(v.emplacement, QStringLiteral("Externe"));
    v.mysql = true;
    FicheProfil::Ecrire(MagasinProgramme(), v, p);
    EXPECT_EQ(lire("database/filename", p).toString(), fichier);
    // Ecrire stores the type in its usual spelling, not the "mysql" it found.
    EXPECT_EQ(lire("database/type", p).toString(), QStringLiteral("MySQL"));
}

TEST_F(FicheProfilTest, LibellesEtPorts) {
    // -1 and 0 are choices of their own, not widths; a positive value such as 800 is a width in
    // pixels.
    EXPECT_EQ(FicheProfil::LibelleReduction(-1), QStringLiteral("Do nothing"));
    EXPECT_EQ(FicheProfil::LibelleReduction(0), QStringLiteral("Ask me what to do"));
    EXPECT_EQ(FicheProfil::LibelleReduction(800), QStringLiteral("Reduce width to 800 pixels"));
    // The number at the start of the text counts and the rest is dropped: " 42x" gives 42 and
    // "3306.9" gives 3306. Text without a leading number, a negative number, and one too large for
    // a qint64 all give 0.
    const std::pair<const char*, qint64> ports[] = {
        {"3306", 3306}, {"3306.9", 3306},           {"abc", 0}, {"", 0}, {" 42x", 42},
        {"-5", 0},      {"99999999999999999999", 0}};
    for (const auto& [texte, port] : ports)
        EXPECT_EQ(FicheProfil::PortDuTexte(QString::fromLatin1(texte)), port) << texte;
}

TEST_F(FicheProfilTest, Controles) {
    FicheProfil::Valeurs v;
    v.mysql = true;
    v.port = QStringLiteral("70000");
    // Each fault adds one line ended by '\r', so counting them counts the faults: no host, no
    // base, no user, and a port above 65535.
    EXPECT_EQ(FicheProfil::Controles(v).count(u'\r'), 4);
    v.hote = QStringLiteral("h");
    v.port = QStringLiteral("3306");
    v.base = QStringLiteral("b");
    v.utilisateur = QStringLiteral("u");
    // The password was not filled in and is not reported: an account without one is accepted.
    EXPECT_TRUE(FicheProfil::Controles(v).isEmpty());
    v.mysql = false;
    // The MySQL fields are still filled in but no longer matter; the missing file is now the
    // single fault.
    EXPECT_EQ(FicheProfil::Controles(v), QStringLiteral("You must specify a database.\r"));
    v.fichier = dossier_.filePath(QStringLiteral("absent.data"));
    // A path that is given but leads nowhere has its own message. Only its start is compared, as
    // the path that follows changes with the temporary folder.
    EXPECT_TRUE(FicheProfil::Controles(v).startsWith(QStringLiteral("The specified file does not exist (")));
}
