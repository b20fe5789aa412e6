#pragma once
// The program started whole on the private X server of ./test.sh, where a window manager places and
// stacks the windows.
#include "app/AppEssai.h"
#include "detailview/web/XvfbDisplay.h"

#include "core/Commun.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QList>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

// The program's own connection to the X server.
inline xcb_connection_t* connexionX() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The values of the property `nom`, of type `type`, of the X window `fenetre`.
inline QList<quint32> propriete(xcb_window_t fenetre, const char* nom, xcb_atom_t type) {
    xcb_connection_t* c = connexionX();
    QList<quint32> valeurs;
    if (!c)
        return valeurs;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenetre, atome(c, nom), type, 0, 64), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            valeurs << v[i];
    }
    std::free(r);
    return valeurs;
}

inline xcb_window_t racine() {
    xcb_connection_t* c = connexionX();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : 0;
}

// A window manager that follows the desktop's conventions runs on the X server.
inline bool gestionnaireDeFenetres() {
    return !propriete(racine(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).isEmpty();
}

class EssaiX11 : public AppEssai<::testing::Test> {
protected:
    void SetUp() override {
        if (!xvfb::Disponible())
            GTEST_SKIP() << "no X server";
        AppEssai::SetUp();
    }

    // A first start, its wizard finished without a first film, left with its main window closed.
    void premierDemarrage() {
        QTimer assistant;
        QObject::connect(&assistant, &QTimer::timeout, [&] {
            auto* w = qobject_cast<WPrefs_Assistant*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            assistant.stop();
            auto* suivant = w->findChild<QPushButton*>(QStringLiteral("PBSuivant"));
            auto* ajouter = w->findChild<QCheckBox*>(QStringLiteral("CBAjouterFilm"));
            ASSERT_TRUE(suivant && ajouter);
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(suivant, Qt::LeftButton);
            if (ajouter->isChecked())
                QTest::mouseClick(ajouter, Qt::LeftButton);
            QTest::mouseClick(suivant, Qt::LeftButton);
        });
        assistant.start(20);
        ASSERT_NO_FATAL_FAILURE(demarrer());
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }
};
