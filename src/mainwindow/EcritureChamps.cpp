#include "mainwindow/EcritureChamps.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"

EcritureChamps::EcritureChamps(QObject* parent) : QObject(parent) {
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(0);
    connect(&minuterie_, &QTimer::timeout, this, &EcritureChamps::tranche);
}

void EcritureChamps::Ecrire(mrtDatabase& base, const QList<qint64>& ids, const QStringList& champs,
                            const QVariantList& valeurs) {
    travaux_.push_back({&base, ids, champs, valeurs, 0, {}});
    if (enCours_)
        return;
    enCours_ = true;
    tranche();
}

void EcritureChamps::tranche() {
    Travail& t = travaux_.front();
    mrtDatabase& base = *t.base;
    const auto echec = [&t, &base](const QString& nom) {
        t.echecs << Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), nom) +
                        QStringLiteral(" (") + base.errorMessage() + u')';
    };
    const qsizetype fin = std::min(t.ids.size(), t.suivant + kTranche);
    for (; t.suivant < fin; ++t.suivant) {
        const QString id = QString::number(t.ids[t.suivant]);
        const std::shared_ptr<mrtDBRecord> film = base.ReadID(id, false);
        // A film that cannot be read is told, not skipped in silence.
        if (base.errorCode() != 0 || !film) {
            echec(id);
            continue;
        }
        for (qsizetype i = 0; i < t.champs.size(); ++i)
            film->SetValue(t.champs[i], t.valeurs[i]);
        base.UpdateRecord(*film);
        if (base.errorCode() != 0)
            echec(film->GetValue(QStringLiteral("TitreVF")).toString());
    }
    if (t.suivant < t.ids.size()) {
        minuterie_.start();
        return;
    }
    const QStringList echecs = std::move(t.echecs);
    travaux_.pop_front();
    if (!travaux_.empty())
        minuterie_.start();
    else
        enCours_ = false;
    Q_EMIT Terminee(echecs);
}
