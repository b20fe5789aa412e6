#pragma once
// The program started whole on the private X server of ./test.sh, where a window manager places and
// stacks the windows.
#include "ServeurX.h"
#include "app/AppEssai.h"
#include "detailview/web/XvfbDisplay.h"
#include "support/AttenteQt.h"

#include "core/Commun.h"
#include "detailview/gui/VueDetail.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <functional>
#include <gtest/gtest.h>

class EssaiX11 : public AppEssai<::testing::Test> {
protected:
    void SetUp() override {
        if (!xvfb::Disponible())
            GTEST_SKIP() << "no X server";
        AppEssai::SetUp();
    }

    // The start's backup reminder while it shows over the program's main window; none otherwise.
    QDialog* RappelAffiche() const {
        auto* rappel = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!rappel || !rappel->inherits("WBackup") || !rappel->isVisible() || !app_ || !app_->Fenetre())
            return nullptr;
        return rappel;
    }

    // Starts the program with a backup due. Once the start's reminder shows over the main window, while the
    // start waits on it, `pendant` runs once; the reminder is then left as a user does (Cancel), whatever
    // `pendant` found.
    void DemarrerJusquAuRappel(const std::function<void(Window1&, QDialog&)>& pendant) {
        bool demarre = false, vu = false;
        QTimer veille;
        QObject::connect(&veille, &QTimer::timeout, [&] {
            QDialog* rappel = RappelAffiche();
            if (vu || !rappel)
                return;
            vu = true;
            veille.stop();
            EXPECT_FALSE(demarre) << "the reminder opened after the start";
            pendant(*app_->Fenetre(), *rappel);
            QTest::mouseClick(rappel->findChild<QPushButton*>(QStringLiteral("PBCancel")), Qt::LeftButton);
        });
        veille.start(20);
        ASSERT_NO_FATAL_FAILURE(demarrer());
        demarre = true;
        MRT_ATTENDRE_VRAI(vu);
    }

    // Once the main window `f` has its web view, and so its last native window, and has drawn its page.
    static void AttendreLaPage(Window1& f) {
        MRT_ATTENDRE_VRAI(f.HTMLViewerDetail()->findChild<VueDetail*>() != nullptr);
        VueDetail* vue = f.HTMLViewerDetail()->findChild<VueDetail*>();
        MRT_ATTENDRE_VRAI_DELAI(!vue->Fichier().isEmpty() && !vue->page()->isLoading(), 20000);
    }

    // The start after the first (premierDemarrage), with no backup reminder, until its main window has drawn
    // its page.
    void DemarrerSansRappel() {
        MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
        ASSERT_TRUE(MPref2::PreferencesWrite());
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(AttendreLaPage(*app_->Fenetre()));
    }

    // A first start, its wizard finished without a first film, left with its main window closed.
    void premierDemarrage() {
        QTimer assistant;
        QObject::connect(&assistant, &QTimer::timeout, [&] {
            auto* w = qobject_cast<WPrefs_Assistant*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            assistant.stop();
            auto* suivant = w->findChild<QPushButton*>(QStringLiteral("PBSuivant"));
            auto* ajouter = w->findChild<QCheckBox*>(QStringLiteral("CBAjouterFilm"));
            ASSERT_TRUE(suivant && ajouter);
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(suivant, Qt::LeftButton);
            // On its box: a wide place may leave its middle past its text.
            if (ajouter->isChecked())
                QTest::mouseClick(ajouter, Qt::LeftButton, {},
                                  QPoint(ajouter->height() / 2, ajouter->height() / 2));
            QTest::mouseClick(suivant, Qt::LeftButton);
        });
        assistant.start(20);
        ASSERT_NO_FATAL_FAILURE(demarrer());
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }
};
