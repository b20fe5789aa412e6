#include "controls/gui/ColonnesAuProrata.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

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

} // namespace

void ColonnesAuProrata(QTableView* liste, const QList<int>& largeurs, const QSize& dessin, int hauteurLigne) {
    new Prorata(liste, largeurs, dessin, hauteurLigne);
}
