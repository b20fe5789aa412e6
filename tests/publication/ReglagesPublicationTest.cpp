#include "ProfilPublication.h"

#include "prefs/MagasinPreferences.h"
#include "publication/ReglagesPublication.h"

TEST_F(ProfilPublication, LeTypeDeBaseEtLaLargeurSeChargentSelonLeurValeurStockee) {
    struct Cas {
        QVariant type;
        QVariant largeur;
        bool mysql;
        int ligne;
    };
    const Cas cas[] = {
        {QStringLiteral("MySQL"), 300, true, 8},
        {QStringLiteral("mysql"), 75, true, 0},
        {QStringLiteral("sqlite"), 0, false, 3},
        {QString(), 160, false, 3},
        {QVariant(), QVariant(), false, 3},
        {QStringLiteral("postgres"), 800, false, 18},
        {QStringLiteral("MYSQL"), QStringLiteral("large"), true, 3},
    };
    for (const Cas& c : cas) {
        definir("publication/db_type", c.type, QStringLiteral("Bureau"));
        definir("publication/taille_affiches", c.largeur, QStringLiteral("Bureau"));
        const ReglagesPublication r = Publication::Charger(MagasinProgramme(), QStringLiteral("Bureau"));
        EXPECT_EQ(r.mysql, c.mysql) << c.type.toString().toStdString();
        EXPECT_EQ(r.ligneTailleAffiches, c.ligne) << c.largeur.toString().toStdString();
    }
    EXPECT_EQ(Publication::LargeursAffiches().size(), 19);
    EXPECT_EQ(Publication::LargeursAffiches().at(3), 150);
}

TEST_F(ProfilPublication, LesQuatorzeReglagesSontStockesDansLeProfilNommeEtLesSecretsHorsDuFichier) {
    ReglagesPublication r;
    r.urlSite = QStringLiteral("https://films.example.test/marovinta/");
    r.codeAcces = QStringLiteral("code-secret-1");
    r.repertoireAffiches = QStringLiteral("affiches");
    r.ligneTailleAffiches = 8;
    r.forceChmod = true;
    r.htaccess = true;
    r.htIdentifiant = QStringLiteral("bob");
    r.htMotDePasse = QStringLiteral("mdp-secret-2");
    r.mysql = false;
    r.dbDatabase = QStringLiteral("db12345");
    r.dbTableFilms = QStringLiteral("films");
    r.dbHost = QStringLiteral("sql.example.test");
    r.dbUser = QStringLiteral("db_user");
    r.dbPassword = QStringLiteral("base-secret-3");
    Publication::Enregistrer(MagasinProgramme(), QStringLiteral("Bureau"), r);
    ASSERT_TRUE(MagasinProgramme().Ecrire());

    const QString b = QStringLiteral("Bureau");
    EXPECT_EQ(valeur("publication/url_site_publication", b).toString(), r.urlSite);
    EXPECT_EQ(valeur("publication/taille_affiches", b).toString(), QStringLiteral("300"));
    EXPECT_EQ(valeur("publication/db_type", b).toString(), QStringLiteral("sqlite"));
    EXPECT_TRUE(valeur("publication/force_chmod", b).toBool());
    EXPECT_TRUE(valeur("publication/htaccess", b).toBool());
    // The active profile is left alone.
    EXPECT_TRUE(valeur("publication/url_site_publication").toString().isEmpty());

    const QByteArray fichier = fichierPreferences();
    ASSERT_FALSE(fichier.isEmpty());
    EXPECT_TRUE(fichier.contains("db12345"));
    for (const char* secret : {"code-secret-1", "mdp-secret-2", "base-secret-3"})
        EXPECT_FALSE(fichier.contains(secret)) << secret;
    EXPECT_EQ(secrets_.ReadSecret(b, QStringLiteral("publication/code_acces")), r.codeAcces);
    EXPECT_EQ(secrets_.ReadSecret(b, QStringLiteral("publication/ht_motdepasse")), r.htMotDePasse);
    EXPECT_EQ(secrets_.ReadSecret(b, QStringLiteral("publication/db_password")), r.dbPassword);

    // Read back from the file and the credential store, every setting is the one stored.
    ASSERT_TRUE(MagasinProgramme().Lire());
    const ReglagesPublication lu = Publication::Charger(MagasinProgramme(), b);
    EXPECT_EQ(lu.urlSite, r.urlSite);
    EXPECT_EQ(lu.codeAcces, r.codeAcces);
    EXPECT_EQ(lu.repertoireAffiches, r.repertoireAffiches);
    EXPECT_EQ(lu.ligneTailleAffiches, 8);
    EXPECT_TRUE(lu.forceChmod && lu.htaccess);
    EXPECT_EQ(lu.htIdentifiant, r.htIdentifiant);
    EXPECT_EQ(lu.htMotDePasse, r.htMotDePasse);
    EXPECT_FALSE(lu.mysql);
    EXPECT_EQ(lu.dbDatabase, r.dbDatabase);
    EXPECT_EQ(lu.dbTableFilms, r.dbTableFilms);
    EXPECT_EQ(lu.dbHost, r.dbHost);
    EXPECT_EQ(lu.dbUser, r.dbUser);
    EXPECT_EQ(lu.dbPassword, r.dbPassword);
}

// A login and password typed into the address go to the protected folder's settings, the password to the
// credential store: the file keeps the address without them, the rest as typed. A login given in the
// protected folder's own fields is the one kept. An address with a user name alone is kept.
TEST_F(ProfilPublication, UnMotDePasseDansLAdresseVaAvecLesSecrets) {
    struct Cas {
        const char* adresse;
        const char* identifiantSaisi; // in the protected folder's fields; none: its box unticked
        const char* stockee;
        bool protege;
        const char* identifiant;
        const char* motDePasse;
    };
    const Cas cas[] = {
        {"https://bob:p%40ss-secret-9@films.example.test/site", "", "https://films.example.test/site", true,
         "bob", "p@ss-secret-9"},
        {"https://bob:secret-9@Films.Example.test/My%20Films/a\\b", "",
         "https://Films.Example.test/My%20Films/a\\b", true, "bob", "secret-9"},
        {"https://bob:secret-9@films.example.test/site", "carol", "https://films.example.test/site", true,
         "carol", "page-3"},
        {"https://bob@films.example.test/site", "", "https://bob@films.example.test/site", false, "", ""},
        {"https://films.example.test/site", "", "https://films.example.test/site", false, "", ""},
    };
    const QString b = QStringLiteral("Bureau");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.adresse);
        ReglagesPublication r;
        r.urlSite = QString::fromUtf8(c.adresse);
        if (*c.identifiantSaisi) {
            r.htaccess = true;
            r.htIdentifiant = QString::fromUtf8(c.identifiantSaisi);
            r.htMotDePasse = QStringLiteral("page-3");
        }
        Publication::Enregistrer(MagasinProgramme(), b, r);
        ASSERT_TRUE(MagasinProgramme().Ecrire());
        EXPECT_FALSE(fichierPreferences().contains("secret-9"));
        ASSERT_TRUE(MagasinProgramme().Lire());
        const ReglagesPublication lu = Publication::Charger(MagasinProgramme(), b);
        EXPECT_EQ(lu.urlSite, QString::fromUtf8(c.stockee));
        EXPECT_EQ(lu.htaccess, c.protege);
        EXPECT_EQ(lu.htIdentifiant, QString::fromUtf8(c.identifiant));
        EXPECT_EQ(lu.htMotDePasse, QString::fromUtf8(c.motDePasse));
    }
}
