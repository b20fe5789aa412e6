/*
 * Chooses which option page a script gets and turns what it offers into boxes and captions; the
 * ticks and choices are then read back through Inclure and Radio.
 */
#include "internet/OptionsPageScript.h"

#include "core/lsRechercheInternet.h"

int OptionsPageScript::Page(const OptionsProposees& script) {
    if (script.roles || script.notes)
        return 3;
    return script.radio1.isEmpty() ? 0 : 4;
}

void OptionsPageScript::SetupOptions(const OptionsProposees& script) {
    // Cleared first, so that an option the new script lacks does not keep the box of an earlier
    // one.
    inclureRoleIndex = inclureNoteIndex = -1;
    // One option takes the first box; with both, roles come first.
    int montrees = 0;
    const auto montrer = [this, &montrees](const QString& legende) {
        Case& c = inclure[montrees++];
        c.visible = true;
        c.legende = legende;
        // Already incremented, so the number counts from 1: notes alone get box 1, roles with
        // notes get 1 and 2.
        return montrees;
    };
    if (script.roles)
        inclureRoleIndex = montrer(lsRechercheInternet::kInclureLesRoles());
    if (script.notes)
        inclureNoteIndex = montrer(lsRechercheInternet::kInclureLesNotes());
    for (int i = montrees; i < int(inclure.size()); ++i)
        inclure[i].visible = false;

    radiosVisibles = !script.radio1.isEmpty();
    if (radiosVisibles) {
        legendeRadio1 = script.radio1;
        legendeRadio2 = script.radio2;
    }
}

bool OptionsPageScript::Inclure(int indice) const {
    return indice >= 1 && indice <= int(inclure.size()) && inclure[indice - 1].cochee;
}

QString OptionsPageScript::Radio(int page) const {
    // Hidden choices keep an earlier script's captions: they choose nothing.
    if ((page != 3 && page != 4) || !radiosVisibles)
        return {};
    const bool premier = page == 3 ? radio1 : radio11;
    return premier ? legendeRadio1 : legendeRadio2;
}
