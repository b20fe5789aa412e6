#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QTemporaryDir;
class VueDetail;

// The detail pane. Its HTML view starts the web engine, which costs more than the whole film list:
// the pane is an empty placeholder of its place and size until the view is made, on demand or once
// the window has painted for the first time. A page shown before then waits and is loaded by the new
// view. The focus the pane is given goes to the view; where Tab goes is the window's to say, since the view
// replaces the widget that takes its focus at each page.
class PanneauDetail : public QWidget {
    Q_OBJECT
public:
    explicit PanneauDetail(QWidget* parent = nullptr);
    ~PanneauDetail() override;

    // The view, made now when it is not yet.
    VueDetail* Vue();
    // The view, or null while the pane is still the placeholder.
    VueDetail* VueSiCreee() const { return vue_; }

    // Writes `html` into the page file and loads it. Without a page file, or when it cannot be
    // written, the page goes to the pane's own private folder (made on first use, removed with the
    // pane), and is given from memory when that cannot be written either. Before the view exists
    // only the last page is kept.
    void AfficherPage(const QString& html);
    // The same for a page built by `fabrique`, called only once there is a view to show it (at once
    // when there is one).
    void AfficherPage(const std::function<QString()>& fabrique);
    bool PageEnAttente() const { return attente_; }
    // Whether the pane draws the ring around its view: the focus is in it and came there by the keyboard.
    bool MontreSonFocus() const;
    // The width of that ring, and of the margin around the view that holds it.
    static constexpr int kAnneau = 2;

    // Makes the view from the event loop right after `fenetre` was painted for the first time, so that
    // the window is on screen before the web engine starts.
    void CreerApresPremierePeinture(QWidget* fenetre);

    // The file the pages are written into, asked for at each load (empty: the private folder's).
    std::function<QString()> FichierPage;
    // The page file in the pane's private folder; empty when that folder cannot be made.
    QString FichierPrive();
    // Each request of the page that the view did not start itself (see VueDetail::CancelLoad).
    std::function<void(const QUrl&)> CancelLoad;

Q_SIGNALS:
    void VueCreee(VueDetail* vue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    VueDetail* vue_ = nullptr;
    QPointer<QWidget> fenetre_;
    bool creationDemandee_ = false;
    bool attente_ = false;
    QString html_;
    std::function<QString()> fabrique_;
    std::unique_ptr<QTemporaryDir> dossierPrive_;
};
