#pragma once

#include <QString>

// The program's version data: what titles, the splash and About windows and written files show.
struct VersionApp {
    QString courte;     // "3.11.1"
    int stage = 3;      // 0 development, 1 alpha, 2 beta, 3 final
    int nonRelease = 1; // the build number within a stage

    // The version of this build.
    static VersionApp Courante();

    bool EstBeta() const { return stage == 2; }

    // "v 3.11.1", with " ß" and the non-release number for a beta build.
    QString TexteVersion() const;
    // The version label of the splash and About windows: TexteVersion() and " (64-bit)".
    QString TexteVersionComplete() const;
    // The "version" field of written files: "3.11.1", or "3.11.1.<non-release>" for a beta build.
    QString TexteFichier() const;
};
