#pragma once

#include "controls/gui/PBRechercheLibrairie.h"

#include <functional>

class Window1;

// The main window's source list as the library-view buttons read it. The window is asked for each
// time, so that a window rebuilt meanwhile is the one read; none reads as an empty list.
class SourceListeFenetre : public SourceListe {
public:
    explicit SourceListeFenetre(std::function<const Window1*()> fenetre) : fenetre_(std::move(fenetre)) {}

    QString TexteLigne(int row) const override;
    int NombreLignes() const override;
    int LigneSelectionnee() const override;
    int IndiceDerniereRecherche() const override;
    int IndiceRecherche() const override;

private:
    std::function<const Window1*()> fenetre_;
};
