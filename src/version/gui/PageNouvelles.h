#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// The page of a version's news: it runs no JavaScript, reaches no local file and never navigates;
// a click on an http or https link goes to the browser, any other link is refused.
class PageNouvelles : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PageNouvelles(std::function<void(const QUrl&)> ouvrirUrl, QObject* parent = nullptr);

    // Shows `html`, its relative addresses resolved against `base` (an http or https address).
    void Afficher(const QString& html, const QUrl& base);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    std::function<void(const QUrl&)> ouvrirUrl_;
    bool chargement_ = false;
};
