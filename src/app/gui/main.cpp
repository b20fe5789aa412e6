#include "app/FileTypes.h"
#include "app/gui/App.h"
#include "core/AlerteApplication.h"
#include "core/Commun.h"
#include "core/MoteurWeb.h"
#include "core/gui/AlertBox.h"
#include "scripts/gui/WGestionScripts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    FileTypes::Initialiser();
    Commun::PreparerMoteurWeb();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    QApplication::setApplicationVersion(QStringLiteral(MRT_VERSION));

    Commun::InstallerAlerteApplication([](const QString& message) { Commun::AlertBox(message); });
    App::Options options;
    // At launch: the script update check, and the manager window when it proposes something.
    const QString site = options.identite.siteAnglais.toString(QUrl::StripTrailingSlash);
    App* programme = nullptr;
    options.verifierScripts = [site, &programme] {
        const VersionApp v = VersionApp::Courante();
        const QString texte = v.EstBeta() ? v.courte + u'.' + QString::number(v.nonRelease) : v.courte;
        WGestionScripts::VerifierEtAfficher(nullptr, site, texte, programme->Reseau());
        return false;
    };
    App app(VersionApp::Courante(), std::move(options));
    programme = &app;
    if (!app.Event_Open())
        return 1;
    const int code = QApplication::exec();
    Commun::currentDB.reset();
    return code;
}
