#include "mainwindow/EcritureChamps.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/TravailFilms.h"
#include "db/mrtDatabase.h"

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
    titres_.clear();
    auto operation = [this, champs = e.champs, valeurs = e.valeurs](mrtDatabase& base, qint64 id,
                                                                    QString& message) {
        const std::shared_ptr<mrtDBRecord> film = base.ReadID(QString::number(id), false);
        // A film that cannot be read is told, not skipped in silence.
        if (base.errorCode() != 0 || !film) {
            message = base.errorMessage();
            return TravailFilms::Issue::Echec;
        }
        titres_.insert(id, film->GetValue(QStringLiteral("TitreVF")).toString());
        for (qsizetype i = 0; i < champs.size(); ++i)
            film->SetValue(champs[i], valeurs[i]);
        base.UpdateRecord(*film);
        if (base.errorCode() != 0) {
            message = base.errorMessage();
            return TravailFilms::Issue::Echec;
        }
        return TravailFilms::Issue::Fait;
    };
    CadenceTravail cadence;
    cadence.filmsMax = int(kTranche);
    travail_ = new TravailFilms(*e.base, e.ids, std::move(operation), cadence, this);
    connect(travail_, &TravailFilms::Termine, this, &EcritureChamps::terminee);
    if (maintenant)
        travail_->DemarrerMaintenant();
    else
        travail_->Demarrer();
}

void EcritureChamps::terminee() {
    QStringList echecs;
    for (const auto& [id, message] : travail_->EchecsParFilm()) {
        const QString nom = titres_.value(id, QString::number(id));
        echecs << Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), nom) + QStringLiteral(" (") +
                      message + u')';
    }
    // The job is still sending this signal.
    travail_->deleteLater();
    travail_ = nullptr;
    attente_.pop_front();
    if (!attente_.empty())
        lancer(false);
    Q_EMIT Terminee(echecs);
}
