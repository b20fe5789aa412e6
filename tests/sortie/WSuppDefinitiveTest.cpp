#include "sortie/gui/WSuppDefinitive.h"
#include "core/lsCommuns.h"
#include "prefs/MPref2.h"

#include "core/ModalTestHelpers.h"
#include "prefs/FakeProfileDatabases.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The answer, and whether the confirmation is turned off (and the preferences written), for each
// state of the box and each way out of the dialog.
TEST(WSuppDefinitive, ReponseEtPreference) {
    QTemporaryDir dossier;
    FakeProfileDatabases bases(dossier.filePath(QStringLiteral("data/Marovinta/Marovinta_databases")));
    MPref2::InstallServices(
        {nullptr,
         &bases,
         {},
         [](const QString&) {},
         {dossier.filePath(QStringLiteral("app")), dossier.filePath(QStringLiteral("data")),
          dossier.filePath(QStringLiteral("cfg"))},
         {}});
    ASSERT_EQ(MPref2::PreferencesInit(), QString());
    const QString fichier =
        MPref2::PreferencesGetPreferencesFolder() + QStringLiteral("/Marovinta_Preferences.xml");
    const QString cle = QStringLiteral("preferences_generales/confirmer_suppression");
    // A profile with every key, as the preferences file is written only whole.
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Essai"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    MPref2::Etat().SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Essai"));

    enum class Sortie { Supprimer, NePasSupprimer, Echap };
    const struct {
        bool coche;
        Sortie sortie;
        bool reponse;
    } cas[] = {{false, Sortie::Supprimer, true},      {false, Sortie::NePasSupprimer, false},
               {false, Sortie::Echap, false},         {true, Sortie::Supprimer, true},
               {true, Sortie::NePasSupprimer, false}, {true, Sortie::Echap, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.sortie) + 10 * c.coche);
        MPref2::PreferencesSetProfilValue(cle, true);
        QFile::remove(fichier);
        QString texte1;
        testmodal::QuandModal([&](QWidget* modal) {
            auto* d = qobject_cast<WSuppDefinitive*>(modal);
            ASSERT_NE(d, nullptr);
            texte1 = d->StaticText1()->text();
            EXPECT_FALSE(d->CBNePlusConfirmer()->isChecked());
            d->CBNePlusConfirmer()->setChecked(c.coche);
            if (c.sortie == Sortie::Supprimer)
                d->PBSupprimer()->click();
            else if (c.sortie == Sortie::NePasSupprimer)
                d->PBNePasSupprimer()->click();
            else
                testmodal::Touche(d, Qt::Key_Escape);
        });
        EXPECT_EQ(WSuppDefinitive::DemanderConfirmation(QStringLiteral("'The Kid'")), c.reponse);
        EXPECT_EQ(texte1, QStringLiteral("You are about to permanently remove 'The Kid'"));
        EXPECT_EQ(MPref2::PreferencesGetProfilValue(cle).toBool(), !c.coche);
        EXPECT_EQ(QFile::exists(fichier), c.coche);
    }
}

} // namespace
