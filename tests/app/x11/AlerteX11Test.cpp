// An alert raised by a window in front of the main window, on an X server under a window manager: the
// window manager hands it the keyboard, so that the first key a user presses answers it.
#include "EssaiX11.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"

#include "app/gui/App.h"
#include "controls/gui/mrtTextField.h"
#include "core/gui/AlertBox.h"
#include "db/SchemaSQL.h"
#include "db/mrtDBSearch.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "mobile/gui/WMobile.h"
#include "prefs/MPref2.h"
#include "smartfolder/FichierRecherche.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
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
        sur = testsupport::FenetreDessous(*boite);
        active =
            QTest::qWaitFor([boite] { return QApplication::activeWindow() == boite; }, attente::Delai(0));
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Return);
        partie = QTest::qWaitFor([boite] { return !boite->isVisible(); }, attente::Delai(0));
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

namespace {

// The main window's detail view once made: its native window is replaced then.
bool VueFaite(Window1& f) {
    return f.HTMLViewerDetail()->findChild<QWebEngineView*>() != nullptr;
}

// Saved searches that cannot run: their criterion names no column.
void RecherchesCassees(int n) {
    const QString dossier = MPref2::PreferencesGetSearchFolder();
    ASSERT_TRUE(QDir().mkpath(dossier));
    for (int i = 0; i < n; ++i) {
        mrtDBSearch r;
        r.SetName(QStringLiteral("Broken %1").arg(i + 1));
        r.AddCriteria(QStringLiteral("Texte"), QStringLiteral("Inconnue"), QStringLiteral("Contient"),
                      QStringLiteral("x"), {});
        ASSERT_TRUE(FichierRecherche::Ecrire(r, QDir(dossier).filePath(FichierRecherche::NomFichier(r.name)),
                                             QStringLiteral("3.11.1")));
    }
}

// What a user saw of one alert: its text, whether the splash showed then and the window it went over, whether
// it was still there once the program had run on a while and its window below had been clicked, and whether
// Return answered it.
struct AlerteVue {
    QString texte;
    bool splash = false;
    QString sur;
    bool restee = false;
    bool partie = false;
};

// Watches for the program's alerts and answers each as a user does, after a while: Return.
class Repondeur {
public:
    explicit Repondeur(std::function<void(QMessageBox&)> pendant = {}) : pendant_(std::move(pendant)) {
        QObject::connect(&veille_, &QTimer::timeout, [this] { regarder(); });
        veille_.start(10);
    }
    QList<AlerteVue> vues;

private:
    void regarder() {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (enCours_ || !boite || !boite->isVisible())
            return;
        enCours_ = true;
        const QPointer<QMessageBox> b = boite;
        AlerteVue v;
        v.texte = boite->text();
        for (const QWidget* w : QApplication::topLevelWidgets())
            v.splash |= w->inherits("WAbout") && w->isVisible();
        const QWidget* dessous = testsupport::FenetreDessous(*boite);
        v.sur = dessous ? QString::fromLatin1(dessous->metaObject()->className()) : QStringLiteral("none");
        // The program goes on meanwhile: the main window paints, makes its web view.
        QTest::qWait(300);
        if (b && pendant_)
            pendant_(*b);
        v.restee = b && b->isVisible();
        if (v.restee &&
            QTest::qWaitFor([&] { return b && QApplication::activeWindow() == b; }, attente::Delai(0))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            v.partie = QTest::qWaitFor([&] { return !b || !b->isVisible(); }, attente::Delai(0));
        }
        if (b && b->isVisible())
            b->defaultButton()->click();
        vues << v;
        enCours_ = false;
    }

    std::function<void(QMessageBox&)> pendant_;
    QTimer veille_;
    bool enCours_ = false;
};

} // namespace

// The alerts of a start: one raised while the splash shows (the database brought up to date), the others as
// the saved searches are counted, while the splash closes and the main window makes its web view. Each stays
// until Return answers it.
TEST_F(AlerteX11, LesAlertesDuDemarrageRestentJusquALaReponse) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    {
        // The database of an older version: the start brings it up to date and says so.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ancienne"));
        db.setDatabaseName(MPref2::PreferencesGetProfilValue("database/filename").toString());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const SchemaSQL::Colonne& c : SchemaSQL::ColonnesRecentes())
            ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE films DROP COLUMN ") + c.nom))
                << c.nom.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ancienne"));
    ASSERT_NO_FATAL_FAILURE(RecherchesCassees(3));
    vraies_ = true;
    Repondeur repondeur;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    Window1& f = *app_->Fenetre();
    MRT_ATTENDRE_VRAI(VueFaite(f));
    // The saved searches are counted one after the other while the program goes on.
    MRT_ATTENDRE_EGAL(repondeur.vues.size(), qsizetype(4));
    EXPECT_EQ(repondeur.vues.at(0).texte, QStringLiteral("Database updated"));
    EXPECT_TRUE(repondeur.vues.at(0).splash) << "raised as the splash shows";
    EXPECT_TRUE(repondeur.vues.at(0).sur == u"WAbout" || repondeur.vues.at(0).sur == u"none")
        << repondeur.vues.at(0).sur.toStdString();
    for (const AlerteVue& v : std::as_const(repondeur.vues)) {
        SCOPED_TRACE(v.texte.toStdString());
        EXPECT_TRUE(v.restee) << "gone before an answer";
        EXPECT_TRUE(v.partie) << "Return did not answer it";
    }
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(
            repondeur.vues.at(i).texte.startsWith(QStringLiteral("Unknown parameter\nThe search 'Broken ")))
            << repondeur.vues.at(i).texte.toStdString();
    EXPECT_TRUE(f.isVisible());
}

// An alert raised by a click in the source list: a saved search that cannot run. It goes over the main window
// and stays until Return answers it; meanwhile a click on the main window changes nothing.
TEST_F(AlerteX11, LAlerteDUnClicDansLaListeDesSourcesResteJusquALaReponse) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    ASSERT_NO_FATAL_FAILURE(RecherchesCassees(1));
    vraies_ = true;
    Window1* f = nullptr;
    // The start's own alert for the search, answered first.
    auto repondeur = std::make_unique<Repondeur>();
    ASSERT_NO_FATAL_FAILURE(demarrer());
    f = app_->Fenetre();
    MRT_ATTENDRE_VRAI(VueFaite(*f));
    MRT_ATTENDRE_EGAL(repondeur->vues.size(), qsizetype(1));
    MRT_ATTENDRE_EGAL(QApplication::activeWindow(), static_cast<QWidget*>(f));

    QTableWidget* sources = f->LBLibrarie();
    const int ligne = sources->rowCount() - 1;
    ASSERT_EQ(sources->item(ligne, 0)->text(), QStringLiteral("Broken 1"));
    int ligneApres = -1;
    repondeur = std::make_unique<Repondeur>([&](QMessageBox&) {
        CliquerVue(*f, 2);
        ligneApres = sources->currentRow();
    });
    CliquerVue(*f, ligne);
    MRT_ATTENDRE_EGAL(repondeur->vues.size(), qsizetype(1));
    const AlerteVue& v = repondeur->vues.first();
    EXPECT_EQ(v.texte, QStringLiteral("Unknown parameter\nThe search 'Broken 1' cannot be run.\nCriterion 1: "
                                      "'Inconnue' is not a field that a search can test"));
    EXPECT_EQ(v.sur, QStringLiteral("Window1"));
    EXPECT_TRUE(v.restee) << "gone before an answer";
    EXPECT_TRUE(v.partie) << "Return did not answer it";
    EXPECT_NE(ligneApres, 2) << "the main window took a click behind the alert";
    MRT_ATTENDRE_EGAL(QApplication::activeWindow(), static_cast<QWidget*>(f));
}
