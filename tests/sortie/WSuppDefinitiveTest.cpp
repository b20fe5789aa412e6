#include "sortie/gui/WSuppDefinitive.h"
#include "core/lsCommuns.h"
#include "prefs/MPref2.h"

#include "core/ModalTestHelpers.h"
#include "prefs/FakeProfileDatabases.h"
#include "prefs/ReglagesMemoire.h"
#include "support/ClavierFenetres.h"

#include <QAccessible>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The answer, and whether the confirmation is turned off (and the preferences written), for each
// state of the box and each way out of the dialog.
TEST(WSuppDefinitive, ReponseEtPreference) {
    QTemporaryDir dossier;
    FakeProfileDatabases bases(dossier.filePath(QStringLiteral("data/Marovinta/Marovinta_databases")));
    MPref2::InstallServices(
        {nullptr,
         &bases,
         {},
         [](const QString&) {},
         {dossier.filePath(QStringLiteral("app")), dossier.filePath(QStringLiteral("data")),
          dossier.filePath(QStringLiteral("cfg"))},
         {}});
    ASSERT_EQ(MPref2::PreferencesInit(), QString());
    const QString fichier =
        MPref2::PreferencesGetPreferencesFolder() + QStringLiteral("/Marovinta_Preferences.xml");
    const QString cle = QStringLiteral("preferences_generales/confirmer_suppression");
    // A profile with every key, as the preferences file is written only whole.
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Essai"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    MPref2::Etat().SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Essai"));

    enum class Sortie { Supprimer, NePasSupprimer, Echap };
    const struct {
        bool coche;
        Sortie sortie;
        bool reponse;
    } cas[] = {{false, Sortie::Supprimer, true},      {false, Sortie::NePasSupprimer, false},
               {false, Sortie::Echap, false},         {true, Sortie::Supprimer, true},
               {true, Sortie::NePasSupprimer, false}, {true, Sortie::Echap, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.sortie) + 10 * c.coche);
        MPref2::PreferencesSetProfilValue(cle, true);
        QFile::remove(fichier);
        QString texte1;
        testmodal::QuandModal([&](QWidget* modal) {
            auto* d = qobject_cast<WSuppDefinitive*>(modal);
            ASSERT_NE(d, nullptr);
            texte1 = d->StaticText1()->text();
            EXPECT_FALSE(d->CBNePlusConfirmer()->isChecked());
            d->CBNePlusConfirmer()->setChecked(c.coche);
            if (c.sortie == Sortie::Supprimer)
                d->PBSupprimer()->click();
            else if (c.sortie == Sortie::NePasSupprimer)
                d->PBNePasSupprimer()->click();
            else
                testmodal::Touche(d, Qt::Key_Escape);
        });
        EXPECT_EQ(WSuppDefinitive::DemanderConfirmation(QStringLiteral("'The Kid'")), c.reponse);
        EXPECT_EQ(texte1, QStringLiteral("You are about to permanently remove 'The Kid'"));
        EXPECT_EQ(MPref2::PreferencesGetProfilValue(cle).toBool(), !c.coche);
        EXPECT_EQ(QFile::exists(fichier), c.coche);
    }
}

// The texts a screen reader finds under `i` that no control claims as its label, as a reader reads those of
// an alert on opening.
QStringList TextesLibres(QAccessibleInterface* i) {
    QStringList textes;
    for (int n = 0; n < i->childCount(); ++n) {
        QAccessibleInterface* enfant = i->child(n);
        if (!enfant || enfant->state().invisible)
            continue;
        if (enfant->role() == QAccessible::StaticText && enfant->relations(QAccessible::Labelled).isEmpty() &&
            !enfant->text(QAccessible::Name).isEmpty())
            textes << enfant->text(QAccessible::Name);
        textes << TextesLibres(enfant);
    }
    return textes;
}

// From the keyboard alone: the question opens on its default button, so that Space answers "Don't remove"
// and never turns the question off; it reads as an alert named by its title whose texts no control claims,
// which a screen reader reads whole before that button.
TEST(WSuppDefinitive, OuvreSurNePasSupprimerEtSeLitCommeUneAlerte) {
    ReglagesMemoire reglages;
    reglages.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Essai");
    QString focus;
    QAccessible::Role role = QAccessible::NoRole;
    QString nom;
    QStringList textes, attendus;
    testmodal::QuandModal([&](QWidget* modal) {
        auto* d = qobject_cast<WSuppDefinitive*>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        focus = testsupport::NomControle(QApplication::focusWidget());
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(d);
        role = i->role();
        nom = i->text(QAccessible::Name);
        textes = TextesLibres(i);
        attendus = {d->StaticText1()->text(), d->StaticText2()->text()};
        QPointer<WSuppDefinitive> garde(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        if (garde && garde->isVisible())
            QTest::keyClick(garde, Qt::Key_Escape);
    });
    EXPECT_FALSE(WSuppDefinitive::DemanderConfirmation(QStringLiteral("'The Kid'"), nullptr, &reglages));
    EXPECT_EQ(focus, QStringLiteral("PBNePasSupprimer"));
    EXPECT_EQ(reglages.ecritures, 0);
    EXPECT_TRUE(reglages.profils.value(QStringLiteral("Essai")).isEmpty());
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(nom, QStringLiteral("Remove from database"));
    EXPECT_EQ(textes, attendus);
}

} // namespace
