#include "app/FileTypes.h"
#include "app/gui/App.h"
#include "core/AlerteApplication.h"
#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/MoteurWeb.h"
#include "core/gui/AlertBox.h"
#include "hote/Fenetres.h"
#include "scripts/gui/WGestionScripts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    EcritureAtomique::SansArretParLaLimiteDeTaille();
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    FileTypes::Initialiser();
    Commun::PreparerMoteurWeb();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    QApplication::setApplicationVersion(QStringLiteral(MRT_VERSION));
    // The installed menu entry, so the desktop shows its icon for the program's windows.
    QApplication::setDesktopFileName(QStringLiteral("marovinta"));

    Commun::InstallerAlerteApplication([](const QString& message) { Commun::AlertBox(message); });
    App::Options options;
    // At launch: the script update check, then the script manager when the check proposes something.
    // Registered here, not with the program's other windows, so that no test reaches the maker's site.
    App* programme = nullptr;
    options.fenetres = [&programme](RegistreFenetres& r) {
        // The site as the preferences give it when the check runs.
        r.Enregistrer(Fenetres::kVerificationScripts, [&programme](HotePrincipal& hote, DemandeFenetre& d) {
            WGestionScripts::OuvreurLancement(
                programme->Identite().siteAnglais.toString(QUrl::StripTrailingSlash),
                programme->version.TexteFichier(), programme->Reseau())(hote, d);
        });
    };
    App app(VersionApp::Courante(), std::move(options));
    programme = &app;
    if (!app.Event_Open())
        return 1;
    const int code = QApplication::exec();
    Commun::currentDB.reset();
    return code;
}
