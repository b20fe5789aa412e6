#pragma once

#include <QString>

// The DVDfr terms of use as the terms window shows them: the text and where its two addresses lie
// (0-based character positions, each end just after the address's last character).
struct MentionLegaleDVDfr {
    static const QString kDomaine;
    static const QString kAdresseInfosLegales;
    static const QString kAdresseLicensing;

    QString texte;
    QString intro;
    int beginLienInfosLegales = -1;
    int endLienInfosLegales = -1;
    int beginLienLicensing = -1;
    int endLienLicensing = -1;

    // Built from the texts of the interface language (or of `langue`).
    static MentionLegaleDVDfr Construire(const QString& langue = QString());

    // The page a click at character position `p` opens, or the empty text; both bounds count.
    QString LienA(int p) const;
};
