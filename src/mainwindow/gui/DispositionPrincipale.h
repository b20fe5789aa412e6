#pragma once

#include "controls/gui/DispositionAncree.h"

class imSplitter;

// The main window's content: its controls at the design's places (DispositionAncree), and its panes between
// the source list and the right edge, from below the tool bar down to the status bar: the search zone and the
// film list, the bar of the orientation in force, the detail view. The panes are laid out around that bar
// where it stands; the bar itself keeps its top (detail below the list) or its distance to the right edge
// (detail beside it) as the content's size changes, and the bars' ranges are the design's at the factor.
class DispositionPrincipale : public DispositionAncree {
    Q_OBJECT
public:
    // A bar's range and docking zones in the design (imSplitter's settings of the same names).
    struct Portee {
        int minAvant = 0;
        int minApres = 0;
        int dockAvant = 40;
        int dockApres = 40;
    };
    struct Volets {
        QWidget* sources = nullptr; // the panes begin at its right edge
        QWidget* statut = nullptr;  // and end at its top
        QWidget* zone = nullptr;
        QWidget* liste = nullptr;
        imSplitter* barreH = nullptr; // detail below the list
        imSplitter* barreV = nullptr; // detail beside it
        QWidget* detail = nullptr;
        Portee porteeH;
        Portee porteeV;
        // The bars' places in the design, where the one not in force stays until the first orientation.
        QRect dessinH;
        QRect dessinV;
    };

    // The panes' lengths and the bars' places and ranges at the forms' factor of the moment.
    struct Mesures {
        int haut = 0;     // the panes' top below the window's
        int zone = 0;     // the search zone's height
        int barre = 0;    // a bar's thickness
        int decalage = 0; // how far right of the list the detail view begins below it
        Portee porteeH;
        Portee porteeV;
        QRect dessinH;
        QRect dessinV;
        QSize volets; // the room each bar needs for its whole range
    };

    DispositionPrincipale(QWidget* parent, const QSize& dessin);

    // The design's geometry of the panes at the factor of the moment, handed by the form kit in one call.
    Mesures MesuresAuFacteur() const;

    void DeclarerVolets(const Volets& volets);
    // Shows the orientation's bar where the pane layout puts it (the list taking about half of the room),
    // hides the other, and lays the panes out.
    void Orienter(bool horizontale);
    bool Horizontale() const { return horizontale_; }
    // Lays the panes out around the shown bar where it stands now.
    void PlacerVolets();
    // The top (detail below the list) or the left (beside it) the pane layout gives the bar.
    int PositionCalculee(bool horizontale) const;

    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

Q_SIGNALS:
    // The panes have followed a new size of the content.
    void Redimensionne();

private:
    void appliquerPortees(const Mesures& m);

    Volets v_;
    bool horizontale_ = true;
    // The content's place last laid out (a layout forgets its own as it is invalidated), and the forms'
    // factor it was laid out at.
    QRect place_;
    qreal facteur_ = 0;
};
