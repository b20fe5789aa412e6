#include "core/Apparence.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <atomic>

namespace {

std::atomic<Apparence::Mode> gMode{Apparence::Mode::Systeme};

// Observers notified when Forcer changes the mode (no palette event comes then).
QList<QPointer<Apparence::Observateur>>& observateurs() {
    static QList<QPointer<Apparence::Observateur>> liste;
    return liste;
}

bool paletteApplicationSombre() {
    return Apparence::PaletteSombre(QGuiApplication::palette());
}

} // namespace

namespace Apparence {

bool PaletteSombre(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

bool ModeSombre() {
    switch (gMode.load()) {
    case Mode::Clair:
        return false;
    case Mode::Sombre:
        return true;
    case Mode::Systeme:
        break;
    }
    return paletteApplicationSombre();
}

void Forcer(Mode mode) {
    const bool avant = ModeSombre();
    gMode = mode;
    const bool apres = ModeSombre();
    if (avant == apres)
        return;
    for (const auto& o : observateurs())
        if (o)
            Q_EMIT o->Changement(apres);
}

Mode ModeForce() {
    return gMode.load();
}

QColor CouleurTexte() {
    const bool sombre = ModeSombre();
    if (sombre == paletteApplicationSombre())
        return QGuiApplication::palette().color(QPalette::WindowText);
    return sombre ? QColor(0xE5, 0xE5, 0xE5) : QColor(0x00, 0x00, 0x00);
}

QColor CouleurFond() {
    const bool sombre = ModeSombre();
    if (sombre == paletteApplicationSombre())
        return QGuiApplication::palette().color(QPalette::Window);
    return sombre ? QColor(0x32, 0x32, 0x32) : QColor(0xEC, 0xEC, 0xEC);
}

Observateur::Observateur(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    auto& liste = observateurs();
    liste.removeAll(QPointer<Observateur>());
    liste.append(this);
}

bool Observateur::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        Q_EMIT Changement(ModeSombre());
    return QObject::eventFilter(watched, event);
}

} // namespace Apparence
