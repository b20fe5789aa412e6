#pragma once

namespace Commun {

// Before the application object is made: the detail view's web engine wants one shared GL context,
// and its sandbox cannot run as root (the flags are left alone when the environment gives some).
void PreparerMoteurWeb();

} // namespace Commun
