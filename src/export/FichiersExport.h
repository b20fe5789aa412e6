#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

// What the export writers share to put their files on disk.
namespace FichiersExport {

// The outcome of writing one file: empty when written, else the system's words.
using Erreur = QString;

// Writes `contenu` into `chemin` through a temporary file that replaces it once whole: a failed write
// keeps the old file. A link, or anything but a regular file, of that name is refused.
Erreur EcrireFichier(const QString& chemin, const QByteArray& contenu);

// "Marovinta_" and the film's ID on at least five digits, ".JPG": film 7 gives Marovinta_00007.JPG.
QString NomAffiche(qint64 idFilm);

// The poster as it is saved: reduced or enlarged to the box when `reduire` (a maximum of 0 or less
// stands for the picture's own side), in a 32-bit copy; the poster itself when it keeps its size and
// has no transparency to lay on white.
QImage AfficheAExporter(const QImage& affiche, bool reduire, int largeurMax, int hauteurMax);

// The poster as a JPEG file into `chemin`, as EcrireFichier writes: the file it was read from while it
// is unchanged (Commun::FichierJPEG), else encoded at the encoder's default quality.
Erreur EcrireAffiche(const QImage& affiche, const QString& chemin);

// A film's poster as the export writes it: a picture, or the file it is stored as, decoded only where it
// must be encoded again. A stored JPEG file whose header reads is written as it is while it keeps its
// size (as its picture, decoded, would be: Commun::FichierJPEG); any other file is decoded when read.
class AfficheExport {
public:
    AfficheExport() = default;
    explicit AfficheExport(QImage image) : image_(std::move(image)) {}
    static AfficheExport DuFichier(const QByteArray& fichier);

    // There is a picture to write: a picture, a JPEG file whose header reads, another file that decoded.
    bool Presente() const { return !jpeg_.isEmpty() || !image_.isNull(); }
    // The picture, decoded from a JPEG file at each call; null when it does not decode.
    QImage Image() const;
    // Writes it into `chemin` as EcrireAffiche writes its picture; none when it has no picture.
    std::optional<Erreur> Ecrire(const QString& chemin) const;
    // The same after AfficheAExporter.
    std::optional<Erreur> Ecrire(const QString& chemin, bool reduire, int largeurMax, int hauteurMax) const;

private:
    QByteArray jpeg_;
    QImage image_;
};

// The bytes a file's name holds, and those a whole-or-nothing write (EcritureAtomique) adds to the
// name of its temporary file (".XXXXXX").
inline constexpr qsizetype kOctetsNom = 255;
inline constexpr qsizetype kOctetsTemporaire = 7;
// `nom` cut at a character's boundary so that its name on disk (QFile::encodeName) takes at most
// `octets` bytes; a name that fits stays whole.
QString CouperNom(const QString& nom, qsizetype octets);

// The first of `nom`, nom-1, nom-2... that nothing in `dossier` bears, as a path in it; empty when
// `dossier` is no folder or `nom` cannot be a file name there. A name too long for the disk is cut
// before its counter.
QString DossierDisponible(const QString& dossier, const QString& nom);
// The first of `nom`, nom-1, nom-2... for which `dossier` holds nothing named that + ".nfo"; empty as
// above. The name is cut so that that + ".nfo" can be written whole.
QString NFODisponible(const QString& dossier, const QString& nom);

// The name of the dated export folder: "Marovinta_" and the stamp yyyyMMddHHmmss, then from the second
// candidate (k = 2, 3...) k on at least two digits and ".data".
QString NomDossierDate(const QDateTime& moment, int candidat);
// Makes the first free dated folder in `parent`; its path, or empty when none could be made (then
// `cause` gets why: a folder that cannot be written, a full disk... in the interface's language).
QString CreerDossierDate(const QString& parent, const QDateTime& moment, QString* cause = nullptr);

// Makes the folder `chemin`; false when the system would not, with why in `cause` as above.
bool CreerDossier(const QString& chemin, QString* cause = nullptr);

// What an export says of a folder it could not make in `parent`: that `parent` could not be written,
// and why.
QString DossierImpossible(const QString& parent, const QString& cause);

// The names of a full backup for profile `profil` (its characters a file name cannot hold made "_"):
// the films file, the loans file and the posters folder. A profile name too long for them is cut
// (CouperNom) so that each, and the temporary file of a whole-or-nothing write, fits in a name.
struct NomsSauvegarde {
    QString films;
    QString emprunts;
    QString affiches;
};
NomsSauvegarde NomsSauvegardeProfil(const QString& profil);
// Makes the backup folder "Marovinta_backup_" and the stamp yyyyMMddHHmmss in `parent`; when that
// name is taken, the first free of the name followed by "_02", "_03"... Its path, or empty when none
// could be made, with the reason in `cause` as above.
QString CreerDossierSauvegarde(const QString& parent, const QDateTime& moment, QString* cause = nullptr);

} // namespace FichiersExport
