#pragma once

#include "support/HoteNeutre.h"

#include <QWidget>

// The main window as the export windows see it: a window to open over and the selected films.
class HoteExport : public HoteNeutre {
public:
    QWidget fenetre;
    QList<qint64> selection;
    QWidget* FenetreHote() override { return &fenetre; }
    QList<qint64> FilmsSelectionnes() const override { return selection; }
};
