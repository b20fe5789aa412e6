/*
 * Holds two of the application's event filters as members and has the other policies install
 * themselves, the order of the calls deciding which filter sees an event first.
 */
#include "controls/gui/PolitiquesApplication.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/ActivationApresDialogue.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/MoletteAuFocus.h"
#include "controls/gui/OngletsAuClavier.h"
#include "controls/gui/StyleFocus.h"
#include "controls/gui/ToucheRetour.h"

#include <QApplication>

PolitiquesApplication::PolitiquesApplication(std::function<QRect()> zoneDisponible)
    : ajustement_(std::move(zoneDisponible)) {
    // Qt drops a destroyed filter from the application's list, so no destructor has to remove it.
    qApp->installEventFilter(&police_);
    StyleFocus::Installer();
    qApp->installEventFilter(&ajustement_);
    Accessibilite::Installer();
    OngletsAuClavier::Installer();
    ToucheRetour::Installer();
    MoletteAuFocus::Installer();
    ActivationApresDialogue::Installer();
    SaisieComposeeDansLesListes();
}
