#include "controls/gui/ColonnesAuProrata.h"

#include "core/gui/EchelleFormulaires.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {

class Prorata : public QObject {
public:
    Prorata(QTableView* liste, const QList<int>& largeurs, const QSize& dessin, int hauteurLigne)
        : QObject(liste), liste_(liste), largeurs_(largeurs), dessin_(dessin), hauteurLigne_(hauteurLigne) {
        liste->installEventFilter(this);
        suivre();
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            suivre();
        return false;
    }

private:
    void suivre() {
        for (qsizetype c = 0; c < largeurs_.size(); ++c)
            liste_->setColumnWidth(int(c),
                                   qRound(qreal(liste_->width()) * largeurs_.at(c) / dessin_.width()));
        if (hauteurLigne_ > 0)
            liste_->verticalHeader()->setDefaultSectionSize(
                qRound(qreal(liste_->height()) * hauteurLigne_ / dessin_.height()));
    }

    QTableView* liste_;
    QList<int> largeurs_;
    QSize dessin_;
    int hauteurLigne_;
};

class AuFacteur : public QObject {
public:
    AuFacteur(QTableView* liste, const QHash<int, int>& points, const QHash<int, int>& parts,
              int hauteurLigne)
        : QObject(liste), liste_(liste), vue_(liste->viewport()), points_(points), parts_(parts),
          hauteurLigne_(hauteurLigne) {
        liste->installEventFilter(this);
        vue_->installEventFilter(this);
        suivre();
    }

    // The view is compared as it was given: the list may be part-destroyed when its last events come.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if ((objet == vue_ && e->type() == QEvent::Resize) ||
            (objet == liste_ && e->type() == QEvent::FontChange))
            suivre();
        return false;
    }

private:
    void suivre() {
        // A heading wider than its column widens it.
        const QHeaderView* entetes = liste_->horizontalHeader();
        const int marges = 2 * entetes->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entetes) + 4;
        for (auto c = points_.cbegin(); c != points_.cend(); ++c) {
            const QString titre = liste_->model()->headerData(c.key(), Qt::Horizontal).toString().trimmed();
            const int entete = entetes->isHidden() || titre.isEmpty()
                                   ? 0
                                   : entetes->fontMetrics().horizontalAdvance(titre) + marges;
            liste_->setColumnWidth(c.key(), std::max(AEchelle(c.value()), entete));
        }
        const int largeur = liste_->viewport()->width();
        for (auto c = parts_.cbegin(); c != parts_.cend(); ++c)
            liste_->setColumnWidth(c.key(), largeur * c.value() / 100);
        if (hauteurLigne_ > 0)
            liste_->verticalHeader()->setDefaultSectionSize(AEchelle(hauteurLigne_));
    }

    QTableView* liste_;
    QObject* vue_;
    QHash<int, int> points_;
    QHash<int, int> parts_;
    int hauteurLigne_;
};

} // namespace

void ColonnesAuProrata(QTableView* liste, const QList<int>& largeurs, const QSize& dessin, int hauteurLigne) {
    new Prorata(liste, largeurs, dessin, hauteurLigne);
}

void ColonnesAuFacteur(QTableView* liste, const QHash<int, int>& points, const QHash<int, int>& parts,
                       int hauteurLigne) {
    new AuFacteur(liste, points, parts, hauteurLigne);
}
