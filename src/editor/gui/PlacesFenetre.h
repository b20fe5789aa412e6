#pragma once

#include <QHash>
#include <QRect>

class QWidget;

// Forms whose places are given in window coordinates, whatever the control's parent.
namespace PlacesFenetre {

// Gives each control its place, mapped into its parent. Parents are placed before their children,
// so that every mapping sees its parent where it will stay; call it once the window is laid out
// (tab panels place their pages when shown).
void Appliquer(QWidget* fenetre, const QHash<QWidget*, QRect>& places);

} // namespace PlacesFenetre
