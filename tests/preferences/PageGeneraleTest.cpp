#include "support/TestSupport.h"

#include "preferences/PageGenerale.h"
#include "preferences/PagesPreferences.h"

#include <QMap>
#include <gtest/gtest.h>

TEST(PageGenerale, LigneDeLIntervalle) {
    struct Cas {
        QVariant stocke;
        int ligne;
    };
    const Cas cas[] = {
        {qint64(1), 0},  {qint64(7), 1},  {qint64(360), 8},          {qint64(45), 1},
        {qint64(0), 1},  {qint64(-7), 1}, {QStringLiteral("30"), 3}, {QStringLiteral("abc"), 1},
        {QVariant(), 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.stocke.toString().toStdString());
        EXPECT_EQ(PageGenerale::LigneFrequence(c.stocke), c.ligne);
    }
}

TEST(PageGenerale, DerniereSauvegarde) {
    struct Cas {
        const char* stocke;
        const char* format;
        const char* texte;
    };
    const Cas cas[] = {
        {"0000-00-00 00:00:00", "JJ/MM/AAAA", "Never"},
        {"", "JJ/MM/AAAA", "Never"},
        {"pas une date", "JJ/MM/AAAA", "Never"},
        {"2024-03-05 14:07:09", "JJ/MM/AAAA", "05/03/2024 14:07:09"},
        {"2024-03-05 14:07:09", "MM/JJ/AAAA", "03/05/2024 14:07:09"},
        {"2024-03-05 14:07:09", "AAAA-MM-JJ", "2024-03-05 14:07:09"},
        // No format (the active profile just removed): the date as stored.
        {"2024-03-05 14:07:09", "", "2024-03-05 14:07:09"},
    };
    testsupport::ForcedLanguage anglais(QStringLiteral("en"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.stocke);
        EXPECT_EQ(
            PageGenerale::TexteDerniereSauvegarde(QString::fromUtf8(c.stocke), QString::fromLatin1(c.format)),
            QString::fromUtf8(c.texte));
    }
}

TEST(PageGenerale, LanguesTrieesParNom) {
    struct Cas {
        const char* interface;
        QStringList textes;
    };
    const Cas cas[] = {
        {"en", {"English (en)", "French (fr)", "German (de)", "Italian (it)", "Slovak (sk)", "Turkish (tr)"}},
        {"fr",
         {"Allemand (de)", "Anglais (en)", QString::fromUtf8("Français (fr)"), "Italien (it)",
          "Slovaque (sk)", "Turc (tr)"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.interface);
        QStringList textes;
        for (const NomsLangues::Ligne& l : PageGenerale::LignesLangues(QString::fromLatin1(c.interface))) {
            textes << l.texte;
            EXPECT_TRUE(l.texte.endsWith(u'(' + l.code + u')'));
        }
        EXPECT_EQ(textes, c.textes);
    }
}

TEST(PageGenerale, LectureEtEcritureDesValeurs) {
    QMap<QString, QVariant> globales{{"verifier_version", false},
                                     {"verifier_version_scripts", true},
                                     {"sauvegarde_auto", true},
                                     {"sauvegarde_frequence", qint64(45)},
                                     {"ouvrir_maximize", true},
                                     {"langue_app", "de"},
                                     {"derniere_sauvegarde", "2024-01-02 03:04:05"}};
    PageGenerale::Valeurs v = PageGenerale::Lire([&](const QString& cle) { return globales.value(cle); });
    // An interval that is none of the menu's rows shows, and is stored, as 7.
    EXPECT_EQ(v.frequence, 7);
    EXPECT_FALSE(v.verifierVersion);
    EXPECT_EQ(v.langue, QStringLiteral("de"));

    QMap<QString, QVariant> ecrites;
    const auto ecrire = [&](const QString& cle, const QVariant& valeur) { ecrites.insert(cle, valeur); };
    PageGenerale::EcrirePremiere(v, ecrire);
    EXPECT_EQ(ecrites.keys(), (QStringList{"verifier_version", "verifier_version_scripts"}));
    ecrites.clear();
    v.langue.clear(); // no row of the language menu selected
    PageGenerale::EcrireSeconde(v, ecrire);
    EXPECT_EQ(ecrites.keys(), (QStringList{"ouvrir_maximize", "sauvegarde_auto", "sauvegarde_frequence"}));
    EXPECT_EQ(ecrites.value("sauvegarde_frequence").toLongLong(), 7);
    EXPECT_FALSE(ecrites.contains("derniere_sauvegarde"));
}

TEST(PagesPreferences, BoutonsEtHauteurs) {
    struct Cas {
        const char* bouton;
        int page;
        int ouverture;
        int choisie;
    };
    const Cas cas[] = {
        {"TBProfils", 0, 535, 535},  {"TBGeneral", 1, 310, 260}, {"TBScriptsInternet", 3, 535, 535},
        {"TBJaquette", 4, 390, 390}, {"TBSite", 5, 390, 390},    {"TBReglageListe", 2, 535, 535},
    };
    int i = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        // The toolbar's order is the table's, List mode last.
        EXPECT_STREQ(PagesPreferences::Boutons().at(i++).nom, c.bouton);
        EXPECT_EQ(PagesPreferences::PageDuBouton(QString::fromLatin1(c.bouton)), c.page);
        EXPECT_EQ(PagesPreferences::HauteurOuverture(c.page), c.ouverture);
        EXPECT_EQ(PagesPreferences::HauteurChoisie(c.page), c.choisie);
    }
    for (const char* nom : {"TBProfil", "", "tbprofils"})
        EXPECT_EQ(PagesPreferences::PageDuBouton(QString::fromLatin1(nom)), -1) << nom;
}
