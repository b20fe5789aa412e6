// The captions a window shows name its fields for a screen reader, as the window declares them when it builds
// its form; a caption it declared nothing for names nothing, wherever it stands.
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/Mnemoniques.h"
#include "controls/gui/FormulaireFixe.h"
#include "core/TexteMenu.h"
#include "support/AttenteQt.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString nomLu(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// The first caption a screen reader relates to `w`.
QString legendeLue(QWidget* w) {
    const auto etiquettes = QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label);
    return etiquettes.isEmpty() ? QString() : etiquettes.first().first->text(QAccessible::Name);
}

QLabel* etiquette(QWidget* parent, const QString& texte, const QRect& place) {
    auto* l = new QLabel(texte, parent);
    l->setGeometry(place);
    return l;
}

template <class W> W* champ(QWidget* parent, const QRect& place) {
    auto* w = new W(parent);
    w->setGeometry(place);
    return w;
}

} // namespace

// Each case builds a form, declares what it names and gives the control whose name it checks, with the name
// expected (none: the control is named by nothing).
TEST(LiaisonEtiquettes, ChaqueChampPrendLeNomDeLaLegendeQuiLeNomme) {
    struct Cas {
        const char* nom;
        std::function<QWidget*(QWidget&)> former;
        QString attendu;
    };
    const Cas cas[] = {
        {"a label declared for its field",
         [](QWidget& f) {
             QLabel* l = etiquette(&f, QStringLiteral("Year"), {84, 240, 50, 20});
             auto* c = champ<QLineEdit>(&f, {146, 240, 92, 22});
             NommerChamp(l, c);
             return c;
         },
         QStringLiteral("Year")},
        {"its colon dropped",
         [](QWidget& f) {
             QLabel* l = etiquette(&f, QStringLiteral("Title :"), {10, 10, 80, 20});
             auto* c = champ<QLineEdit>(&f, {100, 10, 200, 22});
             NommerChamp(l, c);
             return c;
         },
         QStringLiteral("Title")},
        {"a menu named by its label",
         [](QWidget& f) {
             QLabel* l = etiquette(&f, QStringLiteral("Lent to"), {29, 73, 133, 20});
             auto* c = champ<QComboBox>(&f, {185, 72, 299, 22});
             NommerChamp(l, c);
             return c;
         },
         QStringLiteral("Lent to")},
        {"a caption above a list, far or near",
         [](QWidget& f) {
             QLabel* l =
                 etiquette(&f, QStringLiteral("List of the last lent for this movie :"), {10, 10, 300, 20});
             auto* c = champ<QTableWidget>(&f, {10, 90, 300, 100});
             NommerChamp(l, c);
             return c;
         },
         QStringLiteral("List of the last lent for this movie")},
        {"a check box names the field it turns on",
         [](QWidget& f) {
             auto* b = new QCheckBox(QStringLiteral("&Features"), &f);
             b->setGeometry(210, 334, 60, 20);
             auto* c = champ<QLineEdit>(&f, {277, 334, 40, 22});
             NommerChamp(b, c);
             return c;
         },
         QStringLiteral("Features")},
        {"nothing for a label right beside a field that nothing declared",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Runtime"), {10, 10, 60, 20});
             return champ<QLineEdit>(&f, {80, 10, 58, 22});
         },
         QString()},
        {"a field with a name keeps it",
         [](QWidget& f) {
             QLabel* l = etiquette(&f, QStringLiteral("In"), {10, 10, 60, 20});
             auto* c = champ<QLineEdit>(&f, {80, 10, 100, 22});
             c->setAccessibleName(QStringLiteral("Purchase date"));
             NommerChamp(l, c);
             return c;
         },
         QStringLiteral("Purchase date")},
        {"a label the window made the buddy of its field",
         [](QWidget& f) {
             QLabel* l = etiquette(&f, QStringLiteral("Reference :"), {10, 10, 90, 20});
             auto* c = champ<QLineEdit>(&f, {110, 10, 100, 22});
             l->setBuddy(c);
             return c;
         },
         QStringLiteral("Reference")},
        {"a list in a group that no caption names takes its title",
         [](QWidget& f) {
             auto* groupe = champ<QGroupBox>(&f, {10, 10, 300, 250});
             groupe->setTitle(QStringLiteral("Cover templates"));
             return champ<QTableWidget>(groupe, {18, 31, 282, 210});
         },
         QStringLiteral("Cover templates")},
        {"a field on a tab page that does not show",
         [](QWidget& f) {
             auto* onglets = champ<QTabWidget>(&f, {10, 10, 400, 200});
             auto* page = new QWidget;
             onglets->addTab(new QWidget, QStringLiteral("Movie"));
             onglets->addTab(page, QStringLiteral("Media"));
             QLabel* l = etiquette(page, QStringLiteral("Reference:"), {20, 20, 120, 20});
             auto* c = champ<QLineEdit>(page, {152, 20, 177, 22});
             NommerChamp(l, c);
             return c;
         },
         QStringLiteral("Reference")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fenetre;
        fenetre.resize(900, 600);
        QWidget* lu = c.former(fenetre);
        fenetre.show();
        LierEtiquettes(fenetre);
        EXPECT_EQ(nomLu(lu), c.attendu);
        // A second pass changes nothing.
        LierEtiquettes(fenetre);
        EXPECT_EQ(nomLu(lu), c.attendu);
    }
}

// Through its label, a field's name follows the label's text as the window changes it.
TEST(LiaisonEtiquettes, LeNomSuitLeTexteDeLEtiquette) {
    QWidget fenetre;
    QLabel* l = etiquette(&fenetre, QStringLiteral("Keywords"), {30, 126, 90, 22});
    auto* c = champ<QLineEdit>(&fenetre, {134, 126, 197, 22});
    NommerChamp(l, c);
    LierEtiquettes(fenetre);
    EXPECT_EQ(l->buddy(), static_cast<QWidget*>(c));
    EXPECT_EQ(legendeLue(c), QStringLiteral("Keywords"));
    l->setText(QStringLiteral("EAN code"));
    EXPECT_EQ(nomLu(c), QStringLiteral("EAN code"));
}

TEST(LiaisonEtiquettes, LeNomDUneEtiquetteEstSonTexteSansSesMarques) {
    const std::pair<const char*, const char*> cas[] = {
        {"Title", "Title"},           {"Lent to :", "Lent to"},
        {"Reference::", "Reference"}, {"<b>Rating</b> :", "Rating"},
        {"  Note  ", "Note"},         {"Date\u00a0:", "Date"},
    };
    for (const auto& [texte, nom] : cas)
        EXPECT_EQ(NomDEtiquette(QString::fromUtf8(texte)), QString::fromUtf8(nom)) << texte;
}

// The form kit names the fields its window declared as it fits its captions, once the form is built.
TEST(LiaisonEtiquettes, LeKitDesFormulairesNommeLesChampsDeclares) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    QLabel* l = f.Etiquette(&fenetre, {}, QStringLiteral("Original :"), {96, 114, 100, 20});
    auto* original = f.Ajouter(new QLineEdit(&fenetre), QStringLiteral("EFTitreVO"), {208, 113, 507, 22});
    NommerChamp(l, original);
    f.AjusterLegendes();
    EXPECT_EQ(nomLu(original), QStringLiteral("Original"));
}

// A label whose text holds an ampersand shows it as it stands, its field's letter marked apart, and names
// its field through Qt's label relation as any other.
TEST(LiaisonEtiquettes, UneEtiquetteAvecUneEsperluetteSeMontreCommeAvant) {
    QWidget fenetre;
    QLabel* l = etiquette(&fenetre, QStringLiteral("Tom & Jerry"), {10, 10, 80, 20});
    auto* c = champ<QComboBox>(&fenetre, {100, 10, 200, 22});
    NommerChamp(l, c);
    LierEtiquettes(fenetre);
    EXPECT_EQ(l->buddy(), static_cast<QWidget*>(c));
    EXPECT_EQ(l->text(), QStringLiteral("&Tom && Jerry"));
    EXPECT_EQ(nomLu(c), QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(legendeLue(c), QStringLiteral("Tom & Jerry"));
}

// A line edit that a check box or a radio button turns on has that caption as its label for the screen
// reader, and keeps what Qt's interface of a line edit gives: its text, its editing.
TEST(LiaisonEtiquettes, UnChampNommeParUneCaseACocherLaPourEtiquette) {
    QWidget fenetre;
    auto* b = new QCheckBox(QStringLiteral("Movies"), &fenetre);
    auto* c = new QLineEdit(QStringLiteral("films.xml"), &fenetre);
    QAccessible::queryAccessibleInterface(c); // an interface made before the caption is declared
    NommerChamp(b, c);
    LierEtiquettes(fenetre);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c);
    const auto etiquettes = i->relations(QAccessible::Label);
    ASSERT_FALSE(etiquettes.isEmpty());
    EXPECT_EQ(etiquettes.first().first->object(), b);
    EXPECT_EQ(etiquettes.first().second, QAccessible::Label);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Movies"));
    EXPECT_EQ(i->role(), QAccessible::EditableText);
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("films.xml"));
    QAccessibleEditableTextInterface* edition = i->editableTextInterface();
    ASSERT_NE(edition, nullptr);
    edition->replaceText(0, 5, QStringLiteral("prets"));
    EXPECT_EQ(c->text(), QStringLiteral("prets.xml"));
    ASSERT_NE(i->textInterface(), nullptr);
    EXPECT_EQ(i->textInterface()->characterCount(), 9);
    // A password shows its masks, never its text.
    c->setEchoMode(QLineEdit::Password);
    EXPECT_NE(i->textInterface()->text(0, 9), QStringLiteral("prets.xml"));
    EXPECT_TRUE(i->state().passwordEdit);
}

// A field's text is one run of attributes, whatever the position asked, whether a label or a check box names
// it: a screen reader builds the text it says from the runs, and an empty run at each position left out the
// last character of a selection ("201" for 2013). A password's text stays unsaid.
TEST(LiaisonEtiquettes, LeTexteDUnChampEstUnSeulSegment) {
    struct Cas {
        const char* nom;
        std::function<QWidget*(QWidget&)> legende;
        QString texte;
        QLineEdit::EchoMode echo;
    };
    const Cas cas[] = {
        {"a check box", [](QWidget& f) { return new QCheckBox(QStringLiteral("Movies"), &f); },
         QStringLiteral("Marovinta_Movies.XML"), QLineEdit::Normal},
        {"a label, a year",
         [](QWidget& f) {
             return etiquette(&f, QStringLiteral("Year:"), {10, 10, 80, 20});
         },
         QStringLiteral("2013"), QLineEdit::Normal},
        {"a label, a price",
         [](QWidget& f) {
             return etiquette(&f, QStringLiteral("Price:"), {10, 10, 80, 20});
         },
         QStringLiteral("24,07"), QLineEdit::Normal},
        {"a label, accents",
         [](QWidget& f) {
             return etiquette(&f, QStringLiteral("Title:"), {10, 10, 80, 20});
         },
         QStringLiteral("L'chanson cœur château été"), QLineEdit::Normal},
        {"a label, a password",
         [](QWidget& f) {
             return etiquette(&f, QStringLiteral("Password:"), {10, 10, 80, 20});
         },
         QStringLiteral("secret"), QLineEdit::Password},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fenetre;
        QWidget* legende = c.legende(fenetre);
        auto* ligne = champ<QLineEdit>(&fenetre, {100, 10, 200, 22});
        ligne->setText(c.texte);
        ligne->setEchoMode(c.echo);
        NommerChamp(legende, ligne);
        LierEtiquettes(fenetre);
        ligne->selectAll();
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(ligne);
        QAccessibleTextInterface* t = i->textInterface();
        ASSERT_NE(t, nullptr);
        const int n = t->characterCount();
        ASSERT_EQ(n, c.texte.size());
        for (int position : {0, 1, n - 1, n}) {
            int debut = -1, fin = -1;
            t->attributes(position, &debut, &fin);
            EXPECT_EQ(debut, 0) << "at " << position;
            EXPECT_EQ(fin, n) << "at " << position;
        }
        int debut = -1, fin = -1;
        t->selection(0, &debut, &fin);
        EXPECT_EQ(t->text(debut, fin), c.echo == QLineEdit::Normal ? c.texte : QString());
        if (c.echo != QLineEdit::Normal)
            EXPECT_NE(i->text(QAccessible::Value), c.texte);
    }
}

// Each caption that names a field shows a letter of its own in its window, none that a button there shows
// already: Alt and that letter bring the focus to the field, and what the screen reader reads is unchanged.
TEST(LiaisonEtiquettes, AltEtLaLettreDUneLegendeMenentASonChamp) {
    QWidget fenetre;
    fenetre.resize(500, 200);
    QLabel* titre = etiquette(&fenetre, QStringLiteral("Title :"), {10, 10, 80, 20});
    auto* champTitre = champ<QLineEdit>(&fenetre, {100, 10, 200, 22});
    QLabel* original = etiquette(&fenetre, QStringLiteral("Original title"), {10, 40, 80, 20});
    auto* champOriginal = champ<QLineEdit>(&fenetre, {100, 40, 200, 22});
    QLabel* annee = etiquette(&fenetre, QStringLiteral("Year"), {10, 70, 80, 20});
    auto* champAnnee = champ<QLineEdit>(&fenetre, {100, 70, 200, 22});
    auto* bouton = new QPushButton(QStringLiteral("&Year"), &fenetre);
    bouton->setGeometry(320, 70, 80, 22);
    NommerChamp(titre, champTitre);
    NommerChamp(original, champOriginal);
    NommerChamp(annee, champAnnee);
    LierEtiquettes(fenetre);
    LierEtiquettes(fenetre);
    EXPECT_EQ(titre->text(), QStringLiteral("&Title :"));
    EXPECT_EQ(original->text(), QStringLiteral("&Original title"));
    // "Y" is the button's: the caption takes the next free letter.
    EXPECT_EQ(annee->text(), QStringLiteral("Y&ear"));
    EXPECT_EQ(nomLu(champTitre), QStringLiteral("Title"));
    EXPECT_EQ(nomLu(champAnnee), QStringLiteral("Year"));
    EXPECT_EQ(legendeLue(champOriginal), QStringLiteral("Original title"));

    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    champTitre->setFocus();
    QTest::keyClick(&fenetre, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), champOriginal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), champAnnee);
}

// The captions of two tab pages may share a letter, a page that does not show taking no shortcut; a caption
// outside the pages keeps its letter from both.
TEST(LiaisonEtiquettes, LesPagesDUnPanneauPartagentLeursLettres) {
    QWidget fenetre;
    fenetre.resize(500, 300);
    QLabel* titre = etiquette(&fenetre, QStringLiteral("Size of the title"), {10, 10, 80, 20});
    auto* champTitre = champ<QLineEdit>(&fenetre, {100, 10, 200, 22});
    NommerChamp(titre, champTitre);
    auto* onglets = champ<QTabWidget>(&fenetre, {10, 40, 480, 250});
    QLineEdit* champs[2];
    QLabel* legendes[2];
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget;
        onglets->addTab(page, i == 0 ? QStringLiteral("Front") : QStringLiteral("Back"));
        legendes[i] = etiquette(page, QStringLiteral("Sound"), {10, 10, 80, 20});
        champs[i] = champ<QLineEdit>(page, {100, 10, 200, 22});
        NommerChamp(legendes[i], champs[i]);
    }
    LierEtiquettes(fenetre);
    EXPECT_EQ(titre->text(), QStringLiteral("&Size of the title"));
    EXPECT_EQ(legendes[0]->text(), QStringLiteral("S&ound"));
    EXPECT_EQ(legendes[1]->text(), QStringLiteral("S&ound"));

    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    onglets->setCurrentIndex(1);
    champTitre->setFocus();
    QTest::keyClick(&fenetre, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), champs[1]);
}

namespace {

// A window of two groups whose captions start with the same letters, a check box that turns a field on, a
// tab panel and a push button, as the windows build them.
struct FenetreDeGroupes {
    QWidget fenetre;
    QLabel* types[2];
    QLineEdit* champsTypes[2];
    QLabel* prix[2];
    QLineEdit* champsPrix[2];
    QCheckBox* caseFilms;
    QLineEdit* nomFilms;
    QPushButton* parcourir;
    QTabWidget* onglets;
    int clics = 0;

    FenetreDeGroupes() {
        fenetre.resize(700, 400);
        for (int i = 0; i < 2; ++i) {
            auto* g = champ<QGroupBox>(&fenetre, {10 + 300 * i, 10, 290, 120});
            g->setTitle(i == 0 ? QStringLiteral("In") : QStringLiteral("Out"));
            types[i] = etiquette(g, QStringLiteral("Type :"), {10, 30, 60, 20});
            champsTypes[i] = champ<QLineEdit>(g, {80, 30, 150, 22});
            prix[i] = etiquette(g, QStringLiteral("Price :"), {10, 60, 60, 20});
            champsPrix[i] = champ<QLineEdit>(g, {80, 60, 150, 22});
            NommerChamp(types[i], champsTypes[i]);
            NommerChamp(prix[i], champsPrix[i]);
        }
        caseFilms = new QCheckBox(QStringLiteral("Movies"), &fenetre);
        caseFilms->setGeometry(10, 150, 100, 20);
        nomFilms = champ<QLineEdit>(&fenetre, {120, 150, 150, 22});
        NommerChamp(caseFilms, nomFilms);
        parcourir = new QPushButton(QStringLiteral("Browse"), &fenetre);
        parcourir->setGeometry(300, 150, 100, 24);
        QObject::connect(parcourir, &QPushButton::clicked, &fenetre, [this] { ++clics; });
        onglets = champ<QTabWidget>(&fenetre, {10, 190, 600, 200});
        onglets->addTab(new QWidget, QStringLiteral("Movie"));
        onglets->addTab(new QWidget, QStringLiteral("Media"));
        LierEtiquettes(fenetre);
    }
};

bool montrer(QWidget& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    return QTest::qWaitForWindowActive(&fenetre);
}

} // namespace

// Two stacks that show together, the body's pages and the foot's buttons: a control of one's page and a
// control of the other's take different letters; two pages of one stack still share theirs.
TEST(LiaisonEtiquettes, DeuxPilesMontreesEnsembleNePartagentPasLeursLettres) {
    QWidget fenetre;
    fenetre.resize(500, 300);
    auto* corps = champ<QStackedWidget>(&fenetre, {0, 0, 500, 250});
    auto* pied = champ<QStackedWidget>(&fenetre, {0, 250, 500, 50});
    QLabel* legendes[2];
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget;
        corps->addWidget(page);
        legendes[i] = etiquette(page, QStringLiteral("Export search results"), {10, 10, 150, 20});
        NommerChamp(legendes[i], champ<QLineEdit>(page, {170, 10, 200, 22}));
    }
    auto* boutons = new QWidget;
    pied->addWidget(boutons);
    auto* exporter = new QPushButton(QStringLiteral("Export"), boutons);
    exporter->setGeometry(380, 10, 100, 24);
    LierEtiquettes(fenetre);
    ASSERT_TRUE(montrer(fenetre));
    const QChar legende = Mnemoniques::Lettre(legendes[0]->text());
    const QChar bouton = Mnemoniques::Lettre(exporter->text());
    EXPECT_FALSE(legende.isNull());
    EXPECT_FALSE(bouton.isNull());
    EXPECT_NE(legende, bouton) << legendes[0]->text().toStdString() << " / "
                               << exporter->text().toStdString();
    EXPECT_EQ(Mnemoniques::Lettre(legendes[1]->text()), legende);
}

// No two controls that show at once share a letter: the two groups' captions of the same words take
// different ones, and the check box, the button and the tabs have theirs.
TEST(LiaisonEtiquettes, DeuxGroupesNePartagentPasLeursLettres) {
    FenetreDeGroupes f;
    ASSERT_TRUE(montrer(f.fenetre));
    QStringList textes{f.caseFilms->text(), f.parcourir->text(), f.onglets->tabText(0),
                       f.onglets->tabText(1)};
    for (int i = 0; i < 2; ++i)
        textes << f.types[i]->text() << f.prix[i]->text();
    QSet<QChar> lettres;
    for (const QString& t : std::as_const(textes)) {
        const QChar l = Mnemoniques::Lettre(t);
        EXPECT_FALSE(l.isNull()) << t.toStdString();
        EXPECT_FALSE(lettres.contains(l)) << t.toStdString();
        lettres.insert(l);
    }
    EXPECT_EQ(Commun::TexteSansMarque(f.types[1]->text()), QStringLiteral("Type :"));
}

// Alt and a letter press the push button, check the check box and bring the focus to the field of the
// second group's caption.
TEST(LiaisonEtiquettes, AltEtLaLettreDUnBoutonOuDUneCaseLePresse) {
    FenetreDeGroupes f;
    ASSERT_TRUE(montrer(f.fenetre));
    const auto alt = [&f](const QString& texte) {
        const QChar l = Mnemoniques::Lettre(texte);
        ASSERT_FALSE(l.isNull()) << texte.toStdString();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.fenetre,
                        l.toLower().toLatin1(), Qt::AltModifier);
    };
    f.champsTypes[0]->setFocus();
    // A button pressed by its letter shows itself pressed a moment first.
    alt(f.parcourir->text());
    MRT_ATTENDRE_EGAL(f.clics, 1);
    alt(f.caseFilms->text());
    MRT_ATTENDRE_VRAI(f.caseFilms->isChecked());
    alt(f.prix[1]->text());
    EXPECT_EQ(QApplication::focusWidget(), f.champsPrix[1]);
    alt(f.onglets->tabText(1));
    EXPECT_EQ(f.onglets->currentIndex(), 1);
}

// A caption whose text the window sets again takes a letter again before it is drawn, its own '&' shown as
// it stands.
TEST(LiaisonEtiquettes, UneLegendeDontLeTexteChangeGardeUneLettre) {
    FenetreDeGroupes f;
    ASSERT_TRUE(montrer(f.fenetre));
    f.types[0]->setText(QStringLiteral("Keywords"));
    MRT_ATTENDRE_EGAL(f.types[0]->text(), QStringLiteral("&Keywords"));
    f.types[0]->setText(QStringLiteral("EAN & UPC"));
    MRT_ATTENDRE_VRAI(!Mnemoniques::Lettre(f.types[0]->text()).isNull());
    EXPECT_EQ(Commun::TexteSansMarque(f.types[0]->text()), QStringLiteral("EAN & UPC"));
    f.champsPrix[0]->setFocus();
    QTest::keyClick(f.champsPrix[0], Mnemoniques::Lettre(f.types[0]->text()).toLower().toLatin1(),
                    Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.champsTypes[0]);
    f.parcourir->setText(QStringLiteral("Stop"));
    MRT_ATTENDRE_VRAI(!Mnemoniques::Lettre(f.parcourir->text()).isNull());
}

// A button that has no text yet when the window shows (a choice whose caption comes later) takes a letter
// once the window gives it its text, though no other text changes.
TEST(LiaisonEtiquettes, UnBoutonSansTexteALOuverturePrendUneLettreAvecSonTexte) {
    FenetreDeGroupes f;
    auto* choix = new QRadioButton(&f.fenetre);
    choix->setGeometry(420, 150, 100, 20);
    LierEtiquettes(f.fenetre);
    ASSERT_TRUE(montrer(f.fenetre));
    MRT_ATTENDRE_VRAI(!Mnemoniques::Lettre(f.parcourir->text()).isNull());
    choix->setText(QStringLiteral("Rock && Roll"));
    MRT_ATTENDRE_VRAI(!Mnemoniques::Lettre(choix->text()).isNull());
    EXPECT_EQ(Commun::TexteSansMarque(choix->text()), QStringLiteral("Rock & Roll"));
    EXPECT_NE(Mnemoniques::Lettre(choix->text()), Mnemoniques::Lettre(f.parcourir->text()));
}
