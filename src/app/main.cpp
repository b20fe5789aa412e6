#include "core/AlerteApplication.h"
#include "core/gui/AlertBox.h"
#include "core/gui/MErreurs.h"
#include "db/CreateurBasesProfils.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    QApplication::setApplicationVersion(QStringLiteral(MRT_VERSION));

    Commun::InstallerAlerteApplication([](const QString& message) { Commun::AlertBox(message); });
    // Secrets go to the system's keyring; profile databases are made by the database layer.
    CreateurBasesProfils createurBases;
    MPref2::Services services;
    services.bases = &createurBases;
    services.rapportErreur = [](qint64 code, const QString& titre, const QString& detail) {
        MErreurs::AfficherErreur(code, titre, detail);
    };
    MPref2::InstallServices(std::move(services));

    const QString arret = MPref2::PreferencesInit();
    if (!arret.isEmpty()) {
        Commun::AlertBox(arret);
        return 1;
    }
    MPrefsListe::PrefsListeInit();
    MPrefsListe::PrefsListeRead();
    MPref2::PreferencesRead();

    Window1 fenetre;
    fenetre.show();
    return QApplication::exec();
}
