// Return and Enter press the button that has the focus, which only Tab brings to a button: a push button
// presses itself (Qt's autoDefault), any other button through the program's filter; from a field, a check box
// or a list they press the window's default button, also after a click on another button, and with a modifier
// they press no tool button.
#include "support/ClavierFenetres.h"
#include "support/TestSupport.h"

#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/mrtButton.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A dialog with OK its default button, Cancel, Clear, a tool button, a drawn button Tab reaches, a field, a
// check box and a list, made after the program's policies; `presses` holds the buttons clicked, by name.
struct Dialogue {
    Dialogue() {
        fenetre.resize(300, 260);
        ok = ajouter(new QPushButton(QStringLiteral("OK"), &fenetre), "PBOK", {200, 220, 80, 24});
        ok->setDefault(true);
        annuler =
            ajouter(new QPushButton(QStringLiteral("Cancel"), &fenetre), "PBAnnuler", {110, 220, 80, 24});
        effacer = ajouter(new QPushButton(QStringLiteral("Clear"), &fenetre), "PBEffacer", {220, 40, 70, 24});
        outil = ajouter(new QToolButton(&fenetre), "BBOutil", {10, 220, 24, 24});
        dessine = ajouter(new mrtButton(&fenetre), "mrtButton1", {40, 220, 40, 21});
        dessine->setFocusPolicy(Qt::TabFocus);
        champ = ajouter(new QLineEdit(&fenetre), "EFChamp", {10, 10, 200, 24});
        caseACocher = ajouter(new QCheckBox(QStringLiteral("Seen"), &fenetre), "CBVu", {10, 40, 200, 24});
        liste = ajouter(new QListWidget(&fenetre), "LBListe", {10, 70, 200, 100});
        liste->addItems({QStringLiteral("a"), QStringLiteral("b")});
        liste->setCurrentRow(0);
        for (QAbstractButton* b :
             std::initializer_list<QAbstractButton*>{ok, annuler, effacer, outil, dessine, caseACocher})
            QObject::connect(b, &QAbstractButton::clicked, [this, b] { presses << b->objectName(); });
    }
    template <class T> T* ajouter(T* w, const char* nom, const QRect& place) {
        w->setObjectName(QString::fromLatin1(nom));
        w->setGeometry(place);
        return w;
    }
    // The buttons that `touche` pressed on `cible`.
    QStringList presser(QWidget* cible, Qt::Key touche = Qt::Key_Return, Qt::KeyboardModifiers mod = {}) {
        presses.clear();
        cible->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cible, touche, mod);
        return presses;
    }

    const PolitiquesApplication politiques;
    QDialog fenetre;
    QPushButton* ok;
    QPushButton* annuler;
    QPushButton* effacer;
    QToolButton* outil;
    mrtButton* dessine;
    QLineEdit* champ;
    QCheckBox* caseACocher;
    QListWidget* liste;
    QStringList presses;
};

} // namespace

TEST(ToucheRetour, ReturnPresseLeBoutonQuiALeFocusEtDepuisUnChampLeBoutonParDefaut) {
    Dialogue d;
    ASSERT_TRUE(testsupport::MontrerActive(d.fenetre));
    // The focus moved by the keyboard, as a user tabbing does: the focused button shows the ring.
    d.champ->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(d.champ, Qt::Key_Tab);
    ASSERT_TRUE(d.fenetre.testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_EQ(d.presser(d.annuler), QStringList{"PBAnnuler"});
    EXPECT_EQ(d.presser(d.annuler, Qt::Key_Enter, Qt::KeypadModifier), QStringList{"PBAnnuler"});
    EXPECT_EQ(d.presser(d.outil), QStringList{"BBOutil"});
    EXPECT_EQ(d.presser(d.dessine), QStringList{"mrtButton1"});
    EXPECT_EQ(d.presser(d.dessine, Qt::Key_Space), QStringList{"mrtButton1"});
    EXPECT_EQ(d.presser(d.ok), QStringList{"PBOK"});
    // The default button keeps its place: from a field, a check box or a list Return presses it.
    EXPECT_EQ(d.presser(d.champ), QStringList{"PBOK"});
    EXPECT_EQ(d.presser(d.caseACocher), QStringList{"PBOK"});
    EXPECT_FALSE(d.caseACocher->isChecked());
    EXPECT_EQ(d.presser(d.liste), QStringList{"PBOK"});
    EXPECT_TRUE(d.ok->isDefault());
    // A push button a dialog keeps from being auto-default: Return presses it all the same, and the default
    // stays where it was.
    d.effacer->setAutoDefault(false);
    EXPECT_EQ(d.presser(d.effacer), QStringList{"PBEffacer"});
    EXPECT_TRUE(d.ok->isDefault());
    d.effacer->setAutoDefault(true);
    // Space too presses the focused button, as before.
    EXPECT_EQ(d.presser(d.annuler, Qt::Key_Space), QStringList{"PBAnnuler"});
    // With a modifier the key is not the tool button's, nor the field's.
    EXPECT_TRUE(d.presser(d.outil, Qt::Key_Return, Qt::ControlModifier).isEmpty());
    EXPECT_TRUE(d.presser(d.champ, Qt::Key_Return, Qt::ControlModifier).isEmpty());
}

// A title typed, then a click on Clear and one on the tool button: the focus stays in the field, and Return
// presses the window's default button, never Cancel nor the button clicked last.
TEST(ToucheRetour, ApresUnClicReturnPresseLeBoutonParDefaut) {
    Dialogue d;
    ASSERT_TRUE(testsupport::MontrerActive(d.fenetre));
    QTest::mouseClick(d.champ, Qt::LeftButton);
    QTest::keyClicks(d.champ, QStringLiteral("Title"));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{d.effacer, d.outil}) {
        SCOPED_TRACE(b->objectName().toStdString());
        d.presses.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(d.presses, QStringList{b->objectName()});
        EXPECT_EQ(QApplication::focusWidget(), d.champ);
        d.presses.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(d.presses, QStringList{"PBOK"});
        EXPECT_TRUE(d.ok->isDefault());
    }
    // A disabled default: Return presses nothing.
    d.presses.clear();
    d.ok->setEnabled(false);
    QTest::mouseClick(d.effacer, Qt::LeftButton);
    d.presses.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.presses.isEmpty());
}

// A window that is no dialog: Return presses the button that shows the ring all the same, once a press.
TEST(ToucheRetour, HorsDUnDialogueAussiEtUneSeuleFoisParAppui) {
    const PolitiquesApplication politiques;
    QWidget fenetre;
    fenetre.resize(200, 100);
    auto* champ = new QLineEdit(&fenetre);
    champ->setGeometry(10, 40, 80, 24);
    auto* b = new QPushButton(QStringLiteral("Go"), &fenetre);
    b->setGeometry(10, 10, 80, 24);
    int clics = 0;
    QObject::connect(b, &QPushButton::clicked, [&clics] { ++clics; });
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));
    champ->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(champ, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clics, 1);
    // A key held down presses once: its repeats press nothing.
    QKeyEvent repetition(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(b, &repetition);
    EXPECT_EQ(clics, 1);
}

// In a dialog, a push button is pressed once by a double click and once by Return held down, whether it has
// the focus or Return reaches the default button from a field; a second click after the first is a press.
TEST(ToucheRetour, UnDoubleClicOuReturnTenuPresseUneFois) {
    Dialogue d;
    ASSERT_TRUE(testsupport::MontrerActive(d.fenetre));
    // A double click as the platform sends it: press, release, double click, release.
    QTest::mouseClick(d.annuler, Qt::LeftButton);
    QTest::mouseDClick(d.annuler, Qt::LeftButton);
    QTest::mouseRelease(d.annuler, Qt::LeftButton);
    EXPECT_EQ(d.presses, QStringList{"PBAnnuler"});
    QTest::mouseClick(d.annuler, Qt::LeftButton);
    EXPECT_EQ(d.presses, (QStringList{"PBAnnuler", "PBAnnuler"}));

    const auto tenir = [&d](QWidget* cible) {
        d.presses.clear();
        cible->setFocus(Qt::TabFocusReason);
        QTest::keyPress(cible, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repetition(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                                 true);
            QApplication::sendEvent(cible, &repetition);
        }
        QTest::keyRelease(cible, Qt::Key_Return);
        return d.presses;
    };
    EXPECT_EQ(tenir(d.annuler), QStringList{"PBAnnuler"});
    EXPECT_EQ(tenir(d.champ), QStringList{"PBOK"});
}
