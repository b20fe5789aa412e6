#pragma once

#include "core/RapportErreurs.h"
#include "prefs/ReglagesMemoire.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

using ReglagesEssai = ReglagesMemoire;

// Error dialogs and alerts recorded ("title" for an error, the message for an alert).
class RapportEssai : public RapportErreurs {
public:
    QStringList erreurs;
    QStringList details;
    QList<qint64> codes;
    QStringList alertes;
    void Erreur(qint64 code, const QString& titre, const QString& detail) override {
        erreurs << titre;
        details << detail;
        codes << code;
    }
    void Alerte(const QString& message) override { alertes << message; }
};
