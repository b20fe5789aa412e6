#pragma once

#include "core/Localisation.h"

#include <QString>
#include <memory>

class mrtDatabase;

// Shared helpers and the few globals that the windows share for the whole run.
namespace Commun {

#define MRT_TEXT(name, english) MRT_TEXT_DECLARE_ONE(name, english)
#include "core/CommunTextes.def"
#undef MRT_TEXT
const QList<TextEntry>& Entrees();

// True when the interface language, as the program sees it, is English / French (case ignored).
bool LangueAnglaise();
bool LangueFrancaise();

// Replaces "%1" to "%4" in turn by the four values.
QString LibelleDynamique(const QString& modele, const QString& v1 = QString(), const QString& v2 = QString(),
                         const QString& v3 = QString(), const QString& v4 = QString());

// Called once by the film list's mouse-down handling; does nothing.
inline void LeftButtonUp() {}

// --- Shared state -----------------------------------------------------------------------------
inline std::shared_ptr<mrtDatabase> currentDB;
inline qint64 gCurID = 0;
inline QString gModeAffichage;
inline qint64 gNbDVDBase = 0;
inline bool gPreferencesIncorrectes = false;
inline bool gImprimerEmprunts = false;
inline QString gColonneListe;
inline qint64 gPositionFenetrePrincipale_left = 0;
inline qint64 gPositionFenetrePrincipale_top = 0;
inline qint64 gPositionFenetrePrincipale_width = 0;
inline qint64 gPositionFenetrePrincipale_height = 0;
inline qint64 gPositionFenetrePrincipale_splitterDetail = 0;
inline qint64 gPositionFenetrePrincipale_splitterListe = 0;
inline qint64 gPositionFenetrePrincipale_splitterListeH = 0;
inline qint64 gPositionFenetrePrincipale_splitterListeV = 0;
inline qint64 gPositionFenetreInternet_left = 0;
inline qint64 gPositionFenetreInternet_top = 0;
inline qint64 gPositionFenetreInternet_width = 0;
inline qint64 gPositionFenetreInternet_height = 0;

} // namespace Commun
