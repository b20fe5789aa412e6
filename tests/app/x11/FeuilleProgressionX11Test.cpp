// The progress sheet of a copy of films into another profile, on an X server under a window manager: the
// pass runs on the interface thread, so the sheet is on the screen only if it was painted there as it went.
#include "EssaiX11.h"
#include "ServeurX.h"
#include "support/AttenteQt.h"

#include "app/gui/App.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QMenu>
#include <QProgressBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace serveurx;

class FeuilleProgressionX11 : public EssaiX11 {
protected:
    void SetUp() override {
        EssaiX11::SetUp();
        if (!IsSkipped() && !gestionnaireDeFenetres())
            GTEST_SKIP() << "no window manager on the X server";
    }
};

// How much of `image` is `reference`, pixel for pixel (a share from 0 to 1).
double ressemblance(const QImage& image, const QImage& reference) {
    if (image.size() != reference.size() || image.isNull())
        return 0;
    qint64 pareils = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor a = image.pixelColor(x, y), b = reference.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) <=
                24)
                ++pareils;
        }
    return double(pareils) / (qint64(image.width()) * image.height());
}

// What the screen showed of the sheet each time its bar was about to be painted again, and once more when
// it closed: the bar's value of the paint before, and the sheet on the screen then.
class Releve : public QObject {
public:
    struct Vue {
        int valeur;
        QImage ecran;
    };
    std::vector<Vue> vues;
    // The sheet as it draws itself with the bar at each value seen, made as it closes.
    QHash<int, QImage> references;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        auto* barre = qobject_cast<QProgressBar*>(objet);
        if (barre && event->type() == QEvent::Paint && !enReference_ &&
            barre->window()->inherits("WWaitUpdate")) {
            if (dernier_ >= 0)
                vues.push_back({dernier_, ecran(*barre->window())});
            dernier_ = barre->value();
        } else if (event->type() == QEvent::Close && objet->inherits("WWaitUpdate")) {
            auto* feuille = static_cast<QWidget*>(objet);
            if (dernier_ >= 0)
                vues.push_back({dernier_, ecran(*feuille)});
            auto* b = feuille->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
            enReference_ = true;
            const int valeur = b->value();
            for (const Vue& v : vues) {
                b->setValue(v.valeur);
                references[v.valeur] = feuille->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            b->setValue(valeur);
            enReference_ = false;
            dernier_ = -1;
        }
        return false;
    }

private:
    static QImage ecran(QWidget& feuille) {
        return feuille.windowHandle() ? imageALEcran(placeSelonLeServeur(*feuille.windowHandle()))
                                            .convertToFormat(QImage::Format_RGB32)
                                      : QImage();
    }

    int dernier_ = -1;
    bool enReference_ = false;
};

} // namespace

TEST_F(FeuilleProgressionX11, LaCopieDeQuaranteFilmsMontreSonMessageEtSaBarreDuPremierAuDernier) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    ASSERT_TRUE(MPref2::PreferencesRead());
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Second"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    constexpr int kFilms = 40;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("remplir"));
        db.setDatabaseName(MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename")).toString());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                             "VALUES (?, 'NON', 'NON', 'NON')")));
        for (int i = 1; i <= kFilms; ++i) {
            q.addBindValue(QStringLiteral("Film %1").arg(i));
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(db.commit());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("remplir"));
    ASSERT_NO_FATAL_FAILURE(demarrer());

    Window1& f = *app_->Fenetre();
    ASSERT_NO_FATAL_FAILURE(AttendreLaPage(f));
    MRT_ATTENDRE_EGAL(QApplication::activeWindow(), static_cast<QWidget*>(&f));
    QTableView* liste = f.LBListe();
    ASSERT_EQ(liste->model()->rowCount(), kFilms);

    // Every film chosen, then "Copy movies to" > "Second" from the list's menu, by keys.
    const QRect ligne = liste->visualRect(liste->model()->index(0, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne.center());
    QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(f.NombreSelectionnes(), kFilms);
    Releve releve;
    qApp->installEventFilter(&releve);
    bool choisi = false;
    QTimer menu;
    QObject::connect(&menu, &QTimer::timeout, [&] {
        auto* ouvert = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!ouvert || choisi)
            return;
        for (QAction* a : ouvert->actions()) {
            if (a->data().toString() == QLatin1String("Copier : Second")) {
                choisi = true;
                ouvert->setActiveAction(a);
                QTest::keyClick(ouvert, Qt::Key_Return);
                return;
            }
            const QList<QAction*> sous = a->menu() ? a->menu()->actions() : QList<QAction*>();
            const bool copie = std::any_of(sous.begin(), sous.end(), [](const QAction* b) {
                return b->data().toString().startsWith(QLatin1String("Copier : "));
            });
            if (copie) {
                ouvert->setActiveAction(a);
                QTest::keyClick(ouvert, Qt::Key_Right);
                return;
            }
        }
    });
    menu.start(20);
    QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, ligne.center());
    menu.stop();
    qApp->removeEventFilter(&releve);
    ASSERT_TRUE(choisi);
    ASSERT_EQ(f.StatusBar()->leftMessage(), QStringLiteral("40 movie data(s) copied to Second"));

    // From the first film (the bar at 0 while the first films are copied) to the last (at 30 of 39), the
    // screen showed the sheet, its message and its bar as it drew them.
    QList<int> montrees;
    const QString captures = qEnvironmentVariable("MRT_CAPTURES");
    for (const Releve::Vue& v : releve.vues) {
        if (!captures.isEmpty()) {
            const int n = int(&v - releve.vues.data());
            v.ecran.save(QDir(captures).filePath(QStringLiteral("WWaitUpdate_%1_ecran.png").arg(n)));
            releve.references.value(v.valeur).save(
                QDir(captures).filePath(QStringLiteral("WWaitUpdate_%1_attendue.png").arg(n)));
        }
        const double part = ressemblance(v.ecran, releve.references.value(v.valeur));
        EXPECT_GE(part, 0.99) << "with the bar at " << v.valeur << ", the screen shows " << part * 100
                              << "% of the sheet";
        if (!montrees.contains(v.valeur))
            montrees << v.valeur;
    }
    EXPECT_EQ(montrees, (QList<int>{0, 10, 20, 30}));
}
