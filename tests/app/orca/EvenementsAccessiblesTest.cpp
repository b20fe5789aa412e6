// The accessibility events that a screen reader follows inside a control, as the program sends them on the
// stage of the Orca cases, where Qt sends them at all (its accessibility is on): the menu of a pop-up button
// opens on its ticked entry and reports the focus there once it shows; Space on a tick of a list reports the
// cell's new state, and the focus to a check box of the tick that says the count of the ticked rows.
#include "../bus/BusAccessibilite.h"
#include "EcouteOrca.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/PBSelectionZone.h"
#include "emprunts/ListePrets.h"
#include "emprunts/ModelePrets.h"
#include "support/ClavierFenetres.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One event as it was sent, read then.
struct Evenement {
    QAccessible::Event type;
    QObject* objet;
    QString nom;
    QAccessible::Role role;
    bool coche;
    QString description;
    bool menuMontre; // sent by a menu that shows
};

QList<Evenement>* gVus = nullptr;

void noter(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    auto* menu = qobject_cast<QMenu*>(e->object());
    gVus->append({e->type(), e->object(), i ? i->text(QAccessible::Name) : QString(),
                  i ? i->role() : QAccessible::NoRole, i && i->state().checked,
                  i ? i->text(QAccessible::Description) : QString(), menu && menu->isVisible()});
}

// Keeps the events sent while it lasts (the bus hears none meanwhile).
class Ecoute {
public:
    Ecoute() {
        gVus = &vus;
        avant_ = QAccessible::installUpdateHandler(&noter);
    }
    ~Ecoute() {
        QAccessible::installUpdateHandler(avant_);
        gVus = nullptr;
    }
    QList<Evenement> vus;

private:
    QAccessible::UpdateHandler avant_;
};

class EvenementsAccessibles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus::Disponible() && bus::Installe())
            FAIL() << "the accessibility bus did not come up: " << bus::Absence().toStdString();
        if (!bus::Installe())
            GTEST_SKIP() << "no accessibility bus: " << bus::Absence().toStdString();
        Accessibilite::Installer();
        // Qt turns its accessibility on once the bus has told it the desktop wants it.
        orca::detail::Attendre([] { return QAccessible::isActive(); });
    }
};

} // namespace

// Space on the region button: the menu shows with the ticked "B" active, and the focus it reports once it
// shows is on that entry (Qt opens on no entry, which a screen reader reads as the first).
TEST_F(EvenementsAccessibles, LeMenuDUnBoutonDeChoixDitSonEntreeCochee) {
    QWidget fenetre;
    auto* zone = new PBSelectionZone(&fenetre);
    zone->setText(QStringLiteral("B"));
    (new QVBoxLayout(&fenetre))->addWidget(zone);
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));
    zone->setFocus();
    orca::detail::Attendre([&] { return zone->hasFocus(); });

    Ecoute ecoute;
    QString active;
    QList<Evenement> montre;
    QTimer veille;
    veille.setInterval(10);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        veille.stop();
        // At the event loop's next turn, after what the menu's showing has queued.
        QTimer::singleShot(0, menu, [&, menu] {
            active = menu->activeAction() ? menu->activeAction()->text() : QString();
            montre = ecoute.vus;
            menu->close();
        });
    });
    veille.start();
    QTest::keyClick(zone, Qt::Key_Space);
    orca::detail::Attendre([&] { return !veille.isActive() && !QApplication::activePopupWidget(); });

    EXPECT_EQ(active, QStringLiteral("B"));
    QStringList focusMontre;
    for (const Evenement& e : std::as_const(montre))
        if (e.type == QAccessible::Focus && e.menuMontre)
            focusMontre << e.nom + (e.coche ? QStringLiteral(" (checked)") : QString());
    EXPECT_EQ(focusMontre, QStringList{QStringLiteral("B (checked)")});
}

// Space on the tick of the loans list's current row: the cell's new state, then the focus to a check box of
// the tick named by its column and the count, each time; a tick changed while the focus is elsewhere (on Tick
// all) sends nothing.
TEST_F(EvenementsAccessibles, UneCocheDeListeDitSonEtatEtLeCompte) {
    QWidget fenetre;
    auto* modele = new ModelePrets(&fenetre);
    QList<LignePret> lignes;
    for (const char* titre : {"Alien", "Brazil"}) {
        LignePret l;
        l.id = lignes.size() + 1;
        l.titre = QString::fromLatin1(titre);
        lignes << l;
    }
    modele->Remplir(lignes);
    auto* vue = new QTableView(&fenetre);
    vue->setModel(modele);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* tout = new QPushButton(QStringLiteral("Tick all"), &fenetre);
    auto* disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(vue);
    disposition->addWidget(tout);
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));
    vue->setFocus();
    orca::detail::Attendre([&] { return vue->hasFocus(); });
    vue->setCurrentIndex(modele->index(1, ModelePrets::Retour));

    struct Attendu {
        bool coche;
        QString compte;
    };
    for (const Attendu& a :
         {Attendu{true, ListePrets::Etat(2, 1).texte}, Attendu{false, ListePrets::Etat(2, 0).texte}}) {
        Ecoute ecoute;
        QTest::keyClick(vue, Qt::Key_Space);
        ASSERT_EQ(modele->Cochees(), a.coche ? 1 : 0);
        QStringList dits;
        for (const Evenement& e : std::as_const(ecoute.vus))
            if (e.type == QAccessible::StateChanged || e.type == QAccessible::Focus)
                dits << QStringLiteral("%1 %2 %3 %4")
                            .arg(e.type == QAccessible::StateChanged ? QStringLiteral("state")
                                                                     : QStringLiteral("focus"),
                                 e.role == QAccessible::Cell       ? QStringLiteral("cell")
                                 : e.role == QAccessible::CheckBox ? QStringLiteral("check box")
                                                                   : QStringLiteral("other"),
                                 e.coche ? QStringLiteral("checked") : QStringLiteral("not checked"), e.nom);
        const QString etat = a.coche ? QStringLiteral("checked ") : QStringLiteral("not checked ");
        EXPECT_EQ(dits, (QStringList{QStringLiteral("state cell ") + etat,
                                     QStringLiteral("focus check box ") + etat + QStringLiteral("Return, ") +
                                         a.compte}));
    }

    // Tick all, pressed: the focus is on its button.
    tout->setFocus();
    orca::detail::Attendre([&] { return tout->hasFocus(); });
    Ecoute ecoute;
    modele->CocherTout(true);
    for (const Evenement& e : std::as_const(ecoute.vus))
        EXPECT_NE(e.type, QAccessible::StateChanged);
}

namespace {

// The texts the accessibility events of the field named "cle" or "nom" carried, as "name:text".
QStringList textesDesChamps;

void noterTextes(QAccessibleEvent* e) {
    const QString nom = e->object() ? e->object()->objectName() : QString();
    if (nom != QLatin1String("cle") && nom != QLatin1String("nom"))
        return;
    QString texte;
    switch (e->type()) {
    case QAccessible::TextInserted:
        texte = static_cast<QAccessibleTextInsertEvent*>(e)->textInserted();
        break;
    case QAccessible::TextRemoved:
        texte = static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved();
        break;
    case QAccessible::TextUpdated:
        texte = static_cast<QAccessibleTextUpdateEvent*>(e)->textRemoved() + u'|' +
                static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted();
        break;
    case QAccessible::ValueChanged:
        texte = static_cast<QAccessibleValueChangeEvent*>(e)->value().toString();
        break;
    default:
        return;
    }
    textesDesChamps << nom + u':' + texte;
}

} // namespace

// What is typed in a password field, and erased, reaches a screen reader (and the accessibility bus) as
// points; an ordinary field's text as it is.
TEST_F(EvenementsAccessibles, UnMotDePasseTapeOuEffaceNeDonneQueDesPoints) {
    textesDesChamps.clear();
    {
        // Heard after the program's masking, as the bus hears them; then the bus again.
        struct Ecoute {
            Ecoute() {
                QAccessible::installUpdateHandler(noterTextes);
                Accessibilite::MasquerLesMotsDePasse();
            }
            ~Ecoute() {
                QAccessible::installUpdateHandler(nullptr);
                Accessibilite::MasquerLesMotsDePasse();
            }
        } ecoute;
        QWidget fenetre;
        auto* cle = new QLineEdit(&fenetre);
        cle->setObjectName(QStringLiteral("cle"));
        cle->setEchoMode(QLineEdit::Password);
        auto* nom = new QLineEdit(&fenetre);
        nom->setObjectName(QStringLiteral("nom"));
        nom->move(0, 40);
        ASSERT_TRUE(testsupport::MontrerActive(fenetre));
        cle->setFocus();
        orca::detail::Attendre([&] { return cle->hasFocus(); });
        QTest::keyClicks(cle, QStringLiteral("ab7"));
        QTest::keyClick(cle, Qt::Key_Backspace);
        cle->selectAll();
        QTest::keyClicks(cle, QStringLiteral("zq"));
        QTest::keyClicks(nom, QStringLiteral("xy"));
    }

    const QStringList cle = textesDesChamps.filter(QRegularExpression(QStringLiteral("^cle:")));
    ASSERT_FALSE(cle.isEmpty());
    for (const QString& t : cle)
        EXPECT_FALSE(t.mid(4).contains(QRegularExpression(QStringLiteral("[ab7zq]")))) << t.toStdString();
    EXPECT_TRUE(textesDesChamps.join(u' ').contains(QStringLiteral("nom:x")))
        << textesDesChamps.join(u' ').toStdString();
}
