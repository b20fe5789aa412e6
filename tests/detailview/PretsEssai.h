#pragma once
// The loans of a film's page in the detail page's cases: one returned, one not yet.
#include "db/mrtDBBorrower.h"

#include <memory>

inline mrtDBBorrowerList DeuxPrets() {
    mrtDBBorrowerList prets;
    auto rendu = std::make_shared<mrtDBBorrower>();
    rendu->Emprunteur = QStringLiteral("Paul & Co");
    rendu->DateEmprunt = QStringLiteral("2020-01-02");
    rendu->DateRetour = QStringLiteral("2020-02-03");
    auto enCours = std::make_shared<mrtDBBorrower>();
    enCours->Emprunteur = QStringLiteral("Anne");
    enCours->DateEmprunt = QStringLiteral("2021-05-06");
    enCours->DateRetour = QStringLiteral("0000-00-00");
    prets.insert(1, rendu);
    prets.insert(2, enCours);
    return prets;
}
