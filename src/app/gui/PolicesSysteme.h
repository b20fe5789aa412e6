#pragma once

#include <QFont>

// The small variant ("SmallSystem") of the platform's interface font.
namespace PolicesSysteme {
QFont PetiteSysteme(qreal taille = 0);
} // namespace PolicesSysteme
