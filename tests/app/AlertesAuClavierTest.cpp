// The program's own alerts, raised by a window in front of the main window: each goes over the window that
// raised it, opens active with the focus on its button, and the first key a user presses leaves it.
#include "RegistreEssai.h"

#include "controls/gui/mrtTextField.h"
#include "core/gui/AlertBox.h"
#include "scripts/EnvListe.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTimer>

using namespace registre;

namespace {

class AlertesAuClavier : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }
    // Once the program has started, its own alert boxes rather than the recorder.
    App::Options options() override {
        App::Options o = RegistreEssai::options();
        o.alerte = [this, enregistreur = o.alerte](const QString& message, QWidget* parent) {
            if (vraies_)
                Commun::AlertBox(message, parent);
            else
                enregistreur(message, parent);
        };
        return o;
    }
    bool vraies_ = false;
};

// What the next alert was: the window it went over, whether it became the active window with the focus on
// its button, and whether a key pressed on the focus left it.
struct Alerte {
    QString texte;
    QWidget* sur = nullptr;
    bool active = false;
    QString focus;
    bool partie = false;
    bool vue = false;
};

// Watches for the next alert and presses `touche` on the focus once it is the active window; an alert
// that the key leaves open is closed by its button.
void QuandAlerte(QTimer& veille, Alerte& vu, Qt::Key touche) {
    veille.disconnect();
    veille.setInterval(10);
    QObject::connect(&veille, &QTimer::timeout, [&veille, &vu, touche] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible())
            return;
        veille.stop();
        vu.vue = true;
        vu.texte = boite->text();
        vu.sur = testsupport::FenetreDessous(*boite);
        vu.active =
            QTest::qWaitFor([boite] { return QApplication::activeWindow() == boite; }, attente::Delai(0));
        QWidget* focus = QApplication::focusWidget();
        vu.focus =
            focus && focus == boite->defaultButton() ? QStringLiteral("OK") : testsupport::NomControle(focus);
        if (focus)
            QTest::keyClick(focus, touche);
        vu.partie = QTest::qWaitFor([boite] { return !boite->isVisible(); }, attente::Delai(1000));
        if (!vu.partie)
            boite->defaultButton()->click();
    });
    veille.start();
}

void Verifier(const Alerte& vu, const QString& texte, const QWidget& fenetre) {
    ASSERT_TRUE(vu.vue) << "no alert";
    EXPECT_EQ(vu.texte, texte);
    EXPECT_EQ(vu.sur, &fenetre) << "over " << (vu.sur ? vu.sur->metaObject()->className() : "nothing");
    EXPECT_TRUE(vu.active);
    EXPECT_EQ(vu.focus.toStdString(), "OK");
    EXPECT_TRUE(vu.partie);
}

// Presses `bouton` of `fenetre` twice; the alert `texte` it raises is left by Return, then by Escape, and
// each time it went over `fenetre`, active with the focus on its button; then `fenetre` is the modal window
// again.
void AlerteAuxDeuxTouches(QWidget& fenetre, QPushButton* bouton, const QString& texte) {
    ASSERT_TRUE(bouton);
    QTimer veille;
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(touche);
        MRT_ATTENDRE_VRAI(bouton->isEnabled());
        Alerte vu;
        QuandAlerte(veille, vu, touche);
        QTest::mouseClick(bouton, Qt::LeftButton);
        MRT_ATTENDRE_VRAI(vu.vue && !veille.isActive());
        Verifier(vu, texte, fenetre);
        MRT_ATTENDRE_VRAI(QApplication::activeModalWidget() == &fenetre);
    }
}

} // namespace

// A search script's message, shown as the internet search window runs it.
TEST_F(AlertesAuClavier, LeMessageDUnScriptSurLaRechercheInternet) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    vraies_ = true;
    const QDir actifs(QDir(MPref2::PreferencesGetScriptFolder()).filePath(QStringLiteral("Actifs")));
    ASSERT_TRUE(QDir().mkpath(actifs.path()));
    QFile script(actifs.filePath(QStringLiteral("Message.XML")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<script_recherche><informations_script>"
                 "<version_script>1.0</version_script><version_mini_marovinta>3.0</version_mini_marovinta>"
                 "<langue>English</langue><type>Film</type></informations_script><informations_site>"
                 "<url>http://127.0.0.1/</url><nom>Closed site</nom></informations_site><scripts>"
                 "<script_0><![CDATA[mrt_AfficheMessage(\"The site is closed\")]]></script_0>"
                 "<script_1><![CDATA[]]></script_1><script_2><![CDATA[]]></script_2>"
                 "<script_3><![CDATA[]]></script_3></scripts></script_recherche>");
    script.close();
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/site_recherche_v2"),
                                      QStringLiteral("Message.XML"));
    const Issue issue = passer({ouvrir(Fenetres::kRechercheInternet),
                                {},
                                Sortie::Echap,
                                [&](QWidget& w) {
                                    AlerteAuxDeuxTouches(w, w.findChild<QPushButton*>(QStringLiteral("PBGo")),
                                                         QStringLiteral("The site is closed"));
                                },
                                {}});
    EXPECT_EQ(issue.classe, QStringLiteral("WRechercheInternet"));
    EXPECT_TRUE(issue.partie);
    principaleRepond("after the internet search");
}

// The mobile window's "Server Error", for a port another program holds.
TEST_F(AlertesAuClavier, LErreurDuServeurMobile) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    vraies_ = true;
    QTcpServer occupe;
    ASSERT_TRUE(occupe.listen(QHostAddress::Any, 0));
    QTcpServer essai;
    ASSERT_FALSE(essai.listen(QHostAddress::Any, occupe.serverPort()));
    const QString attendue = QStringLiteral("Server Error: %1\r\rThe server could not listen on port %2: %3")
                                 .arg(int(QAbstractSocket::AddressInUseError))
                                 .arg(QString::number(occupe.serverPort()), essai.errorString());
    const Issue issue = passer({ouvrir(Fenetres::kMobile),
                                {},
                                Sortie::Echap,
                                [&](QWidget& w) {
                                    cliquer(w, QStringLiteral("PBSuivant"));
                                    auto* pages = w.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
                                    ASSERT_TRUE(pages);
                                    MRT_ATTENDRE_EGAL(pages->currentIndex(), 1);
                                    auto* port = w.findChild<mrtTextField*>(QStringLiteral("EFPort"));
                                    ASSERT_TRUE(port);
                                    port->setText(QString::number(occupe.serverPort()));
                                    AlerteAuxDeuxTouches(
                                        w, w.findChild<QPushButton*>(QStringLiteral("PBDemarrer")), attendue);
                                },
                                {}});
    EXPECT_EQ(issue.classe, QStringLiteral("WMobile"));
    EXPECT_TRUE(issue.partie);
    principaleRepond("after the mobile window");
}
