// The application-wide policies, made in one place as the program makes them: every window the program
// shows afterwards takes them.
#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/StyleFocus.h"
#include "support/ClavierFenetres.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QRect kZone(0, 0, 1024, 600);

} // namespace

// Made before the window: the window shows the program's focus ring, fits the area and Return presses the
// tool button Tab brought the focus to.
TEST(PolitiquesApplication, UneFenetreMontreeEnsuiteLesPrendToutes) {
    const PolitiquesApplication politiques([] { return kZone; });
    EXPECT_TRUE(qobject_cast<StyleFocus*>(QApplication::style()));

    QDialog fenetre;
    fenetre.resize(1200, 300);
    auto* champ = new QLineEdit(&fenetre);
    champ->setGeometry(10, 10, 200, 24);
    auto* outil = new QToolButton(&fenetre);
    outil->setGeometry(220, 10, 24, 24);
    auto* ok = new QPushButton(QStringLiteral("OK"), &fenetre);
    ok->setGeometry(300, 10, 80, 24);
    ok->setDefault(true);
    QStringList presses;
    QObject::connect(outil, &QToolButton::clicked, [&presses] { presses << QStringLiteral("outil"); });
    QObject::connect(ok, &QPushButton::clicked, [&presses] { presses << QStringLiteral("OK"); });
    champ->setFocus();
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));
    EXPECT_TRUE(kZone.contains(fenetre.frameGeometry())) << fenetre.frameGeometry().width();

    QTest::keyClick(champ, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), outil);
    QTest::keyClick(outil, Qt::Key_Return);
    EXPECT_EQ(presses, QStringList{QStringLiteral("outil")});
}
