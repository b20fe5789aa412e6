#pragma once

namespace Commun {

// Before the application object is made: the detail view's web engine wants one shared GL context,
// its sandbox cannot run as root (the flags are left alone when the environment gives some), and its
// pages are read to a screen reader (the engine keeps that off on Linux unless asked).
void PreparerMoteurWeb();

// Mesa writes its shader cache through a mapped file, which kills the program (SIGBUS) once the disk is
// full: where the cache's disk has little room left, the cache is turned off, unless the environment says.
void EpargnerLeCacheDesShaders();

} // namespace Commun
