// The main window's orientation, pane layout, splitter bars and resizing.
#include "core/Commun.h"
#include "mainwindow/DispositionPanneaux.h"
#include "mainwindow/gui/ConteneurAncre.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/ReglagesProfil.h"

#include "filmlist/mrtFilmListModel.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

namespace {

Panneaux lire(const Window1& f) {
    Panneaux p;
    p.zone = f.CZoneRecherche()->geometry();
    p.liste = f.LBListe()->geometry();
    p.barreH = f.imSplitterH()->geometry();
    p.barreV = f.imSplitterV()->geometry();
    p.detail = f.HTMLViewerDetail()->geometry();
    p.verrousZone = f.Contenu()->VerrousDe(f.CZoneRecherche());
    p.verrousListe = f.Contenu()->VerrousDe(f.LBListe());
    p.verrousDetail = f.Contenu()->VerrousDe(f.HTMLViewerDetail());
    p.barreHVisible = !f.imSplitterH()->isHidden();
    p.barreVVisible = !f.imSplitterV()->isHidden();
    return p;
}

void appliquer(Window1& f, const Panneaux& p) {
    f.CZoneRecherche()->setGeometry(p.zone);
    f.LBListe()->setGeometry(p.liste);
    f.imSplitterH()->setGeometry(p.barreH);
    f.imSplitterV()->setGeometry(p.barreV);
    f.HTMLViewerDetail()->setGeometry(p.detail);
    f.Contenu()->ChangerVerrous(f.CZoneRecherche(), p.verrousZone);
    f.Contenu()->ChangerVerrous(f.LBListe(), p.verrousListe);
    f.Contenu()->ChangerVerrous(f.HTMLViewerDetail(), p.verrousDetail);
    f.imSplitterH()->setVisible(p.barreHVisible);
    f.imSplitterV()->setVisible(p.barreVVisible);
}

MesuresFenetre mesures(const Window1& f) {
    // The status bar and the source list are measured where the window's present size puts them.
    f.Contenu()->Suivre();
    MesuresFenetre m;
    m.largeur = f.Contenu()->width();
    m.hauteur = f.Contenu()->height();
    m.largeurSources = f.LBLibrarie()->width();
    m.hauteurZone = f.CZoneRecherche()->height();
    m.hauteurStatut = f.StatusBar()->height();
    m.hautStatut = f.StatusBar()->y();
    return m;
}

void disposer(Window1& f, const QString& orientation) {
    appliquer(f, DispositionPanneaux::Disposer(orientation, lire(f), mesures(f)));
}

} // namespace

void Window1::SwitcherOrientation(const QString& orientation) {
    sensVue = DispositionPanneaux::NormaliserOrientation(orientation);
    disposer(*this, sensVue);
    if (sensVue == QStringLiteral("Horizontal")) {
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
    disposer(*this, o);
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
    contenu_->Suivre();
    const int W = contenu_->width(), H = contenu_->height();
    if (sensVue == QStringLiteral("Horizontal")) {
        if (H - 100 < imSplitterH_->y() + 10 && H - lastH != 0)
            imSplitterH_->MoveSplitter(0, H - lastH);
        htmlViewerDetail_->setGeometry(
            htmlViewerDetail_->x(), lbListe_->y() + lbListe_->height() + 10, htmlViewerDetail_->width(),
            statusBar_->y() - lbListe_->height() - 10 - 35 - cZoneRecherche_->height());
    } else if (sensVue == QStringLiteral("Vertical")) {
        if (imSplitterV_->x() < minimumBarreV)
            imSplitterV_->move(minimumBarreV, imSplitterV_->y());
        const int S = lbLibrarie_->width();
        const int barre = imSplitterV_->x() + imSplitterV_->width();
        lbListe_->resize(imSplitterV_->x() - S, lbListe_->height());
        cZoneRecherche_->resize(lbListe_->width(), cZoneRecherche_->height());
        htmlViewerDetail_->setGeometry(barre, htmlViewerDetail_->y(), W - barre, htmlViewerDetail_->height());
    }
    lastH = H;
}

void Window1::enregistrerReglagesListe() {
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
    QStringList largeurs;
    for (int c = 0; c < modeleListe_->columnCount(); ++c)
        largeurs << QString::number(lbListe_->columnWidth(c));
    return largeurs.join(u',');
}
