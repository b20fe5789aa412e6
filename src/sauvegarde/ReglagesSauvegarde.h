#pragma once

#include "db/ParametresConnexion.h"
#include "sauvegarde/Sauvegarde.h"

#include <QStringList>
#include <QVariant>

class ReglagesProfil;

// The automatic-backup intervals that the backup and migration windows offer, in days.
const QStringList& FrequencesSauvegarde();
// The item of a stored "sauvegarde_frequence": its value's place in the list, else the "7" item.
int IndexFrequence(const QVariant& stockee);

// How to open profile `profil`'s database, read from the preferences.
ParametresConnexion ParametresDuProfil(const ReglagesProfil& reglages, const QString& profil);

// The rows of the backup window for every profile (names sorted): the last backup in the active
// profile's date format, or "Never".
QList<LigneSauvegarde> LignesDeSauvegarde(const ReglagesProfil& reglages);
// A stored date and time in the active profile's display form; empty for none.
QString DateAffichee(const ReglagesProfil& reglages, const QString& stockee);
// Where the backup folder chooser opens: the saved backup folder when it is a folder, else the
// Documents folder when it is one, else the home folder.
QString DossierDepartSauvegarde(const QString& sauve, const QString& documents, const QString& maison);
