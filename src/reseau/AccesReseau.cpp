/*
 * Builds the two network managers as children of the access object, which therefore deletes them,
 * and gives both the same idle time-out before any request is sent.
 */
#include "reseau/AccesReseau.h"

#include <QNetworkAccessManager>

namespace {

QNetworkAccessManager* gestionnaire(QObject* parent, const char* nom) {
    auto* g = new QNetworkAccessManager(parent);
    g->setObjectName(QString::fromLatin1(nom));
    g->setTransferTimeout(AccesReseau::kDelaiTransfert);
    return g;
}

} // namespace

AccesReseau::AccesReseau(QObject* parent)
    : QObject(parent), scripts_(gestionnaire(this, "URLConnectionScripts")),
      version_(gestionnaire(this, "URLConnectionVersion")) {}

AccesReseau::~AccesReseau() = default;
