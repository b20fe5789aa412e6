// The wheel over a value control: it turns the value only once the control has the focus; without it, the
// wheel scrolls the form around the control.
#include "controls/gui/PolitiquesApplication.h"
#include "support/ClavierFenetres.h"
#include "support/Molette.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Genre {
    const char* nom;
    std::function<QWidget*(QWidget*)> faire;
    std::function<QString(QWidget*)> valeur;
};

QComboBox* menu(QWidget* parent, bool editable) {
    auto* m = new QComboBox(parent);
    m->setEditable(editable);
    m->addItems({QStringLiteral("Action"), QStringLiteral("Aventure"), QStringLiteral("Comédie")});
    m->setCurrentIndex(1);
    return m;
}

const Genre kGenres[] = {
    {"drop-down list", [](QWidget* p) { return menu(p, false); },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"editable drop-down list", [](QWidget* p) { return menu(p, true); },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"spin box",
     [](QWidget* p) {
         auto* s = new QSpinBox(p);
         s->setValue(5);
         return s;
     },
     [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }},
    {"decimal spin box",
     [](QWidget* p) {
         auto* s = new QDoubleSpinBox(p);
         s->setValue(5);
         return s;
     },
     [](QWidget* w) { return QString::number(static_cast<QDoubleSpinBox*>(w)->value()); }},
    {"date field", [](QWidget* p) { return new QDateEdit(QDate(2020, 6, 15), p); },
     [](QWidget* w) { return static_cast<QDateEdit*>(w)->date().toString(Qt::ISODate); }},
    {"slider",
     [](QWidget* p) {
         auto* s = new QSlider(Qt::Horizontal, p);
         s->setValue(50);
         return s;
     },
     [](QWidget* w) { return QString::number(static_cast<QSlider*>(w)->value()); }},
    {"tab strip",
     [](QWidget* p) {
         auto* t = new QTabBar(p);
         for (const char* page : {"Movie", "Poster", "In/Out"})
             t->addTab(QString::fromLatin1(page));
         t->setCurrentIndex(1);
         return t;
     },
     [](QWidget* w) { return QString::number(static_cast<QTabBar*>(w)->currentIndex()); }},
};

// A window whose form, taller than its scroll area, holds a control of `genre` at its top and a field.
struct Fenetre {
    QDialog dialogue;
    QScrollArea* zone = new QScrollArea(&dialogue);
    QWidget* controle = nullptr;
    QLineEdit* champ = nullptr;

    explicit Fenetre(const Genre& genre) {
        dialogue.resize(300, 200);
        auto* forme = new QWidget;
        auto* disposition = new QVBoxLayout(forme);
        controle = genre.faire(forme);
        champ = new QLineEdit(forme);
        disposition->addWidget(controle);
        disposition->addWidget(champ);
        disposition->addSpacing(1000);
        zone->setWidget(forme);
        zone->setWidgetResizable(true);
        zone->setGeometry(0, 0, 300, 200);
    }
};

} // namespace

// Over a control without the focus the wheel leaves its value and scrolls the form, and gives it no focus;
// once the control has the focus the wheel turns its value and the form stays.
TEST(MoletteAuFocus, LaValeurNeTourneQuAvecLeFocus) {
    const PolitiquesApplication politiques;
    for (const Genre& genre : kGenres) {
        SCOPED_TRACE(genre.nom);
        Fenetre f(genre);
        f.champ->setFocus();
        ASSERT_TRUE(testsupport::MontrerActive(f.dialogue));
        // Reached by the mouse: the last case's Tab would otherwise mark it as reached by the keyboard.
        f.dialogue.setAttribute(Qt::WA_KeyboardFocusChange, false);
        const QString avant = genre.valeur(f.controle);
        QScrollBar* barre = f.zone->verticalScrollBar();
        ASSERT_EQ(barre->value(), 0);

        testsupport::Molette(f.controle, -1);
        EXPECT_EQ(genre.valeur(f.controle), avant);
        EXPECT_GT(barre->value(), 0);
        // Qt gives the focus by the wheel to a control that asks for it, before any filter sees the wheel.
        EXPECT_NE(f.controle->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
        EXPECT_EQ(QApplication::focusWidget(), f.champ);

        // A focus the program gives, unseen after a click elsewhere, is not the user's choice either.
        barre->setValue(0);
        f.controle->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f.controle->hasFocus());
        testsupport::Molette(f.controle, -1);
        EXPECT_EQ(genre.valeur(f.controle), avant);

        barre->setValue(0);
        f.champ->setFocus();
        QTest::keyClick(f.champ, Qt::Key_Backtab);
        ASSERT_TRUE(f.controle->hasFocus());
        testsupport::Molette(f.controle, -1);
        EXPECT_NE(genre.valeur(f.controle), avant);
        EXPECT_EQ(barre->value(), 0);
    }
}

// A control clicked into takes the wheel though no focus frame shows (the window opened by the mouse), and
// keeps it after its own list closed; so does one the window gave the focus at opening, which takes the wheel
// only from the click on.
TEST(MoletteAuFocus, UnControleCliqueTourneSansCadre) {
    const PolitiquesApplication politiques;
    for (const bool focusALOuverture : {false, true}) {
        for (const Genre& genre : kGenres) {
            // A tab strip takes no focus by a click.
            if (QLatin1String(genre.nom) == QLatin1String("tab strip"))
                continue;
            SCOPED_TRACE(std::string(genre.nom) + (focusALOuverture ? ", focused at opening" : ""));
            Fenetre f(genre);
            (focusALOuverture ? f.controle : static_cast<QWidget*>(f.champ))->setFocus();
            ASSERT_TRUE(testsupport::MontrerActive(f.dialogue));
            f.dialogue.setAttribute(Qt::WA_KeyboardFocusChange, false); // opened by the mouse
            if (focusALOuverture) {
                const QString avant = genre.valeur(f.controle);
                testsupport::Molette(f.controle, -1);
                EXPECT_EQ(genre.valeur(f.controle), avant);
            }
            testsupport::CliquerDedans(f.controle);
            ASSERT_TRUE(QTest::qWaitFor([&f] { return f.controle->hasFocus(); }));
            const QString clique = genre.valeur(f.controle);
            testsupport::Molette(f.controle, -1);
            EXPECT_NE(genre.valeur(f.controle), clique);
        }
    }
}

// A scroll bar is no value control: it scrolls by the wheel without the focus.
TEST(MoletteAuFocus, UneBarreDeDefilementDefileSansFocus) {
    const PolitiquesApplication politiques;
    Fenetre f(kGenres[0]);
    f.champ->setFocus();
    ASSERT_TRUE(testsupport::MontrerActive(f.dialogue));
    QScrollBar* barre = f.zone->verticalScrollBar();
    testsupport::Molette(barre, -1);
    EXPECT_GT(barre->value(), 0);
}
