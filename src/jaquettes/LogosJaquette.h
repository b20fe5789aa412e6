#pragma once

#include "jaquettes/CoverSettings.h"

#include <QImage>

// The disc logos of the covers, drawn for this program at print size (300 dots per inch): the logo in
// black or in white on a transparent ground ("logo_dvd_black", "logo_dvd_white", "logo_nero_black"...).
// Made the first time each is asked for and kept for the run.
const QImage& ImageLogo(LogoJaquette logo, bool blanc);
QString NomImageLogo(LogoJaquette logo, bool blanc);
