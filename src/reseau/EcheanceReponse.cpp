/*
 * Runs one single-shot timer per watched reply; Armer clears the previous verdict, while Arreter
 * keeps it readable.
 */
#include "reseau/EcheanceReponse.h"

#include "reseau/lsReseau.h"

#include <QNetworkReply>
#include <QTimer>

EcheanceReponse::EcheanceReponse(QObject* parent) : QObject(parent), minuterie_(new QTimer(this)) {
    minuterie_->setSingleShot(true);
    connect(minuterie_, &QTimer::timeout, this, [this] {
        if (!reponse_ || reponse_->isFinished())
            return;
        // Set before abort(), which can emit finished() at once: its handlers must already see it.
        depassee_ = true;
        reponse_->abort();
    });
}

void EcheanceReponse::Armer(QNetworkReply* reponse, int delai) {
    reponse_ = reponse;
    delai_ = delai;
    depassee_ = false;
    minuterie_->start(delai);
}

void EcheanceReponse::Arreter() {
    minuterie_->stop();
    reponse_ = nullptr;
}

QString EcheanceReponse::Texte(int delai) {
    // Rounds up to whole seconds: 1500 ms gives 2.
    return lsReseau::kDelaiDepasse().arg((delai + 999) / 1000);
}
