/*
 * Answers light or dark from one atomic mode and, while that is Systeme, from the application
 * palette; the text and background colours follow from the answer. Changes reach the observers by
 * two paths: Veille for palette and theme events, Forcer for a change of mode. Creating an
 * Observateur enters it in the list and sets up the filter.
 */
#include "core/Apparence.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <atomic>
#include <cmath>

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

// Tells every observer of a change of the application's palette or theme: it looks only at the events sent
// to the application object, and lets them through.
class Veille : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet == QCoreApplication::instance() &&
            (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::ThemeChange)) {
            // Reported even when the answer is the same as before, unlike in Forcer: a new palette
            // can bring other colours while staying dark.
            const bool sombre = Apparence::ModeSombre();
            for (const auto& o : observateurs())
                if (o)
                    Q_EMIT o->Changement(sombre);
        }
        return false;
    }
};

void veiller() {
    // The application owns the filter, so this pointer turns null when the application goes and a
    // later one gets its own. With no application yet, nothing is made and the next Observateur
    // tries again.
    static QPointer<Veille> veille;
    QCoreApplication* application = QCoreApplication::instance();
    if (veille || !application)
        return;
    veille = new Veille(application);
    application->installEventFilter(veille);
}

} // namespace

namespace Apparence {

bool PaletteSombre(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

double Luminance(const QColor& c) {
    const auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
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
    // What counts is the effect, not the mode: going from Systeme to Sombre over a dark palette
    // notifies nobody.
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
    // The palette's colour fits only if the palette agrees with the appearance: Sombre forced over
    // a light palette gives the light grey below, not the palette's dark text.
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
    veiller();
    auto& liste = observateurs();
    // Destroyed observers leave null pointers behind; clearing them here keeps the list from
    // growing.
    liste.removeAll(QPointer<Observateur>());
    liste.append(this);
}

} // namespace Apparence
