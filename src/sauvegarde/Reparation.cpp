#include "sauvegarde/Reparation.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsRechercheInternet.h"
#include "db/ErreurEcriture.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

namespace {

// A film that no longer is in the database is no SQL error: it is told so, by `titre` when it has one.
QString ligneErreur(const mrtDatabase& base, const QString& titre = QString()) {
    if (base.FilmAbsent())
        return titre.isEmpty() ? base.errorMessage() : lsDBErreurs::kFilmAbsent().arg(titre);
    return lsCommuns::kErreurSQL() + QStringLiteral(" : ") + base.errorMessage();
}

// The database refusing any write as it refused this one (BaseRefuse: locked by another program, a
// read-only file, a full disk): why, for an SQLite file its name, its folder and the cause. Empty for any
// other failure.
QString refusBase(const mrtDatabase& base) {
    if (base.BasePerdue() || !base.BaseRefuse())
        return {};
    return base.IsSQLite() ? ErreurEcritureBase(base).detail : ligneErreur(base);
}

bool estFichierOuDossier(const QString& type, bool& dossier) {
    dossier = type.compare(QLatin1String("DOSSIER"), Qt::CaseInsensitive) == 0;
    return dossier || type.compare(QLatin1String("FICHIER"), Qt::CaseInsensitive) == 0;
}

} // namespace

void ReparerBase(const ParametresConnexion& connexion, RapportTravail& rapport) {
    mrtDatabase base;
    if (!connexion.Connecter(base)) {
        rapport.Message(ligneErreur(base), Process::Error);
        return;
    }
    // The flags, in one transaction: lines of a correction that was rolled back are errors. Tables that
    // undo nothing keep the corrections made before the one that failed.
    const QStringList corrections = base.UpdateDBIntegrity();
    const bool flagsOk = base.errorCode() == 0;
    const bool gardees = flagsOk || !base.TablesRollBack();
    for (const QString& ligne : corrections)
        rapport.Message(ligne, gardees ? Process::OK : Process::Error);
    // Refused as every film's write would be: the links are left as they are.
    const QString refusFlags = flagsOk ? QString() : refusBase(base);
    if (!flagsOk)
        rapport.Message(refusFlags.isEmpty() ? ligneErreur(base) : refusFlags, Process::Error);

    mrtDBSearch recherche;
    recherche.AddCriteria(QStringLiteral("Texte"), QStringLiteral("BAChemin"), QStringLiteral("Contient"),
                          QStringLiteral(":"), QString());
    recherche.AddCriteria(QStringLiteral("Texte"), QStringLiteral("MediaChemin"), QStringLiteral("Contient"),
                          QStringLiteral(":"), QString());
    recherche.SetIncludeOut(true);
    recherche.SetLogicalOperator(QStringLiteral("OR"));
    // Tells that the last `reste` films found are left unchanged.
    const auto inchanges = [&](qint64 reste) {
        rapport.Message(Commun::LibelleDynamique(lsDBErreurs::kFilmsInchanges(), QString::number(reste)),
                        Process::Alert);
    };
    if (!base.SelectID(&recherche)) {
        if (refusFlags.isEmpty())
            rapport.Message(ligneErreur(base), Process::Error);
        return;
    }
    const QList<qint64> ids = base.IDList();
    const qint64 n = ids.size();
    if (!refusFlags.isEmpty()) {
        // Every film the repair would change stays as it was: a bad flag as much as an old link.
        inchanges(base.CountDBIntegrityFaults().value_or(n));
        return;
    }
    rapport.Message(lsMenus::kMenuMAJLiens(), Process::Info);
    rapport.Progression(0, n, QStringLiteral("0/") + QString::number(n));
    const QStringList colonnes{QStringLiteral("TitreVF"), QStringLiteral("MediaType"),
                               QStringLiteral("MediaChemin"), QStringLiteral("BAType"),
                               QStringLiteral("BAChemin")};
    qint64 k = 0;
    qint64 misAJour = 0;
    for (const qint64 id : ids) {
        if (rapport.ArretDemande())
            break;
        ++k;
        rapport.Progression(k, n, QString::number(k) + u'/' + QString::number(n));
        const std::optional<QStringList> film = base.ReadFilmTexts(id, colonnes);
        if (!film) {
            if (const QString refus = refusBase(base); !refus.isEmpty()) {
                rapport.Message(refus, Process::Error);
                inchanges(n - k + 1);
                return;
            }
            rapport.Message(ligneErreur(base), Process::Error);
            if (base.BasePerdue())
                return;
            continue;
        }
        QStringList changees;
        QVariantList valeurs;
        QStringList lignes;
        // Media link, then trailer link: every file or folder link is told, a path already in slash
        // form as converted to itself.
        for (int lien = 0; lien < 2; ++lien) {
            const QString& type = film->at(1 + 2 * lien);
            const QString& ancien = film->at(2 + 2 * lien);
            bool dossier = false;
            if (!estFichierOuDossier(type, dossier))
                continue;
            const QString nouveau = Commun::ConvertPath(ancien, dossier);
            lignes << film->at(0) << QStringLiteral("      ") + ancien << QStringLiteral(" -> ") + nouveau;
            if (nouveau == ancien)
                continue;
            changees << colonnes[2 + 2 * lien];
            valeurs << nouveau;
        }
        // A film whose links are already in the form (a URL, a Windows or slash path that holds a colon) is
        // left as it is: not written, not told, not counted.
        if (changees.isEmpty())
            continue;
        if (base.WriteFilmColumns(id, changees, valeurs) != mrtDatabase::FilmWrite::Written) {
            // Refused as every film after it would be: the films from this one on are left as they were.
            if (const QString refus = refusBase(base); !refus.isEmpty()) {
                rapport.Message(refus, Process::Error);
                inchanges(n - k + 1);
                return;
            }
            rapport.Message(film->at(0), Process::Info);
            rapport.Message(ligneErreur(base, film->at(0)), Process::Error);
            if (base.BasePerdue())
                return;
            continue;
        }
        for (int i = 0; i < lignes.size(); ++i)
            rapport.Message(lignes[i], i % 3 == 0 ? Process::Info : Process::Plain);
        ++misAJour;
    }
    // Stopped: the films not reached are told left as they were.
    const bool arrete = k < n;
    if (arrete) {
        rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
        inchanges(n - k);
    }
    rapport.Message(Commun::LibelleDynamique(lsCommuns::kFilmsMisAJour(), QString::number(misAJour)),
                    arrete ? Process::Plain : Process::OK);
}
