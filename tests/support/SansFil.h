#pragma once

#include <functional>

namespace testsupport {

// Runs `travail` in a child process left no room for one more thread (its limit on processes reached, as
// another user when the tests run as the administrator, whom the limit does not hold). What `travail`
// returns comes back; SansFilImpossible when the limit could not be set here; a child ended by a signal
// (`travail` waited for ever: it is given 60 s) gives minus the signal.
inline constexpr int SansFilImpossible = 100;
int SansFil(const std::function<int()>& travail);

} // namespace testsupport
