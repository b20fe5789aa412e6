#pragma once

class QEvent;

namespace Commun {

// Whether a list busy loading what its choice shows should swallow this event: keys, an input method's
// text and mouse presses that would choose another row meanwhile. Tab and Shift+Tab still leave the list,
// Escape still reaches the window.
bool SaisieRetenue(const QEvent* e);

} // namespace Commun
