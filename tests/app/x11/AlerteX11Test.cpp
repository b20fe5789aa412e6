// An alert raised by a window in front of the main window, on an X server under a window manager: the
// window manager hands it the keyboard, so that the first key a user presses answers it.
#include "EssaiX11.h"
#include "support/AttenteQt.h"

#include "app/gui/App.h"
#include "controls/gui/mrtTextField.h"
#include "core/gui/AlertBox.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "mobile/gui/WMobile.h"
#include "prefs/MPref2.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class AlerteX11 : public EssaiX11 {
protected:
    // Once the program has started, its own alert boxes.
    App::Options options() override {
        App::Options o = EssaiX11::options();
        o.alerte = [this](const QString& message, QWidget* parent) {
            if (vraies_)
                Commun::AlertBox(message, parent);
        };
        return o;
    }
    bool vraies_ = false;
};

} // namespace

TEST_F(AlerteX11, LErreurDuServeurMobilePrendLeClavier) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    // No backup reminder at this start.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajout"));
        db.setDatabaseName(MPref2::PreferencesGetProfilValue("database/filename").toString());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES ('Alien', 'NON', 'NON', 'NON')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ajout"));
    ASSERT_NO_FATAL_FAILURE(demarrer());
    Window1& f = *app_->Fenetre();
    MRT_ATTENDRE_EGAL(QApplication::activeWindow(), &f);
    vraies_ = true;

    DemandeFenetre d;
    ASSERT_TRUE(f.OuvrirFenetre(Fenetres::kMobile, d));
    WMobile* mobile = nullptr;
    MRT_ATTENDRE_VRAI((mobile = qobject_cast<WMobile*>(QApplication::activeWindow())) != nullptr);
    QTest::mouseClick(mobile->PBSuivant(), Qt::LeftButton);
    MRT_ATTENDRE_EGAL(mobile->PagePanel1()->currentIndex(), 1);
    QTcpServer occupe;
    ASSERT_TRUE(occupe.listen(QHostAddress::Any, 0));
    mobile->EFPort()->setText(QString::number(occupe.serverPort()));

    bool vue = false, active = false, partie = false;
    QWidget* sur = nullptr;
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible())
            return;
        veille.stop();
        vue = true;
        sur = boite->parentWidget();
        active =
            QTest::qWaitFor([boite] { return QApplication::activeWindow() == boite; }, attente::Delai(0));
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Return);
        partie = QTest::qWaitFor([boite] { return !boite->isVisible(); }, 1000);
        if (!partie)
            boite->defaultButton()->click();
    });
    veille.start(10);
    QTest::mouseClick(mobile->PBDemarrer(), Qt::LeftButton);
    MRT_ATTENDRE_VRAI(vue && !veille.isActive());
    EXPECT_EQ(sur, mobile);
    EXPECT_TRUE(active) << "the keyboard stays in "
                        << (QApplication::activeWindow()
                                ? QApplication::activeWindow()->metaObject()->className()
                                : "nothing");
    EXPECT_TRUE(partie) << "Return did not answer it";
    QTest::mouseClick(mobile->PBFermer(), Qt::LeftButton);
}
