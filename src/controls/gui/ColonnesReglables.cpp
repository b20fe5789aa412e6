/*
 * Holds a table's column widths and row height in design units and turns them into pixels at the
 * forms' factor, so that rounding does not add up from one font to the next. Definir and the
 * user's drags write the design widths, and appliquer sets them on the list, also on the font
 * events the filter sees. Setting a width makes the header signal just as a drag does:
 * enApplication_ tells the two apart.
 */
#include "controls/gui/ColonnesReglables.h"
#include "controls/gui/ColonnesAuProrata.h"

#include "core/gui/EchelleFormulaires.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

ColonnesReglables::ColonnesReglables(QTableView* liste)
    : QObject(liste), liste_(liste), facteur_(EchelleFormulaires::Facteur()) {
    liste->installEventFilter(this);
    suivreFenetre();
    connect(liste->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int colonne, int, int taille) { redimensionnee(colonne, taille); });
}

int ColonnesReglables::pixels(qreal dessin) const {
    return qRound(dessin * facteur_);
}

void ColonnesReglables::Definir(const QList<Largeur>& largeurs) {
    // Looked up again: the filter hears of the list's own change of parent, not of an ancestor put
    // into another window.
    suivreFenetre();
    facteur_ = EchelleFormulaires::Facteur();
    const int n = int(largeurs.size());
    colonnes_.resize(n);
    // The shares divide what the fixed widths leave of the view, cut to whole pixels so as to fit in it.
    qreal parts = 0;
    int fixes = 0;
    for (const Largeur& l : largeurs) {
        if (l.part > 0)
            parts += l.part;
        else
            fixes += std::max(pixels(l.dessin), pixels(l.minimum));
    }
    // With 200 pixels fixed in a view of 500, shares of 1 and 2 take 100 and 200; with nothing
    // left they get 0, and appliquer raises them to their minimum.
    const int reste = std::max(0, liste_->viewport()->width() - fixes);
    for (int c = 0; c < n; ++c) {
        const Largeur& l = largeurs.at(c);
        colonnes_[c].minimum = l.minimum;
        colonnes_[c].dessin = l.part > 0 ? int(reste * (l.part / parts)) / facteur_ : l.dessin;
    }
    appliquer();
}

void ColonnesReglables::DefinirHauteurLignes(int dessin, int marge) {
    hauteurLigne_ = dessin;
    margeLigne_ = marge;
    appliquer();
}

QList<int> ColonnesReglables::Largeurs() const {
    QList<int> largeurs;
    const int n = liste_->model() ? liste_->model()->columnCount() : 0;
    for (int c = 0; c < n; ++c) {
        const qreal dessin = c < colonnes_.size() && colonnes_.at(c).dessin >= 0
                                 ? colonnes_.at(c).dessin
                                 : liste_->columnWidth(c) / facteur_;
        largeurs << qRound(dessin);
    }
    return largeurs;
}

void ColonnesReglables::appliquer() {
    facteur_ = EchelleFormulaires::Facteur();
    const QScopedValueRollback<bool> application(enApplication_, true);
    QHeaderView* entetes = liste_->horizontalHeader();
    // The header holds every column at the smallest minimum, the follower each at its own.
    int plusPetit = -1;
    for (const Colonne& c : std::as_const(colonnes_))
        if (c.dessin >= 0 && c.minimum > 0)
            plusPetit = plusPetit < 0 ? c.minimum : std::min(plusPetit, c.minimum);
    // Before the widths: the header bounds those set by code too, and the minimum of a larger
    // factor would keep columns too wide.
    if (plusPetit >= 0)
        entetes->setMinimumSectionSize(pixels(plusPetit));
    for (int c = 0; c < colonnes_.size(); ++c)
        if (const Colonne& colonne = colonnes_.at(c); colonne.dessin >= 0)
            liste_->setColumnWidth(c, std::max(pixels(colonne.dessin), pixels(colonne.minimum)));
    // A design height of 20 at factor 1.5 gives 30 pixels, but a line of 28 with a margin of 4
    // takes 32.
    if (hauteurLigne_ > 0)
        HauteurDesLignes(liste_,
                         std::max(pixels(hauteurLigne_), liste_->fontMetrics().height() + margeLigne_));
    Q_EMIT Appliquees();
}

void ColonnesReglables::redimensionnee(int colonne, int taille) {
    if (enApplication_ || colonne < 0)
        return;
    // Columns skipped by the growth keep -1 and stay free; the resized one is held from now on.
    if (colonnes_.size() <= colonne)
        colonnes_.resize(colonne + 1);
    Colonne& c = colonnes_[colonne];
    const int minimum = pixels(c.minimum);
    // With minimums of 40 and 60 at factor 1.5, the header stops every column at 60 pixels; the
    // second is brought back to 90 here, the guard silencing the nested signal.
    if (taille < minimum) {
        const QScopedValueRollback<bool> application(enApplication_, true);
        liste_->horizontalHeader()->resizeSection(colonne, minimum);
        taille = minimum;
    }
    c.dessin = taille / facteur_;
    Q_EMIT Redimensionnee(colonne);
}

void ColonnesReglables::suivreFenetre() {
    QWidget* fenetre = liste_->window();
    if (fenetre == fenetre_)
        return;
    // A list that is its own window keeps the constructor's filter, which also brings its font and
    // parent events.
    if (fenetre_ && fenetre_ != liste_)
        fenetre_->removeEventFilter(this);
    fenetre_ = fenetre;
    if (fenetre != liste_)
        fenetre->installEventFilter(this);
}

// The type is read first: the list and its window are seen while they are destroyed too.
bool ColonnesReglables::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        if (objet == liste_ || objet == fenetre_)
            appliquer();
        break;
    case QEvent::ParentChange:
        if (objet == liste_)
            suivreFenetre();
        break;
    default:
        break;
    }
    return false;
}
