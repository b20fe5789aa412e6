/*
 * Builds the terms text for one language and records where its two addresses lie, so that a
 * character position can be turned back into the page to open.
 */
#include "sources/MentionLegaleDVDfr.h"

#include "sources/lsSourcesInternet.h"

const QString MentionLegaleDVDfr::kDomaine = QStringLiteral("www.dvdfr.com");
const QString MentionLegaleDVDfr::kAdresseInfosLegales =
    QStringLiteral("https://www.dvdfr.com/corporate/infoleg.php");
const QString MentionLegaleDVDfr::kAdresseLicensing =
    QStringLiteral("https://www.dvdfr.com/corporate/licensing.php");

MentionLegaleDVDfr MentionLegaleDVDfr::Construire(const QString& langue) {
    MentionLegaleDVDfr m;
    m.intro = lsSourcesInternet::kIntroMentionLegale(langue);
    // The addresses are put in by the program, so every translation holds them as they are opened.
    const QString licence = lsSourcesInternet::kLicenceDVDfr(langue)
                                .replace(QLatin1String("%1"), kDomaine)
                                .replace(QLatin1String("%2"), kAdresseInfosLegales)
                                .replace(QLatin1String("%3"), kAdresseLicensing);
    m.texte = m.intro + QStringLiteral("\n\n") + licence;
    // Searched in the finished text, after the introduction is joined and the markers are
    // replaced, since either step would shift the positions. An address that is not found leaves
    // its begin at -1, and its end then means nothing.
    m.beginLienInfosLegales = int(m.texte.indexOf(kAdresseInfosLegales));
    m.endLienInfosLegales = m.beginLienInfosLegales + int(kAdresseInfosLegales.size());
    m.beginLienLicensing = int(m.texte.indexOf(kAdresseLicensing));
    m.endLienLicensing = m.beginLienLicensing + int(kAdresseLicensing.size());
    return m;
}

QString MentionLegaleDVDfr::LienA(int p) const {
    // Testing begin first discards an address that was not found. With begin 10 and end 15,
    // position 15 still counts: it is the caret place just after the last character.
    if (beginLienInfosLegales >= 0 && beginLienInfosLegales <= p && p <= endLienInfosLegales)
        return kAdresseInfosLegales;
    if (beginLienLicensing >= 0 && beginLienLicensing <= p && p <= endLienLicensing)
        return kAdresseLicensing;
    return QString();
}
