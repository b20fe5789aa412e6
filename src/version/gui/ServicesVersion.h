#pragma once

#include "version/ClientVersion.h"

#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class RapportErreurs;

// The main window's version fields, where a check leaves its outcome.
struct ChampsVersion {
    bool* versionAffiche = nullptr;
    QString* versionDisponible = nullptr;
    QString* versionInfoHTML = nullptr;
};

// What the version windows work with.
struct ServicesVersion {
    QNetworkAccessManager* reseau = nullptr;
    ConfigurationVersion configuration;
    ChampsVersion champs;
    QUrl pageTelechargement; // the download page for the interface's language
    std::function<void(const QUrl&)> ouvrirUrl;
    RapportErreurs* erreurs = nullptr;
};
