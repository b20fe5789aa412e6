#include "controls/gui/BarreMenus.h"

#include "controls/gui/StyleFocus.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOption>

void BarreMenus::paintEvent(QPaintEvent* e) {
    QMenuBar::paintEvent(e);
    // The bar has the focus only while the keyboard moves along it; an open menu shows itself.
    QAction* choisi = activeAction();
    if (!hasFocus() || !choisi || (choisi->menu() && choisi->menu()->isVisible()))
        return;
    QPainter peintre(this);
    QStyleOption option;
    option.initFrom(this);
    StyleFocus::Anneau(&peintre, &option, actionGeometry(choisi), palette().color(QPalette::Window));
}
