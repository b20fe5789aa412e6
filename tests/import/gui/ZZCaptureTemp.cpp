/*
 * Drives the import window from its tabs to the end of an import, saving a PNG in /tmp at each
 * stage. Queued answers stand in for the file and folder dialogs, so the run needs no user.
 */
#include "ImportFixtures.h"
#include "db/ProfilFixture.h"
#include "support/AttenteQt.h"
#include "support/HoteNeutre.h"

#include "controls/gui/FormulaireFixe.h"
#include "import/gui/WImporter.h"
#include "prefs/ReglagesPreferences.h"
#include "process/gui/CCProcess.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

class Capture : public ProfilTest {};

TEST_P(Capture, Onglets) {
    ActiverProfil(QStringLiteral("Import"));
    HoteNeutre hote;
    ReglagesPreferences reglages;
    // Both choosers take from this one list, so its order must match the order of the clicks
    // below. It is declared before the window, like the host and settings, because the window's
    // services refer to it.
    QStringList reponses{FichierImport("films.xml"), FichierImport("emprunts.xml"), FichierImport("affiches")};
    ServicesImporter s;
    s.hote = &hote;
    s.reglages = &reglages;
    s.connexion = ParametresConnexion::DuProfil(reglages);
    s.choisirFichier = [&](QWidget*, const QString&, const QString&) { return reponses.isEmpty() ? QString() : reponses.takeFirst(); };
    s.choisirDossier = [&](QWidget*, const QString&) { return reponses.isEmpty() ? QString() : reponses.takeFirst(); };
    WImporter w(std::move(s));
    w.show();
    QTest::qWait(300);
    auto* onglets = w.Formulaire().Controle<QTabWidget>("TabPanelImport");
    // Counting down leaves tab 0 current for the clicks and the later captures.
    for (int i = 4; i >= 0; --i) {
        onglets->setCurrentIndex(i);
        QTest::qWait(200);
        w.grab().save(QStringLiteral("/tmp/import_shot_tab%1.png").arg(i));
    }
    w.Formulaire().Controle<QPushButton>("PBXMLImporterFilms")->click();
    w.Formulaire().Controle<QPushButton>("PBXMLImporterEmprunts")->click();
    w.Formulaire().Controle<QPushButton>("PBXMLImporterAffiches")->click();
    QTest::qWait(200);
    w.grab().save(QStringLiteral("/tmp/import_shot_xmlchoisi.png"));
    w.Demarrer();
    MRT_ATTENDRE_VRAI(!w.EnCours());
    QTest::qWait(300);
    w.grab().save(QStringLiteral("/tmp/import_shot_apercu.png"));
    // The second start must wait until the first is no longer running.
    w.Demarrer();
    MRT_ATTENDRE_VRAI(!w.EnCours());
    QTest::qWait(300);
    w.grab().save(QStringLiteral("/tmp/import_shot_fin.png"));
}

INSTANTIATE_TEST_SUITE_P(M, Capture, ::testing::Values(Engine::SQLite));
