#include "preferences/gui/TBPrefs.h"

#include <QAction>

TBPrefs::TBPrefs(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
}

QAction* TBPrefs::Bouton(const QString& nom) const {
    for (QAction* a : actions()) {
        if (a->objectName() == nom)
            return a;
    }
    return nullptr;
}
