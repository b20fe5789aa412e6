// The same for the tests of windows.
#include "fenetres.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
