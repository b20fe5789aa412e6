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

// The pages of the detail view, as self-contained XHTML text.
namespace PageDetail {

// The page of one film read with its poster, with its loans (oldest first).
QString Film(const mrtDBRecord& film, const mrtDBBorrowerList& prets, const ReglagesPageDetail& reglages,
             bool sombre);

// The placeholder: kind 0 "No selection", any other kind "Multiple selection".
QString Placeholder(int kind, bool sombre);

// The page shown when the selected film cannot be read.
QString Vide();

// The comments without their first poster and fan-art address blocks.
QString SansBlocsImages(const QString& commentaires);

} // namespace PageDetail
