#pragma once

#include "db/mrtDBBorrower.h"

#include <QString>

class mrtDBRecord;

// The active profile's settings that shape the detail page.
struct ReglagesPageDetail {
    qint64 policeTaille = 0; // -1: 80%, 1: 100%, anything else 90%
    bool infosSupport = false;
    bool langues = false;
    bool sousTitres = false;
    bool audio = false;
    bool entree = false;
    bool sortie = false;
    QString formatDates = QStringLiteral("JJ/MM/AAAA");
    QString separateurDecimal = QStringLiteral(",");
    QString monnaie;
};

// The page's actions whose window or service may be missing: an action that cannot be carried out
// is not offered.
struct ActionsPageDetail {
    bool preter = false;  // the "Lend" button: the lending window
    bool affiche = false; // the poster as a link: the poster viewer
    bool liens = false;   // the trailer and film buttons: opening a film's links
};

// The pages of the detail view, as self-contained XHTML text.
namespace PageDetail {

// The page of one film read with its poster, with its loans (oldest first). `avis`, when given, says
// at the top of the page what could not be read.
QString Film(const mrtDBRecord& film, const mrtDBBorrowerList& prets, const ReglagesPageDetail& reglages,
             const ActionsPageDetail& actions, bool sombre, const QString& avis = QString());

// The placeholder: kind 0 "No selection", any other kind "Multiple selection".
QString Placeholder(int kind, bool sombre);

// The page shown when the selected film cannot be read, with what went wrong (the engine's text).
QString Illisible(const QString& erreur, bool sombre);

// The comments without their first poster and fan-art address blocks.
QString SansBlocsImages(const QString& commentaires);

} // namespace PageDetail
