/*
 * Fills the version record from the MRT_VERSION macro and formats it for display or for written
 * files.
 */
#include "app/VersionApp.h"

VersionApp VersionApp::Courante() {
    // Stage 3 makes EstBeta() false, so both texts omit the 1.
    return VersionApp{QStringLiteral(MRT_VERSION), 3, 1};
}

QString VersionApp::TexteVersion() const {
    QString texte = QStringLiteral("v ") + courte;
    if (EstBeta())
        texte += QStringLiteral(" ß") + QString::number(nonRelease);
    return texte;
}

QString VersionApp::TexteVersionComplete() const {
    return TexteVersion() + QStringLiteral(" (64-bit)");
}

QString VersionApp::TexteFichier() const {
    return EstBeta() ? courte + u'.' + QString::number(nonRelease) : courte;
}
