#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "support/HoteNeutre.h"

#include <gtest/gtest.h>

namespace {

struct DemandeEssai {
    QString entree;
    int reponse = 0;
};

} // namespace

// The registry hands its context to a request that comes without one, and leaves a request's own.
TEST(RegistreFenetres, HandsItsContextToTheWindowsItOpens) {
    ContexteFenetre programme;
    ContexteFenetre autre;
    RegistreFenetres registre;
    registre.DefinirContexte(&programme);
    QList<const ContexteFenetre*> vus;
    registre.Enregistrer(QStringLiteral("Essai"),
                         [&vus](HotePrincipal&, DemandeFenetre& d) { vus << &d.Contexte(); });
    HoteNeutre hote;
    DemandeFenetre sans;
    ASSERT_TRUE(registre.Ouvrir(QStringLiteral("Essai"), hote, sans));
    DemandeFenetre avec;
    avec.contexte = &autre;
    ASSERT_TRUE(registre.Ouvrir(QStringLiteral("Essai"), hote, avec));
    EXPECT_EQ(vus, (QList<const ContexteFenetre*>{&programme, &autre}));

    // A request opened outside any registry sees an empty context, never a dangling one.
    DemandeFenetre seule;
    EXPECT_EQ(seule.Contexte().reglages, nullptr);
    EXPECT_EQ(seule.Contexte().erreurs, nullptr);
}

// An area's request goes to the opener as it is and its answer comes back; an opener reading another
// area's request finds an empty one.
TEST(RegistreFenetres, CarriesEachAreasOwnRequest) {
    RegistreFenetres registre;
    QString lue;
    registre.Enregistrer(QStringLiteral("Essai"), [&lue](HotePrincipal&, DemandeFenetre& d) {
        DemandeEssai& r = d.Requete<DemandeEssai>();
        lue = r.entree;
        r.reponse = 2;
    });
    HoteNeutre hote;
    DemandeFenetre d;
    EXPECT_EQ(d.RequeteSi<DemandeEssai>(), nullptr);
    d.Requete<DemandeEssai>().entree = QStringLiteral("Alien");
    ASSERT_TRUE(registre.Ouvrir(QStringLiteral("Essai"), hote, d));
    EXPECT_EQ(lue, u"Alien");
    ASSERT_NE(d.RequeteSi<DemandeEssai>(), nullptr);
    EXPECT_EQ(d.RequeteSi<DemandeEssai>()->reponse, 2);
    EXPECT_EQ(d.RequeteSi<int>(), nullptr);
    EXPECT_EQ(d.Requete<QString>(), QString());
}
