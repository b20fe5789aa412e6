#pragma once
// What the X server itself says of the program's windows: their window manager's state, their place, the
// pixels on the screen. Through the program's own connection, so that each answer comes after every request
// the program made before.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace serveurx {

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

// Whether the window manager has `fenetre` full screen, as it tells in the window's own state.
inline bool pleinEcranSelonLeGestionnaire(const QWindow& fenetre) {
    xcb_connection_t* c = connexionX();
    return c && propriete(xcb_window_t(fenetre.winId()), "_NET_WM_STATE", XCB_ATOM_ATOM)
                    .contains(atome(c, "_NET_WM_STATE_FULLSCREEN"));
}

// Where the X server has `fenetre`'s content, in the root window's coordinates (Qt's own frame margins
// follow the window manager's later, and may lag behind its state).
inline QRect placeSelonLeServeur(const QWindow& fenetre) {
    xcb_connection_t* c = connexionX();
    if (!c)
        return {};
    const auto id = xcb_window_t(fenetre.winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, racine(), 0, 0), nullptr);
    const QRect place = g && t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
    std::free(g);
    std::free(t);
    return place;
}

// What the screen shows in `zone` (global coordinates).
inline QImage imageALEcran(const QRect& zone) {
    QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height()).toImage() : QImage();
}

// The colour the screen shows at `point` (global coordinates).
inline QColor aLEcran(const QPoint& point) {
    const QImage image = imageALEcran(QRect(point, QSize(1, 1)));
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

} // namespace serveurx
