// A font set through the GUI layer alone, as a platform theme hands it while the program runs, reaches every
// control of a window shown, a control under a style sheet included, but not one whose font the program set.
#include "controls/gui/PoliceDesFenetres.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(PoliceDesFenetres, UnePoliceDonneeParLaCoucheGraphiqueGagneChaqueControle) {
    const QFont avant = QApplication::font();
    QFont treize = avant;
    treize.setPointSizeF(13);
    QApplication::setFont(treize);
    {
        PoliceDesFenetres police;
        qApp->installEventFilter(&police);
        QWidget fenetre;
        auto* simple = new QLabel(QStringLiteral("Title:"), &fenetre);
        auto* habillee = new QLabel(QStringLiteral("Director:"), &fenetre);
        habillee->setStyleSheet(QStringLiteral("QLabel { background: #333333; color: #ffffff; }"));
        auto* choisie = new QLabel(QStringLiteral("Note"), &fenetre);
        QFont petite = treize;
        petite.setPointSizeF(9);
        choisie->setFont(petite);
        auto* disposition = new QVBoxLayout(&fenetre);
        for (QWidget* w :
             {static_cast<QWidget*>(simple), static_cast<QWidget*>(habillee), static_cast<QWidget*>(choisie)})
            disposition->addWidget(w);
        fenetre.show();
        QCoreApplication::processEvents();
        ASSERT_DOUBLE_EQ(habillee->font().pointSizeF(), 13);

        QFont seize = treize;
        seize.setPointSizeF(16);
        QGuiApplication::setFont(seize);
        EXPECT_DOUBLE_EQ(fenetre.font().pointSizeF(), 16);
        EXPECT_DOUBLE_EQ(simple->font().pointSizeF(), 16);
        EXPECT_DOUBLE_EQ(habillee->font().pointSizeF(), 16);
        EXPECT_DOUBLE_EQ(choisie->font().pointSizeF(), 9);
    }
    QApplication::setFont(avant);
}

} // namespace
