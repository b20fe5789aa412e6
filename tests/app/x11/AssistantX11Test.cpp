// The set-up wizard of a first start, on an X server under a window manager: it cannot be closed from its
// title bar. A close the window manager asks for (its close button, its close key) is refused; the wizard
// ends only by its own steps.
#include "EssaiX11.h"
#include "ServeurX.h"
#include "support/AttenteQt.h"

#include "app/gui/App.h"
#include "prefs/MPref2.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

class AssistantX11 : public EssaiX11 {
protected:
    void SetUp() override {
        EssaiX11::SetUp();
        if (!IsSkipped() && !serveurx::gestionnaireDeFenetres())
            GTEST_SKIP() << "no window manager on the X server";
    }
};

// Counts the close requests the window system hands `fenetre`.
class Fermetures : public QObject {
public:
    explicit Fermetures(QWidget& fenetre) { fenetre.installEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close && e->spontaneous())
            ++n;
        return false;
    }
};

// Asks the window manager to close `fenetre`, as a pager or its close button does.
void DemanderLaFermeture(const QWidget& fenetre) {
    xcb_connection_t* c = serveurx::connexionX();
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(fenetre.winId());
    m.type = serveurx::atome(c, "_NET_CLOSE_WINDOW");
    m.data.data32[0] = XCB_CURRENT_TIME;
    m.data.data32[1] = 2; // a pager, on the user's behalf
    xcb_send_event(c, 0, serveurx::racine(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

} // namespace

TEST_F(AssistantX11, LeGestionnaireDeFenetresNeFermePasLAssistant) {
    bool vu = false, reste = false;
    int page = -1;
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, [&] {
        auto* w = qobject_cast<WPrefs_Assistant*>(QApplication::activeModalWidget());
        if (vu || !w || !w->isVisible() || QApplication::activeWindow() != w)
            return;
        vu = true;
        veille.stop();
        Fermetures fermetures(*w);
        DemanderLaFermeture(*w);
        MRT_ATTENDRE_VRAI(fermetures.n > 0);
        QTest::qWait(50);
        reste = w->isVisible();
        page = w->PagePanel1()->currentIndex();
        if (!reste)
            return;
        // The user goes on to the end.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w->PBSuivant(), Qt::LeftButton);
        if (QCheckBox* ajouter = w->findChild<QCheckBox*>(QStringLiteral("CBAjouterFilm"));
            ajouter->isChecked())
            QTest::mouseClick(ajouter, Qt::LeftButton);
        QTest::mouseClick(w->PBSuivant(), Qt::LeftButton);
    });
    veille.start(20);
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_TRUE(vu);
    EXPECT_TRUE(reste) << "the window manager closed the wizard";
    EXPECT_EQ(page, 0);
    EXPECT_TRUE(MPref2::Etat().AssistantConfigurationOK);
    EXPECT_FALSE(Commun::gPreferencesIncorrectes);
}
