#include "mainwindow/EcritureChamps.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/TravailFilms.h"
#include "db/mrtDatabase.h"

#include <algorithm>

EcritureChamps::EcritureChamps(QObject* parent) : QObject(parent) {}

EcritureChamps::~EcritureChamps() = default;

void EcritureChamps::Ecrire(mrtDatabase& base, const QList<qint64>& ids, const QStringList& champs,
                            const QVariantList& valeurs) {
    attente_.push_back({&base, ids, champs, valeurs});
    if (attente_.size() == 1)
        lancer(true);
}

void EcritureChamps::Finir() {
    // Each write's end starts the next one, if any, as the new travail_.
    while (travail_)
        travail_->ExecuterTout();
}

void EcritureChamps::lancer(bool maintenant) {
    const Ecriture& e = attente_.front();
    auto operation = [champs = e.champs, valeurs = e.valeurs](mrtDatabase& base, qint64 id,
                                                              QString& message) {
        // A film that cannot be found is told, not skipped in silence: as no longer in the database.
        switch (base.WriteFilmColumns(id, champs, valeurs)) {
        case mrtDatabase::FilmWrite::Written:
            return TravailFilms::Issue::Fait;
        case mrtDatabase::FilmWrite::Kept:
            // Only a lend keeps a film as it was: one lent already.
            message = lsPrincipal::kDejaPrete();
            break;
        default:
            message = base.errorMessage();
        }
        return TravailFilms::Issue::Echec;
    };
    CadenceTravail cadence;
    cadence.premiereTranche = int(kTranche);
    travail_ = new TravailFilms(*e.base, e.ids, std::move(operation), cadence, this);
    connect(travail_, &TravailFilms::Termine, this, &EcritureChamps::terminee);
    if (maintenant)
        travail_->DemarrerMaintenant();
    else
        travail_->Demarrer();
}

void EcritureChamps::terminee() {
    QStringList echecs;
    mrtDatabase& base = *attente_.front().base;
    const std::optional<TravailFilms::EchecBase>& perte = travail_->Perte();
    // A film the database gives no title for goes by the list's, by its ID when neither has one.
    const auto nom = [this](qint64 id, const std::optional<QStringList>& titre) {
        if (titre && !titre->first().isEmpty())
            return titre->first();
        const QString liste = titreListe_ ? titreListe_(id) : QString();
        return liste.isEmpty() ? QString::number(id) : liste;
    };
    bool lire = !perte;
    // The first failed films named, and how many in all. A cause that several films share is said once,
    // before them.
    const auto nommer = [&echecs](const QList<std::pair<QString, QString>>& films, qsizetype total) {
        const bool memeCause =
            films.size() > 1 && std::all_of(films.cbegin(), films.cend(), [&films](const auto& f) {
                return f.second == films.first().second;
            });
        const QString compte =
            total > films.size()
                ? Commun::LibelleDynamique(lsPrincipal::kFilmsNonEnregistres(), QString::number(total))
                : QString();
        // The shared cause and the count come first: an alert too long for its box loses its last lines.
        if (memeCause) {
            echecs << films.first().second << QString();
            if (!compte.isEmpty())
                echecs << compte;
        }
        for (const auto& [titre, message] : films)
            echecs << Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), titre) +
                          (memeCause ? QString() : QString(QStringLiteral(" (") + message + u')'));
        if (!memeCause && !compte.isEmpty())
            echecs << compte;
    };
    const QList<std::pair<qint64, QString>>& parFilm = travail_->EchecsParFilm();
    QList<qint64> verrouilles;
    QList<std::pair<QString, QString>> echoues;
    for (const auto& [id, message] : parFilm.mid(0, kNomsMontres)) {
        // The failed films are named by their titles when these can still be read; once a read finds the
        // link gone, no new connection is tried for each of the others.
        const std::optional<QStringList> titre =
            lire ? base.ReadFilmTexts(id, {QStringLiteral("TitreVF")}) : std::nullopt;
        lire = titre || base.LienOuvert();
        echoues.append({nom(id, titre), message});
    }
    nommer(echoues, parFilm.size());
    if (perte) {
        // The films that the database's loss left unwritten: the first ones named, then how many in all.
        const QList<qint64> laisses = attente_.front().ids.mid(travail_->Position());
        if (base.EstVerrou(perte->code))
            verrouilles = laisses;
        QList<std::pair<QString, QString>> perdus;
        for (const qint64 id : laisses.mid(0, kNomsMontres))
            perdus.append({nom(id, std::nullopt), perte->message});
        if (!echecs.isEmpty() && !perdus.isEmpty())
            echecs << QString();
        nommer(perdus, laisses.size());
    }
    // The job is still sending this signal.
    travail_->deleteLater();
    travail_ = nullptr;
    const QList<qint64> ids = std::move(attente_.front().ids);
    attente_.pop_front();
    if (!attente_.empty())
        lancer(false);
    Q_EMIT Terminee(echecs, ids, verrouilles);
}
