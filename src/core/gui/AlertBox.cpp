#include "core/gui/AlertBox.h"

#include "core/TexteCourt.h"
#include "core/lsCommuns.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

// The box fits its width to its message, so a short message made a box narrower than the frame needs
// for the title and its buttons: the window manager then cut the title. It takes the keyboard as it shows.
class BoiteAlerte : public QMessageBox {
public:
    explicit BoiteAlerte(QWidget* parent) : QMessageBox(parent) {}

protected:
    // The box gives itself its size again on these events.
    bool event(QEvent* e) override {
        const bool fait = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
            // A window manager may leave the keyboard in the window behind a new one.
            if (QPushButton* ok = defaultButton())
                ok->setFocus();
            activateWindow();
            raise();
            [[fallthrough]];
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
            if (isVisible())
                elargir();
            break;
        default:
            break;
        }
        return fait;
    }

private:
    void elargir() {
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
        if (width() < largeur) {
            setFixedWidth(largeur);
            // As the box does after sizing itself: no second pass over a layout already done.
            QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        }
    }
};

} // namespace

namespace Commun {

QWidget* FenetreDevant() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return QApplication::activeModalWidget();
}

void AlertBox(const QString& message, QWidget* parent) {
    // Without a parent the box is application-modal, but still attached to the window in front, so that
    // the window manager puts it over that window and gives it the keyboard.
    const Qt::WindowModality modalite = parent ? Qt::WindowModal : Qt::ApplicationModal;
    // On the heap: a window it goes over that closes meanwhile takes it along.
    const QPointer<BoiteAlerte> box = new BoiteAlerte(parent ? parent : FenetreDevant());
    // The title the window manager would give it anyway, named so that the box can make room for it.
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    // Messages carry server, file and page texts: never read them as markup, and keep them short.
    box->setTextFormat(Qt::PlainText);
    box->setText(TexteCourt(message));
    box->setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box->addButton(lsCommuns::kOK(), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setWindowModality(modalite);
    box->exec();
    delete box.data();
}

} // namespace Commun
