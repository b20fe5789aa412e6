#pragma once
// Waits that run the event loop and fail the GoogleTest test when their condition never holds
// (Qt's own QTRY_ macros report to the Qt test logger only, which a GoogleTest run does not watch).
#include <QTest>
#include <gtest/gtest.h>

#define MRT_ATTENDRE_VRAI_DELAI(condition, delaiMs)                                                          \
    do {                                                                                                     \
        ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(condition); }, delaiMs)) << #condition;      \
    } while (false)
#define MRT_ATTENDRE_VRAI(condition) MRT_ATTENDRE_VRAI_DELAI(condition, 5000)
#define MRT_ATTENDRE_EGAL_DELAI(valeur, attendue, delaiMs)                                                   \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&]() -> bool { return (valeur) == (attendue); }, delaiMs);                    \
        ASSERT_EQ(valeur, attendue);                                                                         \
    } while (false)
#define MRT_ATTENDRE_EGAL(valeur, attendue) MRT_ATTENDRE_EGAL_DELAI(valeur, attendue, 5000)
