/*
 * Checks the interface's built-in texts in English and in French. The first test joins whole text
 * tables and hands them to one translation check; the second calls chosen text functions under
 * each language and compares the results with literals written here. Both set the language through
 * a scoped ForcedLanguage object, so where each one is declared decides which checks it covers.
 */
#include "support/TestSupport.h"

#include "app/AppTextes.h"
#include "app/ContenuAPropos.h"
#include "app/lsAbout.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "core/lsRechercheInternet.h"
#include "emprunts/lsEmprunts.h"
#include "import/TextesImport.h"
#include "mainwindow/lsPublication.h"
#include "preferences/TextesPreferences.h"
#include "setupwizard/TextesAssistant.h"
#include "version/lsVersion.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

// Every text of the start-up and main-window tables has its French text, with the same placeholders.
TEST(TextesDemarrage, ToutesLesEntreesOntLeurFrancais) {
    // The tables are joined into one list, so a new start-up table is checked here only once it is
    // added to this sum.
    testsupport::ExpectTranslated(lsAbout::Entrees() + lsMenus::Entrees() + lsPrincipal::Entrees() +
                                  lsPublication::Entrees() + AppTextes::Entrees() +
                                  TextesAssistant::Entrees());
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsAbout::kLicence(), QStringLiteral("Licence"));
}

// The built-in texts of these controls read in the interface's language: English in the English interface,
// the French they always had in the French one.
TEST(TextesAnglais, LesTextesIntegresSuiventLaLangueDeLInterface) {
    // Expected texts keep their placeholders: "%1" and "%2" must come back unfilled when the
    // function is given an empty string.
    const struct {
        // Only a label for the failure trace; no control is looked up by it.
        const char* controle;
        // A function rather than a ready text: it is called again under each language, where a
        // stored string would keep the language in force when the table was built.
        QString (*texte)(const QString&);
        const char* anglais;
        const char* francais;
    } cas[] = {
        {"PBFilmMAJPrecedent", &lsRechercheInternet::kFilmMAJPrecedent, "Save and previous",
         "Mettre à jour et précédent"},
        {"WEmprunts history button", &lsVersion::kHistorique, "History", "Historique"},
        {"LBListeChamps heading", &TextesPreferences::kChamps, "Fields", "Champs"},
        {"WMessageErreur title", &lsCommuns::kErreur, "Error", "Erreur"},
        {"PBSelectionProfil", &lsCommuns::kDefaut, "Default", "Défaut"},
        {"wProfil title", &TextesPreferences::kEnregistrerLeModele, "Add a profile", "Ajouter un profil"},
        {"wProfil empty name", &TextesPreferences::kLeNomDuModeleNePeutEtreVide,
         "Profile name cannot be empty", "Le nom du profil ne peut pas être vide"},
        {"WImporter encoding captions", &lsCommuns::kEncodage, "Encoding", "Encodage"},
        {"STAideCHMOD", &lsPublication::kAideCHMOD,
         "Check this box if the posters on your site do not seem to be updated.",
         "Cochez cette case si sur votre site les affiches ne semblent pas se mettre à jour."},
        {"WAPropos credits", &lsAbout::kCreditBootstrap,
         "The Bootstrap code is licensed under the Apache License v2.0, © 2012 Twitter, Inc.\nThe Glyphicons "
         "Halflings icons are provided by glyphicons.com",
         "Le code de Bootstrap est sous licence Apache License v2.0, © 2012 Twitter, Inc.\nLes icônes "
         "Glyphicons Halflings sont fournies par glyphicons.com"},
        {"WMigrationSandbox title", &lsPrincipal::kAssistantMigration, "Migration wizard",
         "Assistant de migration"},
        {"imported film without a title", &TextesImport::kSansTitre, "(Untitled)", "(Sans titre)"},
        {"Ant Movie Catalog film without a title", &TextesImport::kSansTitreAMC, "Untitled", "Sans titre"},
        {"CSV file that cannot be opened", &TextesImport::kOuvertureImpossible, "Error opening the file.",
         "Erreur à l'ouverture du fichier."},
        {"CSV field broken by a quote", &TextesImport::kErreurLectureChamp,
         "An error occured reading field %1 of line %2",
         "Une erreur s'est produite à la lecture du champ %1 de la ligne %2"},
        {"CSV quote left open", &TextesImport::kEnclosureNonFermee, "Unterminated quote on line %1 field %2",
         "Guillemet non fermé à la ligne %1, champ %2"},
        {"borrower renamed", &lsEmprunts::kEmprunteurRenomme, "Borrower renamed.", "Emprunteur renommé."},
        {"saved search used in publishing", &lsPrincipal::kRechercheUtiliseeEnPublication,
         "This search is used for publishing the following profiles: ",
         "Cette recherche est utilisée dans la publication des profils suivants : "},
        {"template empty name", &lsPublication::kLeNomDuModeleNePeutEtreVide, "Template name cannot be empty",
         "Le nom du modèle ne peut être vide"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.controle);
        for (const char* langue : {"en", "fr"}) {
            // Lives for one pass of the loop, so "en" is released before "fr" is forced.
            testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
            // A call through a pointer gets no default argument, hence the explicit empty string.
            // The std::string makes the language test compare characters, not addresses.
            EXPECT_EQ(c.texte(QString()),
                      QString::fromUtf8(langue == std::string("en") ? c.anglais : c.francais))
                << langue;
        }
    }
    // No ForcedLanguage is alive here: the loop's last one, for "fr", ended with its pass, and the
    // text is expected in English.
    EXPECT_EQ(TextesVoisinsEmprunts::Historique(), QStringLiteral("History"));

    // The names of the makers in the copyright line and the credits, and the French migration text.
    const IdentiteProjet identite;
    // std::tuple turns each literal into a const char*, which gives both rows the same type, as a
    // braced list needs. One identity, built before any language is forced, serves both rows, so
    // its texts must follow the language at the time of the call.
    for (const auto& [langue, ligne, equipe] :
         {std::tuple{"en", "© 2026 - The Marovinta developers",
                     "The Marovinta design team, The Marovinta developers."},
          std::tuple{"fr", "© 2026 - Les développeurs de Marovinta",
                     "L'équipe de conception de Marovinta, Les développeurs de Marovinta."}}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        EXPECT_EQ(identite.LigneCopyright().toStdString(), ligne);
        // Only this passage is sought; the rest of the credits may change freely.
        EXPECT_TRUE(Credits::Construire(identite).texte.contains(QString::fromUtf8(equipe)));
    }
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    // Case is ignored, so "Sandbox" or "CLOUD" left in the French text fails too.
    for (const char* anglais : {"sandbox", "cloud"})
        EXPECT_FALSE(lsPrincipal::kAideMigration().contains(QLatin1String(anglais), Qt::CaseInsensitive))
            << anglais;
}
