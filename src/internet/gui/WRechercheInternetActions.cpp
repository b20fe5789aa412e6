// The window's actions on the comparison: the search start, OK into the editor or the stored film,
// the pictures menu.
#include "internet/gui/WRechercheInternet.h"

#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "core/RapportErreurs.h"
#include "core/lsRechercheInternet.h"
#include "internet/RequetesSources.h"
#include "sources/gui/WMentionLegaleSite.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

void WRechercheInternet::Lancer() {
    // The keyword field and the titles list are disabled while the search runs: the focus goes to the
    // comparison, not to the next control in the form; back where it was for a search that did not start
    // (no TMDb key: its alert said why).
    const QPointer<QWidget> avant = focusWidget();
    lbDetail_->setFocus(Qt::OtherFocusReason);
    if (RequetesSources::Genre(flux_->Etat().site) != GenreSource::DVDfr || !services_.reglages) {
        flux_->LancerRecherche();
        if (!flux_->Etat().enCours && avant && avant->isEnabled() && avant->isVisible())
            avant->setFocus(Qt::OtherFocusReason);
        return;
    }
    QPointer<FluxRecherche> flux(flux_);
    WMentionLegaleSite::Demander(
        *services_.reglages, this,
        [flux] {
            if (flux)
                flux->LancerRecherche();
        },
        services_.ouvrirUrl);
}

void WRechercheInternet::PBOK_Action() {
    if (edition_) {
        // As a stored film's write does (MettreAJourFilm): the ticked poster is not left out.
        if (flux_->AfficheEnChemin()) {
            erreurs_.Alerte(lsRechercheInternet::kAfficheEnChemin());
            return;
        }
        appliquerEditeur(flux_->PourEditeur());
    } else if (!flux_->MettreAJourFilm()) {
        return;
    }
    accept();
}

void WRechercheInternet::appliquerEditeur(const ValeursPourEditeur& v) {
    if (!versEditeur_)
        return;
    QImage affiche = v.affiche;
    if (!affiche.isNull()) {
        // The poster first, so the reduction dialog comes before any text changes.
        Commun::ControleTailleImage(affiche, ContexteReductionProfil(), this);
    }
    versEditeur_(v.textes, affiche);
}

void WRechercheInternet::RemplirMenuAffiches(QMenu* menu) const {
    const EtatRecherche& e = flux_->Etat();
    for (int i = 0; i < e.urlsAffiches.size(); ++i) {
        QAction* a = menu->addAction(e.typesAffiches.value(i));
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(i == e.indiceImage);
    }
}
