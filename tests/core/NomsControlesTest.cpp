#include "core/NomsControles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// The names of the controls that show no caption exist in French too.
TEST(NomsControles, ChaqueNomASonFrancais) {
    testsupport::ExpectTranslated(NomsControles::Entrees());
}
