/*
 * Pins the wording of the import texts, in English first and then in French once that language is
 * forced. In between, the entries of the three text classes are joined and handed to one
 * translation check. The sizes are exact, so adding or removing an entry means updating its number
 * here.
 */
#include "support/TestSupport.h"

#include "core/Commun.h"
#include "core/lsImportExport.h"
#include "import/TextesImport.h"
#include "import/lsImporter.h"

#include <gtest/gtest.h>

TEST(TextesImport, AnglaisEtFrancais) {
    EXPECT_EQ(lsImportExport::Entrees().size(), 23);
    EXPECT_EQ(lsImporter::Entrees().size(), 8);
    // The values fill the text in the order given: 12 lines, 3 posters, 2 loans, 10 movies.
    EXPECT_EQ(Commun::LibelleDynamique(lsImportExport::kCompteurSelectionImport(), "12", "3", "2", "10"),
              QStringLiteral("12 line(s) | Selection : 3 poster(s) - 2 loan(s) - 10 movie(s)."));
    EXPECT_EQ(Commun::LibelleDynamique(lsImportExport::kImportationEnCours(), "1", "25"),
              QStringLiteral("Importing 1/25"));
    EXPECT_EQ(lsImportExport::kEmpruntsLus(), QStringLiteral("%1 load(s) read"));
    EXPECT_EQ(lsImporter::kListeDeTitres(), QStringLiteral("Title list"));
    EXPECT_EQ(lsImportExport::kScanDisk(), QStringLiteral("Disk scan"));

    testsupport::ExpectTranslated(lsImportExport::Entrees() + lsImporter::Entrees() +
                                  TextesImport::Entrees());
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsImportExport::kFilmsImportes(), QStringLiteral("%1 film(s) importé(s)"));
    EXPECT_EQ(lsImporter::kNumRef(), QStringLiteral("Numéro"));
}
