/*
 * Builds the folder tree of a generated site and writes its files into it, reporting each step
 * through callbacks. GenererSite first makes the sub-folders and stops at the first one it can't
 * make; then it goes through the files, asking before it replaces one, and carries on past a file
 * that fails. Counters, error texts and summary gather in one result, and the summary is produced
 * on both ways out. Both callbacks are optional.
 */
#include "publication/GenerationSite.h"

#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "mainwindow/lsPublication.h"

#include "db/SQLiteNatif.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace Publication {

namespace {

// Makes the folder `chemin` and those missing above it; 0, or the system's error number of the one
// that could not be made.
int creerDossier(const QString& chemin) {
    // Works from the bottom up by recursion: for a/b/c with only a present, the call for c first
    // calls itself for b, which finds a and makes b, and then c is made. The first error number
    // met comes back unchanged.
    const QFileInfo info(chemin);
    if (info.isDir())
        return 0;
    // The root is its own parent, so the comparison below ends the recursion there. A path that
    // exists without being a folder skips the parents and goes straight to mkdir, which then
    // answers EEXIST.
    const QString parent = info.absolutePath();
    if (!info.exists() && parent != info.absoluteFilePath())
        if (const int e = creerDossier(parent))
            return e;
    // The mode is the widest one; the process's umask takes away what the user's settings forbid.
    return ::mkdir(QFile::encodeName(chemin).constData(), 0777) == 0 ? 0 : errno;
}

} // namespace

const QStringList& SousDossiers() {
    static const QStringList dossiers{QStringLiteral("css"),     QStringLiteral("img"),
                                      QStringLiteral("include"), QStringLiteral("js"),
                                      QStringLiteral("rest"),    QStringLiteral("fonts")};
    return dossiers;
}

QList<FichierSite> FichiersSite(const ReglagesPublication&, const SiteWebClass&, bool) {
    // The site's files (their text, the configuration built from the settings, the theme's parameters,
    // Bootstrap and its fonts) are not known to this program yet: none is written.
    return {};
}

ResultatGeneration GenererSite(const QString& dossier, const QList<FichierSite>& fichiers,
                               const ServicesGeneration& services, int& remplacer) {
    ResultatGeneration r;
    const auto ligne = [&](int type, const QString& texte) {
        if (services.ligne)
            services.ligne(type, texte);
    };
    // The log gets the file's name alone, while the user's text carries the full path and, if
    // there is one, the cause in brackets.
    const auto echec = [&](const QString& chemin, const QString& cause) {
        const QString texte =
            Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), QDir::toNativeSeparators(chemin)) +
            (cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + u')');
        SystemLog::Erreur(QStringLiteral("Erreur à l'écriture de ") + QFileInfo(chemin).fileName());
        r.erreurs << texte;
        ligne(kLigneErreur, texte);
    };

    // What was made and what was not, whichever way the run ends.
    const auto bilan = [&] {
        const auto dire = [&](int type, const QString& texte) {
            r.bilan << texte;
            ligne(type, texte);
        };
        dire(kLigneInfo,
             Commun::LibelleDynamique(lsPublication::kBilanDossiers(), QString::number(r.dossiersCrees),
                                      QString::number(r.dossiersExistants)));
        if (fichiers.isEmpty()) {
            dire(kLigneAlerte, lsPublication::kAucunFichierDuSite());
        } else {
            // Counts the files the user chose to keep as well as those that failed: 10 files with
            // 7 written give 3, and the line becomes a warning.
            const qsizetype nonEcrits = fichiers.size() - r.fichiersEcrits;
            dire(nonEcrits > 0 ? kLigneAlerte : kLigneInfo,
                 Commun::LibelleDynamique(lsPublication::kBilanFichiers(), QString::number(r.fichiersEcrits),
                                          QString::number(nonEcrits)));
        }
    };

    const QDir racine(dossier);
    ligne(kLigneInfo, lsPublication::kGenerationDesFichiersDuSiteWeb());
    for (const QString& sous : SousDossiers()) {
        if (QFileInfo(racine.filePath(sous)).isDir()) {
            ++r.dossiersExistants;
            ligne(kLigneSimple, Commun::LibelleDynamique(lsPublication::kDossierGenereExisteDeja(), sous));
        } else if (const int e = creerDossier(racine.filePath(sous)); e == 0) {
            ++r.dossiersCrees;
            ligne(kLigneOK, Commun::LibelleDynamique(lsPublication::kDossierCree(), sous));
        } else {
            // EEXIST here means that something other than a folder holds the name, which is
            // clearer to the user than the system's wording.
            echec(racine.filePath(sous),
                  e == EEXIST ? lsPublication::kFichierAuLieuDuDossier() : SQLiteNatif::CauseSysteme(e));
            // No file has been tried yet at this point, so the summary counts the whole list as
            // not written.
            bilan();
            return r;
        }
    }

    for (const FichierSite& f : fichiers) {
        const QString chemin = QDir(racine.filePath(f.sousDossier)).filePath(f.nom);
        if (QFileInfo::exists(chemin)) {
            // Once the answer is kToutRemplacer the question is no longer asked, also in a later
            // run given the same variable. Without a callback the answer is kAnnuler, so existing
            // files are kept.
            if (remplacer != kToutRemplacer)
                remplacer = services.confirmerEcrasement ? services.confirmerEcrasement(f.nom) : kAnnuler;
            // A refusal skips this file only; the loop goes on and asks again for the next one
            // that exists.
            if (remplacer != kRemplacer && remplacer != kToutRemplacer)
                continue;
        }
        const EcritureAtomique::Resultat ecrit = EcritureAtomique::EcrireFichier(chemin, f.contenu);
        if (!ecrit) {
            echec(chemin, ecrit.cause);
            continue;
        }
        ++r.fichiersEcrits;
        ligne(kLigneOK, Commun::LibelleDynamique(lsExporter::kFichierCree(), f.nom));
    }

    bilan();
    if (r.fichiersEcrits > 0) {
        ligne(kLigneInfo, lsPublication::kFichierARecopier());
        ligne(kLigneAlerte, lsPublication::kFichierARecopierSuite());
    }
    return r;
}

} // namespace Publication
