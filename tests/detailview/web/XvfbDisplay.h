#pragma once

// The web-view tests draw on the private X server of ./test.sh (MRT_XVFB_DISPLAY); without one they
// are skipped. Chosen before the test program's Qt application starts.
namespace xvfb {
bool Disponible();
}
