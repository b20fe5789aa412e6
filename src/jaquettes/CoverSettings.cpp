/*
 * Turns a cover's logo and text size into fixed words, and a logo's word back into its logo.
 */
#include "jaquettes/CoverSettings.h"

QString CodeLogo(LogoJaquette logo) {
    switch (logo) {
    case LogoJaquette::Divx:
        return QStringLiteral("Divx");
    case LogoJaquette::Nero:
        return QStringLiteral("Nero");
    case LogoJaquette::BluRay:
        return QStringLiteral("Blu-ray");
    case LogoJaquette::DVD:
        break;
    }
    return QStringLiteral("DVD");
}

LogoJaquette LogoDepuisCode(const QString& code) {
    // Matching through CodeLogo keeps both directions in step; case counts, so "divx" gives DVD.
    for (LogoJaquette l : {LogoJaquette::Divx, LogoJaquette::Nero, LogoJaquette::BluRay})
        if (code == CodeLogo(l))
            return l;
    return LogoJaquette::DVD;
}

QString CodeTaille(TailleTexte taille) {
    switch (taille) {
    case TailleTexte::PlusPetite:
        return QStringLiteral("Plus petite");
    case TailleTexte::PlusGrande:
        return QStringLiteral("Plus grande");
    case TailleTexte::Normale:
        break;
    }
    // Outside the switch, so a value cast from an unlisted number still gets a word.
    return QStringLiteral("Normale");
}
