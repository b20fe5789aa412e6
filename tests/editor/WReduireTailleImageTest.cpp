/*
 * Exercises the modal dialog that offers to reduce a poster's width, and the profile rule that
 * decides whether to open it. ReductionImage blocks in the dialog's own event loop, so a test
 * first arms a SurDialogue, whose timer then reads the texts and clicks OK from inside that loop.
 * Reglage stands in for the preferences: it supplies the stored width and records what the dialog
 * asks to keep. The results are then checked as image sizes, as captions and, for a JPEG, as the
 * very bytes it was read from.
 */
#include "editor/gui/WReduireTailleImage.h"
#include "editor/gui/ReductionAffiches.h"

#include "core/CommunImages.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QImage affiche(int largeur, int hauteur) {
    QImage i(largeur, hauteur, QImage::Format_RGB32);
    i.fill(Qt::darkBlue);
    return i;
}

// A fake preferences store and size texts.
struct Reglage {
    // The stored rule as ControleTailleImage reads it: 0 asks when the width exceeds 600, -1
    // leaves the picture alone, and a positive value is the width to reduce to without asking.
    qint64 valeur = 0;
    QList<qint64> memorises;

    // The callbacks capture `this`, so the Reglage has to outlive the dialog that receives them;
    // the tests declare it first for that reason.
    ContexteReductionAffiches contexte() {
        return {[this] { return valeur; }, [this](qint64 v) { memorises << v; },
                [](quint64 n) { return QStringLiteral("%1 o").arg(n); }};
    }
};

// Runs `action` on the reduction dialog once it is shown modally; records whether it appeared.
// Pending checks die with the object.
class SurDialogue {
public:
    // Must be built before the blocking call. The zero timer cannot fire until an event loop runs,
    // which is normally the dialog's own, and the 300 retries of 10 ms then leave about three
    // seconds for it to appear.
    explicit SurDialogue(std::function<void(WReduireTailleImage*)> action) : action_(std::move(action)) {
        QTimer::singleShot(0, &garde_, [this] { essayer(300); });
    }
    bool vu() const { return vu_; }

private:
    void essayer(int restant) {
        // The cast gives null both when nothing is modal and when the modal widget is of another
        // class; either way the search goes on until the tries run out, and `vu_` then stays
        // false.
        if (auto* d = qobject_cast<WReduireTailleImage*>(QApplication::activeModalWidget())) {
            vu_ = true;
            action_(d);
        } else if (restant > 0) {
            QTimer::singleShot(10, &garde_, [this, restant] { essayer(restant - 1); });
        }
    }
    QObject garde_;
    std::function<void(WReduireTailleImage*)> action_;
    bool vu_ = false;
};

// Opens the width menu's entries without popping it up and picks the one with `texte`.
QStringList choisir(WReduireTailleImage* d, const QString& texte) {
    // The signal is emitted by hand so that whatever the dialog does just before showing the menu
    // is done, without a popup that would grab the input.
    Q_EMIT d->MenuLargeurs()->aboutToShow();
    // The ticks are gathered before the entry is triggered, so the list returned tells the choice
    // in force before this call, not the one it makes.
    QStringList coches;
    QAction* cible = nullptr;
    for (QAction* a : d->MenuLargeurs()->actions()) {
        if (a->isChecked())
            coches << a->text();
        if (a->text() == texte)
            cible = a;
    }
    if (cible)
        cible->trigger();
    return coches;
}

// A noisy photo-like JPEG at 96 dpi: encoding it again gives other bytes.
QByteArray jpegBruite(int largeur, int hauteur) {
    QImage i(largeur, hauteur, QImage::Format_RGB32);
    // A fixed seed makes the same noise, and so the same file, on each run.
    QRandomGenerator alea(42);
    for (int y = 0; y < hauteur; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(i.scanLine(y));
        for (int x = 0; x < largeur; ++x)
            ligne[x] = qRgb(int(alea.bounded(256)), int(alea.bounded(256)), int(alea.bounded(256)));
    }
    // QImage stores its resolution per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
    const int parMetre = qRound(96 / 0.0254);
    i.setDotsPerMeterX(parMetre);
    i.setDotsPerMeterY(parMetre);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    i.save(&tampon, "JPG", 95);
    return octets;
}

// Builds the expected "after" text through the shared scaling and size functions, since the
// encoded byte count cannot be written down in advance. Passing the picture's own height leaves
// the width as the limit: 1000x1500 at 600 gives 600x900.
QString taille(QImage image, int largeur) {
    const QImage r = Commun::ModifierEchelleImage(image, largeur, image.height());
    return Commun::CalculTailleImage(r, [](quint64 n) { return QStringLiteral("%1 o").arg(n); });
}

} // namespace

TEST(WReduireTailleImage, ProposesSixHundredAndReducesOnOK) {
    Reglage reglage;
    WReduireTailleImage dialogue(reglage.contexte());
    const QImage poster = affiche(1000, 1500);
    QString titre, avant, apres, bouton;
    // Starts as true so that the later check fails if the action never ran.
    bool fermable = true;
    // The texts are copied out while the dialog is open and compared after it has closed; what
    // depends on its live state is checked on the spot.
    SurDialogue ok([&](WReduireTailleImage* d) {
        titre = d->windowTitle();
        fermable = d->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        avant = d->TexteAvant()->text();
        apres = d->TexteApres()->text();
        bouton = d->BoutonLargeur()->text();
        EXPECT_TRUE(d->BoutonOK()->isDefault());
        EXPECT_FALSE(d->CaseMemoriser()->isChecked());
        d->reject(); // no cancel: stays open
        EXPECT_TRUE(d->isVisible());
        d->BoutonOK()->click();
    });
    const QImage resultat = dialogue.ReductionImage(poster);
    EXPECT_TRUE(ok.vu());
    EXPECT_EQ(titre, QStringLiteral("Information"));
    EXPECT_FALSE(fermable);
    EXPECT_EQ(bouton, QStringLiteral("Reduce width to 600 pixels"));
    EXPECT_TRUE(avant.startsWith(QStringLiteral("1000x1500 - "))) << avant.toStdString();
    EXPECT_EQ(apres, taille(poster, 600));
    EXPECT_TRUE(apres.startsWith(QStringLiteral("600x900 - "))) << apres.toStdString();
    EXPECT_EQ(resultat.size(), QSize(600, 900));
    // The box was left unticked, so OK applies the width to this picture without storing it.
    EXPECT_TRUE(reglage.memorises.isEmpty());
}

TEST(WReduireTailleImage, MenuChoicesUpdateCaptionAndAfterText) {
    struct Cas {
        const char* entree;
        qint64 valeur;
        QSize attendue;
    };
    // The heights keep the proportions and drop the fraction: 1500x1000 at 400 gives 266.67, hence
    // 266, and at 1000 gives 666.67, hence 666.
    const Cas cas[] = {{"Do nothing", -1, QSize(1500, 1000)},
                       {"Reduce width to 400 pixels", 400, QSize(400, 266)},
                       {"Reduce width to 800 pixels", 800, QSize(800, 533)},
                       {"Reduce width to 1000 pixels", 1000, QSize(1000, 666)},
                       {"Reduce width to 1200 pixels", 1200, QSize(1200, 800)}};
    const QImage poster = affiche(1500, 1000);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        Reglage reglage;
        WReduireTailleImage dialogue(reglage.contexte());
        QStringList entrees, cochees, cocheesApres;
        QString apres;
        SurDialogue ok([&](WReduireTailleImage* d) {
            // Returns the tick found on opening, the proposed 600, while selecting the entry under
            // test. The second call, further down, reads the tick that this selection left.
            cochees = choisir(d, QString::fromUtf8(c.entree));
            for (QAction* a : d->MenuLargeurs()->actions())
                entrees << (a->isSeparator() ? QStringLiteral("-") : a->text());
            EXPECT_EQ(d->BoutonLargeur()->text(), QString::fromUtf8(c.entree));
            EXPECT_EQ(d->ReductionAffiche(), c.valeur);
            apres = d->TexteApres()->text();
            cocheesApres = choisir(d, QString());
            d->BoutonOK()->click();
        });
        const QImage resultat = dialogue.ReductionImage(poster);
        EXPECT_EQ(entrees, (QStringList{"Do nothing", "-", "Reduce width to 400 pixels",
                                        "Reduce width to 600 pixels", "Reduce width to 800 pixels",
                                        "Reduce width to 1000 pixels", "Reduce width to 1200 pixels"}));
        EXPECT_EQ(cochees, QStringList{QStringLiteral("Reduce width to 600 pixels")});
        EXPECT_EQ(cocheesApres, QStringList{QString::fromUtf8(c.entree)});
        EXPECT_EQ(resultat.size(), c.attendue);
        EXPECT_TRUE(
            apres.startsWith(QStringLiteral("%1x%2 - ").arg(c.attendue.width()).arg(c.attendue.height())))
            << apres.toStdString();
        // Equal size would not be enough here: "Do nothing" must return the same pixels.
        if (c.valeur == -1) {
            EXPECT_EQ(resultat, poster);
        }
    }
}

// "Do nothing", even after a width was tried, gives back the picture as read, still written as its own
// file: the sizes before and after are the same, and storing it does not encode it again.
TEST(WReduireTailleImage, DoNothingKeepsThePictureFile) {
    const QByteArray fichier = jpegBruite(1500, 1000);
    ASSERT_FALSE(fichier.isEmpty());
    const QImage lue = Commun::LireImageDonnees(fichier).image;
    ASSERT_EQ(lue.size(), QSize(1500, 1000));
    // Precondition of the whole test: a picture just read is still written as its original bytes.
    // Without it, the later comparisons would prove nothing about the dialog.
    ASSERT_EQ(Commun::FichierJPEG(lue), fichier);
    // Makes the action for both halves of the test. It holds references to the caller's strings,
    // which must live until the dialog has closed. Choosing 800 first makes sure that a width
    // tried and dropped leaves no trace.
    const auto neRienFaire = [](QString& avant, QString& apres) {
        return [&avant, &apres](WReduireTailleImage* d) {
            choisir(d, QStringLiteral("Reduce width to 800 pixels"));
            choisir(d, QStringLiteral("Do nothing"));
            avant = d->TexteAvant()->text();
            apres = d->TexteApres()->text();
            d->BoutonOK()->click();
        };
    };

    Reglage reglage;
    WReduireTailleImage dialogue(reglage.contexte());
    QString avant, apres;
    SurDialogue ok(neRienFaire(avant, apres));
    const QImage resultat = dialogue.ReductionImage(lue);
    ASSERT_TRUE(ok.vu());
    EXPECT_EQ(apres.toStdString(), avant.toStdString());
    // The size shown is that of the file itself, to the byte, not of a new encoding.
    EXPECT_EQ(avant.toStdString(), QStringLiteral("1500x1000 - %1 o").arg(fichier.size()).toStdString());
    EXPECT_EQ(resultat.size(), QSize(1500, 1000));
    EXPECT_TRUE(Commun::FichierJPEG(resultat) == fichier);
    EXPECT_EQ(resultat.dotsPerMeterX(), lue.dotsPerMeterX());

    // The same through the profile's rule, as the film editor takes a poster.
    QImage affiche = Commun::LireImageDonnees(fichier).image;
    // The stored value is still 0 and the poster is 1500 wide, over 600, so the rule opens the
    // dialog by itself; the picture is then changed in place rather than returned.
    SurDialogue regle(neRienFaire(avant, apres));
    Commun::ControleTailleImage(affiche, reglage.contexte());
    ASSERT_TRUE(regle.vu());
    EXPECT_EQ(apres.toStdString(), avant.toStdString());
    EXPECT_TRUE(Commun::FichierJPEG(affiche) == fichier);
}

TEST(WReduireTailleImage, SaveThisSettingStoresTheChoice) {
    // The empty entry means that the menu is not touched, so ticking the box stores the proposed
    // 600.
    for (const auto& [entree, valeur] :
         {std::pair{"Do nothing", qint64(-1)}, std::pair{"Reduce width to 800 pixels", qint64(800)},
          std::pair{"", qint64(600)}}) {
        SCOPED_TRACE(entree);
        Reglage reglage;
        WReduireTailleImage dialogue(reglage.contexte());
        SurDialogue ok([&](WReduireTailleImage* d) {
            if (*entree)
                choisir(d, QString::fromUtf8(entree));
            d->CaseMemoriser()->setChecked(true);
            d->BoutonOK()->click();
        });
        dialogue.ReductionImage(affiche(1500, 1000));
        // Comparing the whole list also checks that the setting is written exactly once.
        EXPECT_EQ(reglage.memorises, QList<qint64>{valeur});
    }
}

TEST(ControleTailleImage, AppliesTheProfileRule) {
    struct Cas {
        qint64 reglage;
        QSize poster;
        bool dialogue;
        QSize attendue;
    };
    // The limit of 600 is itself accepted without a question, while 601 opens the dialog; 900 *
    // 600 / 601 is 898.5, cut to 898.
    const Cas cas[] = {
        {-1, QSize(3000, 2000), false, QSize(3000, 2000)}, //
        {0, QSize(600, 900), false, QSize(600, 900)},      //
        {0, QSize(601, 900), true, QSize(600, 898)},       // OK on the proposed 600
        {800, QSize(3000, 2000), false, QSize(800, 533)},  //
        {800, QSize(700, 3000), false, QSize(700, 3000)},  // only the width is tested
        {-7, QSize(3000, 2000), false, QSize(3000, 2000)}, // an unknown negative value changes nothing
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reglage);
        SCOPED_TRACE(c.poster.width());
        Reglage reglage;
        reglage.valeur = c.reglage;
        QImage image = affiche(c.poster.width(), c.poster.height());
        SurDialogue ok([](WReduireTailleImage* d) { d->BoutonOK()->click(); });
        Commun::ControleTailleImage(image, reglage.contexte());
        // When the rule returns without a dialog, no event loop has run yet. This gives the
        // watcher its turn, so that `vu()` reports on a search that took place.
        QApplication::processEvents();
        EXPECT_EQ(ok.vu(), c.dialogue);
        EXPECT_EQ(image.size(), c.attendue);
    }
    // A null picture passes through unchanged even with the setting that asks. No watcher is
    // armed, so a dialog opened here would block the test.
    Reglage reglage;
    QImage rien;
    Commun::ControleTailleImage(rien, reglage.contexte());
    EXPECT_TRUE(rien.isNull());
}

// From the keyboard, Space on the width button opens its menu on the width in force, ticked, not on its first
// entry; Escape leaves the choice as it was.
TEST(WReduireTailleImage, SpaceOpensTheWidthMenuOnTheWidthInForce) {
    Reglage reglage;
    WReduireTailleImage dialogue(reglage.contexte());
    QString active;
    bool cochee = false;
    SurDialogue espace([&](WReduireTailleImage* d) {
        // Queued before the key press so that it runs once the menu is up. It notes the active
        // entry, then sends Escape, without which the menu would stay open.
        QTimer::singleShot(0, d, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (QAction* a = menu->activeAction()) {
                active = a->text();
                cochee = a->isChecked();
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        d->BoutonLargeur()->setFocus();
        QTest::keyClick(d->BoutonLargeur(), Qt::Key_Space);
        EXPECT_EQ(d->BoutonLargeur()->text(), QStringLiteral("Reduce width to 600 pixels"));
        d->BoutonOK()->click();
    });
    dialogue.ReductionImage(affiche(1500, 1000));
    ASSERT_TRUE(espace.vu());
    EXPECT_EQ(active, QStringLiteral("Reduce width to 600 pixels"));
    EXPECT_TRUE(cochee);
}
