// The main window's orientation, pane layout, splitter bars and resizing.
#include "controls/gui/ColonnesReglables.h"
#include "controls/gui/GeometrieAuFacteur.h"
#include "core/Commun.h"
#include "mainwindow/DispositionPanneaux.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/ReglagesProfil.h"

#include "filmlist/mrtFilmListModel.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

void Window1::SwitcherOrientation(const QString& orientation) {
    sensVue = DispositionPanneaux::NormaliserOrientation(orientation);
    const bool horizontal = sensVue == QStringLiteral("Horizontal");
    // The control shows the layout in force, so that its other half is the one a click changes to.
    scOrientation_->SetSelectedSegmentIndex(horizontal ? 0 : 1);
    disposition_->Orienter(horizontal);
    if (horizontal) {
        const qint64 d = Commun::gPositionFenetrePrincipale_splitterListeH - imSplitterH_->y();
        if (d != 0)
            imSplitterH_->MoveSplitter(0, static_cast<int>(d));
    } else {
        const qint64 d = Commun::gPositionFenetrePrincipale_splitterListeV - imSplitterV_->x();
        if (d != 0)
            imSplitterV_->MoveSplitter(static_cast<int>(d), 0);
    }
    Commun::gPositionFenetrePrincipale_splitterListeH = imSplitterH_->y();
    Commun::gPositionFenetrePrincipale_splitterListeV = imSplitterV_->x();
}

void Window1::SCOrientation_Action(int item) {
    const QString o = item == 0 ? QStringLiteral("Horizontal") : QStringLiteral("Vertical");
    sensVue = o;
    disposition_->Orienter(item == 0);
    reglages_.DefinirValeurListe(QStringLiteral("orientation"), o);
    reglages_.EcrireListe();
    lbListe_->scrollToTop();
}

void Window1::imSplitterV_Open() {
    imSplitterV_->AddControl(lbListe_, true);
    imSplitterV_->AddControl(cZoneRecherche_, true);
    imSplitterV_->AddControl(htmlViewerDetail_, false);
}

void Window1::imSplitterH_Open() {
    imSplitterH_->AddControl(lbListe_, true);
    imSplitterH_->AddControl(htmlViewerDetail_, false);
}

void Window1::imSplitterV_MouseUp(int, int) {
    Commun::gPositionFenetrePrincipale_splitterListeV = imSplitterV_->x();
    Commun::gColonneListe = largeursColonnes();
    if (services_.EcrirePositionFenetres)
        services_.EcrirePositionFenetres();
}

void Window1::imSplitterH_MouseUp(int, int) {
    Commun::gPositionFenetrePrincipale_splitterListeH = imSplitterH_->y();
    Commun::gColonneListe = largeursColonnes();
    if (services_.EcrirePositionFenetres)
        services_.EcrirePositionFenetres();
}

void Window1::Event_Resizing() {
    suivreTaille(300);
}

void Window1::Event_Resized() {
    suivreTaille(500);
}

void Window1::suivreTaille(int minimumBarreV) {
    // The layout has brought the panes to the content's new size; the bars' lengths are the design's.
    const int H = contenu_->height();
    const QList<int> l = GeometrieAuFacteur({{100, 10, minimumBarreV}, {}}).longueurs;
    if (sensVue == QStringLiteral("Horizontal")) {
        // A move past the bar's range stops at its edge: refused whole, it would leave the bar below the
        // window.
        const int y = imSplitterH_->y();
        if (H - l.at(0) < y + l.at(1) && H - lastH != 0) {
            const int cible = std::max(imSplitterH_->MinBeforeArea,
                                       std::min(y + H - lastH, H - imSplitterH_->MinAfterArea));
            if (cible != y)
                imSplitterH_->MoveSplitter(0, cible - y);
        }
    } else if (sensVue == QStringLiteral("Vertical")) {
        if (imSplitterV_->x() < l.at(2))
            imSplitterV_->move(l.at(2), imSplitterV_->y());
    }
    disposition_->PlacerVolets();
    lastH = H;
}

void Window1::enregistrerReglagesListe() {
    // A run that never loaded a setting (no profile yet) would store the form's font over it.
    if (!listeReglee_)
        return;
    const QFont police = lbListe_->font();
    // The font as it was set: "System" stays a name, never the family it resolves to.
    reglages_.DefinirValeurListe(QStringLiteral("police"),
                                 policeListe_.isEmpty() ? police.family() : policeListe_);
    reglages_.DefinirValeurListe(QStringLiteral("taille"), police.pointSizeF());
    reglages_.DefinirValeurListe(QStringLiteral("largeurs_colonnes"), largeursColonnes());
    reglages_.EcrireListe();
}

void Window1::Event_Maximize() {
    // A maximized window takes the whole screen; full screen leaves the quick-search field where it was.
    if (isFullScreen()) {
        const int haut = efRechercheListe_->y();
        efRechercheListe_->move(efRechercheListe_->x(), 100);
        efRechercheListe_->move(efRechercheListe_->x(), haut);
    }
}

QString Window1::largeursColonnes() const {
    // Shares are kept as shares until the user drags a column: the next start shares the width out again.
    if (!largeursRelatives_.isEmpty())
        return largeursRelatives_;
    QStringList largeurs;
    for (int dessin : colonnesListe_->Largeurs())
        largeurs << QString::number(dessin);
    return largeurs.join(u',');
}
