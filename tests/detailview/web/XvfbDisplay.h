#pragma once

// The web-view tests draw on the private X server of ./test.sh (MRT_XVFB_DISPLAY); without one they
// are skipped. Chosen before the test program's Qt application starts, with the session bus below
// unless the environment names one.
namespace xvfb {
// A bus that does not exist: nothing connects to it, and nothing starts one.
constexpr char kSansBus[] = "unix:path=/nonexistent/marovinta-test-bus";

bool Disponible();
} // namespace xvfb
