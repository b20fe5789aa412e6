#include "FixturePreferences.h"

#include "preferences/PagesPreferences.h"
#include "preferences/gui/WPrefs3.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

namespace {

// The publishing wizard and the theme editor as the preferences window opens them.
class OuverturesPublication : public FixturePreferences {
protected:
    std::unique_ptr<WPrefs3> ouvrir(int page) {
        WPrefs3::Services s;
        s.alerte = [this](QWidget*, const QString& message) { alertes_ << message; };
        s.assistantPublication = [this](const QString& profil, QString& theme, bool& fichiersEcrits) {
            appels_ << QStringLiteral("assistant ") + profil + u' ' + theme;
            fichiersEcrits = ecrits_;
            return !abandon_;
        };
        s.editerSite = [this](QWidget*, const QString& theme) {
            appels_ << QStringLiteral("theme ") + theme;
        };
        return std::make_unique<WPrefs3>(page, std::move(s));
    }

    QStringList alertes_;
    QStringList appels_;
    bool ecrits_ = false;
    bool abandon_ = false;
};

} // namespace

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
        alertes_.clear();
        ASSERT_TRUE(w->PBModifierReglages()->isEnabled());
        w->PBModifierReglages()->click();
        EXPECT_EQ(alertes_, c.alertes);
    }
}

TEST_F(OuverturesPublication, ModifierOuvreLEditeurSurLeThemeChoisi) {
    QDir(MPref2::Etat().dossiers.theme).mkpath(QStringLiteral("Bleu"));
    auto w = ouvrir(PagesPreferences::kSite);
    QTableWidget* liste = w->LBSiteTemplate();
    ASSERT_EQ(liste->rowCount(), 1);
    EXPECT_FALSE(w->PBSiteEditer()->isEnabled());
    liste->setCurrentCell(0, 0);
    liste->selectRow(0);
    ASSERT_TRUE(w->PBSiteEditer()->isEnabled());
    w->PBSiteEditer()->click();
    EXPECT_EQ(appels_, QStringList{QStringLiteral("theme Bleu")});
}
