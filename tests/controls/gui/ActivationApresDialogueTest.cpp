// A modal window that closes gives the keyboard back to the window below, whichever way it was closed.
#include "controls/gui/PolitiquesApplication.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A file chooser opened from a button, its name typed (its completion list then shows) and accepted with
// Return, or left with Escape: the window below is active again, the focus on the button.
TEST(ActivationApresDialogue, AFileChooserLeftByReturnOrEscapeGivesTheKeyboardBack) {
    const PolitiquesApplication politiques;
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("sauvegardes")));
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(int(touche));
        QWidget fenetre;
        auto* bouton = new QPushButton(QStringLiteral("Choose"), &fenetre);
        bouton->setObjectName(QStringLiteral("PBChoisir"));
        (new QVBoxLayout(&fenetre))->addWidget(bouton);
        QString choisi;
        QObject::connect(bouton, &QPushButton::clicked, &fenetre, [&] {
            QFileDialog choix(&fenetre, QStringLiteral("Folder"), dossier.path());
            choix.setFileMode(QFileDialog::Directory);
            choix.setOption(QFileDialog::DontUseNativeDialog);
            QTimer::singleShot(0, &choix, [&choix, &dossier, touche] {
                MRT_ATTENDRE_VRAI(QApplication::activeWindow() == &choix);
                QWidget* champ = QApplication::focusWidget();
                QTest::keyClicks(champ, dossier.filePath(QStringLiteral("sauvegardes")));
                QTest::keyClick(QApplication::focusWidget(), touche);
                if (choix.isVisible())
                    QTest::keyClick(QApplication::focusWidget(), touche);
            });
            if (choix.exec() == QDialog::Accepted)
                choisi = choix.selectedFiles().value(0);
        });
        ASSERT_TRUE(testsupport::MontrerActive(fenetre));
        bouton->setFocus();
        QTest::keyClick(bouton, Qt::Key_Space);
        MRT_ATTENDRE_VRAI(QApplication::activeWindow() == &fenetre);
        MRT_ATTENDRE_EGAL(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("PBChoisir"));
        if (touche == Qt::Key_Return)
            EXPECT_EQ(choisi, dossier.filePath(QStringLiteral("sauvegardes")));
    }
}
