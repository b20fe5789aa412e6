#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace AffichesImport {

// The line saying that the posters of `dossier` cannot be looked for, with the system's reason: the
// folder is gone, is no folder, or cannot be entered. Empty when it can, or for no path.
QString DossierIllisible(const QString& dossier);

// The poster the export wrote for film `id` in `dossier`: "Marovinta_" + the ID on at least five
// digits + ".JPG", else the same name with ".PNG"; no picture when neither opens. `erreur`, when given,
// gets the reader's text of the first of those files that is there but cannot be read, when none opens;
// or DossierIllisible's line when the folder cannot be looked in, given in `erreurDossier` instead when
// that is. With `cote`, the picture is for a thumbnail of that side (Commun::LireImageFichier).
QImage ReadPosterID(const QString& dossier, qint64 id, QString* erreur = nullptr,
                    QString* erreurDossier = nullptr, int cote = 0);

// The line saying that neither of the files ReadPosterID looks for film `id` is in `dossier`.
QString AfficheAbsente(const QString& dossier, qint64 id);

// The film ID of a staged "ID" text, when it is a whole number.
std::optional<qint64> IdentifiantFilm(const QString& texte);

} // namespace AffichesImport
