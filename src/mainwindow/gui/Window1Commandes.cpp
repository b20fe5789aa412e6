// The commands of the menus and of the toolbar.
#include "core/Commun.h"
#include "db/mrtDatabase.h"
#include "mainwindow/gui/Window1.h"

#include <QAction>
#include <QUrl>

namespace {

void appeler(const std::function<void()>& f) {
    if (f)
        f();
}

} // namespace

void Window1::DefinirCommandes(Commandes commandes) {
    commandes_ = std::move(commandes);
}

QUrl Window1::PageSite(bool anglais, const QString& chemin) const {
    return QUrl((anglais ? commandes_.siteAnglais : commandes_.siteFrancais) + chemin);
}

bool Window1::_AideAideenligne_Action() {
    if (commandes_.OuvrirUrl)
        commandes_.OuvrirUrl(PageSite(Commun::LangueAnglaise(), QString()));
    return false;
}

bool Window1::_AideFAQ_Action() {
    if (commandes_.OuvrirUrl)
        commandes_.OuvrirUrl(PageSite(!Commun::LangueFrancaise(), QStringLiteral("/forums/")));
    return false;
}

bool Window1::_AideFaireUnDon_Action() {
    const bool anglais = Commun::LangueAnglaise();
    if (commandes_.OuvrirUrl)
        commandes_.OuvrirUrl(PageSite(anglais, anglais ? QStringLiteral("/make-a-donation/")
                                                       : QStringLiteral("/faire-un-don/")));
    return false;
}

bool Window1::_AideVerifierMisesAJour_Action() {
    appeler(commandes_.RechercheVersion);
    if (VersionAffiche)
        appeler(commandes_.NouvelleVersion);
    return false;
}

bool Window1::_FichierExporter_Action() {
    StatusBar()->setLeftMessage(QString());
    appeler(commandes_.ExporterOld);
    return false;
}

bool Window1::_FichierImporter_Action() {
    StatusBar()->setLeftMessage(QString());
    appeler(commandes_.Importer);
    return false;
}

bool Window1::_FichierImprimer_Action() {
    enregistrerReglagesListe();
    appeler(commandes_.Imprimer);
    return false;
}

bool Window1::_FichierMigrerLesBases_Action() {
    appeler(commandes_.Migration);
    return false;
}

bool Window1::_FichierPublier_Action() {
    StatusBar()->setLeftMessage(QString());
    appeler(commandes_.Publier);
    return false;
}

bool Window1::_FichierSauvegarder_Action() {
    appeler(services_.OuvrirSauvegarde);
    return true;
}

bool Window1::_FilmsAjouter_Action() {
    StatusBar()->setLeftMessage(QString());
    editerFilm(QStringLiteral("Ajouter"), QStringLiteral("-1"));
    return false;
}

bool Window1::_FilmsEmprunts_Action() {
    StatusBar()->setLeftMessage(QString());
    Commun::gImprimerEmprunts = false;
    appeler(commandes_.Emprunts);
    SwitcherModeListe(true);
    if (Commun::gImprimerEmprunts) {
        enregistrerReglagesListe();
        appeler(commandes_.ImprimerPretsEnCours);
    }
    return false;
}

bool Window1::_FilmsInternet_Action() {
    StatusBar()->setLeftMessage(QString());
    if (commandes_.RechercheInternet) {
        commandes_.RechercheInternet();
        MettreAJourSelection();
    }
    return false;
}

bool Window1::_FilmsJaquette_Action() {
    StatusBar()->setLeftMessage(QString());
    appeler(commandes_.Jaquette);
    return false;
}

bool Window1::_FilmsMAJLiens_Action() {
    appeler(commandes_.MAJLiens);
    return false;
}

bool Window1::_FilmsRechercher_Action() {
    AjouterSmartSearch();
    return false;
}

bool Window1::_FilmsRenommerEmprunteur_Action() {
    StatusBar()->setLeftMessage(QString());
    appeler(commandes_.RenommerEmprunteur);
    return true;
}

bool Window1::_FilmsSortir_Action() {
    if (commandes_.SortirFilm)
        commandes_.SortirFilm(false);
    return false;
}

bool Window1::_FilmsStatistiques_Action() {
    StatusBar()->setLeftMessage(QString());
    appeler(commandes_.Statistiques);
    return false;
}

namespace {

void ouvrirLien(const Window1::Commandes& c, qint64 id, const char* champType, const char* champChemin) {
    if (id < 0 || !Commun::currentDB)
        return;
    const auto film = Commun::currentDB->ReadID(QString::number(id), false);
    if (Commun::currentDB->errorCode() != 0 || !film)
        return;
    if (c.OuvrirMedia)
        c.OuvrirMedia(film->GetValue(QLatin1String(champType)).toString(),
                      film->GetValue(QLatin1String(champChemin)).toString());
}

} // namespace

bool Window1::_FilmsVoirlabandeannonce_Action() {
    ouvrirLien(commandes_, PremierFilmSelectionne(), "BAType", "BAChemin");
    return false;
}

bool Window1::_FilmsVoirlefilm_Action() {
    ouvrirLien(commandes_, PremierFilmSelectionne(), "MediaType", "MediaChemin");
    return false;
}

void Window1::BoutonOutil_Action(const QString& nom) {
    const bool profil = !Commun::gPreferencesIncorrectes;
    const int selection = NombreSelectionnes();
    if (nom == QStringLiteral("mrtButtonAjouter")) {
        if (profil)
            editerFilm(QStringLiteral("Ajouter"), QStringLiteral("-1"));
    } else if (nom == QStringLiteral("mrtButtonSupprimer")) {
        if (selection > 0 && commandes_.SortirFilm)
            commandes_.SortirFilm(true);
    } else if (nom == QStringLiteral("mrtButtonEditer")) {
        if (selection == 1) {
            editerFilm(QStringLiteral("Modifier"), QString::number(PremierFilmSelectionne()));
            MettreAJourSelection();
        } else if (selection > 1 && commandes_.EditionMultiple) {
            commandes_.EditionMultiple();
            MettreAJourSelection();
        }
    } else if (nom == QStringLiteral("mrtButtonInternet")) {
        if (selection > 0 && commandes_.RechercheInternet) {
            commandes_.RechercheInternet();
            MettreAJourSelection();
        }
    } else if (nom == QStringLiteral("mrtButtonJaquette")) {
        if (selection > 0)
            appeler(commandes_.Jaquette);
    } else if (nom == QStringLiteral("mrtButtonImprimer")) {
        if (profil)
            _FichierImprimer_Action();
    } else if (nom == QStringLiteral("mrtButtonStats")) {
        if (profil)
            appeler(commandes_.Statistiques);
    } else if (nom == QStringLiteral("mrtButtonEmprunts")) {
        if (profil) {
            Commun::gImprimerEmprunts = false;
            appeler(commandes_.Emprunts);
            if (Commun::gImprimerEmprunts) {
                enregistrerReglagesListe();
                appeler(commandes_.ImprimerPretsEnCours);
            }
        }
    } else if (profil) {
        // Import, export, mobile and publish first empty the status bar's left message.
        const std::function<void()>* fenetre =
            nom == QStringLiteral("mrtButtonImporter")   ? &commandes_.Importer
            : nom == QStringLiteral("mrtButtonExporter") ? &commandes_.Exporter
            : nom == QStringLiteral("mrtButton1Mobile")  ? &commandes_.Mobile
            : nom == QStringLiteral("mrtButton1Publier") ? &commandes_.Publier
                                                         : nullptr;
        if (fenetre) {
            StatusBar()->setLeftMessage(QString());
            appeler(*fenetre);
        }
    }
}
