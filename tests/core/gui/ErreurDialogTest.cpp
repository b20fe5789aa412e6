/*
 * Opens the error window through the MErreurs calls and checks its texts, layout, font, keys and
 * thread; the code line and line-break rules are tested first, without a window. A report call
 * blocks until its window closes, so a test first hands testmodal::QuandModal a callback, which
 * runs while the window shows. The callback finds controls by object name, copies what it sees
 * into the test's locals and closes the window; most checks then follow the call. The last report
 * also stays in MErreurs::ErreurCode, ErreurTitre and ErreurDetail, which these tests share and
 * overwrite.
 */
#include "core/ModalTestHelpers.h"
#include "support/ClavierFenetres.h"
#include "support/PoliceAppliquee.h"
#include "support/TestSupport.h"

#include "core/MessageErreur.h"
#include "core/gui/MErreurs.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// A label that is not found gives a marker such as "<missing STCode>" rather than an empty string,
// so it cannot pass for a label that is there but empty, as STCode is for code 0.
QString texte(QWidget* fenetre, const char* nom) {
    auto* label = fenetre->findChild<QLabel*>(QString::fromLatin1(nom));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(nom));
}

// Texts copied out of the window, so that they can still be compared once it has closed.
struct Vu {
    QString titre;
    QString detail;
    QString code;
};

// Notes what the next error window shows and presses OK.
void NoterPuisOK(Vu* vu) {
    // Must be called before the report it observes, since that call does not return while the
    // window is open. The callback keeps the pointer, so the Vu has to live until then.
    testmodal::QuandModal([vu](QWidget* fenetre) {
        *vu = {texte(fenetre, "STTitre"), texte(fenetre, "STDetail"), texte(fenetre, "STCode")};
        // Read first, click second: the click closes the window and lets the waiting report call
        // return.
        fenetre->findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
    });
}

} // namespace

TEST(MessageErreur, BuildsTheCodeLineAndLineBreaks) {
    // Zero stands for "no code" and gives an empty line, while a negative code is printed with its
    // sign and a large one without digit grouping.
    EXPECT_EQ(MErreurs::LigneCode(0), QString());
    EXPECT_EQ(MErreurs::LigneCode(-999), QStringLiteral("Code = -999"));
    EXPECT_EQ(MErreurs::LigneCode(1234567), QStringLiteral("Code = 1234567"));

    // A lone \r and the pair \r\n each become one \n, so the three pieces end up on three lines
    // with no blank one between "no such table" and "end".
    const MErreurs::ContenuMessage c = MErreurs::Contenu(0, QStringLiteral("SQL error"),
                                                         QStringLiteral("SQL message\rno such table\r\nend"));
    EXPECT_EQ(c.titre, QStringLiteral("SQL error"));
    EXPECT_EQ(c.detail, QStringLiteral("SQL message\nno such table\nend"));
    EXPECT_TRUE(c.ligneCode.isEmpty());

    // The code line reads the same when the language is French.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(MErreurs::LigneCode(5), QStringLiteral("Code = 5"));
}

TEST(ErreurDialog, ShowsTheReportAndOnlyOKClosesIt) {
    bool echapReste = false;
    bool fermetureRefusee = false;
    Vu vu;
    testmodal::QuandModal([&](QWidget* fenetre) {
        vu = {texte(fenetre, "STTitre"), texte(fenetre, "STDetail"), texte(fenetre, "STCode")};
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Error"));
        EXPECT_EQ(fenetre->windowModality(), Qt::ApplicationModal);
        // The icon left of the texts, the title over the detail, the code line beside OK at the bottom right.
        const auto place = [fenetre](const char* nom) {
            // geometry() counts from the control's parent, so these comparisons rely on the
            // controls sitting directly in the window.
            return fenetre->findChild<QWidget*>(QString::fromLatin1(nom))->geometry();
        };
        EXPECT_LT(place("Canvas1").right(), place("STTitre").left());
        EXPECT_LT(place("STTitre").bottom(), place("STDetail").top());
        EXPECT_LT(place("STDetail").bottom(), place("PBOK").top());
        EXPECT_LT(place("STCode").right(), place("PBOK").left());
        // The right edge of OK lies less than 20 pixels from the window's, which a button centred
        // at the bottom would fail.
        EXPECT_GT(place("PBOK").right(), fenetre->width() - 20);
        EXPECT_GE(place("STDetail").width(), 6 * place("Canvas1").width());
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(fenetre->minimumSize(), fenetre->maximumSize());
        EXPECT_FALSE(fenetre->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(fenetre->findChild<QLabel*>(QStringLiteral("STTitre"))->font().bold());
        // The detail reported below contains <b>no</b>; as plain text its tags stay visible
        // instead of turning the word bold.
        EXPECT_EQ(fenetre->findChild<QLabel*>(QStringLiteral("STDetail"))->textFormat(), Qt::PlainText);
        EXPECT_FALSE(fenetre->findChild<QLabel*>(QStringLiteral("Canvas1"))->pixmap().isNull());
        auto* ok = fenetre->findChild<QPushButton*>(QStringLiteral("PBOK"));
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());

        // The order matters: Escape and close() are tried while the window must survive them, and
        // Return comes last because it does close it and ends the report call.
        testmodal::Touche(fenetre, Qt::Key_Escape);
        echapReste = fenetre->isVisible();
        fenetre->close();
        fermetureRefusee = fenetre->isVisible();
        testmodal::Touche(fenetre, Qt::Key_Return);
    });
    MErreurs::AfficherErreur(-999, QStringLiteral("SQL error"),
                             QStringLiteral("SQL message\n<b>no</b> such table"));

    EXPECT_TRUE(echapReste);
    EXPECT_TRUE(fermetureRefusee);
    EXPECT_EQ(vu.titre, QStringLiteral("SQL error"));
    EXPECT_EQ(vu.detail, QStringLiteral("SQL message\n<b>no</b> such table"));
    EXPECT_EQ(vu.code, QStringLiteral("Code = -999"));
    // The report stays readable after the window has gone, with the detail's markup untouched.
    EXPECT_EQ(MErreurs::ErreurCode, -999);
    EXPECT_EQ(MErreurs::ErreurTitre, QStringLiteral("SQL error"));
    EXPECT_EQ(MErreurs::ErreurDetail, QStringLiteral("SQL message\n<b>no</b> such table"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Laid out by Qt at its font: a font handed while it shows gives it the size and places it opens with at that
// font, its title still bold and its code line still smaller than its letters.
TEST(ErreurDialog, FollowsAFontHandedWhileItShows) {
    // Set before the first window opens, and still in force for the second, which therefore opens
    // directly at the 16 points set in between.
    testsupport::PoliceAppliquee police(13);
    QSize a13;
    QSize a16;
    QSize ouverte16;
    testmodal::QuandModal([&](QWidget* fenetre) {
        a13 = fenetre->size();
        police.Changer(16);
        // The new size comes through the event loop, not within Changer, so the window is measured
        // only once its size has moved away from the one at 13 points.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre->size() != a13; }));
        a16 = fenetre->size();
        EXPECT_TRUE(fenetre->findChild<QLabel*>(QStringLiteral("STTitre"))->font().bold());
        EXPECT_LT(fenetre->findChild<QLabel*>(QStringLiteral("STCode"))->font().pointSizeF(), 16);
        fenetre->findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
    });
    MErreurs::AfficherErreur(-1, QStringLiteral("Title"), QStringLiteral("Detail"));
    testmodal::QuandModal([&](QWidget* fenetre) {
        ouverte16 = fenetre->size();
        fenetre->findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
    });
    MErreurs::AfficherErreur(-1, QStringLiteral("Title"), QStringLiteral("Detail"));
    EXPECT_GT(a16.width(), a13.width());
    EXPECT_GT(a16.height(), a13.height());
    // Resizing a window already open must give exactly the size of one opened at 16 points; being
    // merely larger would not show that the layout was redone in full.
    EXPECT_EQ(a16, ouverte16);
}

// A detail of thousands of lines (every unreadable film of a collection) is cut where the screen ends: the
// window and its OK button stay on the screen, and Return still closes it.
TEST(ErreurDialog, ADetailTallerThanTheScreenIsCutAndOKStaysOnIt) {
    QStringList lignes;
    for (int k = 1; k <= 3000; ++k)
        lignes << QStringLiteral("Movie %1: the value of EntreePrix is not a number").arg(k);
    QRect fenetre, ok, libre;
    bool fermee = false;
    testmodal::QuandModal([&](QWidget* w) {
        // Taken before Return closes the window. The frame geometry counts the title bar too, so
        // the height compared with the screen is the whole window's.
        fenetre = w->frameGeometry();
        ok = QRect(w->findChild<QPushButton*>(QStringLiteral("PBOK"))->mapTo(w, QPoint(0, 0)) + w->pos(),
                   w->findChild<QPushButton*>(QStringLiteral("PBOK"))->size());
        libre = w->screen()->availableGeometry();
        testmodal::Touche(w, Qt::Key_Return);
        fermee = !w->isVisible();
    });
    MErreurs::AfficherErreur(-1, QStringLiteral("SQL error"), lignes.join(u'\n'));
    EXPECT_TRUE(fermee);
    EXPECT_LE(fenetre.height(), libre.height());
    EXPECT_TRUE(libre.contains(ok)) << ok.y() << " " << libre.bottom();
}

// A notice shows in the same window as information: its title and icon say so, and it has no code line.
// The error's title and icon stay as they were, and a notice leaves the stored report alone.
TEST(ErreurDialog, ANoticeIsShownAsInformationAndAnErrorAsAnError) {
    // Adds to the texts the two things that tell a notice from an error: the window's title and
    // its icon.
    struct Vue {
        QString titreFenetre;
        QImage icone;
        Vu vu;
    };
    const auto noter = [](Vue* vue) {
        testmodal::QuandModal([vue](QWidget* fenetre) {
            vue->titreFenetre = fenetre->windowTitle();
            // Kept as a QImage because images compare by their pixels, which pixmaps do not offer.
            vue->icone = fenetre->findChild<QLabel*>(QStringLiteral("Canvas1"))->pixmap().toImage();
            vue->vu = {texte(fenetre, "STTitre"), texte(fenetre, "STDetail"), texte(fenetre, "STCode")};
            fenetre->findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
        });
    };
    // The expected icon comes from the running style, at the size the window is expected to use,
    // so the check holds whatever the style draws.
    const auto icone = [](QStyle::StandardPixmap genre) {
        return QApplication::style()->standardIcon(genre).pixmap(32, 32).toImage();
    };

    // The error goes first and the notice second: finding code 7 and "SQL error" stored at the end
    // then shows that the notice did not overwrite them.
    Vue erreur;
    noter(&erreur);
    MErreurs::AfficherErreur(7, QStringLiteral("SQL error"), QStringLiteral("no such table"));
    Vue notice;
    noter(&notice);
    MErreurs::AfficherInformation(QStringLiteral("Information"),
                                  QStringLiteral("Kept for this session only."));

    EXPECT_EQ(erreur.titreFenetre, QStringLiteral("Error"));
    EXPECT_EQ(notice.titreFenetre, QStringLiteral("Information"));
    EXPECT_EQ(notice.vu.titre, QStringLiteral("Information"));
    EXPECT_EQ(notice.vu.detail, QStringLiteral("Kept for this session only."));
    EXPECT_EQ(notice.vu.code, QString());
    // If the style drew both icons alike, the two comparisons below could not tell a notice from
    // an error, so the test stops here.
    ASSERT_NE(icone(QStyle::SP_MessageBoxInformation), icone(QStyle::SP_MessageBoxCritical));
    EXPECT_EQ(erreur.icone, icone(QStyle::SP_MessageBoxCritical));
    EXPECT_EQ(notice.icone, icone(QStyle::SP_MessageBoxInformation));
    EXPECT_EQ(MErreurs::ErreurCode, 7);
    EXPECT_EQ(MErreurs::ErreurTitre, QStringLiteral("SQL error"));
}

TEST(ErreurDialog, ReportsInARowShowTheirOwnTexts) {
    // Each report has its own Vu, and its callback is set just before its call, so a text left
    // over from the first window would show up in the second.
    Vu premier;
    Vu second;
    NoterPuisOK(&premier);
    MErreurs::AfficherErreur(0, QStringLiteral("Incorrect file"), QString());
    NoterPuisOK(&second);
    MErreurs::AfficherErreur(42, QStringLiteral("SQL error"), QStringLiteral("SQL message"));

    EXPECT_EQ(premier.titre, QStringLiteral("Incorrect file"));
    EXPECT_EQ(premier.detail, QString());
    EXPECT_EQ(premier.code, QString()); // code 0: no code line
    EXPECT_EQ(second.titre, QStringLiteral("SQL error"));
    EXPECT_EQ(second.detail, QStringLiteral("SQL message"));
    EXPECT_EQ(second.code, QStringLiteral("Code = 42"));
    // The values stay after the window has closed.
    EXPECT_EQ(MErreurs::ErreurCode, 42);
}

TEST(ErreurDialog, AReportFromAWorkerThreadIsShownOnTheGuiThread) {
    // Atomic because the two threads share them: the callback sets ouverte and the worker reads
    // it, then the worker sets fermeeAvantRetour.
    std::atomic<bool> ouverte{false};
    std::atomic<bool> fermeeAvantRetour{false};
    QThread* threadDeLaFenetre = nullptr;
    Vu vu;
    testmodal::QuandModal([&](QWidget* fenetre) {
        ouverte = true;
        threadDeLaFenetre = fenetre->thread();
        vu = {texte(fenetre, "STTitre"), texte(fenetre, "STDetail"), texte(fenetre, "STCode")};
        fenetre->findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
    });

    QThread* travail = QThread::create([&] {
        MErreurs::AfficherErreur(1146, QStringLiteral("SQL error"), QStringLiteral("Table missing"));
        // Runs once the report call has returned. Had that call only queued the window and come
        // back at once, ouverte could still be false here.
        fermeeAvantRetour = ouverte.load();
    });
    QEventLoop attente;
    // Connected before the thread starts, so that its end cannot be missed and leave the loop
    // running for ever.
    QObject::connect(travail, &QThread::finished, &attente, &QEventLoop::quit);
    travail->start();
    // The window needs this thread's event loop. Calling wait() here instead would block both
    // sides: the worker waiting for the window, and this thread for the worker.
    attente.exec();
    // finished is emitted shortly before the thread really ends, and a QThread must not be deleted
    // while it still runs.
    travail->wait();
    delete travail;

    EXPECT_TRUE(fermeeAvantRetour);
    EXPECT_EQ(threadDeLaFenetre, QApplication::instance()->thread());
    EXPECT_EQ(vu.titre, QStringLiteral("SQL error"));
    EXPECT_EQ(vu.code, QStringLiteral("Code = 1146"));
    EXPECT_EQ(MErreurs::ErreurCode, 1146);
    EXPECT_EQ(MErreurs::ErreurDetail, QStringLiteral("Table missing"));
}

// The error window goes over the window in front, opens active with the focus on OK, and Return or Space
// closes it at once.
TEST(ErreurDialog, GoesOverTheWindowInFrontAndReturnOrSpaceClosesIt) {
    QWidget devant;
    ASSERT_TRUE(testsupport::MontrerActive(devant));
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(touche);
        // Repeated for each key, because the window shown in the previous round took the
        // activation away from this one.
        ASSERT_TRUE(testsupport::MontrerActive(devant));
        QWidget* sur = nullptr;
        bool active = false;
        QString focus;
        bool partie = false;
        testmodal::QuandModal([&](QWidget* fenetre) {
            sur = fenetre->parentWidget();
            // The window system grants activation a little later, and there is no focus widget
            // until then, so the focus is read after this wait.
            active = QTest::qWaitFor([fenetre] { return QApplication::activeWindow() == fenetre; },
                                     attente::Delai(0));
            focus = testsupport::NomControle(QApplication::focusWidget());
            // Without a focus widget no key is sent; partie then stays false and the test fails on
            // its checks.
            if (QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), touche);
            partie = !fenetre->isVisible();
            // Closes the window when the key did not, so that the report call returns and a
            // failure is reported instead of the test hanging.
            if (!partie)
                fenetre->findChild<QPushButton*>(QStringLiteral("PBOK"))->click();
        });
        MErreurs::AfficherErreur(0, QStringLiteral("SQL error"), QStringLiteral("no such table"));
        EXPECT_EQ(sur, &devant);
        EXPECT_TRUE(active);
        EXPECT_EQ(focus.toStdString(), "PBOK");
        EXPECT_TRUE(partie);
    }
}
