#pragma once

#include <QHash>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSet>
#include <functional>

class QEvent;
class QScrollArea;
class QWidget;
class QWindow;

// Keeps every window of the program, its frame included, inside the available area of the screen it opens
// on. As a window is shown, before the window system maps it: a resizable window's minimum is brought
// within the area, and its size; a form of the kit (FormulaireFixe) is capped at the area's room, its body
// scrolling above its foot; then its frame is moved inside the area. A window on screen whose native window
// Qt makes again (for a web view it takes) is fitted once Qt has made it, never from within. A form's body
// follows the focus the program or the keyboard moves into it, which the same filter sees come.
class AjustementEcran : public QObject {
public:
    // `zone`: the available area every window is fitted to in place of its screen's (tests).
    explicit AjustementEcran(std::function<QRect()> zone = {}, QObject* parent = nullptr);

    // Fits each window the application shows, and has its scroll areas follow the focus: install it on the
    // application.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    // The available area of the screen `fenetre` opens on: its parent's, else its own.
    static QRect ZoneEcran(const QWidget& fenetre);
    // The available areas of the desktop's screens, the main screen's first.
    static QList<QRect> ZonesDesEcrans();
    // The frame the window system draws around `fenetre`'s content: what it reports once the window is
    // framed, else the frame of another framed window of the program, else an estimate.
    static QMargins Cadre(const QWidget& fenetre);
    // The largest content that fits in `zone` with that frame around it.
    static QSize TailleUtile(const QWidget& fenetre, const QRect& zone);
    // Fits `fenetre` to `zone` now.
    static void Ajuster(QWidget& fenetre, const QRect& zone);
    // Has `zone` bring into view the control the program or the keyboard gives the focus in it; with
    // `clavierSeulement`, only the keyboard (a window whose program moves the focus on its own, as a list
    // taking it back after an update, does not scroll away from what the user looks at).
    static void SuivreLeFocus(QScrollArea& zone, bool clavierSeulement = false);
    // Brings `w` into view in `zone`: whole when the view holds it, with its caption when the view holds
    // both; else, for a control that shows a text cursor, its cursor (Qt's rule), and for another its start,
    // the view kept where that start shows (Qt centres such a control, and the form's edge is cut).
    static void Montrer(QScrollArea& zone, QWidget& w);
    // Brings `partie` of `w` (in `w`'s coordinates), the part that has the keyboard's focus inside a control
    // drawing its own (a web page's element), into view in the scroll areas that follow the focus and hold
    // `w`.
    static void MontrerLaPartie(QWidget& w, const QRect& partie);
    // `w` (a web page's view) shows the part that has its focus itself, through MontrerLaPartie: the scroll
    // areas around it do not bring it or its children into view as they take the focus.
    static void MontreSonFocus(QWidget& w);
    // Centres `fenetre`'s frame on `zone` (a window larger than the area is fitted to it when shown).
    static void Centrer(QWidget& fenetre, const QRect& zone);

private:
    QRect zoneDe(const QWidget& fenetre) const;
    void surWidget(QWidget& w, const QEvent& evenement);
    void surFenetre(QWindow& natif, const QEvent& evenement);
    // `w`'s native window `natif` shown (`montre`) or exposed.
    void montree(QWindow& natif, QWidget& w, bool montre);
    void noterDemande(QWidget& fenetre);
    void oublier(QObject* fenetre);

    std::function<QRect()> zone_;
    // Each shown window's size once it was framed and inside the area (empty until then).
    QHash<QWindow*, QSize> vues_;
    // The windows the program asked full screen or maximized that the window system has not yet reported
    // so: a report of the state before the request may come in between, and must not get them fitted.
    QHash<QWidget*, Qt::WindowStates> demandes_;
    // The windows being shown, whose native window's show is still to come.
    QSet<QWidget*> montrees_;
};
