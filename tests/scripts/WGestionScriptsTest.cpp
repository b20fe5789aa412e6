#include "scripts/gui/WGestionScripts.h"
#include "ServeurEssai.h"
#include "support/AttenteQt.h"
#include "support/BoucleLocale.h"

#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "reseau/AccesReseau.h"
#include "scripts/RequetesReseau.h"
#include "support/ClavierFenetres.h"
#include "support/HoteNeutre.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TelechargeurEssai : public RequetesScript {
public:
    void Envoyer(const RequeteScript& r, Rappel rappel) override { attente.append({r, std::move(rappel)}); }
    void Abandonner() override {}
    QList<QPair<RequeteScript, Rappel>> attente;
};

// The main window as the opener sees it: only the window over which the manager opens.
class HoteScripts : public HoteNeutre {
public:
    QWidget fenetre;
    QWidget* FenetreHote() override { return &fenetre; }
};

TEST(WGestionScripts, TickingShowsTheActionAndTheUpdateButtonRunsTheProcess) {
    QTemporaryDir racine;
    QDir(racine.path()).mkdir("Actifs");
    QDir(racine.path()).mkdir("Inactifs");
    DossiersScripts d{racine.filePath("Actifs"), racine.filePath("Inactifs"), racine.filePath("Corbeille"),
                      "https://127.0.0.1:9"};
    TelechargeurEssai t;
    WGestionScripts w(
        {{ActionScript::Supprimer, "Foo", "1.0", "", false}, {ActionScript::Ajouter, "Bar", "", "1.0", true}},
        d, t);
    QTableWidget* l = w.LBListeScripts();
    EXPECT_EQ(l->item(0, 1)->text(), "Do nothing");
    EXPECT_EQ(l->item(1, 1)->text(), "Add");
    EXPECT_EQ(l->item(1, 3)->text(), "-");
    EXPECT_EQ(l->item(1, 4)->text(), "1.0");
    l->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(l->item(0, 1)->text(), "Remove");
    EXPECT_EQ(l->item(0, 1)->foreground().color(), QColor(0xFF0000));
    l->item(0, 0)->setCheckState(Qt::Unchecked);
    w.PBOK()->click();
    EXPECT_FALSE(l->isEnabled());
    EXPECT_EQ(w.STEtat()->text(), "Downloading Bar.XML (1/2)");
    EXPECT_EQ(w.PBAnnulerFermer()->text(), "Cancel");
    ASSERT_EQ(t.attente.size(), 1);
    t.attente[0].second(t.attente[0].first, {200, "<s><informations_script/><scripts/></s>", {}});
    EXPECT_EQ(w.STEtat()->text(), "Process completed. 1 script(s) downloaded");
    EXPECT_EQ(w.PBAnnulerFermer()->text(), "Close");
    EXPECT_TRUE(QFile::exists(d.actifs + "/Bar.XML"));
    w.PBAnnulerFermer()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// A taller window gives its room to the list; the buttons stay at its foot.
TEST(WGestionScripts, ATallerWindowShowsMoreOfTheList) {
    QTemporaryDir racine;
    const DossiersScripts d{racine.filePath("Actifs"), racine.filePath("Inactifs"), QString(),
                            "https://127.0.0.1:9"};
    TelechargeurEssai t;
    WGestionScripts w({{ActionScript::Ajouter, "Bar", "", "1.0", true}}, d, t);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int liste = w.LBListeScripts()->height();
    const int marge = w.height() - w.PBOK()->mapTo(&w, QPoint(0, w.PBOK()->height())).y();
    w.resize(w.width(), w.height() + 250);
    MRT_ATTENDRE_EGAL(w.LBListeScripts()->height(), liste + 250);
    EXPECT_EQ(w.height() - w.PBOK()->mapTo(&w, QPoint(0, w.PBOK()->height())).y(), marge);
}

// A download the server refuses or does not have stops the process: the status keeps naming the script, the
// host (without the login of the site's address) and the reason, the button reads Close and Escape closes.
TEST(WGestionScripts, AFailedDownloadStaysToldAndTheWindowClosesByCloseOrEscape) {
    const BoucleLocale boucle;
    ServeurEssai serveur;
    QTcpServer ferme;
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
    const quint16 portFerme = ferme.serverPort();
    ferme.close();
    struct Cas {
        const char* nom;
        QString base;
        QString hote;
        QString raison;
        bool parEchap;
    };
    const QString hoteServeur = QUrl(serveur.Base()).authority();
    const Cas cas[] = {
        {"404", serveur.Base().replace("http://", "http://moi:secret@"), hoteServeur, "File not found", true},
        {"refused", QStringLiteral("http://moi:secret@127.0.0.1:%1").arg(portFerme),
         QStringLiteral("127.0.0.1:%1").arg(portFerme), "", true},
        {"404, closed by its button", serveur.Base(), hoteServeur, "File not found", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir racine;
        DossiersScripts d{racine.filePath("Actifs"), racine.filePath("Inactifs"),
                          racine.filePath("Corbeille"), c.base};
        QNetworkAccessManager reseau;
        RequetesReseau requetes(reseau, nullptr, QString(), 60000);
        WGestionScripts w({{ActionScript::Ajouter, "Bar", "", "1.0", true}}, d, requetes);
        ASSERT_TRUE(testsupport::MontrerActive(w));
        QTest::mouseClick(w.PBOK(), Qt::LeftButton);
        ASSERT_TRUE(Attendre([&] { return !w.STEtat()->text().startsWith("Downloading"); }));
        EXPECT_EQ(w.PBAnnulerFermer()->text().remove(u'&'), "Close");
        const QString etat = w.STEtat()->text();
        EXPECT_TRUE(etat.startsWith("Bar.XML could not be downloaded from " + c.hote + ": " + c.raison))
            << etat.toStdString();
        EXPECT_FALSE(etat.contains("secret")) << etat.toStdString();
        EXPECT_FALSE(etat.contains("cancelled")) << etat.toStdString();
        // The reason shows whole, after the file and the server it names.
        QLabel* ligne = w.STEtat();
        EXPECT_LE(ligne->heightForWidth(ligne->contentsRect().width()), ligne->contentsRect().height())
            << etat.toStdString();
        EXPECT_EQ(ligne->toolTip(), etat);
        // A screen reader hears it with the button that closes, which the focus came to again.
        EXPECT_EQ(w.PBAnnulerFermer()->accessibleDescription(), etat);
        EXPECT_EQ(QApplication::focusWidget(), w.PBAnnulerFermer());
        EXPECT_TRUE(w.isVisible());
        if (c.parEchap) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
        } else {
            QTest::mouseClick(w.PBAnnulerFermer(), Qt::LeftButton);
            EXPECT_EQ(w.STEtat()->text(), etat) << "the reason is not replaced";
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(QFile::exists(d.actifs + "/Bar.XML"));
    }
}

// Letters typed in the list find a script by its name, which the arrows then keep; Space on that cell ticks
// its row as a click on the tick does, and the row shows the action chosen.
TEST(WGestionScripts, LettersFindAScriptByItsNameAndSpaceTicksItFromItsRow) {
    QTemporaryDir racine;
    DossiersScripts d{racine.filePath("Actifs"), racine.filePath("Inactifs"), racine.filePath("Corbeille"),
                      "https://127.0.0.1:9"};
    TelechargeurEssai t;
    QList<LigneGestionScript> lignes;
    for (const char* nom : {"Alpha", "Bravo", "Charlie", "Delta"})
        lignes.append({ActionScript::Supprimer, nom, "1.0", "", false, ""});
    WGestionScripts w(lignes, d, t);
    QTableWidget* l = w.LBListeScripts();
    ASSERT_TRUE(testsupport::MontrerActive(w));
    l->setFocus(Qt::TabFocusReason);
    QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClicks(l, QStringLiteral("ch"));
    ASSERT_EQ(l->currentIndex(), l->model()->index(2, 2));
    QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Up);
    EXPECT_EQ(l->currentIndex(), l->model()->index(2, 2));

    QTest::keyClick(l, Qt::Key_Space);
    EXPECT_EQ(l->item(2, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(l->item(2, 1)->text(), "Remove");
    EXPECT_EQ(l->item(1, 1)->text(), "Do nothing");
    QTest::keyClick(l, Qt::Key_Space);
    EXPECT_EQ(l->item(2, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(l->item(2, 1)->text(), "Do nothing");
}

// The program's preferences and folders made in `dossier`, as at a start.
void preferencesDans(const QTemporaryDir& dossier, MemoryCredentialStore& secrets) {
    ASSERT_TRUE(dossier.isValid());
    MPref2::Services services;
    services.secrets = &secrets;
    services.emplacements = {dossier.filePath("app"), dossier.filePath("data"), dossier.filePath("sys")};
    MPref2::InstallServices(std::move(services));
    ASSERT_TRUE(MPref2::PreferencesInit().isEmpty());
}

TEST(WGestionScripts, TheLaunchCheckAsksForTheListOnlyWhenItLeavesTheShowingToTheOpener) {
    QTemporaryDir dossier;
    MemoryCredentialStore secrets;
    ASSERT_NO_FATAL_FAILURE(preferencesDans(dossier, secrets));
    const QString cache = QDir(MPref2::PreferencesGetCacheFolder()).filePath("marovinta_scripts.xml");

    const BoucleLocale boucle;
    ServeurEssai serveur;
    serveur.Servir("/mrt_scripts.xml",
                   {200, "<liste><script><nom>Nouveau</nom><version>1.0</version></script>"
                         "</liste>"});
    AccesReseau reseau;
    // Nothing proposed yet: the fresh list is asked for and kept for the next check.
    EXPECT_FALSE(WGestionScripts::VerifierLancement(serveur.Base(), "3.11.1.2", reseau));
    ASSERT_TRUE(Attendre([&] { return QFile::exists(cache); }));
    ASSERT_EQ(serveur.Recues().size(), 1);
    EXPECT_EQ(serveur.Recues().at(0).entetes.value("user-agent"), "Linux; MAROVINTA; 3.11.1.2");

    // The kept list proposes a script: the opener shows it and asks for the list itself.
    QList<LigneGestionScript> proposees;
    EXPECT_TRUE(WGestionScripts::VerifierLancement(serveur.Base(), "3.11.1.2", reseau, &proposees));
    Attendre([] { return false; }, 200);
    EXPECT_EQ(serveur.Recues().size(), 1);
    ASSERT_EQ(proposees.size(), 1);
    EXPECT_EQ(proposees.first().nom, "Nouveau");

    // The opener shows the rows that the request hands it: the list is not read again, so its going
    // away before the opening changes nothing.
    ASSERT_TRUE(QFile::remove(cache));
    HoteScripts hote;
    DemandeFenetre demande;
    demande.Requete<DemandeGestionScripts>().proposees = proposees;
    QStringList montres;
    QTimer::singleShot(0, [&montres] {
        auto* fenetre = qobject_cast<WGestionScripts*>(QApplication::activeModalWidget());
        if (!fenetre)
            return;
        for (int i = 0; i < fenetre->LBListeScripts()->rowCount(); ++i)
            montres << fenetre->LBListeScripts()->item(i, 2)->text();
        static_cast<QDialog*>(fenetre)->reject();
    });
    WGestionScripts::Ouvreur(serveur.Base(), "3.11.1.2", reseau)(hote, demande);
    EXPECT_EQ(montres, QStringList{"Nouveau"});
    EXPECT_TRUE(Attendre([&] { return serveur.Recues().size() == 2; }));
}

// A script the user wrote himself, which the maker's list lacks, is only removed when he asks: alone, it does
// not bring the manager up at each start.
TEST(WGestionScripts, TheLaunchCheckOffersNothingForAScriptOnlyTheUserHas) {
    QTemporaryDir dossier;
    MemoryCredentialStore secrets;
    ASSERT_NO_FATAL_FAILURE(preferencesDans(dossier, secrets));
    const auto ecrire = [](const QString& chemin, const QByteArray& contenu) {
        QFile f(chemin);
        return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
    };
    ASSERT_TRUE(ecrire(QDir(MPref2::PreferencesGetCacheFolder()).filePath("marovinta_scripts.xml"),
                       "<liste><script><nom>Mien</nom><version>1.0</version></script></liste>"));
    ASSERT_TRUE(ecrire(QDir(MPref2::PreferencesGetScriptFolder()).filePath("Actifs/Perso.XML"),
                       "<s><informations_script/><scripts/></s>"));
    ASSERT_TRUE(ecrire(QDir(MPref2::PreferencesGetScriptFolder()).filePath("Actifs/Mien.XML"),
                       "<s><informations_script><version>1.0</version></informations_script><scripts/></s>"));

    const BoucleLocale boucle;
    ServeurEssai serveur;
    AccesReseau reseau;
    QList<LigneGestionScript> proposees;
    EXPECT_FALSE(WGestionScripts::VerifierLancement(serveur.Base(), "3.11.1.2", reseau, &proposees))
        << proposees.size();
}

} // namespace
