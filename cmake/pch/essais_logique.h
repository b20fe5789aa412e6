// The tests' framework beside the headers of the libraries they test.
#include "logique.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
