#include "support/TestSupport.h"

#include "app/AppTextes.h"
#include "app/lsAbout.h"
#include "mainwindow/lsMenus.h"
#include "mainwindow/lsPrincipal.h"
#include "mainwindow/lsPublication.h"
#include "setupwizard/TextesAssistant.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList placeholders(const QString& s) {
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("%[1-4]")).globalMatch(s);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

} // namespace

// Every text of the start-up and main-window tables has its French text, with the same placeholders.
TEST(TextesDemarrage, ToutesLesEntreesOntLeurFrancais) {
    QList<TextEntry> entrees = lsAbout::Entrees() + lsMenus::Entrees() + lsPrincipal::Entrees() +
                               lsPublication::Entrees() + AppTextes::Entrees() + TextesAssistant::Entrees() +
                               TextesFormulairePrefs::Entrees();
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    for (const TextEntry& e : entrees) {
        SCOPED_TRACE(e.key.toStdString());
        const QString texte = Localisation::Texte(e.key, QStringLiteral("\x01missing"));
        ASSERT_NE(texte, QStringLiteral("\x01missing"));
        EXPECT_EQ(placeholders(texte), placeholders(e.english));
    }
    EXPECT_EQ(lsAbout::kLicence(), QStringLiteral("Licence"));
}
