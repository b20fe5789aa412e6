#include "detailview/gui/VueDetail.h"

#include "controls/gui/AjustementEcran.h"
#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/gui/EchelleFormulaires.h"
#include "detailview/lsImpression.h"

#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyleHints>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <utility>

class VueDetail::Page : public QWebEnginePage {
public:
    explicit Page(VueDetail* vue) : QWebEnginePage(vue), vue_(vue) {}

    // How the program's script in the page begins its message of the focus's place.
    static inline const QString kFocus = QStringLiteral("mrt-focus ");

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame)
            return false;
        // The view's own loads of its page file; anything else is a request of the page.
        if (url == vue_->fichier_ && type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted)
            return true;
        // A page given from memory (AfficherDepuisMemoire); a page never starts a typed navigation.
        if (type == NavigationTypeTyped && url.scheme() == QStringLiteral("data"))
            return true;
        // Only a click in the page asks for an action: a link another program dropped on it, or any other
        // load, is no request of the user's.
        if (type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted)
            return false;
        if (vue_->CancelLoad) {
            const QUrl copie = url;
            vue_->CancelLoad(copie);
        }
        return false;
    }

    // The program's own script tells where the keyboard's focus went in the page.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel niveau, const QString& message, int,
                                  const QString&) override {
        if (niveau != InfoMessageLevel || !message.startsWith(kFocus))
            return;
        const QList<QStringView> v = QStringView(message).mid(kFocus.size()).split(u' ');
        bool ok = v.size() == 4;
        qreal n[4] = {};
        for (qsizetype i = 0; ok && i < 4; ++i)
            n[i] = v[i].toDouble(&ok);
        if (ok)
            vue_->montrerLaPlace(QRectF(n[0], n[1], n[2], n[3]));
    }

    // A page asking for a new window (a link with a target, a middle or Ctrl+click) gets none: the
    // request is handled like a click in the page (newWindowRequested, in the constructor).
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    VueDetail* vue_;
};

VueDetail::VueDetail(QWidget* parent) : QWebEngineView(parent) {
    auto* page = new Page(this);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    setPage(page);
    // The second click of a double-click (its count 2) follows no link: a double-click asks for one action,
    // not a second one on whatever the first one's page shows under the pointer. The program's own world
    // runs it, the page's scripts being off; a key's activation counts no clicks.
    QWebEngineScript unClic;
    unClic.setName(QStringLiteral("un-clic"));
    unClic.setWorldId(QWebEngineScript::ApplicationWorld);
    unClic.setInjectionPoint(QWebEngineScript::DocumentCreation);
    unClic.setRunsOnSubFrames(false);
    unClic.setSourceCode(QStringLiteral(
        "document.addEventListener('click', function (e) { if (e.detail > 1) e.preventDefault(); }, true);"));
    page->scripts().insert(unClic);
    // The element the keyboard gives the focus to (as the engine shows its ring) is told by its place in
    // the page's view, where the window may cut the view.
    QWebEngineScript focus;
    focus.setName(QStringLiteral("focus-montre"));
    focus.setWorldId(QWebEngineScript::ApplicationWorld);
    focus.setInjectionPoint(QWebEngineScript::DocumentCreation);
    focus.setRunsOnSubFrames(false);
    focus.setSourceCode(
        QStringLiteral("document.addEventListener('focusin', function (e) { var t = e.target;"
                       " if (!t || !t.getBoundingClientRect || !t.matches(':focus-visible')) return;"
                       " var r = t.getBoundingClientRect();"
                       " console.info('%1' + [r.left, r.top, r.width, r.height].join(' ')); }, true);")
            .arg(Page::kFocus));
    page->scripts().insert(focus);
    connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& demande) {
        if (CancelLoad) {
            const QUrl copie = demande.requestedUrl();
            CancelLoad(copie);
        }
    });
    // Its page tells where its focus is; the view itself is not brought into view as it takes the focus back
    // (a page made again under a click).
    AjustementEcran::MontreSonFocus(*this);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    for (QWidget* enfant : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        refuserLesDepots(enfant);
    connect(this, &QWebEngineView::loadFinished, this, &VueDetail::PageChargee);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        const QStringList mots = std::exchange(lienAuFocus_, {});
        const QWidget* focus = QApplication::focusWidget();
        if (!ok || mots.isEmpty() || !focus || (focus != this && !isAncestorOf(focus)))
            return;
        QStringList liens;
        for (const QString& mot : mots)
            liens << QStringLiteral("a[href^=\"http://%1\"]").arg(mot);
        // The page runs no script of its own; the program's run apart from it.
        this->page()->runJavaScript(
            QStringLiteral("(function(){var a=document.querySelector('%1');if(a)a.focus();})()")
                .arg(liens.join(u',')),
            QWebEngineScript::ApplicationWorld);
        RedireLeFocus();
    });
    // A PDF file gets the page's own PDF: its text stays text, at any zoom.
    connect(page, &QWebEnginePage::pdfPrintingFinished, this, [this](const QString&, bool ok) {
        if (!imprimante_ || fichierPdf_.isEmpty())
            return;
        imprimante_.reset();
        Q_EMIT ImpressionTerminee(finirPdf(ok));
    });
    connect(this, &QWebEngineView::printFinished, this, [this](bool ok) {
        const QString imprimante = imprimante_ ? imprimante_->printerName() : QString();
        imprimante_.reset();
        if (!fichierPdf_.isEmpty())
            ok = finirPdf(ok);
        else if (!ok && EchecImpression)
            EchecImpression(imprimante.isEmpty()
                                ? lsImpression::kImpressionSansImprimante()
                                : Commun::LibelleDynamique(lsImpression::kImpressionEchouee(), imprimante));
        Q_EMIT ImpressionTerminee(ok);
    });
    setZoomFactor(EchelleFormulaires::Facteur());
}

void VueDetail::childEvent(QChildEvent* e) {
    QWebEngineView::childEvent(e);
    // Made whole by then: what its own making set is undone.
    if ((e->added() || e->polished()) && e->child()->isWidgetType())
        refuserLesDepots(static_cast<QWidget*>(e->child()));
}

void VueDetail::refuserLesDepots(QWidget* enfant) {
    enfant->setAcceptDrops(false);
    enfant->removeEventFilter(this);
    enfant->installEventFilter(this);
}

VueDetail::~VueDetail() {
    // Destroyed during a print all the same: the engine's thread may still paint on the printer, which
    // is left to it rather than freed under it.
    if (imprimante_)
        (void)imprimante_.release();
}

bool VueDetail::AfficherPage(const QString& html, const QString& fichier) {
    // The page's file in the program's temporary folder: a link there is replaced, not written through.
    if (!EcritureAtomique::EcrireFichier(fichier, html.toUtf8(), EcritureAtomique::Lien::Remplacer))
        return false;
    fichier_ = QUrl::fromLocalFile(fichier);
    load(fichier_);
    return true;
}

void VueDetail::GarderLeFocusSurLien(const QStringList& mots) {
    lienAuFocus_ = mots;
}

void VueDetail::AfficherDepuisMemoire(const QString& html) {
    fichier_.clear();
    setHtml(html);
}

namespace {
// The element of the page that has the focus for a screen reader, or null while that is the page itself.
QAccessibleInterface* ElementAuFocus(QWidget* focus) {
    QAccessibleInterface* const depart = QAccessible::queryAccessibleInterface(focus);
    QAccessibleInterface* element = depart;
    for (int profondeur = 0; element && profondeur < 100; ++profondeur) {
        QAccessibleInterface* enfant = element->focusChild();
        if (!enfant || enfant == element)
            break;
        element = enfant;
    }
    return element && element != depart && element->role() != QAccessible::WebDocument ? element : nullptr;
}
} // namespace

void VueDetail::RedireLeFocus() {
    if (!QAccessible::isActive())
        return;
    // The engine moves its focus to the element a moment later, many times later on a busy machine: it is
    // looked for at each turn of a short timer until it is there, the focus has left the widget it came to
    // or a key was pressed there (the engine then tells of the element itself), for ten seconds at most.
    cesserDeSuivre();
    focusDeDepart_ = QApplication::focusWidget();
    if (!focusDeDepart_ || (focusDeDepart_ != this && !isAncestorOf(focusDeDepart_)))
        return;
    focusDeDepart_->installEventFilter(this);
    // The element the engine still names at first is the one the page had when it was left.
    QAccessibleInterface* ancien = ElementAuFocus(focusDeDepart_);
    ancienElement_ = ancien ? QAccessible::uniqueId(ancien) : 0;
    essaisDuFocus_ = 200;
    if (!suiviDuFocus_) {
        suiviDuFocus_ = new QTimer(this);
        suiviDuFocus_->setInterval(50);
        connect(suiviDuFocus_, &QTimer::timeout, this, [this] {
            QAccessibleInterface* element = nullptr;
            if (--essaisDuFocus_ > 0 && focusDeDepart_ && QApplication::focusWidget() == focusDeDepart_) {
                element = ElementAuFocus(focusDeDepart_);
                if (!element || QAccessible::uniqueId(element) == ancienElement_)
                    return;
            }
            finirLeSuiviDuFocus();
            if (element) {
                QAccessibleEvent evenement(element, QAccessible::Focus);
                QAccessible::updateAccessibility(&evenement);
            }
        });
    }
    suiviDuFocus_->start();
}

void VueDetail::finirLeSuiviDuFocus() {
    if (suiviDuFocus_)
        suiviDuFocus_->stop();
    cesserDeSuivre();
    focusDeDepart_ = nullptr;
}

void VueDetail::cesserDeSuivre() {
    // The engine's own widgets keep the view's watch for good: it refuses their drops and quick clicks.
    if (focusDeDepart_ && focusDeDepart_->parentWidget() != this)
        focusDeDepart_->removeEventFilter(this);
}

bool VueDetail::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type sorte = evenement->type();
    if (sorte == QEvent::DragEnter || sorte == QEvent::DragMove || sorte == QEvent::Drop) {
        evenement->ignore();
        return true;
    }
    // The last way the user reached the page: the mouse reaches only what shows, and the place of the focus
    // after a click (a page made again under it) is not brought into view.
    if (sorte == QEvent::MouseButtonPress || sorte == QEvent::MouseButtonDblClick)
        auClavier_ = false;
    else if (sorte == QEvent::KeyPress)
        auClavier_ = true;
    else if (sorte == QEvent::FocusIn && objet != this) {
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        if (raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason ||
            raison == Qt::ShortcutFocusReason)
            auClavier_ = true;
        else if (raison == Qt::MouseFocusReason)
            auClavier_ = false;
    }
    if (ecarterDansLaRafale(evenement))
        return true;
    // The window active again (a dialog over it closed): Qt tells a screen reader of the
    // engine's widget, which it reads as an unnamed object; the page's element that has the focus is told
    // last.
    if (sorte == QEvent::FocusIn && objet != this && QAccessible::isActive() &&
        static_cast<QFocusEvent*>(evenement)->reason() == Qt::ActiveWindowFocusReason)
        QTimer::singleShot(0, this, [this, widget = QPointer<QWidget>(static_cast<QWidget*>(objet))] {
            if (!widget || QApplication::focusWidget() != widget)
                return;
            if (QAccessibleInterface* element = ElementAuFocus(widget)) {
                QAccessibleEvent evenement(element, QAccessible::Focus);
                QAccessible::updateAccessibility(&evenement);
            }
        });
    // A modifier alone moves nothing (the Shift of Shift+Tab may come after its Tab).
    if (objet == focusDeDepart_ && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche != Qt::Key_Shift && touche != Qt::Key_Control && touche != Qt::Key_Alt &&
            touche != Qt::Key_Meta && touche != Qt::Key_AltGr)
            finirLeSuiviDuFocus();
    }
    return QWebEngineView::eventFilter(objet, evenement);
}

bool VueDetail::ecarterDansLaRafale(QEvent* evenement) {
    const QEvent::Type sorte = evenement->type();
    if (sorte != QEvent::MouseButtonPress && sorte != QEvent::MouseButtonDblClick &&
        sorte != QEvent::MouseButtonRelease)
        return false;
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    // Qt gives a double-click's second press as the double-click itself.
    if (sorte != QEvent::MouseButtonRelease) {
        // Counted as the engine counts a click's presses, but on past its third: the engine starts again
        // at one there, and a fourth quick click would follow the link once more.
        const QStyleHints* reglages = QGuiApplication::styleHints();
        const bool suite =
            souris->button() == rafale_.bouton &&
            souris->timestamp() - rafale_.instant <= ulong(reglages->mouseDoubleClickInterval()) &&
            (souris->position() - rafale_.position).manhattanLength() <= reglages->startDragDistance();
        rafale_.nombre = suite ? rafale_.nombre + 1 : 1;
        rafale_.bouton = souris->button();
        rafale_.instant = souris->timestamp();
        rafale_.position = souris->position();
        rafale_.ecartee = rafale_.nombre > 3;
        return rafale_.ecartee;
    }
    // The release of a press kept from the engine is kept from it too.
    const bool ecartee = rafale_.ecartee && souris->button() == rafale_.bouton;
    rafale_.ecartee = false;
    return ecartee;
}

void VueDetail::montrerLaPlace(const QRectF& place) {
    const QWidget* focus = QApplication::focusWidget();
    if (!auClavier_ || !focus || (focus != this && !isAncestorOf(focus)))
        return;
    const qreal z = zoomFactor();
    AjustementEcran::MontrerLaPartie(*this, QRectF(place.topLeft() * z, place.size() * z).toAlignedRect());
}

void VueDetail::changeEvent(QEvent* e) {
    // The page's sizes are the design's: they grow with the application's font as the pane does.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::ApplicationFontChange)
        setZoomFactor(EchelleFormulaires::Facteur());
    QWebEngineView::changeEvent(e);
}

void VueDetail::Imprimer() {
    // One print at a time: print() returns at once and the engine paints on the printer until
    // printFinished, so the printer of a print under way is neither replaced nor shared.
    if (imprimante_ || dialogueOuvert_)
        return;
    auto imprimante = std::make_unique<QPrinter>();
    dialogueOuvert_ = true;
    const bool accepte = DialogueImpression
                             ? DialogueImpression(*imprimante)
                             : QPrintDialog(imprimante.get(), this).exec() == QDialog::Accepted;
    dialogueOuvert_ = false;
    if (!accepte)
        return;
    if (imprimante->outputFormat() == QPrinter::PdfFormat && !imprimante->outputFileName().isEmpty()) {
        const QFileInfo fichier(imprimante->outputFileName());
        // A short name: the file's own may be as long as the system takes.
        auto copie = std::make_unique<QTemporaryFile>(fichier.absolutePath() + QStringLiteral("/.XXXXXX"));
        if (!copie->open()) {
            signalerEchec(fichier.absoluteFilePath(), copie->errorString());
            return;
        }
        copie->close();
        fichierPdf_ = fichier.absoluteFilePath();
        imprimante->setOutputFileName(copie->fileName());
        copiePdf_ = std::move(copie);
        imprimante_ = std::move(imprimante);
        // The pages the user chose, all when he chose none.
        page()->printToPdf(copiePdf_->fileName(), imprimante_->pageLayout(),
                           imprimante_->printRange() == QPrinter::PageRange ? imprimante_->pageRanges()
                                                                            : QPageRanges());
        return;
    }
    // The engine paints pictures of the pages on the printer: at its resolution, not the screen's.
    imprimante->setResolution(std::max(imprimante->resolution(), 300));
    imprimante_ = std::move(imprimante);
    print(imprimante_.get());
}

bool VueDetail::finirPdf(bool ok) {
    const QString fichier = std::exchange(fichierPdf_, QString());
    const std::unique_ptr<QTemporaryFile> copie = std::move(copiePdf_);
    // The engine does not look at its writes: a copy cut by a full disk lacks the end of a PDF. A print the
    // engine did not finish did not reach the file whole either.
    constexpr qint64 kTailleMax = qint64(1) << 30;
    QFile lue(copie->fileName());
    QByteArray octets;
    if (ok && lue.size() <= kTailleMax && lue.open(QIODevice::ReadOnly))
        octets = lue.readAll();
    if (!octets.startsWith("%PDF-") || !octets.trimmed().endsWith("%%EOF")) {
        signalerEchec(fichier, EcritureAtomique::CauseEcritureIncomplete());
        return false;
    }
    const EcritureAtomique::Resultat r = EcritureAtomique::EcrireFichier(fichier, octets);
    if (!r)
        signalerEchec(fichier, r.cause);
    return r.ok;
}

void VueDetail::signalerEchec(const QString& fichier, const QString& cause) {
    if (EchecImpression)
        EchecImpression(EcritureAtomique::TexteEchec(QFileInfo(fichier).fileName(),
                                                     QDir::toNativeSeparators(fichier), cause));
}
