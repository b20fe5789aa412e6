/*
 * Checks the modality, parent, text and buttons of the message box that Commun::AlertBox opens,
 * with and without a parent window. Both tests arm NoterPuisOK first, then call AlertBox. The
 * armed handler fills a Vu on the test's stack and clicks the box's first button, and the
 * expectations read that Vu once AlertBox has returned.
 */
#include "ModalTestHelpers.h"

#include "core/gui/AlertBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Vu {
    Qt::WindowModality modalite = Qt::NonModal;
    QWidget* parent = nullptr;
    QString message;
    QStringList boutons;
    bool fermee = false;
};

// Notes what the next alert shows and presses its OK button.
void NoterPuisOK(Vu* vu) {
    testmodal::QuandModal([vu](QWidget* fenetre) {
        auto* boite = qobject_cast<QMessageBox*>(fenetre);
        // A failed ASSERT leaves only this lambda: fermee then stays false, which the test's own
        // expectation reports.
        ASSERT_NE(boite, nullptr);
        vu->modalite = boite->windowModality();
        vu->parent = boite->parentWidget();
        vu->message = boite->text();
        for (QAbstractButton* b : boite->buttons())
            vu->boutons << b->text();
        boite->buttons().value(0)->click();
        vu->fermee = true;
    });
}

} // namespace

TEST(AlertBox, WithAParentIsASheetOverIt) {
    QWidget fenetre;
    fenetre.show();
    Vu vu;
    NoterPuisOK(&vu);
    Commun::AlertBox(QStringLiteral("Record updated"), &fenetre);
    EXPECT_TRUE(vu.fermee);
    EXPECT_EQ(vu.modalite, Qt::WindowModal);
    EXPECT_EQ(vu.parent, &fenetre);
    EXPECT_EQ(vu.message, QStringLiteral("Record updated"));
    EXPECT_EQ(vu.boutons, QStringList{QStringLiteral("OK")});
}

TEST(AlertBox, WithoutAParentIsApplicationModal) {
    Vu vu;
    NoterPuisOK(&vu);
    Commun::AlertBox(QStringLiteral("Out of memory"));
    EXPECT_TRUE(vu.fermee);
    EXPECT_EQ(vu.modalite, Qt::ApplicationModal);
    EXPECT_EQ(vu.parent, nullptr);
    EXPECT_EQ(vu.boutons, QStringList{QStringLiteral("OK")});
}
