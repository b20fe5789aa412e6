#include "sauvegarde/MiseAJourLiens.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "db/ErreurEcriture.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDatabase.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

namespace {

// Films written per transaction.
constexpr int kLot = 200;

// A film that no longer is in the database is no SQL error: it is told so, by `titre` when it has one.
QString ligneErreur(const mrtDatabase& base, const QString& titre = QString()) {
    if (base.FilmAbsent())
        return titre.isEmpty() ? base.errorMessage() : lsDBErreurs::kFilmAbsent().arg(titre);
    return lsCommuns::kErreurSQL() + QStringLiteral(" : ") + base.errorMessage();
}

// The database gone (BasePerdue), or refusing any film as it refused this one (BaseRefuse: locked by
// another program, a read-only file, a full disk): every film after it would fail the same way.
bool echecDeLaBase(const mrtDatabase& base) {
    return base.BasePerdue() || base.BaseRefuse();
}

// The error that ends the run: for an SQLite file that refuses writes, the file, its folder and why.
QString ligneEchecBase(const mrtDatabase& base) {
    if (!base.BasePerdue() && base.BaseRefuse() && base.IsSQLite())
        return ErreurEcritureBase(base).detail;
    return ligneErreur(base);
}

bool lienFichier(const QString& type) {
    return type.compare(QLatin1String("Fichier"), Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("Dossier"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QString> RemplacerChemin(const QString& chemin, const OptionsLiens& o) {
    const QString& s = o.recherche;
    if (s.isEmpty())
        return std::nullopt;
    if (o.operateur == QLatin1String("Commence par")) {
        if (!chemin.startsWith(s, Qt::CaseInsensitive))
            return std::nullopt;
        return o.remplacement + chemin.mid(s.size());
    }
    if (o.operateur == QLatin1String("Fini par")) {
        if (!chemin.endsWith(s, Qt::CaseInsensitive))
            return std::nullopt;
        return chemin.left(chemin.size() - s.size()) + o.remplacement;
    }
    if (o.operateur == QLatin1String("Contient")) {
        if (!chemin.contains(s, Qt::CaseInsensitive))
            return std::nullopt;
        return QString(chemin).replace(s, o.remplacement, Qt::CaseInsensitive);
    }
    return std::nullopt;
}

qint64 MettreAJourLiens(const OptionsLiens& options, const ParametresConnexion& connexion,
                        RapportTravail& rapport) {
    mrtDatabase base;
    if (!connexion.Connecter(base)) {
        rapport.Message(ligneErreur(base), Process::Error);
        return 0;
    }
    if (!base.SelectID(nullptr)) {
        rapport.Message(ligneErreur(base), Process::Error);
        return 0;
    }
    const QList<qint64> ids = base.IDList();
    const qint64 total = ids.size();
    const QString film = lsCommuns::kFilm() + QStringLiteral(" - ");
    rapport.Progression(0, total, film + QStringLiteral("0/") + QString::number(total));
    const QStringList colonnes{QStringLiteral("TitreVF"), QStringLiteral("MediaType"),
                               QStringLiteral("MediaChemin"), QStringLiteral("BAType"),
                               QStringLiteral("BAChemin")};
    const bool liens[2] = {options.media, options.bandeAnnonce};
    qint64 n = 0;
    qint64 ecrits = 0;
    // The database gone or refusing writes: the films from `reste` on are left as they were.
    const auto arreter = [&](const QString& erreur, qsizetype reste) {
        rapport.Message(erreur, Process::Error);
        rapport.Message(
            Commun::LibelleDynamique(lsDBErreurs::kFilmsInchanges(), QString::number(total - reste)),
            Process::Alert);
        return ecrits;
    };
    for (qsizetype debut = 0; debut < ids.size() && !rapport.ArretDemande(); debut += kLot) {
        // A chunk's lines are told once the chunk is committed; a chunk that could not be committed is
        // told as an error.
        QList<std::pair<QString, int>> lignes;
        qint64 ecritsDuLot = 0;
        const bool lot = base.BeginBatch();
        if (!lot && echecDeLaBase(base))
            return arreter(ligneEchecBase(base), debut);
        std::optional<qsizetype> perdue; // the film the database was found gone, or refusing, at
        for (qsizetype i = debut; i < std::min<qsizetype>(debut + kLot, ids.size()); ++i) {
            if (rapport.ArretDemande())
                break;
            ++n;
            rapport.Progression(n, total, film + QString::number(n) + u'/' + QString::number(total));
            const std::optional<QStringList> lu = base.ReadFilmTexts(ids[i], colonnes);
            if (!lu) {
                if (echecDeLaBase(base)) {
                    perdue = i;
                    break;
                }
                lignes.append({ligneErreur(base), Process::Error});
                continue;
            }
            QStringList changees;
            QVariantList valeurs;
            QList<std::pair<QString, int>> film;
            for (int lien = 0; lien < 2; ++lien) {
                if (!liens[lien] || !lienFichier(lu->at(1 + 2 * lien)))
                    continue;
                const QString& ancien = lu->at(2 + 2 * lien);
                const std::optional<QString> nouveau = RemplacerChemin(ancien, options);
                if (!nouveau)
                    continue;
                if (film.isEmpty())
                    film.append({lu->at(0), Process::OK});
                film.append({ancien + QStringLiteral(" -> ") + *nouveau, Process::Plain});
                changees << colonnes[2 + 2 * lien];
                valeurs << *nouveau;
            }
            if (changees.isEmpty())
                continue;
            if (base.WriteFilmColumns(ids[i], changees, valeurs) != mrtDatabase::FilmWrite::Written) {
                if (echecDeLaBase(base)) {
                    perdue = i;
                    break;
                }
                lignes.append({lu->at(0), Process::Info});
                lignes.append({ligneErreur(base, lu->at(0)), Process::Error});
                continue;
            }
            lignes << film;
            ++ecritsDuLot;
        }
        const QString erreurPerte = perdue ? ligneEchecBase(base) : QString();
        const bool garde = !lot || base.EndBatch();
        if (!garde && !base.TablesRollBack() && ecritsDuLot > 0) {
            // Tables that undo nothing keep the chunk's writes made before the failure: they are told and
            // counted, and the films from the one that failed on are left as they were.
            const QString erreur = perdue ? erreurPerte : ligneEchecBase(base);
            ecrits += ecritsDuLot;
            for (const auto& [texte, icone] : lignes)
                rapport.Message(texte, icone);
            return arreter(erreur, perdue ? *perdue : std::min<qsizetype>(debut + kLot, ids.size()));
        }
        if (!garde) {
            // Nothing of the chunk was kept. After writes, the commit's error tells whether some may have
            // stayed on a lost link.
            if (perdue && ecritsDuLot == 0)
                return arreter(erreurPerte, debut);
            if (perdue || echecDeLaBase(base))
                return arreter(ligneEchecBase(base), debut);
            rapport.Message(ligneErreur(base), Process::Error);
            continue;
        }
        ecrits += ecritsDuLot;
        for (const auto& [texte, icone] : lignes)
            rapport.Message(texte, icone);
        if (perdue)
            return arreter(erreurPerte, *perdue);
    }
    // Stopped: the films not looked at are told left as they were.
    if (n < total) {
        rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
        rapport.Message(Commun::LibelleDynamique(lsDBErreurs::kFilmsInchanges(), QString::number(total - n)),
                        Process::Alert);
    }
    return ecrits;
}
