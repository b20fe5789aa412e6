#include "SortieFixture.h"

#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDBSearchBuiltIn.h"
#include "sortie/gui/WEditionMultiple.h"
#include "support/ClavierFenetres.h"
#include "support/Coller.h"
#include "support/Molette.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using WEditionMultipleTest = SortieTest;

QPointer<WEditionMultiple> ouvrir(HoteSortie& hote) {
    ServicesEditionMultiple s;
    s.hote = &hote;
    auto* w = new WEditionMultiple(hote.selection, s);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// Every change of a field ticks its own apply box and no other; the opening ticks none.
TEST_P(WEditionMultipleTest, ChaqueChangementCocheSaCase) {
    FilmComplet(QStringLiteral("Alpha"));
    Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) + QStringLiteral(" SET Genre = 'Drame'"));
    hote.selection = {1, 2};
    QPointer<WEditionMultiple> w = ouvrir(hote);
    EXPECT_EQ(w->STMessageEntete()->text(), QStringLiteral("With the 2 movie(s) selected:"));
    EXPECT_EQ(w->CBGenre()->count(), 1);
    EXPECT_EQ(w->CBFilmVu()->checkState(), Qt::PartiallyChecked);
    using C = ChampMultiple;
    for (int i = 0; i < kNombreChampsMultiples; ++i)
        EXPECT_FALSE(w->CBC(static_cast<C>(i))->isChecked()) << i;

    const struct {
        C champ;
        std::function<void()> changer;
    } cas[] = {
        {C::Reference, [&] { w->EFReference()->setText(QStringLiteral("R")); }},
        {C::Support, [&] { w->CBSupport()->setEditText(QStringLiteral("DVD")); }},
        {C::NombreSupport, [&] { w->UpDownArrows1Up()->click(); }},
        {C::Zone,
         [&] {
             QMenu menu;
             w->PBZone()->ConstruireMenu(&menu);
             for (QAction* a : menu.actions())
                 if (a->text() == QLatin1String("2"))
                     w->PBZone()->Choisir(a);
         }},
        {C::Genre, [&] { w->CBGenre()->setCurrentIndex(0); }},
        {C::Annee, [&] { w->EFAnnee()->setText(QStringLiteral("1")); }},
        {C::Commentaires, [&] { w->EFCommentaires()->setPlainText(QStringLiteral("c")); }},
        {C::Note, [&] { w->PMNote()->setCurrentIndex(7); }},
        {C::FilmVu, [&] { w->CBFilmVu()->click(); }},
        {C::EntreeDate, [&] { w->EFDateAchat()->setText(QStringLiteral("0")); }},
    };
    for (const auto& c : cas) {
        for (int i = 0; i < kNombreChampsMultiples; ++i)
            w->CBC(static_cast<C>(i))->setChecked(false);
        c.changer();
        for (int i = 0; i < kNombreChampsMultiples; ++i)
            EXPECT_EQ(w->CBC(static_cast<C>(i))->isChecked(), static_cast<C>(i) == c.champ)
                << "field " << static_cast<int>(c.champ) << " box " << i;
    }
    EXPECT_EQ(w->EFNbDVD()->text(), QStringLiteral("1"));
    EXPECT_EQ(w->PBZone()->text(), QStringLiteral("2"));
    EXPECT_EQ(w->CBFilmVu()->checkState(), Qt::Checked);
    // The arrows stay within 0 to 99; a refused step ticks nothing.
    w->CBC(C::NombreSupport)->setChecked(false);
    w->EFNbDVD()->setText(QStringLiteral("0"));
    w->CBC(C::NombreSupport)->setChecked(false);
    w->UpDownArrows1Down()->click();
    EXPECT_FALSE(w->CBC(C::NombreSupport)->isChecked());
    w->EFNbDVD()->setText(QStringLiteral("99"));
    w->UpDownArrows1Up()->click();
    EXPECT_EQ(w->EFNbDVD()->text(), QStringLiteral("99"));
    w->PBAnnuler()->click();
}

// Up and Down in the count, where the focus is, step it as its arrows do and tick its apply box.
TEST_P(WEditionMultipleTest, LesFlechesDuClavierChangentLeNombreDeSupports) {
    FilmComplet(QStringLiteral("Alpha"));
    hote.selection = {1};
    QPointer<WEditionMultiple> w = ouvrir(hote);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    QLineEdit* nombre = w->EFNbDVD();
    nombre->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([nombre] { return nombre->hasFocus(); }));
    nombre->setText(QStringLiteral("3"));
    w->CBC(ChampMultiple::NombreSupport)->setChecked(false);
    QTest::keyClick(nombre, Qt::Key_Up);
    EXPECT_EQ(nombre->text(), QStringLiteral("4"));
    EXPECT_TRUE(w->CBC(ChampMultiple::NombreSupport)->isChecked());
    QTest::keyClick(nombre, Qt::Key_Down);
    QTest::keyClick(nombre, Qt::Key_Down);
    EXPECT_EQ(nombre->text(), QStringLiteral("2"));
    w->PBAnnuler()->click();
}

// The wheel rolled over the lists without the focus changes none of them and ticks no apply box: OK then
// writes nothing to the films. A list the user gave the focus to turns by the wheel and ticks its box.
// The window opens with the focus in its first field, where it shows: a Space typed at once is a space in
// the reference, not a tick of an apply box the user cannot see the focus on.
TEST_P(WEditionMultipleTest, LeFocusCommenceDansLePremierChamp) {
    FilmComplet(QStringLiteral("Alpha"));
    hote.selection = {1};
    QPointer<WEditionMultiple> w = ouvrir(hote);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), w->EFReference());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(w->EFReference()->text(), QStringLiteral(" "));
    EXPECT_TRUE(w->CBC(ChampMultiple::Reference)->isChecked()) << "typing in the field ticks its box";
    for (int i = 1; i < kNombreChampsMultiples; ++i)
        EXPECT_FALSE(w->CBC(static_cast<ChampMultiple>(i))->isChecked()) << i;
}

TEST_P(WEditionMultipleTest, LaMoletteSansFocusNeChangeRien) {
    const PolitiquesApplication politiques;
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bravo"));
    const QString films = QStringLiteral("UPDATE ") + T(QStringLiteral("films"));
    Exec(films + QStringLiteral(" SET Genre = 'Drame', Support = 'DVD', Note = '8' WHERE ID = ?"), {a});
    Exec(films + QStringLiteral(" SET Genre = 'Action', Support = 'Blu-ray', Note = '8' WHERE ID = ?"), {b});
    hote.selection = {a, b};
    QPointer<WEditionMultiple> w = ouvrir(hote);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    w->EFReference()->setFocus();
    using C = ChampMultiple;
    const std::pair<C, QComboBox*> listes[] = {
        {C::Genre, w->CBGenre()}, {C::Note, w->PMNote()}, {C::Support, w->CBSupport()}};
    for (const auto& [champ, liste] : listes) {
        SCOPED_TRACE(liste->objectName().toStdString());
        const QString avant = liste->currentText();
        testsupport::Molette(liste, -1);
        testsupport::Molette(liste, -1);
        EXPECT_EQ(liste->currentText(), avant);
        EXPECT_FALSE(w->CBC(champ)->isChecked());
    }

    testsupport::CliquerDedans(w->CBGenre());
    ASSERT_TRUE(w->CBGenre()->hasFocus());
    testsupport::Molette(w->CBGenre(), -1);
    EXPECT_FALSE(w->CBGenre()->currentText().isEmpty());
    EXPECT_TRUE(w->CBC(C::Genre)->isChecked());
    w->CBC(C::Genre)->setChecked(false);
    QTest::mouseClick(w->findChild<QPushButton*>("PBOK"), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
    for (const auto& [id, genre, support] :
         {std::tuple{a, "Drame", "DVD"}, std::tuple{b, "Action", "Blu-ray"}}) {
        EXPECT_EQ(Valeur(id, QStringLiteral("Genre")), QLatin1String(genre));
        EXPECT_EQ(Valeur(id, QStringLiteral("Support")), QLatin1String(support));
        EXPECT_EQ(Valeur(id, QStringLiteral("Note")), QStringLiteral("8"));
    }
}

// An entry date is stored in its neutral form on every film, comments typed over lines with the
// program's CR, and the seen flag left mixed as "NON"; posters, loans and the fields not applied stay
// as they were.
TEST_P(WEditionMultipleTest, FormesStockeesSurTousLesFilms) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bravo"));
    const qint64 c = FilmComplet(QStringLiteral("Charlie"));
    Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) +
             QStringLiteral(" SET FilmVu = 'OUI', Genre = 'Drame' WHERE ID = ?"),
         {b});
    hote.selection = {a, b, c};
    QPointer<WEditionMultiple> w = ouvrir(hote);
    w->EFDateAchat()->setText(QStringLiteral("15/03/2024"));
    auto* commentaires = w->findChild<QPlainTextEdit*>("EFCommentaires");
    ASSERT_NE(commentaires, nullptr);
    QTest::mouseClick(commentaires->viewport(), Qt::LeftButton);
    // A no-break space typed before "!" is stored as typed.
    QTest::keyClicks(commentaires, u"a\u00A0!"_qs);
    QTest::keyClick(commentaires, Qt::Key_Return);
    QTest::keyClicks(commentaires, "b");
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(w->CBC(ChampMultiple::Commentaires)->isChecked());
    // The seen box still mixed, its apply box ticked: "NON" on every film.
    ASSERT_EQ(w->CBFilmVu()->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(w->CBC(ChampMultiple::FilmVu), Qt::LeftButton, {},
                      w->CBC(ChampMultiple::FilmVu)->rect().center());
    ASSERT_TRUE(w->CBC(ChampMultiple::FilmVu)->isChecked());
    EXPECT_EQ(w->CBFilmVu()->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(w->findChild<QPushButton*>("PBOK"), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));

    for (const qint64 id : {a, b, c}) {
        EXPECT_EQ(Valeur(id, QStringLiteral("EntreeDate")).left(10), QStringLiteral("2024-03-15"));
        EXPECT_EQ(Valeur(id, QStringLiteral("Commentaires")).toStdString(), u"a\u00A0!\rb"_qs.toStdString());
        EXPECT_EQ(Affiche(id), QByteArray("poster-") + Valeur(id, QStringLiteral("TitreVF")).toUtf8());
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {id}), 1);
    }
    EXPECT_EQ(Valeur(a, QStringLiteral("FilmVu")), QStringLiteral("NON"));
    EXPECT_EQ(Valeur(b, QStringLiteral("FilmVu")), QStringLiteral("NON"));
    EXPECT_EQ(Valeur(b, QStringLiteral("Genre")), QStringLiteral("Drame"));
    // The selected rows are redrawn before the count is told.
    EXPECT_EQ(hote.appels, (QStringList{QStringLiteral("selection"), QStringLiteral("3 movie(s) updated")}));
}

// A view that picks films by a field the editor writes lists again once they are written: the films marked
// seen leave "Movies not seen"; a view on another field only has its rows redrawn.
TEST_P(WEditionMultipleTest, UneVueSurUnChampEcritEstRelue) {
    const mrtDBSearchPtr nonVus = mrtDBSearchBuiltIn::FilmsNonVus(false);
    mrtDBSearch genre;
    genre.AddCriteria(QStringLiteral("Texte"), QStringLiteral("Genre"), QStringLiteral("Contient"),
                      QStringLiteral("Drame"), QString());
    const struct {
        const char* nom;
        const mrtDBSearch* vue;
        bool relue;
    } cas[] = {{"movies not seen", nonVus.get(), true}, {"a search on the genre", &genre, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        hote.appels.clear();
        hote.recherche = c.vue;
        hote.selection = {FilmComplet(QStringLiteral("Alpha"))};
        QPointer<WEditionMultiple> w = ouvrir(hote);
        w->CBFilmVu()->setFocus();
        QTest::keyClick(w->CBFilmVu(), Qt::Key_Space);
        ASSERT_EQ(w->CBFilmVu()->checkState(), Qt::Checked);
        ASSERT_TRUE(w->CBC(ChampMultiple::FilmVu)->isChecked());
        QTest::mouseClick(w->findChild<QPushButton*>("PBOK"), Qt::LeftButton);
        ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
        EXPECT_EQ(Valeur(hote.selection[0], QStringLiteral("FilmVu")), QStringLiteral("OUI"));
        EXPECT_EQ(hote.appels.contains(QStringLiteral("vue")), c.relue)
            << hote.appels.join(';').toStdString();
    }
    hote.recherche = nullptr;
}

// Texts pasted with line breaks into the one-line fields are stored on every film as the fields show them.
TEST_P(WEditionMultipleTest, UnTexteCollEEstEnregistreCommeLeChampLeMontre) {
    const struct {
        const char* champ;
        QString colle;
        const char* colonne;
        QString stocke;
    } cas[] = {
        {"CBGenre", u"Science-fiction\r\n"_qs, "Genre", u"Science-fiction"_qs},
        {"CBEntreeSource", u"Amazon\n"_qs, "EntreeSource", u"Amazon"_qs},
        {"CBSupport", u"\nBlu-ray\u2028\u20294K\n"_qs, "Support", u"Blu-ray 4K"_qs},
        {"EFReference", u"REF\t1\n"_qs, "Reference", u"REF 1"_qs},
    };
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bravo"));
    hote.selection = {a, b};
    QPointer<WEditionMultiple> w = ouvrir(hote);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        QLineEdit* champ = testsupport::CollerDans(w, c.champ, c.colle);
        ASSERT_TRUE(champ);
        ASSERT_EQ(champ->text(), c.colle);
    }
    QTest::mouseClick(w->findChild<QPushButton*>("PBOK"), Qt::LeftButton);
    ASSERT_TRUE(Attendre([&] { return w.isNull() || !w->isVisible(); }));
    for (const qint64 id : {a, b})
        for (const auto& c : cas)
            EXPECT_EQ(Valeur(id, QString::fromLatin1(c.colonne)).toStdString(), c.stocke.toStdString())
                << c.champ;
}

// A refused entry date or year writes nothing and keeps the window open; a date is emptied and
// its box unticked.
TEST_P(WEditionMultipleTest, SaisieRefuseeNEcritRien) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    const qint64 b = FilmComplet(QStringLiteral("Bravo"));
    hote.selection = {a, b};
    const struct {
        const char* date;
        const char* annee;
        const char* titre;
    } cas[] = {{"31/02/2024", "", "Incorrect date."},
               {"", "", "Incorrect date."},
               {nullptr, "1700", "The following errors occurred:"}};
    for (const auto& c : cas) {
        dialogues.clear();
        QPointer<WEditionMultiple> w = ouvrir(hote);
        if (c.date) {
            w->EFDateAchat()->setText(QString::fromLatin1(c.date));
            w->CBC(ChampMultiple::EntreeDate)->setChecked(true);
        }
        w->EFAnnee()->setText(QString::fromLatin1(c.annee));
        w->CBGenre()->setEditText(QStringLiteral("Comédie"));
        w->PBOK()->click();
        ASSERT_EQ(dialogues.size(), 1) << c.annee;
        EXPECT_EQ(dialogues[0].titre, QString::fromLatin1(c.titre));
        EXPECT_EQ(w->PPBarreEtat()->currentIndex(), 0);
        if (c.date) {
            EXPECT_TRUE(w->EFDateAchat()->text().isEmpty());
            EXPECT_FALSE(w->CBC(ChampMultiple::EntreeDate)->isChecked());
        }
        w->PBAnnuler()->click();
        ASSERT_TRUE(Attendre([&] { return w.isNull(); }));
    }
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Genre = ?"), {QStringLiteral("Comédie")}),
              0);
    EXPECT_EQ(Valeur(a, QStringLiteral("Annee")), QString());
}

// OK with no apply box ticked closes the window and writes nothing, whatever the fields hold.
TEST_P(WEditionMultipleTest, AucuneCaseCocheeFermeSansEcrire) {
    const qint64 a = FilmComplet(QStringLiteral("Alpha"));
    hote.selection = {a, FilmComplet(QStringLiteral("Bravo"))};
    QPointer<WEditionMultiple> w = ouvrir(hote);
    w->CBGenre()->setEditText(QStringLiteral("Comédie"));
    w->CBC(ChampMultiple::Genre)->setChecked(false);
    w->PBOK()->click();
    ASSERT_TRUE(Attendre([&] { return w.isNull(); }));
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Genre = ?"), {QStringLiteral("Comédie")}),
              0);
    EXPECT_TRUE(dialogues.isEmpty());
    EXPECT_TRUE(hote.appels.isEmpty());
}

// Stop with the program's own slices: the slice under way is written whole, no film after it.
TEST_P(WEditionMultipleTest, ArretSansEcritureEnSuite) {
    hote.selection = PlusQuUneTranche();
    ServicesEditionMultiple s;
    s.hote = &hote;
    auto* w = new WEditionMultiple(hote.selection, s);
    QPointer<WEditionMultiple> garde = w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->CBPays()->setEditText(QStringLiteral("Italie"));
    w->PBOK()->click();
    ASSERT_NE(w->Travail(), nullptr);
    int ecrits = 0;
    QObject::connect(w->Travail(), &TravailFilms::FilmTraite, [&](qint64, TravailFilms::Issue) {
        if (++ecrits == 1)
            w->PBArreter()->click();
    });
    EXPECT_FALSE(w->GBSupport()->isEnabled());
    ASSERT_TRUE(Attendre([&] { return garde.isNull() || !garde->isVisible(); }));
    ASSERT_GE(ecrits, 1);
    ASSERT_LT(ecrits, hote.selection.size());
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Pays = ?"), {QStringLiteral("Italie")}),
              ecrits);
    EXPECT_EQ(Valeur(hote.selection[ecrits - 1], QStringLiteral("Pays")), QStringLiteral("Italie"));
    EXPECT_EQ(Valeur(hote.selection[ecrits], QStringLiteral("Pays")), QString());
    EXPECT_EQ(hote.appels,
              (QStringList{QStringLiteral("selection"), QStringLiteral("%1 movie(s) updated").arg(ecrits)}));
}

INSTANTIATE_TEST_SUITE_P(Moteurs, WEditionMultipleTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

} // namespace
