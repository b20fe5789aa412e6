#pragma once

#include <chrono>

// The watchdog of the test programs that drive the web engine. The program's start, each test case and
// the program's end each get a bound, well under CTest's own limit: one that runs past it prints what
// hung, the stacks of every thread of the program and of its helper processes, then aborts the program,
// instead of a silent wait until CTest kills it.
namespace garde {

constexpr std::chrono::seconds kBorneCas{120};
constexpr std::chrono::seconds kBorneDebutFin{60};

// Called first thing in main: arms the bound of the start and follows the test cases from then on.
void Demarrer();
// Gives what runs now another bound, counted from now (the watchdog's own tests).
void Borner(std::chrono::milliseconds borne);

} // namespace garde
