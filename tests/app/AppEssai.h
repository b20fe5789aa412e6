#pragma once
// The program started whole, as main() starts it, for the tests that drive it from its main window.
#include "internet/ServeurEssai.h"

#include "app/gui/App.h"
#include "core/Commun.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/CredentialStore.h"

#include <QRect>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

// A fixture over `Base` (a gtest Test or TestWithParam) whose tests start the program in a temporary
// folder, its maker's site a local server that finds nothing; the program is closed after each test.
template <class Base> class AppEssai : public Base {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        Commun::gPreferencesIncorrectes = false;
        Commun::gPositionFenetrePrincipale_width = 0;
        site_.repondre = [](const RequeteRecue&) { return ReponseEssai{404, {}}; };
    }
    void TearDown() override {
        if (app_ && app_->Fenetre())
            app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
        for (const QString& c : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(c);
    }

    // The start's options: the folders under the temporary one, a 1600 x 1000 screen, errors and alerts
    // dropped, no page opened.
    virtual App::Options options() {
        App::Options o;
        o.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
        o.secrets = &secrets_;
        o.afficherErreur = [](qint64, const QString&, const QString&) {};
        o.alerte = [](const QString&, QWidget*) {};
        o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        o.ouvrirUrl = [](const QUrl&) {};
        // The maker's site is a local server: no test reaches the internet.
        o.identite.siteAnglais = QUrl(site_.Adresse());
        o.identite.siteFrancais = QUrl(site_.Adresse());
        return o;
    }

    void demarrer() {
        app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, options());
        ASSERT_TRUE(app_->Event_Open());
    }

    QTemporaryDir dossier_;
    MemoryCredentialStore secrets_;
    ServeurEssai site_;
    std::unique_ptr<App> app_;
};

// Clicks row `ligne` of the main window's source list through its window, as the windowing system
// hands a click: a window that a modal one blocks does not take it.
inline void CliquerVue(Window1& f, int ligne) {
    QTableWidget* sources = f.LBLibrarie();
    const QPoint centre = sources->visualRect(sources->model()->index(ligne, 0)).center();
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, sources->viewport()->mapTo(&f, centre));
}
