#pragma once

#include "core/CommunImages.h"

#include <QImage>
#include <functional>

class QWidget;

// What the poster-width rule needs from the rest of the program.
struct ContexteReductionAffiches {
    // The active profile's "preferences_generales/reduire_affiches_taille_max".
    std::function<qint64()> lireReglage;
    // Stores a new value of that setting in the active profile and writes the preferences file.
    std::function<void(qint64)> memoriserReglage;
    // The size text of a number of bytes, shown beside the poster sizes.
    Commun::TexteTailleOctets texteTaille;
    // What "Before" says of a poster read smaller than its file holds it: the file's size; empty, the
    // picture's own.
    QString avant;
};

// The rule of the active profile, changed in its preferences.
ContexteReductionAffiches ContexteReductionProfil();

namespace Commun {

// Width above which the user is asked, and the width proposed first.
constexpr int kLargeurAfficheProposee = 600;

// Applies the profile's rule to a new poster: -1 keeps it, 0 asks through the reduction dialog for
// a poster wider than 600 pixels, a positive value reduces a wider poster to that width. The
// picture may be replaced (by no picture when memory runs out while scaling).
void ControleTailleImage(QImage& image, const ContexteReductionAffiches& contexte, QWidget* parent = nullptr);

} // namespace Commun
