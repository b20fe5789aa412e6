#pragma once
// Waits that run the event loop and fail the GoogleTest test when their condition never holds
// (Qt's own QTRY_ macros report to the Qt test logger only, which a GoogleTest run does not watch).
// A wait ends as soon as its condition holds; its deadline only bounds a failure, so it is never
// shorter than a minute: a machine with every core busy may take many times the usual time.
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace attente {
constexpr int kDelaiMinimalMs = 60000;
inline int Delai(int demandeMs) {
    return std::max(demandeMs, kDelaiMinimalMs);
}
} // namespace attente

#define MRT_ATTENDRE_VRAI_DELAI(condition, delaiMs)                                                          \
    do {                                                                                                     \
        ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(condition); }, attente::Delai(delaiMs)))     \
            << #condition;                                                                                   \
    } while (false)
#define MRT_ATTENDRE_VRAI(condition) MRT_ATTENDRE_VRAI_DELAI(condition, 5000)
#define MRT_ATTENDRE_EGAL_DELAI(valeur, attendue, delaiMs)                                                   \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&]() -> bool { return (valeur) == (attendue); }, attente::Delai(delaiMs));    \
        ASSERT_EQ(valeur, attendue);                                                                         \
    } while (false)
#define MRT_ATTENDRE_EGAL(valeur, attendue) MRT_ATTENDRE_EGAL_DELAI(valeur, attendue, 5000)
