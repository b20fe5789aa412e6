/*
 * Installs the error and alert callbacks, loads the preferences, then opens the main window and
 * runs the event loop until the program ends.
 */
#include "core/gui/AlertBox.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    QApplication::setApplicationVersion(QStringLiteral(MRT_VERSION));

    // Secrets go to the system's keyring. Profile databases come from the database layer once it is
    // installed here (MPref2::Services::bases).
    MPref2::Services services;
    // A message without detail shows its title alone; otherwise a blank line separates the two.
    services.rapportErreur = [](qint64, const QString& titre, const QString& detail) {
        Commun::AlertBox(detail.isEmpty() ? titre : titre + QStringLiteral("\n\n") + detail);
    };
    services.alerte = [](const QString& message) { Commun::AlertBox(message); };
    MPref2::InstallServices(std::move(services));

    // A non-empty result is the reason to stop: it is shown, and the program exits with code 1
    // before any window opens.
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
