#pragma once

#include <cstdint>

struct lua_State;

// Called by the guarded functions every so many steps of their own work, with the number of steps
// done since the last call; it raises the runaway error when the run's budget is spent.
using ControleBudget = void (*)(lua_State* L, std::int64_t pas);

// Replaces the functions of the string and table libraries that can run long inside one call
// (string.find, match, gmatch, gsub, rep, table.insert, remove, move, sort, concat, unpack) by versions
// that give the same results and call `controle` as they work. `pas` keeps the steps not yet reported
// from one call to the next; it outlives the state. The string and table libraries must be open.
void RemplacerFonctionsLongues(lua_State* L, ControleBudget controle, std::int64_t* pas);
