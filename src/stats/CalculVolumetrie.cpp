/*
 * Produces the texts of the database-size page. CalculVolumetrie has the base count rows and
 * poster bytes, and stops with only an error text if one of those figures is missing. Otherwise it
 * formats the counts, then describes storage by file size for "LocalSQL" or by table sizes through
 * LignesTaillesMySQL. Sizes all pass through TexteTaille, which takes an unsigned number, so
 * callers raise negative values to 0 first.
 */
#include "stats/CalculVolumetrie.h"

#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/lsCommuns.h"
#include "db/SqlOutils.h"
#include "db/mrtDatabase.h"
#include "stats/TextesStatistiques.h"
#include "stats/lsStats.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <limits>

QString TexteTaille(quint64 octets) {
    return Commun::ConvertiTailleOctets(octets, QStringLiteral(","));
}

QString LignesTaillesMySQL(qint64 filmsData, qint64 filmsIndex, qint64 affichesData, qint64 affichesIndex,
                           qint64 empruntsData, qint64 empruntsIndex) {
    // The clamp must come before the cast: -1 converted to quint64 would read as about 1.8e19
    // bytes.
    const auto ligne = [](const QString& titre, qint64 donnees, qint64 index) -> QString {
        return titre + QStringLiteral(" = ") + TexteTaille(quint64(qMax<qint64>(donnees, 0))) +
               QStringLiteral(" (") + lsStats::kTailleIndex() + QStringLiteral(" : ") +
               TexteTaille(quint64(qMax<qint64>(index, 0))) + u')';
    };
    return ligne(lsStats::kTailleFilms(), filmsData, filmsIndex) + u'\n' +
           ligne(lsStats::kTailleAffiches(), affichesData, affichesIndex) + u'\n' +
           ligne(lsStats::kTailleEmprunts(), empruntsData, empruntsIndex) + QStringLiteral("\n\n\n") +
           ligne(lsStats::kTailleTotale(), filmsData + affichesData + empruntsData,
                 filmsIndex + affichesIndex + empruntsIndex);
}

namespace {

// Why the counts failed, from the first count's failure: counting again would try to connect again.
QString causeEchec(const mrtDatabase& base, const mrtDatabase::Failure& echec) {
    // Code 0 means there is no engine message to quote, so the general SQL error text takes its
    // place. The host name below is fetched with open set to false, so that wording the error does
    // not itself try to connect.
    const qint64 code = echec.code;
    const QString moteur = code != 0 ? echec.message : lsCommuns::kErreurSQL();
    // Nothing answers at the address, or the link went and could not be opened again.
    if (!base.IsSQLite() && (SqlOutils::LienPerdu(code) || code == 2002 || code == 2003 || code == 2005))
        return Commun::LibelleDynamique(TextesStatistiques::kServeurInjoignable(),
                                        QSqlDatabase::database(base.ConnectionName(), false).hostName(),
                                        moteur);
    return Commun::LibelleDynamique(TextesStatistiques::kBaseIllisible(), moteur);
}

} // namespace

TextesVolumetrie CalculVolumetrie(mrtDatabase& base, const QString& type, const QString& fichier) {
    // A value left at this mark was not counted: a sum of sizes may be negative, another program having
    // written one.
    constexpr qint64 kNonCompte = std::numeric_limits<qint64>::min();
    // All four start at the mark and are passed by reference, so one that DBCount does not set is
    // still recognisable afterwards. Starting at 0 would make a failed count look like an empty
    // table.
    qint64 films = kNonCompte, affiches = kNonCompte, emprunts = kNonCompte, octets = kNonCompte;
    mrtDatabase::Failure echec;
    base.DBCount(films, affiches, emprunts, octets, &echec);
    TextesVolumetrie t;
    // One missing figure is enough to give up the whole page: t still holds empty texts at this
    // point, so no partial counts are returned beside the error.
    if (films == kNonCompte || affiches == kNonCompte || emprunts == kNonCompte || octets == kNonCompte) {
        t.erreur = causeEchec(base, echec);
        return t;
    }
    t.films = Commun::LibelleDynamique(lsCommuns::kFilms(), QString::number(films));
    t.emprunts = Commun::LibelleDynamique(lsCommuns::kEmprunts(), QString::number(emprunts));
    t.affiches = Commun::LibelleDynamique(lsCommuns::kAffiches(), QString::number(affiches));
    t.poidsAffiches = TexteTaille(quint64(qMax<qint64>(octets, 0)));
    if (type.compare(QLatin1String("LocalSQL"), Qt::CaseInsensitive) == 0) {
        // QFileInfo gives size 0 for a missing file, so the isFile test is what tells it from an
        // empty one; a folder is refused too.
        const QFileInfo info(fichier);
        // A path that names no file has no size to tell.
        t.informations =
            fichier.isEmpty() || !info.isFile()
                ? lsStats::kTailleFichierNonDisponible()
                : lsStats::kTailleFichier() + QStringLiteral(" = ") + TexteTaille(quint64(info.size()));
        return t;
    }
    // Zeros here, unlike the mark above: a size that is not filled in shows as 0 bytes and does
    // not hide the counts. The order is data then index, for films, posters and loans.
    qint64 d[6] = {0, 0, 0, 0, 0, 0};
    base.MySQLDBStats(d[0], d[1], d[2], d[3], d[4], d[5]);
    t.informations = LignesTaillesMySQL(d[0], d[1], d[2], d[3], d[4], d[5]);
    return t;
}
