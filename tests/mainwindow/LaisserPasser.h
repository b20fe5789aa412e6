#pragma once
// The main window's tests wait for what a shown window does after a change of its size.
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"

#include <QCoreApplication>
#include <QTimer>

// The events of a shown window, and the end of a resize: the timer that ends it has fired.
inline void laisserPasser(const Window1& f) {
    const auto* fin = f.findChild<QTimer*>(QStringLiteral("FinDuRedimensionnement"));
    ASSERT_TRUE(fin);
    ASSERT_TRUE(QTest::qWaitFor(
        [fin] {
            QCoreApplication::sendPostedEvents();
            return !fin->isActive();
        },
        attente::Delai(0)));
    QCoreApplication::processEvents();
}
