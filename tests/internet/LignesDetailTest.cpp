/*
 * Checks the rows that set a film's current values beside those a search found: how a raw value
 * becomes one line of text, what marks a found value as set, and which state the poster's tick
 * starts in. The formatting is called without an object; the other tests call Creer first, then
 * edit or fill the rows and read them back through Lignes.
 */
#include "internet/LignesDetail.h"
#include "db/mrtDBRecord.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(LignesDetail, ValuesShowOnOneLineByTheirField) {
    // trouve picks the side: a found runtime of "0" or nothing shows blank, while the film's own
    // keeps its unit, "0 mn" or " mn". In a list of names "\r", "\r\n" and "\n" each count as one
    // break.
    const struct {
        const char* champ;
        const char* texte;
        bool trouve;
        const char* affiche;
    } cas[] = {
        {"Duree", "95", true, "95 mn"},
        {"Duree", "0", true, ""},
        {"Duree", "", true, ""},
        {"Duree", "0", false, "0 mn"},
        {"Duree", "", false, " mn"},
        {"Acteurs", "Ann\rBob\r\nCid\nDee", true, "Ann, Bob, Cid, Dee"},
        {"Realisateurs", "Eve", false, "Eve"},
        {"Synopsis", "Un.\r\nDeux.", true, "Un. Deux."},
        {"Genre", "Drame", true, "Drame"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(LignesDetail::Affichage(QString::fromUtf8(c.champ), QString::fromUtf8(c.texte), c.trouve),
                  QString::fromUtf8(c.affiche))
            << c.champ << " '" << c.texte << "'";
}

TEST(LignesDetail, AnEditedValueIsAFoundValueAndTheRuntimeKeepsItsUnit) {
    LignesDetail l;
    l.Creer();
    const int duree = l.Ligne(QStringLiteral("Duree"));
    EXPECT_FALSE(l.Lignes()[duree].trouveDefini);
    // An empty edit is still a value: unlike a blank found runtime in the table above, it keeps
    // the unit.
    l.ModifierTrouve(duree, QString());
    EXPECT_EQ(l.Lignes()[duree].trouve, u" mn");
    EXPECT_TRUE(l.Lignes()[duree].trouveDefini);
    // The poster row's found value is the picture: typing does not touch it.
    l.ModifierTrouve(ChampsRecherche::kAffiche, QStringLiteral("x"));
    EXPECT_FALSE(l.Lignes()[ChampsRecherche::kAffiche].trouveDefini);
    // Clearing the found values also takes back the mark that the edit set.
    l.ViderTrouves();
    EXPECT_FALSE(l.Lignes()[duree].trouveDefini);
}

// The poster row starts ticked only for a film without a poster: one that another program stored in a kind
// no reader here takes is not replaced unless the user ticks it.
TEST(LignesDetail, ThePosterRowStartsTickedOnlyWithoutAPoster) {
    enum class Affiche { Aucune, Lisible, Illisible };
    for (const auto& [affiche, coche] : {std::pair{Affiche::Aucune, true}, std::pair{Affiche::Lisible, false},
                                         std::pair{Affiche::Illisible, false}}) {
        SCOPED_TRACE(int(affiche));
        mrtDBRecord film;
        film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Film"));
        if (affiche == Affiche::Lisible) {
            QImage image(20, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            film.SetValue(QStringLiteral("Affiche"), image);
        } else if (affiche == Affiche::Illisible) {
            film.SetAfficheIllisible(
                {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), QStringLiteral("image/webp")});
        }
        LignesDetail l;
        l.Creer();
        l.RemplirActuelles(film);
        EXPECT_EQ(l.Lignes()[ChampsRecherche::kAffiche].coche, coche);
    }
}
