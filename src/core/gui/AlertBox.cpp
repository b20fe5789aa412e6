#include "core/gui/AlertBox.h"

#include "core/TexteCourt.h"
#include "core/lsCommuns.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace {

// The box fits its size to its message, so a short message made a box narrower than the frame needs for
// the title and its buttons: the window manager then cut the title. Widened for the title only after it has
// fitted its text, each time it does (a font, a style, a language that changes while it shows), it shows
// both whole. It takes the keyboard as it shows.
class BoiteAlerte : public QMessageBox {
protected:
    bool event(QEvent* e) override {
        // The message box fits itself to its text as it shows and on each layout request.
        const bool fait = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
            // A window manager may leave the keyboard in the window behind a new one.
            if (QPushButton* ok = defaultButton())
                ok->setFocus();
            activateWindow();
            raise();
            elargir();
            break;
        case QEvent::LayoutRequest:
            elargir();
            break;
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        case QEvent::WindowTitleChange:
            // The text and the title take another room: the box fits itself again from its text, then
            // widens for its title (widening here would keep the room of the old text).
            if (isVisible())
                QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
            break;
        default:
            break;
        }
        return fait;
    }

private:
    void elargir() {
        if (!isVisible())
            return;
        // The title bar's font as the window manager draws it, bold; the system font stands in
        // where the platform names none.
        QFont police = QApplication::font("QTitleBar");
        police.setBold(true);
        const QFontMetrics mesure(police);
        const int bouton =
            std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), mesure.height());
        // An icon and three buttons, and a button's room on each side of the title.
        int largeur = mesure.horizontalAdvance(windowTitle()) + 6 * bouton;
        if (const QScreen* ecran = screen())
            largeur = std::min(largeur, ecran->availableGeometry().width());
        if (width() >= largeur)
            return;
        // Wider, a wrapped text takes fewer lines: the height follows the width.
        QLayout* disposition = layout();
        const int hauteur = disposition && disposition->hasHeightForWidth()
                                ? disposition->totalHeightForWidth(largeur)
                                : height();
        setFixedSize(largeur, hauteur);
    }
};

// Keeps the box stacked over the window it goes over when that window's native window is made again (the
// main window's is, once its web view is made).
class SuiviDessous : public QObject {
public:
    SuiviDessous(QWidget& boite, QWidget& dessous) : QObject(&boite), boite_(boite), dessous_(&dessous) {
        dessous.installEventFilter(this);
        suivre();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet == dessous_ && e->type() == QEvent::WinIdChange)
            suivre();
        return false;
    }

private:
    void suivre() {
        if (QWindow* fenetre = dessous_ ? dessous_->windowHandle() : nullptr) {
            boite_.winId();
            boite_.windowHandle()->setTransientParent(fenetre);
        }
    }

    QWidget& boite_;
    QPointer<QWidget> dessous_;
};

} // namespace

namespace Commun {

QWidget* FenetreDevant() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return QApplication::activeModalWidget();
}

void AlertBox(const QString& message, QWidget* parent) {
    // Without a parent the box is application-modal, but still over the window in front, so that the
    // window manager puts it over that window and gives it the keyboard.
    const Qt::WindowModality modalite = parent ? Qt::WindowModal : Qt::ApplicationModal;
    QWidget* dessous = parent ? parent->window() : FenetreDevant();
    // A window of its own, only stacked over the other: a window it goes over that closes meanwhile (the
    // splash at the start, a window that deletes itself) leaves it until its button is pressed.
    const auto box = std::make_unique<BoiteAlerte>();
    // The title the window manager would give it anyway, named so that the box can make room for it.
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    // Messages carry server, file and page texts: never read them as markup, and keep them short.
    box->setTextFormat(Qt::PlainText);
    box->setText(TexteCourt(message));
    QPushButton* ok = box->addButton(lsCommuns::kOK(), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setWindowModality(modalite);
    if (dessous && dessous->windowHandle()) {
        box->setScreen(dessous->screen());
        new SuiviDessous(*box, *dessous);
    } else {
        // A window never shown has nothing on the screen to go over.
        box->setWindowModality(Qt::ApplicationModal);
    }
    box->exec();
}

} // namespace Commun
