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
    return true;
}

const bool kDisponible = choisir();

} // namespace

bool xvfb::Disponible() {
    return kDisponible;
}
