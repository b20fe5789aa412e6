/*
 * Hands each message to the single installed handler, or to qWarning while there is none;
 * installing an empty function brings the warning back.
 */
#include "core/AlerteApplication.h"

#include <QtDebug>

namespace {
Commun::Alerte& alerteInstallee() {
    static Commun::Alerte alerte;
    return alerte;
}
} // namespace

namespace Commun {

void AlerteApplication(const QString& message) {
    if (alerteInstallee())
        alerteInstallee()(message);
    else
        qWarning().noquote() << message;
}

void InstallerAlerteApplication(Alerte alerte) {
    alerteInstallee() = std::move(alerte);
}

} // namespace Commun
