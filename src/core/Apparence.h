#pragma once

#include <QColor>
#include <QObject>

class QPalette;

// Light or dark appearance. Qt 6.4 has no colour-scheme query: the appearance follows the lightness
// of the application palette's window colour, unless a mode has been forced (tests, preferences).
// Controls ask at every paint and keep nothing, so the next paint after a switch shows the other look.
namespace Apparence {

enum class Mode { Systeme, Clair, Sombre };

// True when the dark appearance is in force.
bool ModeSombre();

// True when this palette's window colour is dark (lightness below the middle).
bool PaletteSombre(const QPalette& palette);

// The relative luminance of a colour as the accessibility guidelines define it.
double Luminance(const QColor& c);

// Forces the appearance; Mode::Systeme follows the palette again.
void Forcer(Mode mode);
Mode ModeForce();

// The platform's colours for text and for window backgrounds in the appearance in force. When a forced
// appearance contradicts the palette, standard colours of that appearance stand in for the palette's.
QColor CouleurTexte();
QColor CouleurFond();

// Emits Changement after the application palette or the theme changed, and after Forcer. The observers share
// one filter on the application, made with the first of them.
class Observateur : public QObject {
    Q_OBJECT
public:
    explicit Observateur(QObject* parent = nullptr);

Q_SIGNALS:
    void Changement(bool sombre);
};

} // namespace Apparence
