#include "XvfbDisplay.h"
#include "support/AttenteQt.h"

#include "detailview/gui/PanneauDetail.h"
#include "detailview/gui/VueDetail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A page whose top-left corner is a button, written like the detail page's buttons.
QString pageBouton(const char* texte) {
    return QStringLiteral(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
               "</head><body style=\"margin:0\"><a href = \"http://preter\" class=\"btn\" "
               "style=\"position:absolute;left:0;top:0;width:300px;height:150px\">") +
           QString::fromUtf8(texte) + QStringLiteral("</a></body></html>");
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(PanneauDetail, PageGivenBeforeTheViewIsLoadedByTheViewWhenItIsMade) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("temp.html"));
    PanneauDetail panneau;
    panneau.FichierPage = [&fichier] { return fichier; };
    QList<QUrl> demandes;
    panneau.CancelLoad = [&demandes](const QUrl& url) { demandes << url; };
    panneau.resize(600, 400);

    // Only the last page waits; nothing is written before there is a view to load it.
    panneau.AfficherPage(pageBouton("first"));
    panneau.AfficherPage(pageBouton("Lend é"));
    EXPECT_TRUE(panneau.PageEnAttente());
    EXPECT_EQ(panneau.VueSiCreee(), nullptr);
    EXPECT_EQ(panneau.findChild<VueDetail*>(), nullptr);
    EXPECT_FALSE(QFile::exists(fichier));

    panneau.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panneau, attente::Delai(5000)));
    QSignalSpy creee(&panneau, &PanneauDetail::VueCreee);
    VueDetail* vue = panneau.Vue();
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(panneau.Vue(), vue);
    EXPECT_EQ(creee.size(), 1);
    EXPECT_FALSE(panneau.PageEnAttente());
    QSignalSpy chargee(vue, &VueDetail::PageChargee);
    ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
    EXPECT_TRUE(chargee.first().first().toBool());
    EXPECT_EQ(vue->Fichier(), QUrl::fromLocalFile(fichier));
    EXPECT_EQ(contenu(fichier), pageBouton("Lend é").toUtf8());
    // The pane's place and size, inside the margin of its focus ring.
    constexpr int k = PanneauDetail::kAnneau;
    EXPECT_EQ(vue->geometry(), panneau.rect().adjusted(k, k, -k, -k));

    // The page's requests reach the pane's handler.
    QWidget* cible = vue->focusProxy() ? vue->focusProxy() : vue;
    QTest::mouseClick(cible, Qt::LeftButton, {}, QPoint(100, 60));
    MRT_ATTENDRE_VRAI_DELAI(!demandes.isEmpty(), 10000);
    EXPECT_EQ(demandes.first().host(), QStringLiteral("preter"));

    // Once the view exists, a page is loaded at once.
    chargee.clear();
    panneau.AfficherPage(pageBouton("second"));
    EXPECT_FALSE(panneau.PageEnAttente());
    ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
    EXPECT_EQ(contenu(fichier), pageBouton("second").toUtf8());
}

// Without a page file, or when it cannot be written, the page goes to the pane's private folder: an
// unpredictable name, for the user only, removed with the pane.
TEST(PanneauDetail, PagesGoToAPrivateFolderWithoutAWritablePageFile) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    QTemporaryDir dossier;
    const QString dossierEnLectureSeule = dossier.filePath(QStringLiteral("lecture"));
    QFile fichier(dossierEnLectureSeule);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly)); // a file where the folder should be
    fichier.close();
    struct Cas {
        const char* nom;
        std::function<QString()> fichierPage;
    };
    const Cas cas[] = {
        {"no page file", nullptr},
        {"an empty page file", [] { return QString(); }},
        {"a page file that cannot be written",
         [&] { return QDir(dossierEnLectureSeule).filePath(QStringLiteral("temp.html")); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QString prive;
        {
            PanneauDetail panneau;
            panneau.FichierPage = c.fichierPage;
            QList<QUrl> demandes;
            panneau.CancelLoad = [&demandes](const QUrl& url) { demandes << url; };
            panneau.resize(400, 300);
            panneau.show();
            panneau.AfficherPage(pageBouton("private"));
            VueDetail* vue = panneau.Vue();
            QSignalSpy chargee(vue, &VueDetail::PageChargee);
            ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
            EXPECT_TRUE(chargee.first().first().toBool());
            prive = vue->Fichier().toLocalFile();
            EXPECT_EQ(prive, panneau.FichierPrive());
            EXPECT_EQ(contenu(prive), pageBouton("private").toUtf8());
            const QFileInfo infoDossier(QFileInfo(prive).path());
            EXPECT_EQ(infoDossier.path(), QDir::tempPath());
            EXPECT_FALSE(
                infoDossier.fileName().contains(QString::number(QCoreApplication::applicationPid())));
            EXPECT_EQ(infoDossier.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                      QFile::Permissions());
            EXPECT_TRUE(demandes.isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(prive).path()));
    }
}

// When no file at all can be written, the page is given from memory and shows: the view's own load is
// no request of the page (never a refusal quoting the page).
TEST(PanneauDetail, PageThatCannotBeWrittenAnywhereIsShownFromMemory) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    QTemporaryDir dossier;
    PanneauDetail panneau;
    // A folder stands where the file should be written, and a file where the private folder is.
    panneau.FichierPage = [&dossier] { return dossier.path(); };
    const QString prive = QFileInfo(panneau.FichierPrive()).path();
    ASSERT_TRUE(QDir(prive).removeRecursively());
    QFile bouchon(prive);
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    QList<QUrl> demandes;
    panneau.CancelLoad = [&demandes](const QUrl& url) { demandes << url; };
    panneau.resize(400, 300);
    panneau.show();
    // A page as large as a film's, with its style sheet.
    const QString page = pageBouton("memory") + QString(300000, u' ') + QStringLiteral("<p>end of page</p>");
    panneau.AfficherPage(page);
    QSignalSpy chargee(panneau.Vue(), &VueDetail::PageChargee);
    ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
    EXPECT_TRUE(chargee.first().first().toBool());
    EXPECT_TRUE(panneau.Vue()->Fichier().isEmpty());
    // Shared with the page's answer, which may outlive a wait that gives up.
    const auto texte = std::make_shared<QString>();
    panneau.Vue()->page()->toPlainText([texte](const QString& t) { *texte = t; });
    MRT_ATTENDRE_VRAI_DELAI(texte->contains(QStringLiteral("memory")), 10000);
    EXPECT_TRUE(texte->contains(QStringLiteral("end of page")));
    EXPECT_TRUE(demandes.isEmpty());
    QFile::remove(prive);
}

TEST(PanneauDetail, ViewIsMadeFromTheEventLoopAfterTheWindowHasPainted) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    QTemporaryDir dossier;
    QWidget fenetre;
    fenetre.resize(500, 400);
    auto* panneau = new PanneauDetail(&fenetre);
    panneau->setGeometry(20, 30, 400, 300);
    panneau->FichierPage = [&dossier] { return dossier.filePath(QStringLiteral("temp.html")); };
    panneau->CreerApresPremierePeinture(&fenetre);
    panneau->AfficherPage(pageBouton("waiting"));

    // Hidden, the window never paints: no view.
    QCoreApplication::processEvents();
    EXPECT_EQ(panneau->VueSiCreee(), nullptr);

    // The window records its paints; the view must come after the first one.
    struct Peintures : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            n += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } peintures;
    fenetre.installEventFilter(&peintures);
    int peinturesAvantLaVue = -1;
    // Followed from its making: the page may be loaded before this test's wait sees the view.
    bool chargee = false;
    QObject::connect(panneau, &PanneauDetail::VueCreee, [&](VueDetail* vue) {
        peinturesAvantLaVue = peintures.n;
        QObject::connect(vue, &VueDetail::PageChargee, [&chargee] { chargee = true; });
    });
    fenetre.show();
    MRT_ATTENDRE_VRAI_DELAI(panneau->VueSiCreee() != nullptr, 10000);
    EXPECT_GE(peinturesAvantLaVue, 1);
    constexpr int k = PanneauDetail::kAnneau;
    EXPECT_EQ(panneau->VueSiCreee()->geometry(), QRect(0, 0, 400, 300).adjusted(k, k, -k, -k));
    MRT_ATTENDRE_VRAI_DELAI(chargee, 20000);
    EXPECT_EQ(panneau->VueSiCreee()->Fichier(),
              QUrl::fromLocalFile(dossier.filePath(QStringLiteral("temp.html"))));
}

TEST(PanneauDetail, PageBuiltOnlyForTheViewThatShowsIt) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    // Each case: what was given before the view was made (a page, or a page to build), in order.
    struct Cas {
        const char* nom;
        QStringList donnees; // "=text": a page; "+text": a page built on demand
        QString attendu;
        int constructions;
    };
    const Cas cas[] = {
        {"built page", {"+a"}, "a", 1},
        {"the last built page only", {"+a", "+b"}, "b", 1},
        {"a page after a built page", {"+a", "=b"}, "b", 0},
        {"a built page after a page", {"=a", "+b"}, "b", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("temp.html"));
        PanneauDetail panneau;
        panneau.FichierPage = [&fichier] { return fichier; };
        int constructions = 0;
        for (const QString& d : c.donnees) {
            const QString texte = d.mid(1);
            if (d.startsWith(u'+'))
                panneau.AfficherPage([&constructions, texte] {
                    ++constructions;
                    return texte;
                });
            else
                panneau.AfficherPage(texte);
        }
        EXPECT_EQ(constructions, 0);
        EXPECT_TRUE(panneau.PageEnAttente());
        panneau.Vue();
        EXPECT_EQ(constructions, c.constructions);
        EXPECT_EQ(contenu(fichier), c.attendu.toUtf8());

        // With a view, a page to build is built and shown at once.
        panneau.AfficherPage([&constructions] {
            ++constructions;
            return QStringLiteral("now");
        });
        EXPECT_EQ(constructions, c.constructions + 1);
        EXPECT_EQ(contenu(fichier), QByteArray("now"));
    }
}
