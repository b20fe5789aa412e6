#include "support/TestSupport.h"

#include "app/AppTextes.h"
#include "app/lsAbout.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "mainwindow/lsPublication.h"
#include "setupwizard/TextesAssistant.h"

#include <gtest/gtest.h>

// Every text of the start-up and main-window tables has its French text, with the same placeholders.
TEST(TextesDemarrage, ToutesLesEntreesOntLeurFrancais) {
    testsupport::ExpectTranslated(lsAbout::Entrees() + lsMenus::Entrees() + lsPrincipal::Entrees() +
                                  lsPublication::Entrees() + AppTextes::Entrees() +
                                  TextesAssistant::Entrees());
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsAbout::kLicence(), QStringLiteral("Licence"));
}
