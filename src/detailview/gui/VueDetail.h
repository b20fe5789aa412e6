#pragma once

#include <QAccessible>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>
#include <functional>
#include <memory>

class QPrinter;
class QTemporaryFile;
class QTimer;

// The HTML view of the detail pane. It shows pages written to a local file (or given from memory) and never
// navigates away from them: every other request (a click on a button or a link of the page) goes to
// `CancelLoad`, and the view stays on its page.
class VueDetail : public QWebEngineView {
    Q_OBJECT
public:
    explicit VueDetail(QWidget* parent = nullptr);
    ~VueDetail() override;

    // Writes `html` (UTF-8) into `fichier`, replacing its content, and loads that file. False when the
    // file cannot be written (the view keeps its page).
    bool AfficherPage(const QString& html, const QString& fichier);
    // Loads `html` from memory (a data address), for when no file can be written.
    void AfficherDepuisMemoire(const QString& html);

    // Prints the page shown, after the printer dialog. The engine paints on the printer after this returns:
    // the printer is kept until ImpressionTerminee, and a print asked before then is not started.
    void Imprimer();
    // From the start of a print until ImpressionTerminee. The view must not be destroyed meanwhile.
    bool ImpressionEnCours() const { return imprimante_ != nullptr; }

    // Called with each request the view did not start itself; the request is never loaded.
    std::function<void(const QUrl&)> CancelLoad;
    // Sets up the printer of a print; false prints nothing. The platform's print dialog when empty.
    std::function<bool(QPrinter&)> DialogueImpression;
    // Told why a print to a PDF file did not reach the file whole ("Unable to save" the file, and why): the
    // engine writes a copy beside it, which replaces the file only once whole, so the file stays as it was.
    std::function<void(const QString& texte)> EchecImpression;

    // Tab brought the focus into the page, which the engine hands to its first (or last) element: Qt tells a
    // screen reader of the page itself, and the reader would say only the page. The element is told once the
    // engine has it, last.
    void RedireLeFocus();

    // Once the next page has loaded, its first link whose address begins with "http://" and one of
    // `mots` takes the focus, while the view has it: an action pressed on the page that makes it again
    // leaves the user on its link (the same action, or the one that undoes it), not at the page's top.
    void GarderLeFocusSurLien(const QStringList& mots);

    // The local file of the page last loaded; empty for a page given from memory.
    QUrl Fichier() const { return fichier_; }

Q_SIGNALS:
    void PageChargee(bool ok);
    // The print is over and its printer freed: Imprimer prints again.
    void ImpressionTerminee(bool ok);

protected:
    void changeEvent(QEvent* e) override;
    // The page takes no drop: a link dropped on it would be loaded as one of its own action addresses. The
    // engine's widget inside the view, which takes them, is watched for them.
    void childEvent(QChildEvent* e) override;
    void refuserLesDepots(QWidget* enfant);
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    class Page;
    QUrl fichier_;
    std::unique_ptr<QPrinter> imprimante_; // the printer of the print under way
    QString fichierPdf_;                   // the PDF file it prints to, if any
    std::unique_ptr<QTemporaryFile> copiePdf_;
    bool finirPdf(bool ok);
    void signalerEchec(const QString& fichier, const QString& cause);
    bool dialogueOuvert_ = false;
    void finirLeSuiviDuFocus();
    void cesserDeSuivre();
    // Brings `place`, in the page's pixels, into view in the scroll areas around the view while it has the
    // focus.
    void montrerLaPlace(const QRectF& place);
    bool auClavier_ = true; // the keyboard, not the mouse, last reached the page

    // The presses of a quick series of clicks, whose fourth and later ones the engine is not given.
    struct Rafale {
        Qt::MouseButton bouton = Qt::NoButton;
        ulong instant = 0;
        QPointF position;
        int nombre = 0;
        bool ecartee = false; // the last press was kept from the engine
    } rafale_;
    bool ecarterDansLaRafale(QEvent* evenement);

    QStringList lienAuFocus_; // GarderLeFocusSurLien's words, until the next page has loaded

    QTimer* suiviDuFocus_ = nullptr;
    QPointer<QWidget> focusDeDepart_;   // the widget Tab gave the focus to, whose element is looked for
    QAccessible::Id ancienElement_ = 0; // the element the page had before, as the screen reader knows it
    int essaisDuFocus_ = 0;
};
