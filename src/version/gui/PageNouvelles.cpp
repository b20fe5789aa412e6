#include "version/gui/PageNouvelles.h"

#include "core/AdresseWeb.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

PageNouvelles::PageNouvelles(std::function<void(const QUrl&)> ouvrirUrl, QObject* parent)
    : QWebEnginePage(parent), ouvrirUrl_(std::move(ouvrirUrl)) {
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // A link asking for a new window (a target, a middle or Ctrl+click) is taken as a plain click.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& demande) {
        const QUrl url = demande.requestedUrl();
        if (AdresseWeb::Permise(url) && ouvrirUrl_)
            ouvrirUrl_(url);
    });
}

void PageNouvelles::Afficher(const QString& html, const QUrl& base) {
    chargement_ = true;
    setHtml(html, AdresseWeb::Permise(base) ? base : QUrl());
}

bool PageNouvelles::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!isMainFrame)
        return url.scheme() == QStringLiteral("data") || url.scheme() == QStringLiteral("about");
    // The page handed over as text is the only one this view loads.
    if (chargement_ && type != NavigationTypeLinkClicked) {
        chargement_ = false;
        return true;
    }
    if (type == NavigationTypeLinkClicked && AdresseWeb::Permise(url) && ouvrirUrl_)
        ouvrirUrl_(url);
    return false;
}

// No new window: the request is taken as a click (newWindowRequested, in the constructor).
QWebEnginePage* PageNouvelles::createWindow(WebWindowType) {
    return nullptr;
}
