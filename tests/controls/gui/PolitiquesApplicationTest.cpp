// The application-wide policies, made in one place as the program makes them: every window the program
// shows afterwards takes them.
#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/StyleFocus.h"
#include "support/ClavierFenetres.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <utility>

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

// Ctrl+Tab turns the page of the tabbed panel around the focused control, whichever control it is, the next
// enabled page as Qt's panel turns it from a field, and leaves the control's value as it was; Ctrl+Shift+Tab
// turns it back. A panel within a page turns its own pages; one with no other page hands the key on to the
// panel around it.
TEST(PolitiquesApplication, CtrlTabTourneLaPageDepuisChaqueControle) {
    const PolitiquesApplication politiques([] { return kZone; });
    QDialog fenetre;
    auto* panel = new QTabWidget(&fenetre);
    panel->setGeometry(0, 0, 500, 300);
    auto* page = new QWidget;
    auto* menu = new QComboBox(page);
    menu->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
    menu->setCurrentIndex(1);
    auto* editable = new QComboBox(page);
    editable->setEditable(true);
    editable->addItems({QStringLiteral("un"), QStringLiteral("deux")});
    auto* champ = new QLineEdit(QStringLiteral("texte"), page);
    auto* table = new QTableWidget(2, 2, page);
    table->setCurrentCell(0, 0);
    auto* zone = new QPlainTextEdit(QStringLiteral("zone"), page);
    zone->setTabChangesFocus(true);
    auto* interne = new QTabWidget(page);
    auto* menuInterne = new QComboBox;
    menuInterne->addItems({QStringLiteral("a"), QStringLiteral("b")});
    interne->addTab(menuInterne, QStringLiteral("A"));
    interne->addTab(new QLineEdit, QStringLiteral("B"));
    auto* seul = new QTabWidget(page);
    auto* menuSeul = new QComboBox;
    menuSeul->addItem(QStringLiteral("a"));
    seul->addTab(menuSeul, QStringLiteral("Seul"));
    int y = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{menu, editable, champ, table, zone, interne, seul})
        w->setGeometry(5, std::exchange(y, y + 35), 200, 30);
    panel->addTab(page, QStringLiteral("1"));
    panel->addTab(new QLineEdit, QStringLiteral("2"));
    panel->setTabEnabled(1, false);
    auto* dernier = new QComboBox;
    dernier->addItems({QStringLiteral("x"), QStringLiteral("y")});
    panel->addTab(dernier, QStringLiteral("3"));
    fenetre.resize(500, 300);
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));

    // The value a control shows.
    const auto valeur = [](QWidget* w) -> QString {
        if (auto* m = qobject_cast<QComboBox*>(w))
            return m->currentText();
        if (auto* l = qobject_cast<QLineEdit*>(w))
            return l->text();
        if (auto* t = qobject_cast<QTableWidget*>(w))
            return QStringLiteral("%1,%2").arg(t->currentRow()).arg(t->currentColumn());
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    };
    const struct {
        const char* nom;
        QWidget* controle;
        QTabWidget* tourne;
        int page;
    } cas[] = {
        {"menu", menu, panel, 2},
        {"editable menu", editable, panel, 2},
        {"field", champ, panel, 2},
        {"table", table, panel, 2},
        {"text area", zone, panel, 2},
        {"menu in a panel", menuInterne, interne, 1},
        {"menu in a panel of one page", menuSeul, panel, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        panel->setCurrentIndex(0);
        interne->setCurrentIndex(0);
        c.controle->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.controle);
        const QString avant = valeur(c.controle);
        QTest::keyClick(c.controle, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(c.tourne->currentIndex(), c.page);
        EXPECT_EQ(panel->currentIndex(), c.tourne == panel ? c.page : 0);
        EXPECT_EQ(valeur(c.controle), avant);
        // Back, from the control that has the focus now, as a keyboard sends the key.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        const QString avantRetour = valeur(focus);
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(c.tourne->currentIndex(), 0);
        EXPECT_EQ(panel->currentIndex(), 0);
        EXPECT_EQ(valeur(focus), avantRetour);
    }
}
