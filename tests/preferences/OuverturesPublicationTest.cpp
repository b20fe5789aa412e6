/*
 * Checks what the preferences window does with the publishing wizard and the theme editor, which
 * it reaches through service callbacks given at construction. One helper supplies callbacks that
 * only record the call and return chosen outcomes; the other runs the real wizard and drives it by
 * clicks and keys. The fixture's members collect alerts and calls and hold the outcomes, so a loop
 * over cases has to clear or set them on each turn. The last test also rewrites the preferences
 * file and the secrets before each case, then reads the file again to see what was really stored.
 */
#include "FixturePreferences.h"

#include "preferences/PagesPreferences.h"
#include "preferences/gui/WPrefs3.h"
#include "publication/gui/WAssistantPublication.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// The publishing wizard and the theme editor as the preferences window opens them.
class OuverturesPublication : public FixturePreferences {
protected:
    // The callbacks capture the fixture and read its members when they are called, not when the
    // window is built, so a test may choose the outcome after opening the window. The fixture must
    // outlive the window.
    std::unique_ptr<WPrefs3> ouvrir(int page) {
        WPrefs3::Services s;
        s.alerte = [this](QWidget*, const QString& message) { alertes_ << message; };
        s.assistantPublication = [this](MagasinProfils&, const QString& profil, QString& theme,
                                        bool& fichiersEcrits) {
            appels_ << QStringLiteral("assistant ") + profil + u' ' + theme;
            // The outcome comes back in two parts: this reference tells whether files were
            // written, and the returned value is true when the wizard was not abandoned.
            fichiersEcrits = ecrits_;
            return !abandon_;
        };
        s.editerSite = [this](QWidget*, const QString& theme) {
            appels_ << QStringLiteral("theme ") + theme;
        };
        return std::make_unique<WPrefs3>(page, std::move(s));
    }

    // The window whose wizard is the program's own: walked to its last page, the address typed, "Generate
    // files" pressed (the settings are stored and the preferences written before the folder is asked
    // for), no folder chosen, then cancelled.
    std::unique_ptr<WPrefs3> ouvrirAvecLAssistant() {
        WPrefs3::Services s;
        s.alerte = [this](QWidget*, const QString& message) { alertes_ << message; };
        // Answering yes at once lets a profile be removed without a dialog waiting for the user.
        s.confirmerSuppression = [](QWidget*, bool) { return true; };
        s.assistantPublication = [this](MagasinProfils& magasin, const QString& profil, QString& theme,
                                        bool& fichiersEcrits) {
            WAssistantPublication::Services a;
            a.magasin = &magasin;
            // An empty path stands for a folder choice that was cancelled; the wizard answers it
            // with an alert, which the test looks for.
            a.choisirDossier = [](QWidget*) { return QString(); };
            a.alerte = [this](QWidget*, const QString& message) { alertes_ << message; };
            WAssistantPublication assistant(std::move(a));
            // The call is queued before the wizard starts and runs once its event loop turns. A
            // direct call would act on a wizard not yet launched. The local wizard stays alive
            // meanwhile, since LancerAssistant returns only after it is closed.
            QMetaObject::invokeMethod(
                &assistant,
                [this, &assistant] {
                    QStackedWidget* pages = assistant.PagePanel1();
                    // Selecting the text first makes the typed address replace whatever the field
                    // already held.
                    assistant.EFPubURLSite()->selectAll();
                    QTest::keyClicks(assistant.EFPubURLSite(), adresse_);
                    // The page count is read from the wizard, so the walk does not depend on how
                    // many pages it has, only on each click moving forward.
                    while (pages->currentIndex() < pages->count() - 1)
                        QTest::mouseClick(assistant.PBSuivant(), Qt::LeftButton);
                    // On the last page the same button generates the files. With no folder chosen
                    // the wizard stays open, so the Cancel click is what ends it.
                    QTest::mouseClick(assistant.PBSuivant(), Qt::LeftButton);
                    QTest::mouseClick(assistant.PBAnnuler(), Qt::LeftButton);
                },
                Qt::QueuedConnection);
            // LancerAssistant returns true when abandoned, the opposite of what the service must
            // return, hence the negation below.
            const bool abandon = assistant.LancerAssistant(false, theme, profil);
            fichiersEcrits = assistant.fichiersEcrits > 0;
            return !abandon;
        };
        return std::make_unique<WPrefs3>(PagesPreferences::kProfils, std::move(s));
    }
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    static void cliquerProfil(WPrefs3& w, const QString& nom, bool double_) {
        QTableWidget* liste = w.LBProfils();
        // MatchFixedString alone ignores case; with the second flag, "bureau" would not find
        // "Bureau".
        const QList<QTableWidgetItem*> trouves =
            liste->findItems(nom, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_EQ(trouves.size(), 1) << nom.toStdString();
        // The item's rectangle is in viewport coordinates, so the clicks go to the viewport and
        // not to the table itself.
        const QPoint centre = liste->visualItemRect(trouves.first()).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
        if (double_)
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    }

    QStringList alertes_;
    QStringList appels_;
    bool ecrits_ = false;
    bool abandon_ = false;
    QString adresse_ = QStringLiteral("https://films.example/");
};

} // namespace

// Three endings are traced through the recording service. Abandoned gives the cancel message,
// finished without files gives none, and finished with files gives the reminder to copy them.
TEST_F(OuverturesPublication, LesAlertesDeFinDeLAssistantSuiventLesFichiersEcrits) {
    struct Cas {
        bool abandon;
        bool ecrits;
        QStringList alertes;
    };
    const Cas cas[] = {
        {true, false, {"Process canceled. No file generated."}},
        {false, false, {}},
        {false,
         true,
         {"The files have been generated\r\rYou need to copy the files to your website before processing "
          "publishing"}},
    };
    for (const Cas& c : cas) {
        auto w = ouvrir(PagesPreferences::kProfils);
        abandon_ = c.abandon;
        ecrits_ = c.ecrits;
        // Alerts accumulate in the fixture; without this, the second case would still see the
        // cancel message of the first.
        alertes_.clear();
        // A click on a disabled button does nothing, and the case that expects no alert would then
        // pass without the wizard being called.
        ASSERT_TRUE(w->PBModifierReglages()->isEnabled());
        w->PBModifierReglages()->click();
        EXPECT_EQ(alertes_, c.alertes);
    }
}

TEST_F(OuverturesPublication, ModifierOuvreLEditeurSurLeThemeChoisi) {
    // The theme folder must exist before the window is built, as its list is checked right after
    // opening and must hold this one row.
    QDir(MPref2::Etat().dossiers.theme).mkpath(QStringLiteral("Bleu"));
    auto w = ouvrir(PagesPreferences::kSite);
    QTableWidget* liste = w->LBSiteTemplate();
    ASSERT_EQ(liste->rowCount(), 1);
    EXPECT_FALSE(w->PBSiteEditer()->isEnabled());
    liste->setCurrentCell(0, 0);
    liste->selectRow(0);
    ASSERT_TRUE(w->PBSiteEditer()->isEnabled());
    w->PBSiteEditer()->click();
    // Comparing the whole list proves one single call, with the name of the selected theme.
    EXPECT_EQ(appels_, QStringList{QStringLiteral("theme Bleu")});
}

// The wizard writes the preferences file while the window is open: what the window holds but has not
// stored (a profile renamed or removed) stays out of it, so that Cancel, which reads the file again,
// finds the profiles of the opening, the active one among them and the removed one's secrets kept, with
// the wizard's own settings. OK stores both.
TEST_F(OuverturesPublication, LAssistantNEcritQueSesReglagesTantQueLaFenetreEstOuverte) {
    const QString kMotDePasse = QStringLiteral("database/password");
    secrets_.WriteSecret(QStringLiteral("Bureau"), kMotDePasse, QStringLiteral("s3cret"));
    // The file's bytes and a copy of the secrets are the common starting point, put back before
    // each case so that no case inherits the changes of another.
    const QByteArray fichier = contenu(cheminPreferences());
    const QMap<QString, QString> secrets = secrets_.entrees;

    enum class Geste { Renommer, Supprimer };
    struct Cas {
        Geste geste;
        bool ok;
        QStringList profils; // as the file holds them afterwards
        const char* actif;
        bool secretGarde; // the removed profile's password still in the credential store
    };
    // The password belongs to Bureau while the rename acts on Maison, so both renames keep it.
    // Only removal followed by OK deletes it: Bureau leaves the file, Maison remains, and the
    // secret reads back empty.
    const Cas cas[] = {
        {Geste::Renommer, false, {"Bureau", "Maison"}, "Maison", true},
        {Geste::Supprimer, false, {"Bureau", "Maison"}, "Maison", true},
        {Geste::Renommer, true, {"Bureau", "Films"}, "Films", true},
        {Geste::Supprimer, true, {"Maison"}, "Maison", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.geste == Geste::Renommer ? "rename" : "remove") << ", "
                                        << (c.ok ? "OK" : "Cancel"));
        {
            // The block closes the file, which flushes it, before the preferences are read from
            // it.
            QFile f(cheminPreferences());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(fichier), fichier.size());
        }
        secrets_.entrees = secrets;
        // Reading again brings the settings in memory back to the restored file before the window
        // takes its profiles from them.
        ASSERT_TRUE(MPref2::PreferencesRead());
        alertes_.clear();

        auto w = ouvrirAvecLAssistant();
        w->show();
        if (c.geste == Geste::Renommer) {
            ASSERT_NO_FATAL_FAILURE(cliquerProfil(*w, QStringLiteral("Maison"), true));
            // The name is edited in place, and the editor is a child of the list's viewport.
            auto* editeur = w->LBProfils()->viewport()->findChild<QLineEdit*>();
            ASSERT_TRUE(editeur);
            QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editeur, QStringLiteral("Films"));
            QTest::keyClick(editeur, Qt::Key_Return);
            // The end of the edit is handled in a later turn of the event loop, so pending events
            // are run before the new name is checked.
            QCoreApplication::processEvents();
        } else {
            ASSERT_NO_FATAL_FAILURE(cliquerProfil(*w, QStringLiteral("Bureau"), false));
            QTest::mouseClick(w->PBRemoveProfile(), Qt::LeftButton);
        }
        // The window must already show the pending change before the wizard starts; otherwise the
        // case would not test an unsaved rename or removal.
        const QString montre =
            c.geste == Geste::Renommer ? QStringLiteral("Films") : QStringLiteral("Maison");
        ASSERT_EQ(w->dernierProfil, montre);
        QTabBar* onglets = w->TabPanel1()->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(3).center());
        QTest::mouseClick(w->PBModifierReglages(), Qt::LeftButton);
        // This alert proves that the wizard got as far as asking for the folder, by which time it
        // has already written the preferences.
        ASSERT_TRUE(alertes_.contains(QStringLiteral("You must select a destination folder")))
            << alertes_.join(u'|').toStdString();
        if (c.ok)
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        else
            QTest::keyClick(w.get(), Qt::Key_Escape);
        ASSERT_FALSE(w->isVisible());

        // The checks that follow must see what the file holds, not what the window left in memory.
        ASSERT_TRUE(MPref2::PreferencesRead());
        EXPECT_EQ(MPref2::PreferencesGetProfilList(), c.profils);
        const QString actif = MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
        EXPECT_EQ(actif, QString::fromLatin1(c.actif));
        EXPECT_TRUE(MPref2::PreferencesProfilExists(actif));
        EXPECT_EQ(MPref2::PreferencesGetProfilValue(QStringLiteral("database/type")).toString(),
                  QStringLiteral("LocalSQL"));
        // The typed address is expected in all four cases, after Cancel as well as after OK.
        EXPECT_EQ(
            MPref2::PreferencesGetProfilValue(QStringLiteral("publication/url_site_publication")).toString(),
            adresse_);
        EXPECT_EQ(secrets_.ReadSecret(QStringLiteral("Bureau"), kMotDePasse),
                  c.secretGarde ? QStringLiteral("s3cret") : QString());
        // When the secret is kept, the password must also be readable through the preferences
        // under its profile; after the removal there is no such profile to ask.
        if (c.secretGarde) {
            EXPECT_EQ(MPref2::PreferencesGetProfilValue(kMotDePasse, QStringLiteral("Bureau")).toString(),
                      QStringLiteral("s3cret"));
        }
    }
}
