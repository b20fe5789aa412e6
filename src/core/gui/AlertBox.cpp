#include "core/gui/AlertBox.h"

#include "core/TexteCourt.h"
#include "core/lsCommuns.h"

#include <QMessageBox>
#include <QPushButton>

namespace Commun {

void AlertBox(const QString& message, QWidget* parent) {
    QMessageBox box(parent);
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
