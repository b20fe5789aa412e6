#pragma once
// The internet search window opened as the main window opens it, over a collection on either
// engine, a local HTTP server and fake readers.
#include "LecteurEssai.h"
#include "ServeurEssai.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "db/ProfilFixture.h"
#include "editor/gui/WEdition.h"
#include "hote/Fenetres.h"
#include "internet/gui/WRechercheInternet.h"
#include "preferences/DemandePreferences.h"
#include "prefs/MPref2.h"
#include "reseau/CacheTelechargements.h"
#include "support/AttenteQt.h"
#include "support/BoucleLocale.h"
#include "support/HoteNeutre.h"
#include "support/ReglagesEssai.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

// The main window as the search window sees it: its selected films.
class HoteSelection : public HoteNeutre {
public:
    QList<qint64> selection;
    int miseAJour = 0;
    QStringList disponibles;                              // the windows the program registered
    QList<QPair<QString, int>> ouvertes;                  // each window asked for, with its page
    std::function<void(const QString&)> pendantOuverture; // what the user does in a window opened
    QList<qint64> FilmsSelectionnes() const override { return selection; }
    bool FenetreDisponible(const QString& nom) const override { return disponibles.contains(nom); }
    bool OuvrirFenetre(const QString& nom, DemandeFenetre& d) override {
        ouvertes.append({nom, d.Requete<DemandePreferences>().page});
        if (pendantOuverture && disponibles.contains(nom))
            pendantOuverture(nom);
        return disponibles.contains(nom);
    }
    void MettreAJourSelection() override { ++miseAJour; }
};

inline QStringList colonne(const QTableWidget* t, int c) {
    QStringList r;
    for (int i = 0; i < t->rowCount(); ++i)
        r << (t->item(i, c) ? t->item(i, c)->text() : QString());
    return r;
}

inline QList<int> cochees(const QTableWidget* t) {
    QList<int> r;
    for (int i = 0; i < t->rowCount(); ++i)
        if (t->item(i, 0) && t->item(i, 0)->checkState() == Qt::Checked)
            r << i;
    return r;
}

class RechercheFenetreTest : public ProfilTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("preferences_generales/support"), QStringLiteral("DVD"));
        profil.set(QStringLiteral("preferences_generales/reduire_affiches_taille_max"), qint64(-1));
        ActiverProfil(QStringLiteral("Essai"), profil);
        Commun::gModeAffichage = QStringLiteral("Liste");

        reglages.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Essai");
        // The DVDfr terms were acknowledged once.
        reglages.globales[QStringLiteral("licence_dvdfr_ok")] = true;
        reglages.Profil(QStringLiteral("preferences_generales/site_recherche_v2"), QStringLiteral("#DVDFR"));
        services.reglages = &reglages;
        services.erreurs = &rapport;
        services.recherche.cache = &cache;
        services.recherche.lecteurs = FabriqueEssai(lectures);
        services.recherche.adresses.dvdfr = services.recherche.adresses.tmdbApi =
            services.recherche.adresses.movieCovers = serveur.Adresse();
        services.recherche.dossierTemporaire = dossier.path();
        services.recherche.dossierCache = dossier.path();
    }
    void TearDown() override {
        Commun::gModeAffichage = QStringLiteral("Liste");
        ProfilTest::TearDown();
    }

    // Opens the window as the main window's command does; `regarder` runs once it shows, then it
    // is closed unless `regarder` closed it.
    void ouvrir(const std::function<void(WRechercheInternet&)>& regarder) {
        bool vu = false;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = qobject_cast<WRechercheInternet*>(w);
                if (!f || !f->isVisible() || vu)
                    continue;
                vu = true;
                regarder(*f);
                if (f->isVisible())
                    f->reject();
            }
        });
        t.start();
        WRechercheInternet::Ouvrir(hote, demande, services);
        EXPECT_TRUE(vu);
    }

    // Searches as a user does and, once the `lignes` titles found can be chosen, chooses row `ligne`.
    static void choisirUnTitre(WRechercheInternet& f, int lignes, int ligne) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_EGAL_DELAI(f.LBTitres()->rowCount(), lignes, 5000);
        MRT_ATTENDRE_VRAI_DELAI(f.LBTitres()->isEnabled(), 5000);
        f.LBTitres()->selectRow(ligne);
    }

    HoteSelection hote;
    const BoucleLocale boucle; // the program's setting for the tests' server
    DemandeFenetre demande;    // the film editor's request (DemandeRecherche), or none for the list's films
    ServeurEssai serveur;
    ReglagesEssai reglages;
    RapportEssai rapport;
    CacheTelechargements cache;
    QTemporaryDir dossier;
    std::shared_ptr<LecturesEssai> lectures = std::make_shared<LecturesEssai>();
    ServicesFenetreRecherche services;
};
