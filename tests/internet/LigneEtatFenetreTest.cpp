// The search window's two status lines: a message longer than a line shows what fits and is read whole in
// the line's tooltip, as in the message lists; one that fits shows whole, with no tooltip.
#include "FenetreEssai.h"

#include "reseau/lsReseau.h"
#include "support/AttenteQt.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// The tooltip the line shows when the pointer rests on it, as Qt asks for it (empty when none shows).
QString BulleSousLePointeur(QLabel* ligne) {
    QToolTip::hideText();
    const QPoint centre = ligne->rect().center();
    QHelpEvent aide(QEvent::ToolTip, centre, ligne->mapToGlobal(centre));
    QApplication::sendEvent(ligne, &aide);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void VerifierLigneCoupee(LigneEtat* ligne, const QString& message) {
    EXPECT_EQ(ligne->Message(), message);
    const QString montre = ligne->text();
    EXPECT_LE(QFontMetrics(ligne->font()).horizontalAdvance(montre), ligne->contentsRect().width())
        << montre.toStdString();
    ASSERT_TRUE(montre.endsWith(QStringLiteral("…"))) << montre.toStdString();
    EXPECT_TRUE(message.startsWith(montre.chopped(1)));
    EXPECT_EQ(BulleSousLePointeur(ligne), message);
    EXPECT_EQ(ligne->accessibleName(), message);
}

} // namespace

TEST_P(RechercheFenetreTest, ALongMessageOnAStatusLineIsReadWholeInItsTooltip) {
    // A reply that sends the request on to the local network: the refusal names the whole address.
    const QByteArray loin =
        "http://10.1.2.3/" + QByteArray("un-chemin-qui-ne-finit-pas/").repeated(6) + "fin";
    const QString refus = lsReseau::kAdresseLocale().arg(QString::fromLatin1(loin));
    serveur.repondre = [&](const RequeteRecue& r) {
        if (r.cible.contains("title=Alien"))
            return ReponseEssai{200, "11|Alien\n12|Aliens"};
        if (r.cible.contains("title=Lent"))
            return ReponseEssai{200, {}, true};
        ReponseEssai renvoi{302, {}};
        renvoi.entetes = "Location: " + loin + "\r\n";
        return renvoi;
    };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        // The detail's refusal, on the window's status line.
        ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 2, 1));
        MRT_ATTENDRE_EGAL_DELAI(f.STEtat()->Message(), refus, 5000);
        VerifierLigneCoupee(f.STEtat(), refus);
        // The title search's refusal, on the list's status line.
        f.EFUrl()->setFocus();
        f.EFUrl()->clear();
        QTest::keyClicks(f.EFUrl(), QStringLiteral("Predator"));
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_EGAL_DELAI(f.STEtatListe()->Message(), refus, 5000);
        VerifierLigneCoupee(f.STEtatListe(), refus);
        // A message that fits shows whole, with no tooltip.
        f.EFUrl()->clear();
        QTest::keyClicks(f.EFUrl(), QStringLiteral("Lent"));
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI(f.PBStop()->isEnabled());
        QTest::mouseClick(f.PBStop(), Qt::LeftButton);
        MRT_ATTENDRE_EGAL(f.STEtat()->text(), QStringLiteral("Search canceled by user."));
        EXPECT_TRUE(f.STEtat()->toolTip().isEmpty());
        EXPECT_TRUE(BulleSousLePointeur(f.STEtat()).isEmpty());
    });
}
