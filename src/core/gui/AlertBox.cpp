#include "core/gui/AlertBox.h"

#include "core/TexteCourt.h"
#include "core/lsCommuns.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace {

// The box fits its width to its message, so a short message made a box narrower than the frame needs
// for the title and its buttons: the window manager then cut the title.
class BoiteAlerte : public QMessageBox {
public:
    explicit BoiteAlerte(QWidget* parent) : QMessageBox(parent) {}

protected:
    // The box gives itself its size again on these events.
    bool event(QEvent* e) override {
        const bool fait = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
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

void AlertBox(const QString& message, QWidget* parent) {
    BoiteAlerte box(parent);
    // The title the window manager would give it anyway, named so that the box can make room for it.
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    // Messages carry server, file and page texts: never read them as markup, and keep them short.
    box.setTextFormat(Qt::PlainText);
    box.setText(TexteCourt(message));
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(lsCommuns::kOK(), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
}

} // namespace Commun
