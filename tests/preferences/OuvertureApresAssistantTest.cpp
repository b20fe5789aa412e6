#include "app/gui/App.h"
#include "core/Commun.h"
#include "db/mrtDatabase.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "preferences/gui/WPrefs3.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `f` on the first modal window of class W once it is up.
template <class W> void quandModale(std::function<void(W*)> f) {
    QTimer::singleShot(0, [f] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            quandModale<W>(f);
            return;
        }
        f(w);
    });
}

} // namespace

// The first start's wizard cancelled: the alert sends the user to the preferences, which must open.
TEST(OuvertureApresAssistant, LesPreferencesSOuvrentApresLAssistantAnnule) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    MemoryCredentialStore secrets;
    QStringList alertes;
    App::Options o;
    o.emplacements = {dossier.filePath("app"), dossier.filePath("data"), dossier.filePath("sys")};
    o.secrets = &secrets;
    o.afficherErreur = [](qint64, const QString&, const QString&) {};
    o.alerte = [&alertes](const QString& message, QWidget*) { alertes << message; };
    o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
    o.ouvrirUrl = [](const QUrl&) {};
    Commun::gPreferencesIncorrectes = false;
    {
        App app(VersionApp{QStringLiteral("3.11.1"), 3, 1}, o);
        quandModale<WPrefs_Assistant>([](WPrefs_Assistant* a) { a->PBAnnuler_Action(); });
        ASSERT_TRUE(app.Event_Open());
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_TRUE(alertes[0].contains(QStringLiteral("change the preferences")));
        ASSERT_TRUE(Commun::gPreferencesIncorrectes);

        int page = -1;
        int profils = -1;
        quandModale<WPrefs3>([&](WPrefs3* w) {
            page = w->PPPrefs()->currentIndex();
            profils = w->LBProfils()->rowCount() - 1;
            w->PBAnnuler_Action();
        });
        Window1* fenetre = app.Fenetre();
        ASSERT_TRUE(fenetre);
        EtatCommandes sansProfil;
        sansProfil.preferencesIncorrectes = true;
        ASSERT_TRUE(fenetre->Commandes()->Active(QStringLiteral("FilePreferences"), sansProfil));
        fenetre->Commandes()->Executer(QStringLiteral("FilePreferences"));
        EXPECT_EQ(page, 0);
        // The profile that the wizard made when it opened is there to be set.
        EXPECT_EQ(profils, 1);
    }
    Commun::currentDB.reset();
    for (const QString& c : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(c);
}
