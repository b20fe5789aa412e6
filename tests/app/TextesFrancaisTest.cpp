#include "support/TestSupport.h"

#include "app/AppTextes.h"
#include "app/lsAbout.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "core/lsRechercheInternet.h"
#include "emprunts/lsEmprunts.h"
#include "mainwindow/lsPublication.h"
#include "preferences/TextesPreferences.h"
#include "setupwizard/TextesAssistant.h"
#include "version/lsVersion.h"

#include <gtest/gtest.h>
#include <string>

// Every text of the start-up and main-window tables has its French text, with the same placeholders.
TEST(TextesDemarrage, ToutesLesEntreesOntLeurFrancais) {
    testsupport::ExpectTranslated(lsAbout::Entrees() + lsMenus::Entrees() + lsPrincipal::Entrees() +
                                  lsPublication::Entrees() + AppTextes::Entrees() +
                                  TextesAssistant::Entrees());
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsAbout::kLicence(), QStringLiteral("Licence"));
}

// The built-in texts of these controls read in the interface's language: English in the English interface,
// the French they always had in the French one.
TEST(TextesAnglais, LesTextesIntegresSuiventLaLangueDeLInterface) {
    const struct {
        const char* controle;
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
        {"wProfil title", &TextesPreferences::kEnregistrerLeModele, "Add a profile", "Enregistrer ce modèle"},
        {"wProfil empty name", &TextesPreferences::kLeNomDuModeleNePeutEtreVide,
         "Profile name cannot be empty", "Le nom du modèle ne peut pas être vide"},
        {"template empty name", &lsPublication::kLeNomDuModeleNePeutEtreVide, "Template name cannot be empty",
         "Le nom du modèle ne peut être vide"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.controle);
        for (const char* langue : {"en", "fr"}) {
            testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
            EXPECT_EQ(c.texte(QString()),
                      QString::fromUtf8(langue == std::string("en") ? c.anglais : c.francais))
                << langue;
        }
    }
    EXPECT_EQ(TextesVoisinsEmprunts::Historique(), QStringLiteral("History"));
}
