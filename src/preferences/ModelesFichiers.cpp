/*
 * Lists, renames and trashes cover templates and theme folders, and words the cause of a failure
 * for the user. A rename checks both names, looks for another template with the new name, makes
 * sure the old one is on disk, and only then moves it through DeplacementFichier. That order
 * decides which outcome is told when several apply. Folders are read again at each call and
 * nothing is cached, so a change made by another program shows at the next one.
 */
#include "preferences/ModelesFichiers.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/Corbeille.h"
#include "db/SQLiteNatif.h"
#include "jaquettes/ModeleJaquette.h"
#include "preferences/DeplacementFichier.h"
#include "preferences/TextesPreferences.h"
#include "scripts/lsScripts.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace ModelesFichiers {

namespace {

bool estJaquette(const QFileInfo& f) {
    const QString nom = f.fileName();
    // The length test leaves out a file named just ".XML", whose template name would be empty.
    return f.isFile() && nom.size() > 4 && nom.right(4).compare(u".XML", Qt::CaseInsensitive) == 0;
}

// A plain name that can stand as one path element.
bool nomSimple(const QString& nom) {
    if (nom.isEmpty() || nom == u"." || nom == u"..")
        return false;
    // The name is later joined to a folder path, where a slash would lead elsewhere. Backslash,
    // colon and control characters are refused too, even on a system that allows them.
    for (const QChar c : nom) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return Commun::NomFichierAutorise(nom);
}

// A name the folder may hold, as another program or system gave it: one path element.
bool nomDuDossier(const QString& nom) {
    // Looser than nomSimple: "a:b" is accepted as an old name but not as a new one. Only what
    // would leave the folder or cut the path short is refused.
    return !nom.isEmpty() && nom != u"." && nom != u".." && !nom.contains(u'/') && !nom.contains(QChar(0));
}

// The checks shared by both renames; Fait when the rename may go on. The new name is one the program
// makes; the old one may be any that the folder holds, which the rename is the way to be rid of.
Renommage verifier(const QString& ancien, const QString& nouveau, const QStringList& reserves) {
    if (!NomAutorise(nouveau, reserves) || !nomDuDossier(ancien))
        return Renommage::Interdit;
    // Changing "noir" to "Noir" ends here, before the disk is touched. The callers' search for a
    // clash ignores case too, and would otherwise find the template itself and answer Existe.
    if (nouveau.compare(ancien, Qt::CaseInsensitive) == 0)
        return Renommage::Identique;
    return Renommage::Fait;
}

// Records the cause if the caller asked for one and returns Echec, so that a failing step can
// leave in one statement.
Renommage echec(QString* pourquoi, const QString& cause) {
    if (pourquoi)
        *pourquoi = cause;
    return Renommage::Echec;
}

QString disparu(const QString& dossier) {
    return Commun::LibelleDynamique(TextesPreferences::kCauseModeleDisparu(),
                                    QDir::toNativeSeparators(dossier));
}

} // namespace

bool NomAutorise(const QString& nom, const QStringList& reserves) {
    if (!nomSimple(nom))
        return false;
    for (const QString& r : reserves) {
        if (nom.compare(r, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

QStringList Jaquettes(const QString& dossier) {
    return ModeleJaquette::Liste(dossier);
}

QStringList Themes(const QString& dossier) {
    // Hidden folders are listed as well, so RenommerTheme also sees a clash with one of them.
    QStringList noms = QDir(dossier).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    Commun::TrierNoms(noms);
    return noms;
}

QStringList FichiersJaquette(const QString& dossier, const QString& nom) {
    QStringList fichiers;
    const QDir d(dossier);
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // The extension matches in any case but the name must match exactly: "Noir.XML" and
        // "Noir.xml" both belong to "Noir", "noir.XML" does not.
        if (estJaquette(f) && f.fileName().chopped(4) == nom)
            fichiers << f.filePath();
    }
    return fichiers;
}

Renommage RenommerJaquette(const QString& dossier, const QString& ancien, const QString& nouveau,
                           const QStringList& reserves, QString* pourquoi) {
    if (const Renommage r = verifier(ancien, nouveau, reserves); r != Renommage::Fait)
        return r;
    // Case is ignored because "Noir.XML" and "noir.XML" are one file on a disk that does not tell
    // case apart.
    for (const QString& nom : Jaquettes(dossier)) {
        if (nom.compare(nouveau, Qt::CaseInsensitive) == 0)
            return Renommage::Existe;
    }
    const QStringList actuels = FichiersJaquette(dossier, ancien);
    if (actuels.isEmpty())
        return echec(pourquoi, disparu(dossier));
    // The other files would keep the template listed under its old name.
    if (actuels.size() > 1) {
        QStringList noms;
        for (const QString& f : actuels)
            noms << QFileInfo(f).fileName();
        return echec(pourquoi, Commun::LibelleDynamique(TextesPreferences::kCauseModeleEnDouble(),
                                                        QDir::toNativeSeparators(dossier),
                                                        noms.join(QStringLiteral(", "))));
    }
    QString cause;
    // The extension is always written in capitals: "Noir.xml" renamed to "Nuit" becomes
    // "Nuit.XML".
    if (!DeplacementFichier::Renommer(actuels.first(),
                                      QDir(dossier).filePath(nouveau + QStringLiteral(".XML")), &cause))
        return echec(pourquoi, cause);
    return Renommage::Fait;
}

Renommage RenommerTheme(const QString& dossier, const QString& ancien, const QString& nouveau,
                        const QStringList& reserves, QString* pourquoi) {
    if (const Renommage r = verifier(ancien, nouveau, reserves); r != Renommage::Fait)
        return r;
    const QDir d(dossier);
    for (const QString& nom : Themes(dossier)) {
        if (nom.compare(nouveau, Qt::CaseInsensitive) == 0)
            return Renommage::Existe;
    }
    if (!QFileInfo(d.filePath(ancien)).isDir())
        return echec(pourquoi, disparu(dossier));
    const QDir theme(d.filePath(ancien));
    const QString fichier = theme.filePath(ancien + QStringLiteral(".xml"));
    const QString fichierRenomme = theme.filePath(nouveau + QStringLiteral(".xml"));
    // A theme folder may lack a file of its own name; then the folder alone is renamed.
    const bool avecFichier = QFileInfo(fichier).isFile();
    QString cause;
    // The inner file goes first, while the folder still has its old name, since both file paths
    // are built on that name and would lead nowhere once the folder has moved.
    if (avecFichier && !DeplacementFichier::Renommer(fichier, fichierRenomme, &cause))
        return echec(pourquoi, cause);
    if (!DeplacementFichier::Renommer(d.filePath(ancien), d.filePath(nouveau), &cause)) {
        // The folder has kept its old name, so both paths still hold for the way back. The outcome
        // of this step is not looked at: the cause told stays that of the folder.
        if (avecFichier)
            DeplacementFichier::Renommer(fichierRenomme, fichier);
        return echec(pourquoi, cause);
    }
    return Renommage::Fait;
}

bool Jeter(const QString& chemin, QString* pourquoi) {
    if (chemin.isEmpty() || !QFileInfo::exists(chemin))
        return true;
    const int resultat = Commun::MoveToTrash(QFileInfo(chemin));
    if (resultat == Commun::kCorbeilleOK)
        return true;
    // absolutePath gives the folder that holds the item, for a theme the parent of its folder:
    // taking an entry out needs write permission there.
    if (pourquoi) {
        // Nothing leaves a folder that cannot be written, whatever the Trash.
        if (::access(QFile::encodeName(QFileInfo(chemin).absolutePath()).constData(), W_OK) != 0)
            *pourquoi = SQLiteNatif::CauseSysteme(errno);
        else
            *pourquoi = resultat == Commun::kCorbeilleIndisponible
                            ? lsScripts::kCorbeilleIndisponible()
                            : TextesPreferences::kCauseCorbeilleEchec();
    }
    return false;
}

bool JeterJaquette(const QString& dossier, const QString& nom, QString* pourquoi) {
    const QStringList fichiers = FichiersJaquette(dossier, nom);
    // Files moved before a failure stay in the Trash, so false can mean that part of the template
    // is gone. With no file at all the answer is true.
    for (const QString& f : fichiers) {
        if (!Jeter(f, pourquoi))
            return false;
    }
    return true;
}

} // namespace ModelesFichiers
