// The window's actions on the comparison: the search start, OK into the editor or the stored film,
// the pictures menu.
#include "internet/gui/WRechercheInternet.h"

#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "editor/gui/WEdition.h"
#include "internet/RequetesSources.h"
#include "sources/gui/WMentionLegaleSite.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

void WRechercheInternet::Lancer() {
    if (RequetesSources::Genre(flux_->Etat().site) != GenreSource::DVDfr || !services_.reglages) {
        flux_->LancerRecherche();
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
        appliquerEditeur(flux_->PourEditeur());
    } else if (!flux_->MettreAJourFilm()) {
        return;
    }
    accept();
}

void WRechercheInternet::appliquerEditeur(const ValeursPourEditeur& v) {
    WEdition* e = WEdition::Instance();
    if (!e)
        return;
    if (!v.affiche.isNull()) {
        // The poster first, so the reduction dialog comes before any text changes.
        QImage affiche = v.affiche;
        Commun::ControleTailleImage(affiche, ContexteReductionProfil(), this);
        if (!affiche.isNull())
            e->MontrerNouvelleAffiche(affiche);
    }
    const auto combo = [](QComboBox* c, const QString& t) {
        if (c->isEditable())
            c->setEditText(t);
        else
            c->setCurrentText(t);
    };
    for (const auto& [champ, texte] : v.textes) {
        if (champ == u"TitreVF")
            e->EFTitreVF()->setText(texte);
        else if (champ == u"TitreVO")
            e->EFTitreVO()->setText(texte);
        else if (champ == u"Edition")
            combo(e->CBEdition(), texte);
        else if (champ == u"Pays")
            combo(e->CBPays(), texte);
        else if (champ == u"Genre")
            combo(e->CBGenre(), texte);
        else if (champ == u"Annee")
            e->EFAnnee()->setText(texte);
        else if (champ == u"Duree")
            e->EFDuree()->setText(texte);
        else if (champ == u"BAChemin") {
            e->EFBAChemin()->setText(texte);
            e->sBAType = QStringLiteral("URL");
        } else if (champ == u"Synopsis")
            e->EFSynopsis()->setPlainText(texte);
        else if (champ == u"Acteurs")
            e->EFActeurs()->setPlainText(texte);
        else if (champ == u"Bonus")
            e->EFBonus()->setPlainText(texte);
        else if (champ == u"Commentaires")
            e->EFCommentaires()->setPlainText(texte);
        else if (champ == u"Realisateurs")
            e->EFRealisateurs()->setPlainText(texte);
        else if (champ == u"Langues")
            combo(e->CBLangue(), texte);
        else if (champ == u"SousTitres")
            combo(e->CBSousTitres(), texte);
        else if (champ == u"Audio")
            combo(e->CBAudio(), texte);
    }
    e->TabPanel1()->setCurrentIndex(0);
}

void WRechercheInternet::PMListeAffiches_Action(const std::function<int(QMenu&)>& choix) {
    const EtatRecherche& e = flux_->Etat();
    QMenu menu(this);
    for (int i = 0; i < e.urlsAffiches.size(); ++i) {
        QAction* a = menu.addAction(e.typesAffiches.value(i));
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(i == e.indiceImage);
    }
    int indice = -1;
    if (choix) {
        indice = choix(menu);
    } else if (QAction* a = menu.exec(pmListeAffiches_->mapToGlobal(QPoint(0, pmListeAffiches_->height())))) {
        indice = a->data().toInt();
    }
    if (indice >= 0)
        flux_->ChoisirAffiche(indice);
}
