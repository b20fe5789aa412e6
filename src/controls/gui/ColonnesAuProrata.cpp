#include "controls/gui/ColonnesAuProrata.h"

#include "core/gui/EchelleFormulaires.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Runs `suivre` now and at each event of the types it is given to the objects it is given; the list's child.
class Suivi : public QObject {
public:
    using Quand = QList<std::pair<QObject*, QEvent::Type>>;

    Suivi(QTableView* liste, Quand quand, std::function<void()> suivre)
        : QObject(liste), quand_(std::move(quand)), suivre_(std::move(suivre)) {
        for (const auto& q : std::as_const(quand_))
            q.first->installEventFilter(this);
        suivre_();
    }

    // The objects are compared as they were given: the list may be part-destroyed when its last events come.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (quand_.contains({objet, e->type()}))
            suivre_();
        return false;
    }

private:
    Quand quand_;
    std::function<void()> suivre_;
};

// What a section of `entetes` keeps beside its heading's text: the style's margins, and the sort arrow when
// the section shows one.
int autourDuTitre(const QHeaderView* entetes, int colonne) {
    QStyleOptionHeader option;
    option.initFrom(entetes);
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.section = colonne;
    const int large = 10000;
    option.rect = QRect(0, 0, large, std::max(entetes->height(), entetes->sizeHint().height()));
    if (entetes->isSortIndicatorShown() && entetes->sortIndicatorSection() == colonne)
        option.sortIndicator = entetes->sortIndicatorOrder() == Qt::AscendingOrder
                                   ? QStyleOptionHeader::SortDown
                                   : QStyleOptionHeader::SortUp;
    return large - entetes->style()->subElementRect(QStyle::SE_HeaderLabel, &option, entetes).width();
}

} // namespace

void HauteurDesLignes(QTableView* liste, int hauteur) {
    QHeaderView* lignes = liste->verticalHeader();
    lignes->setMinimumSectionSize(std::min(lignes->minimumSectionSize(), hauteur));
    lignes->setDefaultSectionSize(hauteur);
}

void ColonnesAuProrata(QTableView* liste, const QList<int>& largeurs, const QSize& dessin, int hauteurLigne) {
    new Suivi(liste, {{liste, QEvent::Resize}}, [=] {
        for (qsizetype c = 0; c < largeurs.size(); ++c)
            liste->setColumnWidth(int(c), qRound(qreal(liste->width()) * largeurs.at(c) / dessin.width()));
        if (hauteurLigne > 0)
            HauteurDesLignes(liste, qRound(qreal(liste->height()) * hauteurLigne / dessin.height()));
    });
}

void ColonnesAuFacteur(QTableView* liste, const QHash<int, int>& points, const QHash<int, int>& parts,
                       int hauteurLigne) {
    const auto suivre = [=] {
        // A heading wider than its column widens it.
        const QHeaderView* entetes = liste->horizontalHeader();
        const auto largeurEntete = [&](int colonne) {
            const QString titre = liste->model()->headerData(colonne, Qt::Horizontal).toString().trimmed();
            return entetes->isHidden() || titre.isEmpty() ? 0
                                                          : entetes->fontMetrics().horizontalAdvance(titre) +
                                                                autourDuTitre(entetes, colonne) + 4;
        };
        int occupe = 0;
        for (auto c = points.cbegin(); c != points.cend(); ++c) {
            liste->setColumnWidth(c.key(), std::max(AEchelle(c.value()), largeurEntete(c.key())));
            if (!liste->isColumnHidden(c.key()))
                occupe += liste->columnWidth(c.key());
        }
        const int largeur = liste->viewport()->width();
        const QAbstractItemView* vue = liste;
        // The shares give way to what a stretched column needs to show its heading and its cells in view.
        int besoin = 0;
        int total = 0;
        for (int c = 0; c < entetes->count(); ++c)
            if (!liste->isColumnHidden(c) && entetes->sectionResizeMode(c) == QHeaderView::Stretch)
                besoin += std::max(largeurEntete(c), vue->sizeHintForColumn(c));
        for (auto c = parts.cbegin(); c != parts.cend(); ++c)
            total += largeur * c.value() / 100;
        const int libre = largeur - occupe - besoin;
        for (auto c = parts.cbegin(); c != parts.cend(); ++c) {
            const int part = largeur * c.value() / 100;
            const int reduite =
                besoin > 0 && total > 0 && libre < total ? std::max(0, libre) * part / total : part;
            liste->setColumnWidth(c.key(), std::max(reduite, std::min(part, largeurEntete(c.key()))));
        }
        if (hauteurLigne > 0)
            HauteurDesLignes(liste, AEchelle(hauteurLigne));
    };
    auto* suivi =
        new Suivi(liste, {{liste->viewport(), QEvent::Resize}, {liste, QEvent::FontChange}}, suivre);
    // The stretched columns' cells change as the list is filled.
    if (!parts.isEmpty() && liste->model()) {
        const QAbstractItemModel* modele = liste->model();
        QObject::connect(modele, &QAbstractItemModel::modelReset, suivi, suivre);
        QObject::connect(modele, &QAbstractItemModel::layoutChanged, suivi, suivre);
        QObject::connect(modele, &QAbstractItemModel::rowsInserted, suivi, suivre);
    }
    // The sorted heading makes room for its arrow.
    QObject::connect(liste->horizontalHeader(), &QHeaderView::sortIndicatorChanged, suivi, suivre);
}
