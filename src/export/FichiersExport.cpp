/*
 * Puts the export's files and folders on disk under names that are free and fit the disk's limit.
 * AfficheExport passes a stored JPEG on byte for byte where it can and encodes the picture
 * otherwise; both ways end in EcrireFichier. CreerPremierLibre makes the dated and backup folders,
 * trying names in turn, while Disponible only looks for a free name and leaves the making to its
 * caller. Nothing is kept between calls.
 */
#include "export/FichiersExport.h"

#include "core/CommunFichiers.h"
#include "core/CommunImages.h"
#include "core/EcritureAtomique.h"
#include "core/lsCommuns.h"
#include "db/SQLiteNatif.h"
#include "export/lsExport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace FichiersExport {

Erreur EcrireFichier(const QString& chemin, const QByteArray& contenu) {
    const QFileInfo info(chemin);
    // exists() follows a link and is false when its target is gone, so isSymLink has to be asked
    // separately for such a link to be refused.
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return lsExport::kCausePasUnFichier();
    EcritureAtomique::Fichier fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return fichier.errorString();
    const bool ecrit = EcritureAtomique::Ecrire(fichier, contenu);
    const EcritureAtomique::Resultat r = EcritureAtomique::Terminer(fichier, ecrit);
    if (r)
        return {};
    // An empty Erreur means written, so a failure without a cause must be given a text here or the
    // caller would take it for a success.
    return r.cause.isEmpty() ? EcritureAtomique::CauseEcritureIncomplete() : r.cause;
}

QString NomAffiche(qint64 idFilm) {
    return QStringLiteral("Marovinta_%1.JPG").arg(idFilm, 5, 10, QLatin1Char('0'));
}

QImage AfficheAExporter(const QImage& affiche, bool reduire, int largeurMax, int hauteurMax) {
    QImage source = affiche;
    if (reduire) {
        const int l = largeurMax > 0 ? largeurMax : source.width();
        const int h = hauteurMax > 0 ? hauteurMax : source.height();
        QImage reduite = Commun::ModifierEchelleImage(source, l, h);
        // A null or same-size result is dropped, so that the test below can still return the
        // poster itself.
        if (!reduite.isNull() && reduite.size() != affiche.size())
            source = reduite;
    }
    // Unchanged, the poster is written as the file it came from.
    if (source.size() == affiche.size() && !affiche.hasAlphaChannel())
        return affiche;
    // RGB32 has no transparency and a new QImage holds undefined pixels, so white goes in before
    // the poster is drawn over it.
    QImage copie(source.size(), QImage::Format_RGB32);
    copie.fill(Qt::white);
    QPainter p(&copie);
    p.drawImage(0, 0, source);
    return copie;
}

Erreur EcrireAffiche(const QImage& affiche, const QString& chemin) {
    const QByteArray jpeg = Commun::FichierJPEG(affiche);
    if (jpeg.isEmpty())
        return lsExport::kCauseImageNonEncodee();
    return EcrireFichier(chemin, jpeg);
}

AfficheExport AfficheExport::DuFichier(const QByteArray& fichier) {
    AfficheExport a;
    if (fichier.isEmpty())
        return a;
    // The two opening bytes spare other files the reader; format and size then come from the
    // header, without decoding the picture. Damage further on is not seen here, so Presente may be
    // true while Image gives null.
    if (fichier.startsWith("\xFF\xD8")) {
        QBuffer tampon;
        tampon.setData(fichier);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon);
        if (lecteur.format() == "jpeg" && lecteur.size().isValid()) {
            a.jpeg_ = fichier;
            return a;
        }
    }
    // Any other file decoded now, as the film's record reads it (its JPEG file kept beside the picture).
    if (!Commun::EstDessin(fichier))
        a.image_.loadFromData(fichier);
    Commun::RetenirFichierJPEG(a.image_, fichier);
    return a;
}

QImage AfficheExport::Image() const {
    // The file and the picture are never both held: DuFichier returns once jpeg_ is set, and the
    // constructor sets image_ alone.
    if (jpeg_.isEmpty())
        return image_;
    QImage image;
    image.loadFromData(jpeg_);
    return image;
}

std::optional<Erreur> AfficheExport::Ecrire(const QString& chemin) const {
    if (!jpeg_.isEmpty())
        return EcrireFichier(chemin, jpeg_);
    if (image_.isNull())
        return std::nullopt;
    return EcrireAffiche(image_, chemin);
}

std::optional<Erreur> AfficheExport::Ecrire(const QString& chemin, bool reduire, int largeurMax,
                                            int hauteurMax) const {
    if (!jpeg_.isEmpty() && !reduire)
        return EcrireFichier(chemin, jpeg_);
    const QImage image = Image();
    if (image.isNull())
        return std::nullopt;
    // AfficheAExporter returns its argument when nothing changes, and copies of a QImage share one
    // cacheKey. Equal keys thus mean untouched pixels, and the stored file is written without a
    // second lossy encoding.
    const QImage sortie = AfficheAExporter(image, reduire, largeurMax, hauteurMax);
    // Unchanged (the same picture), the poster is its file.
    if (!jpeg_.isEmpty() && sortie.cacheKey() == image.cacheKey())
        return EcrireFichier(chemin, jpeg_);
    return EcrireAffiche(sortie, chemin);
}

namespace {

// Makes the folder `chemin`; 0, or the system's error number.
int creerDossier(const QString& chemin) {
    // errno is read in the same expression, before freeing the encoded name or another call can
    // change it.
    return ::mkdir(QFile::encodeName(chemin).constData(), 0777) == 0 ? 0 : errno;
}

// No folder: why, for the system's error `erreur`, in `cause` (in the interface's language for a folder
// that cannot be written or a full disk).
QString echecDossier(QString* cause, int erreur) {
    if (cause)
        *cause = SQLiteNatif::CauseSysteme(erreur);
    return {};
}

// Makes in `parent` the first folder of the names `nom(1)`, `nom(2)`... that nothing holds yet; its path.
// A failure because another run took the name meanwhile: the next name is tried.
QString CreerPremierLibre(const QString& parent, QString* cause, const std::function<QString(int)>& nom) {
    if (!QFileInfo(parent).isDir())
        return echecDossier(cause, ENOENT);
    const QDir dir(parent);
    for (int k = 1; k < 100000; ++k) {
        const QString chemin = dir.filePath(nom(k));
        const QFileInfo info(chemin);
        if (info.exists() || info.isSymLink())
            continue;
        // mkdir fails if the name is taken, so a folder returned from here was made by this call
        // and not by another run.
        const int e = creerDossier(chemin);
        if (e == 0)
            return QFileInfo(chemin).isDir() ? chemin : QString();
        if (e != EEXIST)
            return echecDossier(cause, e);
    }
    return echecDossier(cause, EEXIST);
}

// `octets`: what the candidate and `suffixe` may take on disk.
QString Disponible(const QString& dossier, const QString& nom, const QString& suffixe, qsizetype octets) {
    const QFileInfo d(dossier);
    if (!d.isDir() || nom.isEmpty() || !Commun::NomFichierAutorise(nom))
        return {};
    const QDir dir(dossier);
    const auto couper = [&](const QString& fin) -> QString {
        // The counter and the suffix are paid for first: with 248 bytes, "-12" and ".nfo" take 7
        // and leave 241 to the name.
        return CouperNom(nom, octets - QFile::encodeName(fin + suffixe).size()) + fin;
    };
    QString candidat = couper(QString());
    if (candidat.isEmpty())
        return {};
    // Each candidate is cut from `nom` again, so counters do not pile up: film, film-1, film-2.
    // The name is not reserved, only free at the time of the look.
    for (qint64 n = 1; QFileInfo::exists(dir.filePath(candidat + suffixe)) ||
                       QFileInfo(dir.filePath(candidat + suffixe)).isSymLink();
         ++n)
        candidat = couper(u'-' + QString::number(n));
    return candidat;
}

} // namespace

QString CouperNom(const QString& nom, qsizetype octets) {
    if (QFile::encodeName(nom).size() <= octets)
        return nom;
    // Whole characters only: never half a surrogate pair or a letter without its accents.
    QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, nom);
    // The last boundary whose prefix still fits: in UTF-8 "été" takes 5 bytes, so a limit of 4
    // keeps "ét" (3 bytes).
    qsizetype garde = 0;
    for (qsizetype fin = caracteres.toNextBoundary(); fin > 0; fin = caracteres.toNextBoundary()) {
        if (QFile::encodeName(nom.left(fin)).size() > octets)
            break;
        garde = fin;
    }
    return nom.left(garde);
}

QString DossierDisponible(const QString& dossier, const QString& nom) {
    const QString libre = Disponible(dossier, nom, QString(), kOctetsNom);
    return libre.isEmpty() ? QString() : QDir(dossier).filePath(libre);
}

QString NFODisponible(const QString& dossier, const QString& nom) {
    // 255 less 7 leaves 248 bytes for the name with its .nfo; DossierDisponible keeps no such
    // margin, as a folder is not written through a temporary file.
    return Disponible(dossier, nom, QStringLiteral(".nfo"), kOctetsNom - kOctetsTemporaire);
}

QString NomDossierDate(const QDateTime& moment, int candidat) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    QString nom = QStringLiteral("Marovinta_%1%2%3%4%5%6")
                      .arg(d.year())
                      .arg(d.month(), 2, 10, QLatin1Char('0'))
                      .arg(d.day(), 2, 10, QLatin1Char('0'))
                      .arg(t.hour(), 2, 10, QLatin1Char('0'))
                      .arg(t.minute(), 2, 10, QLatin1Char('0'))
                      .arg(t.second(), 2, 10, QLatin1Char('0'));
    // Candidate 1 is the bare stamp; 2 adds 02.data and 12 adds 12.data.
    if (candidat >= 2)
        nom += QStringLiteral("%1.data").arg(candidat, 2, 10, QLatin1Char('0'));
    return nom;
}

QString CreerDossierDate(const QString& parent, const QDateTime& moment, QString* cause) {
    return CreerPremierLibre(parent, cause, [&moment](int k) { return NomDossierDate(moment, k); });
}

bool CreerDossier(const QString& chemin, QString* cause) {
    // Unlike in CreerPremierLibre, a name already taken is a failure here, even when it is a
    // folder.
    const int e = creerDossier(chemin);
    if (e != 0)
        echecDossier(cause, e);
    return e == 0;
}

QString DossierImpossible(const QString& parent, const QString& cause) {
    // Both values go in by one arg call, so a path holding %2 is not taken for a place to fill.
    return lsExport::kEcritureImpossible().arg(QDir::toNativeSeparators(parent), cause);
}

NomsSauvegarde NomsSauvegardeProfil(const QString& profil) {
    const QString films = QStringLiteral("_Marovinta_") + lsCommuns::kLibelleFilms() + QStringLiteral(".XML");
    const QString emprunts =
        QStringLiteral("_Marovinta_") + lsCommuns::kLibelleEmprunts() + QStringLiteral(".XML");
    const QString affiches = u'_' + lsCommuns::kLibelleAffiches();
    // The files are written through a temporary file; the posters folder is made as it is named.
    const qsizetype suffixes = std::max({QFile::encodeName(films).size() + kOctetsTemporaire,
                                         QFile::encodeName(emprunts).size() + kOctetsTemporaire,
                                         QFile::encodeName(affiches).size()});
    // One cut, set by the longest ending, serves all three names, so they keep the same prefix: an
    // ending of 35 bytes, margin included, leaves 220 to the profile.
    const QString p = CouperNom(Commun::CreerNomFichierAutorise(profil), kOctetsNom - suffixes);
    return {p + films, p + emprunts, p + affiches};
}

QString CreerDossierSauvegarde(const QString& parent, const QDateTime& moment, QString* cause) {
    const QString base =
        QStringLiteral("Marovinta_backup_") + moment.toString(QStringLiteral("yyyyMMddHHmmss"));
    return CreerPremierLibre(parent, cause, [&base](int k) {
        return k == 1 ? base : base + QStringLiteral("_%1").arg(k, 2, 10, QLatin1Char('0'));
    });
}

} // namespace FichiersExport
