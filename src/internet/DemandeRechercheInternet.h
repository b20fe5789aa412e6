#pragma once

#include "internet/LignesDetail.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

// What the film editor hands the internet search when it asks for it: its form's values, the
// window the search opens over, and how the ticked found values go back into its form (column
// name and value; the poster, already reduced, or none).
struct DemandeRechercheInternet {
    ValeursEditeur valeurs;
    QWidget* fenetre = nullptr;
    std::function<void(const QList<QPair<QString, QString>>& textes, const QImage& affiche)> appliquer;
};
