#pragma once

#include <QString>

// Makes the folder `chemin` with the folders it lies in; true when it is there. Otherwise `cause` (when
// given) says why the first folder that could not be made was refused, as the system tells it.
bool CreerDossier(const QString& chemin, QString* cause = nullptr);
