#pragma once

#include "internet/LecteurSource.h"

#include <QString>
#include <array>

// A script's own options in the search window: page 3 holds two include boxes with a pair of
// choices beside them, page 4 the pair of choices alone. What shows and the captions follow the
// current script; the ticks and the choices are the user's and stay while the window is open.
struct OptionsPageScript {
    struct Case {
        bool visible = false;
        QString legende;
        bool cochee = false;
    };
    std::array<Case, 2> inclure; // CBInclure1, CBInclure2
    bool radiosVisibles = false; // both pairs of choices
    QString legendeRadio1;       // RBRadio1 and RBRadio11
    QString legendeRadio2;       // RBRadio2 and RBRadio12
    bool radio1 = true;          // page 3: RBRadio1 on, otherwise RBRadio2
    bool radio11 = true;         // page 4: RBRadio11 on, otherwise RBRadio12
    // The include box (1 or 2) that carries the roles option, the rating option; -1 for none.
    int inclureRoleIndex = -1;
    int inclureNoteIndex = -1;

    // The option page of a script: 3 with an include option, else 4 with a pair of choices, else 0.
    static int Page(const OptionsProposees& script);
    // Shows and captions what `script` offers; ticks and choices are left as they are.
    void SetupOptions(const OptionsProposees& script);
    // The tick of include box `indice` (1 or 2); false for any other value.
    bool Inclure(int indice) const;
    // The caption of the choice that is on, when `page` (3 or 4) is the page shown; empty otherwise.
    QString Radio(int page) const;
};
