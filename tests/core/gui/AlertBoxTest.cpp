#include "core/ModalTestHelpers.h"
#include "support/ClavierFenetres.h"

#include "core/gui/AlertBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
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

// A short message is as wide as its title needs in the frame's bold title font, with room for the
// frame's three buttons beside it.
TEST(AlertBox, AShortAlertIsAsWideAsItsTitleNeeds) {
    const QString avant = QGuiApplication::applicationDisplayName();
    const QString titres[] = {QStringLiteral("Marovinta"),
                              QStringLiteral("Marovinta \u2014 Collection of the Saturday film club")};
    for (const QString& titre : titres) {
        SCOPED_TRACE(titre.toStdString());
        QGuiApplication::setApplicationDisplayName(titre);
        QString vu;
        int largeur = 0;
        int besoin = 0;
        testmodal::QuandModal([&](QWidget* w) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(boite, nullptr);
            vu = boite->windowTitle();
            largeur = boite->width();
            QFont police = QApplication::font("QTitleBar");
            police.setBold(true);
            besoin = QFontMetrics(police).horizontalAdvance(titre) +
                     3 * boite->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, boite);
            boite->buttons().value(0)->click();
        });
        Commun::AlertBox(QStringLiteral("Unknown parameter"));
        EXPECT_EQ(vu, titre);
        EXPECT_GE(largeur, besoin);
    }
    QGuiApplication::setApplicationDisplayName(avant);
}

// A page or an address of megabytes makes a dialog of ordinary size whose OK button is on it, and
// markup in the message is shown as text, not drawn.
TEST(AlertBox, HugeMessagesStayShortAndTheButtonStaysInReach) {
    QString page = QStringLiteral("<html><body><h1>Title</h1><table>");
    for (int i = 0; i < 3000; ++i)
        page += QStringLiteral("<tr><td>row %1</td></tr>\n").arg(i);
    page += QStringLiteral("</table></body></html>");
    const QString donnees =
        QStringLiteral("data:text/html;charset=UTF-8,") + QString::fromLatin1(QUrl::toPercentEncoding(page));
    struct Cas {
        const char* nom;
        QString message;
    };
    const Cas cas[] = {
        {"a whole page", page},
        {"a refusal quoting a data address", QStringLiteral("This link cannot be opened: ") + donnees},
        {"one unbroken word", QString(100000, u'w')},
    };
    QWidget fenetre;
    fenetre.resize(600, 400);
    fenetre.show();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QSize taille;
        QRect bouton;
        Qt::TextFormat format = Qt::AutoText;
        QString texte;
        testmodal::QuandModal([&](QWidget* w) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(boite, nullptr);
            taille = boite->size();
            format = boite->textFormat();
            texte = boite->text();
            QAbstractButton* ok = boite->buttons().value(0);
            bouton = QRect(ok->mapTo(boite, QPoint(0, 0)), ok->size());
            ok->click();
        });
        Commun::AlertBox(c.message, &fenetre);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_LE(texte.size(), 601);
        EXPECT_TRUE(texte.endsWith(QChar(0x2026)));
        EXPECT_LE(taille.width(), 900);
        EXPECT_LE(taille.height(), 600);
        EXPECT_TRUE(QRect(QPoint(0, 0), taille).contains(bouton)) << bouton.x() << "," << bouton.y();
    }
}

// An alert goes over the window that raised it, or over the window in front when its caller names none, and
// opens active with the focus on its button: the first key a user presses, Return, Space or Escape, leaves
// it.
TEST(AlertBox, GoesOverTheWindowInFrontAndTheFirstKeyPressesItsButton) {
    QWidget derriere;
    derriere.setWindowTitle(QStringLiteral("behind"));
    QWidget devant;
    devant.setWindowTitle(QStringLiteral("in front"));
    ASSERT_TRUE(testsupport::MontrerActive(derriere));
    ASSERT_TRUE(testsupport::MontrerActive(devant));
    struct Cas {
        const char* nom;
        QWidget* parent;
        Qt::Key touche;
        Qt::WindowModality modalite;
    };
    const Cas cas[] = {
        {"its own window, Return", &derriere, Qt::Key_Return, Qt::WindowModal},
        {"its own window, Space", &devant, Qt::Key_Space, Qt::WindowModal},
        {"none, Escape", nullptr, Qt::Key_Escape, Qt::ApplicationModal},
        {"none, Return", nullptr, Qt::Key_Return, Qt::ApplicationModal},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(testsupport::MontrerActive(devant));
        QWidget* sur = nullptr;
        Qt::WindowModality modalite = Qt::NonModal;
        bool active = false;
        QString focus;
        bool partie = false;
        testmodal::QuandModal([&](QWidget* boite) {
            sur = boite->parentWidget();
            modalite = boite->windowModality();
            active =
                QTest::qWaitFor([boite] { return QApplication::activeWindow() == boite; }, attente::Delai(0));
            auto* ok = qobject_cast<QMessageBox*>(boite)->defaultButton();
            focus = QApplication::focusWidget() == ok ? QStringLiteral("OK")
                                                      : testsupport::NomControle(QApplication::focusWidget());
            if (QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), c.touche);
            partie = !boite->isVisible();
            if (!partie)
                ok->click();
        });
        Commun::AlertBox(QStringLiteral("Le site est fermé"), c.parent);
        EXPECT_EQ(sur, c.parent ? c.parent : &devant);
        EXPECT_EQ(modalite, c.modalite);
        EXPECT_TRUE(active);
        EXPECT_EQ(focus.toStdString(), "OK");
        EXPECT_TRUE(partie);
    }
}
