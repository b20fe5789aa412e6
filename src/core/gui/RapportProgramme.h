#pragma once

#include "core/RapportErreurs.h"

// The program's error dialog and alert box as a reporter: what a window reports through when it
// was built without one (tests that build a window alone see the program's dialogs).
RapportErreurs& RapportProgramme();

// `rapport`, or the program's when none is given.
inline RapportErreurs& RapportOuProgramme(RapportErreurs* rapport) {
    return rapport ? *rapport : RapportProgramme();
}
