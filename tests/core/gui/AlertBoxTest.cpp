#include "core/ModalTestHelpers.h"
#include "support/ClavierFenetres.h"
#include "support/TextesVisibles.h"

#include "core/gui/AlertBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QWindow>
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
        vu->parent = testsupport::FenetreDessous(*boite);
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
            sur = testsupport::FenetreDessous(*boite);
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

// The room the title needs in the frame: its text in the bold title font and the frame's buttons beside it.
int PlaceDuTitre(const QWidget& boite) {
    QFont police = QApplication::font("QTitleBar");
    police.setBold(true);
    return QFontMetrics(police).horizontalAdvance(boite.windowTitle()) +
           3 * boite.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &boite);
}

// A font the desktop's theme changes while an alert shows, larger or smaller, reaches the box after it has
// sized itself: it fits its text and its title again, whatever its first size came from.
TEST(AlertBox, ItsTextAndTitleShowWholeAfterTheFontChanges) {
    const QFont avant = QApplication::font();
    struct Cas {
        const char* nom;
        QString message;
        double facteur;
    };
    const Cas cas[] = {
        {"a short message, a larger font", QStringLiteral("Profile name cannot be empty"), 1.4},
        {"a short message, a smaller font", QStringLiteral("You cannot name a template 'Défaut'"), 0.8},
        {"a wrapped message, a larger font",
         QStringLiteral("The preferences file could not be read when this window opened, so it was not "
                        "replaced: the window shows the preferences in use, and nothing is written."),
         1.4},
    };
    QWidget fenetre;
    ASSERT_TRUE(testsupport::MontrerActive(fenetre));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QStringList coupes;
        int largeur = 0, besoin = 0;
        testmodal::QuandModal([&](QWidget* boite) {
            QFont police = avant;
            police.setPointSizeF(avant.pointSizeF() * c.facteur);
            QApplication::setFont(police);
            // The font change reaches the box over several turns of the event loop (the box, then its
            // label, each posting its layout request): the box is looked at once its text has the new font
            // and it has fitted itself, or when the wait gives up (the checks below then say what is wrong).
            const QLabel* texte = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    return texte && texte->font().pointSizeF() == police.pointSizeF() &&
                           testsupport::TextesMalPlaces(*boite).isEmpty() &&
                           boite->width() >= PlaceDuTitre(*boite);
                },
                30000));
            coupes = testsupport::TextesMalPlaces(*boite);
            largeur = boite->width();
            besoin = PlaceDuTitre(*boite);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        Commun::AlertBox(c.message, &fenetre);
        QApplication::setFont(avant);
        EXPECT_TRUE(coupes.isEmpty()) << coupes.join(u"; ").toStdString();
        EXPECT_GE(largeur, besoin);
    }
}

// An alert is a window of its own, only stacked over the window it goes over: that window may close and be
// deleted while the alert shows (the splash as the start goes on, a window that deletes itself once closed),
// the alert stays until the user answers it, over no window then.
TEST(AlertBox, StaysUntilItsButtonIsPressedWhateverWindowClosesMeanwhile) {
    struct Cas {
        const char* nom;
        bool parent; // the caller names the window, else it is the one in front
    };
    const Cas cas[] = {{"the window in front", false}, {"the window named by the caller", true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QPointer<QWidget> fenetre = new QWidget;
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(testsupport::MontrerActive(*fenetre));
        bool sur = false, restee = false, partie = false;
        testmodal::QuandModal([&](QWidget* w) {
            const QPointer<QMessageBox> boite = qobject_cast<QMessageBox*>(w);
            sur = testsupport::FenetreDessous(*boite) == fenetre;
            fenetre->close();
            // The events a closing window leaves behind, its deletion among them, run while the alert shows.
            QTest::qWait(100);
            restee =
                fenetre.isNull() && boite && boite->isVisible() && QApplication::activeModalWidget() == boite;
            if (!restee)
                return;
            if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == boite)
                QTest::keyClick(focus, Qt::Key_Return);
            partie = !boite->isVisible();
            if (!partie)
                boite->defaultButton()->click();
        });
        Commun::AlertBox(QStringLiteral("Unknown parameter"), c.parent ? fenetre.data() : nullptr);
        delete fenetre.data();
        EXPECT_TRUE(sur);
        EXPECT_TRUE(restee) << "the alert went with the window";
        EXPECT_TRUE(partie) << "Return did not answer it";
    }
}

// A window whose native window is made again while an alert shows over it, as the main window's is once its
// web view is made.
class FenetreRefaite : public QWidget {
public:
    FenetreRefaite() : bouton(new QPushButton(QStringLiteral("Go"), this)) { resize(300, 200); }
    void Refaire() {
        destroy();
        create();
        show();
    }
    QPushButton* bouton;
};

// ...and that window keeps the alert over it, and a click on it does nothing while the alert shows.
TEST(AlertBox, StaysOverAWindowWhoseNativeWindowIsMadeAgain) {
    FenetreRefaite fenetre;
    int clics = 0;
    QObject::connect(fenetre.bouton, &QPushButton::clicked, [&clics] { ++clics; });
    for (const bool parent : {false, true}) {
        SCOPED_TRACE(parent ? "the window named by the caller" : "the window in front");
        ASSERT_TRUE(testsupport::MontrerActive(fenetre));
        bool sur = false;
        testmodal::QuandModal([&](QWidget* boite) {
            fenetre.Refaire();
            QTest::qWait(50);
            sur = fenetre.windowHandle() &&
                  boite->windowHandle()->transientParent() == fenetre.windowHandle() && boite->isVisible();
            // Through its window, as the window system hands a click.
            QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, {},
                              fenetre.bouton->geometry().center());
            qobject_cast<QMessageBox*>(boite)->defaultButton()->click();
        });
        Commun::AlertBox(QStringLiteral("Unknown parameter"), parent ? &fenetre : nullptr);
        EXPECT_TRUE(sur);
        EXPECT_EQ(clics, 0);
    }
}
