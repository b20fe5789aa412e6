#include "import/DonneesImport.h"
#include "import/SlotsChamps.h"

#include <gtest/gtest.h>

// A staged record reads as a dictionary whatever order its fields come in: an absent field is not an
// empty one, a later value replaces the earlier, and a name outside the columns is kept aside.
TEST(ChampsImport, CommeUnDictionnaire) {
    struct Cas {
        const char* nom;
        QList<std::pair<QString, QString>> mis; // in this order
        QList<std::pair<QString, QString>> lus; // every present field, its text
        QStringList absents;
    };
    const Cas cas[] = {
        {"rien", {}, {}, {"ID", "TitreVF", "MediaChemin", "Autre"}},
        {"dans l'ordre des colonnes",
         {{"ID", "1"}, {"TitreVF", "Alien"}, {"MediaChemin", "/a.mkv"}},
         {{"ID", "1"}, {"TitreVF", "Alien"}, {"MediaChemin", "/a.mkv"}},
         {"TitreVO", "MediaType"}},
        {"dans le desordre",
         {{"MediaChemin", "/a.mkv"}, {"ID", "12"}, {"Synopsis", "Long"}, {"TitreVF", "Alien"}},
         {{"MediaChemin", "/a.mkv"}, {"ID", "12"}, {"Synopsis", "Long"}, {"TitreVF", "Alien"}},
         {"TitreVO"}},
        {"vide n'est pas absent", {{"TitreVF", ""}, {"Note", "7"}}, {{"TitreVF", ""}, {"Note", "7"}}, {"ID"}},
        {"remplacements plus longs et plus courts",
         {{"ID", "1"},
          {"TitreVF", "A"},
          {"Genre", "G"},
          {"TitreVF", "Alien, le huitième passager"},
          {"ID", ""},
          {"Genre", "Science-fiction"},
          {"TitreVF", "B"}},
         {{"ID", ""}, {"TitreVF", "B"}, {"Genre", "Science-fiction"}},
         {"TitreVO"}},
        {"au-dela du Latin-1",
         {{"ID", "1"},
          {"TitreVF", "Café"},
          {"Genre", "Drame"},
          {"Synopsis", "東京物語 🎬"},
          {"TitreVF", "Tōkyō"},
          {"Annee", "1953"}},
         {{"ID", "1"},
          {"TitreVF", "Tōkyō"},
          {"Genre", "Drame"},
          {"Synopsis", "東京物語 🎬"},
          {"Annee", "1953"}},
         {"TitreVO"}},
        {"autres noms",
         {{"Autre", "x"}, {"titrevf", "casse"}, {"Autre", "y"}, {"ID", "3"}},
         {{"Autre", "y"}, {"titrevf", "casse"}, {"ID", "3"}},
         {"TitreVF"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FicheFilmImport f;
        for (const auto& [cle, valeur] : c.mis)
            f.valeurs.insert(cle, valeur);
        f.valeurs.Ajuster();
        EXPECT_EQ(f.valeurs.size(), c.lus.size());
        for (const auto& [cle, valeur] : c.lus) {
            EXPECT_TRUE(f.A(cle)) << cle.toStdString();
            EXPECT_EQ(f.Valeur(cle), valeur) << cle.toStdString();
        }
        for (const QString& cle : c.absents) {
            EXPECT_FALSE(f.A(cle)) << cle.toStdString();
            EXPECT_EQ(f.Valeur(cle), QString()) << cle.toStdString();
        }
        // A copy reads the same.
        const FicheFilmImport copie = f;
        for (const auto& [cle, valeur] : c.lus)
            EXPECT_EQ(copie.Valeur(cle), valeur);
    }
}

// Every slot, given in order, in reverse, every third first, or replaced, with texts that grow, shrink,
// empty and leave Latin-1 midway, reads at every step as a dictionary of the texts given would.
TEST(ChampsImport, TousLesEmplacements) {
    const QStringList& noms = ChampsFilm::Table().Noms();
    const int n = int(noms.size());
    QList<int> ordres[4];
    for (int k = 0; k < n; ++k) {
        ordres[0] << k;
        ordres[1] << n - 1 - k;
        ordres[3] << k << k;
    }
    for (int debut = 0; debut < 3; ++debut)
        for (int k = debut; k < n; k += 3)
            ordres[2] << k;
    for (int large = 0; large < 2; ++large) {
        for (const QList<int>& ordre : ordres) {
            SCOPED_TRACE(large);
            ChampsImport<ChampsFilm> champs;
            champs.ReserverTexte(64, 3);
            QHash<QString, QString> attendu;
            for (qsizetype i = 0; i < ordre.size(); ++i) {
                const int slot = ordre[i];
                QString texte = QString(int(i % 5) * 3, QChar(u'a' + slot % 26));
                if (large && i == ordre.size() / 2)
                    texte += QStringLiteral("東京");
                champs.Mettre(slot, texte);
                attendu.insert(noms[slot], texte);
                ASSERT_EQ(champs.size(), attendu.size());
                for (int k = 0; k < n; ++k) {
                    ASSERT_EQ(champs.A(k), attendu.contains(noms[k])) << noms[k].toStdString();
                    ASSERT_EQ(champs.Valeur(k), attendu.value(noms[k])) << noms[k].toStdString();
                }
            }
        }
    }
}

// The slots are the preview's and the stored record's column order, and a loan has its own few.
TEST(ChampsImport, Emplacements) {
    const QStringList& films = ChampsFilm::Table().Noms();
    ASSERT_EQ(films.size(), ChampsFilm::kNombre);
    EXPECT_EQ(films.front(), QStringLiteral("ID"));
    EXPECT_EQ(films.back(), QStringLiteral("MediaChemin"));
    for (int k = 0; k < films.size(); ++k)
        EXPECT_EQ(ChampsFilm::Table().Slot(films[k]), k);
    EXPECT_EQ(ChampsFilm::Table().Slot(u"Emprunteur"), -1);

    FicheEmpruntImport pret;
    pret.valeurs = {{"Emprunteur", "Ann"}, {"IDFilm", "7"}, {"Divers", "d"}};
    pret.valeurs[QStringLiteral("Emprunteur")] = QStringLiteral("Bob");
    EXPECT_EQ(pret.Valeur(QStringLiteral("Emprunteur")), QStringLiteral("Bob"));
    EXPECT_EQ(pret.Valeur(QStringLiteral("IDFilm")), QStringLiteral("7"));
    EXPECT_EQ(pret.Valeur(QStringLiteral("Divers")), QStringLiteral("d"));
    EXPECT_EQ(pret.valeurs.size(), 3);
}

// The texts' bytes are tested, or narrowed as they are tested, in blocks whose last one overlaps those
// before it: every length and every place of a character beyond Latin-1 (or at its last one, U+00FF)
// gives what a character-by-character reading gives.
TEST(ChampsImport, TextesLatin1QuatreParQuatre) {
    for (int longueur = 0; longueur <= 35; ++longueur) {
        for (int place = -1; place < longueur; ++place) {
            for (const char16_t special : {u'\u00FF', u'\u0100', u'\u20AC', u'\uFFFD'}) {
                QString texte;
                for (int i = 0; i < longueur; ++i)
                    texte += i == place ? QChar(special) : QChar(u'a' + i);
                bool latin1 = true;
                for (const QChar c : texte)
                    latin1 = latin1 && c.unicode() <= 0xFF;
                SCOPED_TRACE(texte.toStdString());
                ASSERT_EQ(OctetsImport::EstLatin1(texte), latin1);
                QByteArray essai(texte.size(), '\0');
                ASSERT_EQ(OctetsImport::EcrireSiLatin1(essai.data(), texte), latin1);
                if (latin1) {
                    EXPECT_EQ(essai, texte.toLatin1());
                }
                QByteArray etroit(texte.size(), '\0');
                QByteArray large(texte.size() * 2, '\0');
                OctetsImport::Ecrire(large.data(), texte, true);
                EXPECT_EQ(OctetsImport::Lire(large.constData(), texte.size(), true), texte);
                if (!latin1)
                    continue;
                OctetsImport::Ecrire(etroit.data(), texte, false);
                EXPECT_EQ(etroit, texte.toLatin1());
                EXPECT_EQ(OctetsImport::Lire(etroit.constData(), texte.size(), false), texte);
            }
        }
    }
}

// A null text (an unreadable value's empty form) is an empty field in a record of either width.
TEST(ChampsImport, TexteNulDansLesDeuxLargeurs) {
    for (const QString& autre : {QStringLiteral("Alien"), QStringLiteral("Alien \u20AC")}) {
        ChampsImport<ChampsFilm> champs;
        champs.Mettre(ChampsFilm::Table().Slot(u"TitreVF"), autre);
        champs.Mettre(ChampsFilm::Table().Slot(u"Duree"), QString());
        EXPECT_TRUE(champs.A(ChampsFilm::Table().Slot(u"Duree")));
        EXPECT_EQ(champs.Valeur(ChampsFilm::Table().Slot(u"Duree")), QString(""));
        EXPECT_EQ(champs.Valeur(ChampsFilm::Table().Slot(u"TitreVF")), autre);
    }
}

// A record filled at once reads as the same record given its texts one by one: Latin-1 or not in any
// of them, empty and null texts, and a later text given on top of it.
TEST(ChampsImport, RempliCommeMisUnParUn) {
    const int titre = ChampsFilm::Table().Slot(u"TitreVF");
    const int type = ChampsFilm::Table().Slot(u"MediaType");
    const int chemin = ChampsFilm::Table().Slot(u"MediaChemin");
    const QString cas[][3] = {
        {"Alien", "Fichier", "/films/Alien.avi"},
        {"Tōkyō", "Fichier", "/films/Tōkyō.mkv"},
        {"Alien", "Fichier", "/films/東京物語.mkv"},
        {"Alien", "Fichier ★", "/films/Alien.avi"},
        {"", "Fichier", "/films/.avi"},
        {QString(), "", "/x"},
    };
    // A block that holds about two of these records, so that some of them begin a new one.
    BlocChampsImport bloc(96);
    for (const auto& [t, m, c] : cas) {
        SCOPED_TRACE(c.toStdString());
        ChampsImport<ChampsFilm> rempli, mis, partage;
        rempli.Remplir({{titre, t}, {type, m}, {chemin, c}});
        partage.Remplir(bloc, {{titre, t}, {type, m}, {chemin, c}});
        mis.Mettre(titre, t);
        mis.Mettre(type, m);
        mis.Mettre(chemin, c);
        EXPECT_EQ(partage.EnLatin1(), mis.EnLatin1());
        if (partage.EnLatin1()) {
            EXPECT_EQ(partage.Latin1(chemin), c);
        }
        for (ChampsImport<ChampsFilm>* champs : {&rempli, &mis, &partage})
            champs->Mettre(ChampsFilm::Table().Slot(u"Genre"), QStringLiteral("Drame"));
        ASSERT_EQ(rempli.size(), mis.size());
        ASSERT_EQ(partage.size(), mis.size());
        for (int k = 0; k < ChampsFilm::kNombre; ++k) {
            EXPECT_EQ(rempli.A(k), mis.A(k)) << k;
            EXPECT_EQ(rempli.Valeur(k), mis.Valeur(k)) << k;
            EXPECT_EQ(partage.A(k), mis.A(k)) << k;
            EXPECT_EQ(partage.Valeur(k), mis.Valeur(k)) << k;
        }
        EXPECT_EQ(rempli.Valeur(chemin), c);
    }
}

// Records filled one after another in blocks they share keep their own texts: after the blocks' writer
// is gone, when a neighbour changes (to a longer text, beyond Latin-1, or is made room in), and in a copy
// taken before its record changed.
TEST(ChampsImport, PartagesDansUnBloc) {
    const int titre = ChampsFilm::Table().Slot(u"TitreVF");
    const int chemin = ChampsFilm::Table().Slot(u"MediaChemin");
    const int genre = ChampsFilm::Table().Slot(u"Genre");
    const auto texteTitre = [](int i) -> QString {
        return i % 7 == 3 ? QStringLiteral("Tōkyō %1").arg(i) : QStringLiteral("Film %1").arg(i);
    };
    const auto suite = [&](int i) -> QString {
        return texteTitre(i) + QStringLiteral(", la suite et la fin");
    };
    const auto texteChemin = [](int i) {
        return QStringLiteral("/films/d%1/Film %2.avi").arg(i / 10).arg(i);
    };
    QList<ChampsImport<ChampsFilm>> fiches(60);
    {
        BlocChampsImport bloc(256);
        for (int i = 0; i < fiches.size(); ++i) {
            const QString t = texteTitre(i), c = texteChemin(i);
            fiches[i].Remplir(bloc, {{titre, t}, {chemin, c}});
        }
    }
    const QList<ChampsImport<ChampsFilm>> avant = fiches;
    for (int i = 0; i < fiches.size(); i += 2) {
        switch (i % 6) {
        case 0:
            fiches[i].Mettre(titre, suite(i));
            break;
        case 2:
            fiches[i].Mettre(genre, QStringLiteral("Drame ★"));
            break;
        default:
            fiches[i].ReserverTexte(40);
            fiches[i].Mettre(genre, QStringLiteral("Drame"));
            fiches[i].Ajuster();
        }
    }
    for (int i = 0; i < fiches.size(); ++i) {
        SCOPED_TRACE(i);
        const QString t = i % 6 == 0 ? suite(i) : texteTitre(i);
        EXPECT_EQ(fiches[i].Valeur(titre), t);
        EXPECT_EQ(fiches[i].Valeur(chemin), texteChemin(i));
        EXPECT_EQ(fiches[i].A(genre), i % 2 == 0 && i % 6 != 0);
        EXPECT_EQ(avant[i].Valeur(titre), texteTitre(i));
        EXPECT_EQ(avant[i].Valeur(chemin), texteChemin(i));
        EXPECT_FALSE(avant[i].A(genre));
    }
}

// The byte scanner's slots keep the names of a bounded number of field positions, however many fields
// a record has: a film or loan of 100,000 empty elements, its own fields past them, then records of
// other names in the same places; every field gets its table's slot.
TEST(SlotsChamps, PlacesBornees) {
    const auto lire = [](auto table) {
        using Table = decltype(table);
        SCOPED_TRACE(Table::kNombre);
        const QStringList& colonnes = Table::Table().Noms();
        QList<QByteArrayList> fiches(3);
        fiches[0] = QByteArrayList(100000, "a") + QByteArrayList{"ID", "x", colonnes.last().toLatin1()};
        for (const QString& c : colonnes)
            fiches[1] << c.toLatin1() << "a";
        fiches[2] = QByteArrayList(SlotsChamps<Table>::kPlaces, "ID") + fiches[1];
        SlotsChamps<Table> slots;
        for (const QByteArrayList& noms : fiches) {
            slots.Recommencer();
            for (qsizetype k = 0; k < noms.size(); ++k) {
                const QLatin1String nom(noms[k]);
                ASSERT_EQ(slots.Slot(nom), Table::Table().Slot(QString(nom))) << k << ' ' << noms[k].data();
            }
            EXPECT_LE(slots.Places(), SlotsChamps<Table>::kPlaces);
        }
    };
    lire(ChampsFilm());
    lire(ChampsEmprunt());
}
