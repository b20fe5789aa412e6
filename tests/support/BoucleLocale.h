#pragma once

#include "reseau/ControleAdresses.h"

// Lets the requests of downloaded code and the addresses taken from replies reach the servers that
// tests start on 127.0.0.1, for the life of the object (the program's own setting, off by default).
class BoucleLocale {
public:
    BoucleLocale() { ControleAdresses::PermettreBoucle(true); }
    ~BoucleLocale() { ControleAdresses::PermettreBoucle(false); }
    BoucleLocale(const BoucleLocale&) = delete;
    BoucleLocale& operator=(const BoucleLocale&) = delete;
};
