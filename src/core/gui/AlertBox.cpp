#include "core/gui/AlertBox.h"

#include "core/lsCommuns.h"

#include <QMessageBox>
#include <QPushButton>

namespace Commun {

void AlertBox(const QString& message, QWidget* parent) {
    QMessageBox box(parent);
    box.setText(message);
    box.setIcon(QMessageBox::NoIcon);
    QPushButton* ok = box.addButton(lsCommuns::kOK(), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
}

} // namespace Commun
