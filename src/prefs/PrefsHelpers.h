#pragma once

#include <QString>

// Small conversions that the preferences reading and profile creation need.
namespace PrefsHelpers {

// A new random identifier: 36 characters, upper-case hexadecimal in groups of 8-4-4-4-12.
QString GenerateUUID();

// An old colon-separated path ("Disk:Users:a:file") as a "/" path ("/Users/a/file"); other disks go
// under "/Volumes/". A path without ":" is returned unchanged. `isFolder` drops the trailing separator.
QString ConvertPath(const QString& chemin, bool isFolder);

} // namespace PrefsHelpers
