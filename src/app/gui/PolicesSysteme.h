#pragma once

#include <QFont>

// The platform's interface font ("System") and its small variant ("SmallSystem").
namespace PolicesSysteme {
QFont Systeme(qreal taille = 0);
QFont PetiteSysteme(qreal taille = 0);
} // namespace PolicesSysteme
