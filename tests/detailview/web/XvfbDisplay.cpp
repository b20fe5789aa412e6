#include "XvfbDisplay.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

bool choisir() {
    const QByteArray affichage = qgetenv("MRT_XVFB_DISPLAY");
    if (affichage.isEmpty())
        return false;
    qputenv("DISPLAY", affichage);
    qputenv("QT_QPA_PLATFORM", "xcb");
    // With an X display and no session bus, the first window shown (its accessibility bridge) has libdbus
    // fork and exec dbus-launch. The child of a program whose other threads are running (the web engine's)
    // can then deadlock before its exec on a lock that one of them held, the sanitizer's allocator's among
    // them, and the window waits on it for ever. No bus: the connection fails at once.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", xvfb::kSansBus);
    return true;
}

const bool kDisponible = choisir();

} // namespace

bool xvfb::Disponible() {
    return kDisponible;
}
