/*
 * Gives the shared transfer state its storage, idle and zero at start.
 */
#include "mobile/MMobile.h"

namespace MMobile {
bool mobileIsServerRunning = false;
bool mobileIsLoading = false;
qint64 mobileTotalBytes = 0;
qint64 mobileTransferedBytes = 0;
} // namespace MMobile
