#pragma once

#include <QtGlobal>

// The transfer state that the server, its connections and the mobile window share (sizes in
// thousands of bytes). Everything runs on the interface thread.
namespace MMobile {
extern bool mobileIsServerRunning;
extern bool mobileIsLoading;
extern qint64 mobileTotalBytes;
extern qint64 mobileTransferedBytes;
} // namespace MMobile
