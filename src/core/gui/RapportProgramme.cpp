/*
 * Joins the error window and the alert box into one shared reporter.
 */
#include "core/gui/RapportProgramme.h"

#include "core/gui/AlertBox.h"
#include "core/gui/MErreurs.h"

RapportErreurs& RapportProgramme() {
    // Static, so the returned reference stays valid after the call.
    static RapportErreursFonctions rapport(&MErreurs::AfficherErreur,
                                           [](const QString& message) { Commun::AlertBox(message); });
    return rapport;
}
