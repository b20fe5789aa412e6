/*
 * Compares the web setting keys kept by the preferences store with those declared by the code that
 * reads them.
 */
#include "app/ContenuAPropos.h"
#include "internet/AdressesInternet.h"
#include "prefs/PreferencesKeys.h"
#include "reseau/ControleAdresses.h"
#include "reseau/TransfertHttp.h"

#include <QStringList>
#include <gtest/gtest.h>

// The preferences store keeps the web settings the network layer and the sources read: the same keys.
TEST(ClesInternet, LeMagasinGardeLesClesQueLisentLesSourcesEtLeReseau) {
    QStringList gardees;
    for (const PreferencesKeys::Cle& cle : PreferencesKeys::kInternet)
        gardees << QLatin1String(cle.chemin);
    const QStringList lues{AdressesInternet::kCleDVDfr,
                           AdressesInternet::kCleTMDbApi,
                           AdressesInternet::kCleTMDbImages,
                           AdressesInternet::kCleMovieCovers,
                           ControleAdresses::kCleBouclePermise,
                           TransfertHttp::kCleDelaiTotal,
                           IdentiteProjet::kCleSite};
    // List equality depends on order, so a key added, removed or moved in kInternet must be
    // changed in the list above in the same way.
    EXPECT_EQ(gardees, lues);
}
