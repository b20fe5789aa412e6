/*
 * Checks that OpenMediaFile hands a link to the opener it is given or shows a message box, and
 * that SelectFile returns the picked path. Both calls block while their dialog is open, so each
 * test builds a SurDialogue first. Its timer then fires inside the dialog's event loop, where the
 * action reads and closes the dialog. The openers are lambdas that return true, so the tests
 * compare the addresses received and the texts captured once the call returns.
 */
#include "core/gui/OuvrirFichiers.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs `action` on the next modal dialog that appears; records whether one appeared.
// Pending checks die with the object.
struct SurDialogue {
    // The zero delay does not run the check here: it waits for an event loop, which the dialog
    // under test supplies. The lambdas keep `this`, so the object has to stay where it was built.
    explicit SurDialogue(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, &garde, [this, action] { essayer(action, 200); });
    }
    // With 200 retries 10 ms apart, it looks for about two seconds and then gives up, leaving `vu`
    // false. Once a dialog is found nothing is scheduled again, so one object handles one dialog.
    void essayer(std::function<void(QWidget*)> action, int restant) {
        if (QWidget* w = QApplication::activeModalWidget()) {
            vu = true;
            action(w);
        } else if (restant > 0) {
            QTimer::singleShot(10, &garde, [this, action, restant] { essayer(action, restant - 1); });
        }
    }
    QObject garde;
    bool vu = false;
};

} // namespace

TEST(OpenMediaFile, WebAddressesGoToTheOpener) {
    QList<QUrl> ouvertes;
    const auto ouvreur = [&](const QUrl& u) {
        ouvertes << u;
        return true;
    };
    // The kind is given once as "url" and once as "URL"; both must reach the opener, so its case
    // does not matter.
    Commun::OpenMediaFile(QStringLiteral("url"), QStringLiteral("https://example.org/a"), nullptr, ouvreur);
    Commun::OpenMediaFile(QStringLiteral("URL"), QStringLiteral("http://example.org/b"), nullptr, ouvreur);
    ASSERT_EQ(ouvertes.size(), 2);
    EXPECT_EQ(ouvertes[0], QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(ouvertes[1], QUrl(QStringLiteral("http://example.org/b")));
}

TEST(OpenMediaFile, OtherSchemesAreRefusedWithAMessage) {
    bool ouvert = false;
    QString message;
    SurDialogue fermer([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            message = box->text();
        // Closing is done for any widget, even one that is not a message box; otherwise the call
        // under test would stay blocked.
        w->close();
    });
    Commun::OpenMediaFile(QStringLiteral("URL"), QStringLiteral("file:///etc/passwd"), nullptr,
                          [&](const QUrl&) {
                              ouvert = true;
                              return true;
                          });
    EXPECT_FALSE(ouvert);
    EXPECT_TRUE(fermer.vu);
    EXPECT_EQ(message,
              QStringLiteral(
                  "This link cannot be opened, as only web addresses (http, https) are: file:///etc/passwd"));
}

// A refused page given as a data address is named by its kind, never quoted whole.
TEST(OpenMediaFile, RefusedDataAddressesAreNotQuotedWhole) {
    // The page has 50,000 letters, so quoting it would swamp the message. The text expected below
    // stops after "data:text/html", drops ";charset=UTF-8," and the content, and ends with an
    // ellipsis.
    const QString page =
        QStringLiteral("<html><body>") + QString(50000, u'p') + QStringLiteral("</body></html>");
    QString message;
    SurDialogue fermer([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            message = box->text();
        w->close();
    });
    Commun::OpenMediaFile(QStringLiteral("URL"),
                          QStringLiteral("data:text/html;charset=UTF-8,") +
                              QString::fromLatin1(QUrl::toPercentEncoding(page)),
                          nullptr, [](const QUrl&) { return true; });
    EXPECT_TRUE(fermer.vu);
    EXPECT_EQ(message,
              QStringLiteral(
                  "This link cannot be opened, as only web addresses (http, https) are: data:text/html") +
                  QChar(0x2026));
}

TEST(OpenMediaFile, ExistingPathsOpenAndMissingOnesAreTold) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("film.avi"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QList<QUrl> ouvertes;
    const auto ouvreur = [&](const QUrl& u) {
        ouvertes << u;
        return true;
    };
    QStringList messages;
    // One watcher covers the four calls because a single dialog is expected. The first two calls
    // open their target without one, so the check stays pending until the missing path shows its
    // box. A second box would find nobody to close it.
    SurDialogue fermer([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            messages << box->text();
        w->close();
    });
    Commun::OpenMediaFile(QStringLiteral("Fichier"), fichier, nullptr, ouvreur);
    Commun::OpenMediaFile(QStringLiteral("Dossier"), dossier.path(), nullptr, ouvreur);
    const QString absent = dossier.filePath(QStringLiteral("absent.avi"));
    Commun::OpenMediaFile(QStringLiteral("Fichier"), absent, nullptr, ouvreur);
    // No link at all: nothing to tell.
    Commun::OpenMediaFile(QStringLiteral("Fichier"), QString(), nullptr, ouvreur);
    // The list also checks what is absent from it: neither the missing path nor the empty link
    // reached the opener.
    EXPECT_EQ(ouvertes, (QList<QUrl>{QUrl::fromLocalFile(fichier), QUrl::fromLocalFile(dossier.path())}));
    EXPECT_EQ(messages, QStringList{"This link cannot be opened, as no file or folder is there: " + absent});
}

TEST(SelectFile, ReturnsTheChosenFileOrNothingOnCancel) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("affiche.png"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QWidget parent;
    parent.show();

    QString titre, filtre;
    SurDialogue choisir([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        // A failed ASSERT leaves the lambda alone, not the test, and is allowed here because the
        // lambda returns void.
        ASSERT_NE(d, nullptr);
        titre = d->windowTitle();
        filtre = d->selectedNameFilter();
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        d->selectFile(fichier);
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    EXPECT_EQ(
        Commun::SelectFile(QStringLiteral("Poster"), QStringLiteral("Images (*.png *.jpg *.gif)"), &parent),
        fichier);
    EXPECT_EQ(titre, QStringLiteral("Poster"));
    EXPECT_EQ(filtre, QStringLiteral("Images (*.png *.jpg *.gif)"));

    // Rejecting stands for the Cancel button. The result is compared with QString(), which in Qt
    // equals any empty string.
    SurDialogue annuler([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(Commun::SelectFile(QStringLiteral("Open"), QString(), &parent), QString());
    EXPECT_TRUE(annuler.vu);
}
