#pragma once

#include "app/gui/App.h"
#include "prefs/CredentialStore.h"

#include <QString>
#include <QVariantList>

// One launch of the application as main() starts it (App: preferences folder, list settings,
// database, main window, opening), on a preferences folder whose active profile opens a generated
// collection and shows every film of it in the list.
namespace AppLaunch {

// The preferences tree under `folder`, written once: the first-run settings of the setup wizard (no
// version check, no backup reminder, no first film), the profile on the collection of `films` films,
// films taken out shown, and the list columns of the other benchmarks. `profiles` - 1 more (MySQL)
// profiles stand beside the active one. With `keyring`, the launches take the secrets from the
// system's keyring (a Secret Service must run) instead of a store in memory.
class Profile {
public:
    Profile(const QString& folder, int films, int profiles = 1, bool keyring = false);
    App::Options Options();
    QString Collection() const { return collection_; }
    // The statement and values of the list's view "All my movies" in this profile.
    QString ListSQL() const;
    QVariantList ListValues() const;

private:
    QString folder_;
    QString collection_;
    bool keyring_ = false;
    MemoryCredentialStore secrets_;
};

struct Result {
    double milliseconds = 0; // from before the App is built to the end of the list's first paint
    qint64 paintedAt = 0;    // the end of that paint on the monotonic clock (PaintWatch::PaintedAt)
    int rows = 0;            // rows in the list when it painted
};

// Builds the App, opens it, runs the event loop until the main window's list has painted, then
// destroys everything. Stops the program when the launch fails.
Result Launch(Profile& profile);

} // namespace AppLaunch
