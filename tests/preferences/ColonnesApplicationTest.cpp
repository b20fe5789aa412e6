/*
 * Starts the application on the fixture's folders, changes columns through the preferences window,
 * and compares the main list's column count at once and after a restart. Each test runs two App
 * objects in turn over the same folders, the first confined to a block so that it is gone before
 * the second starts. The preferences window is modal, so its steps are queued before the command
 * that opens it and run inside its event loop.
 */
#include "FixturePreferences.h"

#include "app/gui/App.h"
#include "core/Commun.h"
#include "db/mrtDatabase.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "preferences/gui/WPrefs3.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

class ColonnesApplication : public FixturePreferences {
protected:
    std::unique_ptr<App> demarrer() {
        App::Options o;
        o.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
        o.secrets = &secrets_;
        // Errors and alerts are collected instead of opening dialogs that would block the test.
        o.afficherErreur = [this](qint64, const QString& titre, const QString&) { erreurs_ << titre; };
        o.alerte = [this](const QString& message, QWidget*) { erreurs_ << message; };
        o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        o.ouvrirUrl = [](const QUrl&) {};
        // The backup reminder of a start waits for its window: none here.
        o.fenetres = [](RegistreFenetres& r) {
            r.Enregistrer(Fenetres::kSauvegarde, [](HotePrincipal&, DemandeFenetre&) {});
        };
        // This flag is global and outlives an App, so it is reset before each start.
        Commun::gPreferencesIncorrectes = false;
        auto app = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, o);
        EXPECT_TRUE(app->Event_Open());
        return app;
    }
    // Gives -1 without a window or a model, which the tests' ASSERT_GT(avant, 0) turns away.
    static int colonnes(App& app) {
        Window1* f = app.Fenetre();
        return f && f->LBListe()->model() ? f->LBListe()->model()->columnCount() : -1;
    }
    void TearDown() override {
        // Released before the connections are removed, since Qt wants none of them still in use by
        // then.
        Commun::currentDB.reset();
        for (const QString& c : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(c);
    }
};

// Runs `f` on the preferences window once it is up.
void quandPreferences(std::function<void(WPrefs3*)> f) {
    // The timer fires once an event loop runs, normally the modal window's own. If that window is
    // not up yet, the function queues itself again.
    QTimer::singleShot(0, [f] {
        auto* w = qobject_cast<WPrefs3*>(QApplication::activeModalWidget());
        if (!w) {
            quandPreferences(f);
            return;
        }
        f(w);
    });
}

} // namespace

TEST_F(ColonnesApplication, ColumnsTickedOnTheChosenSettingReachTheMainListAndTheNextStart) {
    int avant = 0;
    {
        auto app = demarrer();
        avant = colonnes(*app);
        ASSERT_GT(avant, 0);
        quandPreferences([](WPrefs3* w) {
            // Rows: the header, Compact, Default.
            w->LBListeReglages()->setCurrentCell(1, 0);
            QTableWidget* champs = w->LBListeChamps();
            for (int ligne = 0; ligne < champs->rowCount(); ++ligne) {
                // Fields are recognised by the key in the user role, not by their row or shown
                // name.
                const QString champ = champs->item(ligne, 0)->data(Qt::UserRole).toString();
                if (champ == u"Annee" || champ == u"Pays")
                    champs->item(ligne, 1)->setCheckState(Qt::Checked);
            }
            w->PBOK()->click();
        });
        app->Fenetre()->Commandes()->Executer(QStringLiteral("FilePreferences"));
        // Exactly two more columns, so neither field may have been ticked beforehand.
        EXPECT_EQ(colonnes(*app), avant + 2);
    }
    Commun::currentDB.reset();
    auto app = demarrer();
    EXPECT_EQ(colonnes(*app), avant + 2);
}

TEST_F(ColonnesApplication, TheActiveSettingRenamedOnThePageStaysTheMainListsAfterARestart) {
    int avant = 0;
    {
        auto app = demarrer();
        avant = colonnes(*app);
        ASSERT_GT(avant, 0);
        quandPreferences([](WPrefs3* w) {
            // Rows: the header, Compact, Default; Default is the one shown and used.
            QTableWidget* champs = w->LBListeChamps();
            for (int ligne = 0; ligne < champs->rowCount(); ++ligne) {
                if (champs->item(ligne, 0)->data(Qt::UserRole).toString() == u"Annee")
                    champs->item(ligne, 1)->setCheckState(Qt::Checked);
            }
            // Starts editing in place; the line edit sought next exists only during the edit.
            w->LBListeReglages_DoubleClick();
            auto* editeur = w->LBListeReglages()->viewport()->findChild<QLineEdit*>();
            ASSERT_TRUE(editeur);
            editeur->setText(QStringLiteral("Large"));
            // Return commits the name, and the events run before OK so that the page has taken it.
            QTest::keyClick(editeur, Qt::Key_Return);
            QCoreApplication::processEvents();
            w->PBOK()->click();
        });
        app->Fenetre()->Commandes()->Executer(QStringLiteral("FilePreferences"));
        EXPECT_EQ(colonnes(*app), avant + 1);
    }
    Commun::currentDB.reset();
    auto app = demarrer();
    EXPECT_EQ(MPrefsListe::PrefsListeGetDefautSettingName(), QStringLiteral("Large"));
    // The old name is gone: the setting was renamed, not duplicated.
    EXPECT_FALSE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Default")));
    EXPECT_EQ(colonnes(*app), avant + 1);
}
