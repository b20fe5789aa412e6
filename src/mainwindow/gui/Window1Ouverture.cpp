// The main window's opening and closing, its status bar's local-mode marker and the backup reminder.
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/GeometrieAuFacteur.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/lsDB.h"
#include "hote/Fenetres.h"
#include "mainwindow/DispositionPanneaux.h"
#include "mainwindow/PositionsFenetres.h"
#include "mainwindow/RappelSauvegarde.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "mainwindow/lsPublication.h"
#include "prefs/ReglagesProfil.h"

#include "filmlist/mrtFilmListModel.h"
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <utility>

namespace {

// The available area of the screen the main window was left on, else of the main screen.
QRect zoneDisponible(const Window1::Services& s, const PositionsFenetres& positions) {
    if (s.ZoneDisponible)
        return s.ZoneDisponible();
    const QList<QRect> zones = AjustementEcran::ZonesDesEcrans();
    return zones.isEmpty() ? QRect(0, 0, 1920, 1080) : positions.ZoneDe(zones);
}

} // namespace

void Window1::Event_Open() {
    Commun::gCurID = -1;
    // The design's positions of the bars and width of a column, and the panes' lengths, at the factor.
    const GeometrieDessin defauts = GeometrieAuFacteur({{407, 413, 20}, {}});
    const DispositionPrincipale::Mesures mesures = disposition_->MesuresAuFacteur();
    Commun::gPositionFenetrePrincipale_splitterDetail = defauts.longueurs.at(0);
    Commun::gPositionFenetrePrincipale_splitterListe = defauts.longueurs.at(1);
    Commun::gPositionFenetrePrincipale_splitterListeH = DispositionPanneaux::DefautBarreH(
        contenu_->height(), statusBar_->height(), mesures.haut, mesures.barre);
    Commun::gPositionFenetrePrincipale_splitterListeV =
        DispositionPanneaux::DefautBarreV(contenu_->width(), lbLibrarie_->width(), mesures.barre);

    for (int c = 0; c < modeleListe_->columnCount(); ++c)
        lbListe_->setColumnWidth(c, defauts.longueurs.at(2));
    if (services_.LirePositionFenetres)
        services_.LirePositionFenetres();

    PositionsFenetres positions = PositionsFenetres::DepuisGlobals();
    const QRect zone = zoneDisponible(services_, positions);
    // The origin of the screen of that area, whose own origin a panel may move.
    QPoint origine;
    for (const QScreen* ecran : QGuiApplication::screens())
        if (ecran->availableGeometry() == zone)
            origine = ecran->geometry().topLeft();
    const QRect place =
        PlacerFenetrePrincipale(positions, size(), zone, AjustementEcran::Cadre(*this), origine);
    if (positions.width != 0)
        positions.VersGlobals();
    setGeometry(place);
    // The panes below are laid out for the restored size, where the saved splitter positions fit.
    disposerContenu();

    QString titre = windowTitle() + u' ' + services_.versionCourte;
    if (services_.versionBeta)
        titre += QStringLiteral("  ") + lsCommuns::kVersionDeDeveloppement();
    setWindowTitle(titre);

    VersionAffiche = true;
    // The start-up's backup reminder waits below, until the window is whole.
    ouverture_ = true;
    if (services_.AffectePreferences)
        services_.AffectePreferences(true);

    SwitcherModeListe(false);
    lastH = contenu_->height();

    SwitcherOrientation(reglages_.ValeurListe(QStringLiteral("orientation")).toString());

    ZoneRechercheListe = QStringLiteral("TitreVF");
    efRechercheListe_->setPlaceholderText(lsPublication::kRecherchePar() + u' ' + lsDB::kDBTitreVF());
    cEffacerRecherche_->setVisible(!efRechercheListe_->text().isEmpty());

    if (reglages_.ValeurGlobale(QStringLiteral("ouvrir_maximize")).toBool()) {
        // Making the detail view replaces the window's native window, and a full-screen request made
        // before would go with the one that went: the view is made first.
        VueHTML();
        showFullScreen();
    }
    // Open: the panes follow the window's size from now on, full screen's included, which the window
    // manager may give while the reminder is up.
    ouvert_ = true;
    ouverture_ = false;
    if (std::exchange(rappelEnAttente_, false))
        VerifierBackup();
    // The version check waits for the reminder, as it did when the reminder was part of the start-up.
    if (reglages_.ValeurGlobale(QStringLiteral("verifier_version")).toBool() && VersionAffiche) {
        VersionAffiche = false;
        timer1_->start();
    }
    if (services_.PremierFilmDemande && services_.PremierFilmDemande())
        editerFilm(QStringLiteral("Ajouter"), QStringLiteral("-1"));
}

bool Window1::Event_CancelClose(bool) {
    const QRect bornes = geometry();
    Commun::gPositionFenetrePrincipale_top = bornes.top();
    Commun::gPositionFenetrePrincipale_left = bornes.left();
    Commun::gPositionFenetrePrincipale_height = bornes.height();
    Commun::gPositionFenetrePrincipale_width = bornes.width();
    Commun::gPositionFenetrePrincipale_splitterListeH = imSplitterH_->y();
    Commun::gPositionFenetrePrincipale_splitterListeV = imSplitterV_->x();
    Commun::gColonneListe = largeursColonnes();
    if (services_.EcrirePositionFenetres)
        services_.EcrirePositionFenetres();
    enregistrerReglagesListe();
    return false;
}

void Window1::disposerContenu() {
    // A hidden window lays its content out only once shown.
    if (QLayout* fenetre = layout()) {
        fenetre->invalidate();
        fenetre->activate();
    }
    if (auto* defilant = qobject_cast<QScrollArea*>(centralWidget()))
        contenu_->resize(defilant->maximumViewportSize().expandedTo(contenu_->minimumSizeHint()));
    disposition_->invalidate();
    disposition_->activate();
}

void Window1::StatusBar_Open() {
    if (reglages_.ModeLocal())
        statusBar_->setRightMessage(lsCommuns::kModeLocal());
}

void Window1::VerifierBackup() {
    // Asked by the start-up while the window opens: the reminder opens over a window that is whole (its
    // orientation, its quick search's hint, full screen), at the end of the opening.
    if (ouverture_) {
        rappelEnAttente_ = true;
        return;
    }
    const QDateTime maintenant = services_.Maintenant ? services_.Maintenant() : QDateTime::currentDateTime();
    const bool due = RappelSauvegarde::SauvegardeDue(
        reglages_.ValeurGlobale(QStringLiteral("sauvegarde_auto")).toBool(),
        reglages_.ValeurGlobale(QStringLiteral("derniere_sauvegarde")).toString(),
        reglages_.ValeurGlobale(QStringLiteral("sauvegarde_frequence")), maintenant);
    if (due)
        ouvrir(Fenetres::kSauvegarde);
}
