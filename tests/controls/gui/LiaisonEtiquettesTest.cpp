// The labels a window shows name its fields for a screen reader: each label is linked to the field or menu
// it names by where the window placed them.
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/FormulaireFixe.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString nomLu(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

QLabel* etiquette(QWidget* parent, const QString& texte, const QRect& place,
                  Qt::Alignment alignement = Qt::AlignLeft) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(alignement | Qt::AlignVCenter);
    l->setGeometry(place);
    return l;
}

template <class W> W* champ(QWidget* parent, const QRect& place) {
    auto* w = new W(parent);
    w->setGeometry(place);
    return w;
}

} // namespace

// Each case builds a form and names the control whose name it checks, with the name expected (none: the
// control is named by nothing).
TEST(LiaisonEtiquettes, ChaqueChampPrendLeNomDeLEtiquetteQuiLeNomme) {
    struct Cas {
        const char* nom;
        std::function<QWidget*(QWidget&)> former;
        QString attendu;
    };
    const Cas cas[] = {
        {"a label left of its field",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Year"), {84, 240, 50, 20});
             return champ<QLineEdit>(&f, {146, 240, 92, 22});
         },
         QStringLiteral("Year")},
        {"a label aligned against its field",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Lent to"), {29, 73, 133, 20}, Qt::AlignRight);
             return champ<QComboBox>(&f, {185, 72, 299, 22});
         },
         QStringLiteral("Lent to")},
        {"its colon dropped",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Title :"), {10, 10, 80, 20});
             return champ<QLineEdit>(&f, {100, 10, 200, 22});
         },
         QStringLiteral("Title")},
        {"an ampersand read as the label shows it",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Tom & Jerry"), {10, 10, 80, 20});
             return champ<QLineEdit>(&f, {100, 10, 200, 22});
         },
         QStringLiteral("Tom & Jerry")},
        {"a caption above a list",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("List of the last lent for this movie :"), {10, 10, 300, 20});
             return champ<QTableWidget>(&f, {10, 34, 300, 100});
         },
         QStringLiteral("List of the last lent for this movie")},
        {"the field just right of a label, past the field beside it",
         [](QWidget& f) {
             champ<QLineEdit>(&f, {146, 240, 58, 22});
             etiquette(&f, QStringLiteral("mn"), {210, 239, 43, 20});
             etiquette(&f, QStringLiteral("Rating"), {260, 242, 60, 16});
             return champ<QComboBox>(&f, {330, 240, 48, 20});
         },
         QStringLiteral("Rating")},
        {"nothing for a label followed by another label",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Runtime"), {10, 10, 60, 20});
             champ<QLineEdit>(&f, {80, 10, 58, 22});
             etiquette(&f, QStringLiteral("mn"), {145, 10, 30, 20});
             etiquette(&f, QStringLiteral("Rating"), {180, 10, 60, 20});
             // Below "mn": it names no box there, having something on its line.
             return champ<QTableWidget>(&f, {140, 35, 36, 80});
         },
         QString()},
        {"nothing for a sign between two sizes",
         [](QWidget& f) {
             champ<QLineEdit>(&f, {495, 168, 40, 22});
             etiquette(&f, QStringLiteral("x"), {546, 169, 10, 20});
             return champ<QLineEdit>(&f, {564, 168, 40, 22});
         },
         QString()},
        {"a check box names the field it turns on",
         [](QWidget& f) {
             (new QCheckBox(QStringLiteral("&Features"), &f))->setGeometry(210, 334, 60, 20);
             return champ<QLineEdit>(&f, {277, 334, 40, 22});
         },
         QStringLiteral("Features")},
        {"a field with a name keeps it",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("In"), {10, 10, 60, 20});
             auto* c = champ<QLineEdit>(&f, {80, 10, 100, 22});
             c->setAccessibleName(QStringLiteral("Purchase date"));
             return c;
         },
         QStringLiteral("Purchase date")},
        {"a caption above a menu and the unit right of it",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("days"), {542, 116, 100, 20});
             etiquette(&f, QStringLiteral("Trigger a backup every"), {452, 84, 319, 20});
             return champ<QComboBox>(&f, {452, 116, 80, 20});
         },
         QStringLiteral("Trigger a backup every")},
        {"nothing for a label too far from the field on its line",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Colours"), {10, 10, 60, 20});
             return champ<QLineEdit>(&f, {300, 10, 100, 22});
         },
         QString()},
        {"nothing for a caption far above a box",
         [](QWidget& f) {
             etiquette(&f, QStringLiteral("Messages"), {10, 10, 100, 20});
             return champ<QTableWidget>(&f, {10, 90, 300, 100});
         },
         QString()},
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
             etiquette(page, QStringLiteral("Reference"), {20, 20, 120, 20});
             return champ<QLineEdit>(page, {152, 20, 177, 22});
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

// Through its label, a field's name follows the label's text as the window changes it; the label's
// shortcut reaches the field.
TEST(LiaisonEtiquettes, LeNomSuitLeTexteDeLEtiquette) {
    QWidget fenetre;
    QLabel* l = etiquette(&fenetre, QStringLiteral("Keywords"), {30, 126, 90, 22}, Qt::AlignRight);
    auto* c = champ<QLineEdit>(&fenetre, {134, 126, 197, 22});
    LierEtiquettes(fenetre);
    EXPECT_EQ(l->buddy(), static_cast<QWidget*>(c));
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

// The form kit links its labels as it fits its captions, once the form is built.
TEST(LiaisonEtiquettes, LeKitDesFormulairesLieSesEtiquettes) {
    QWidget fenetre;
    FormulaireFixe f(&fenetre);
    f.Etiquette(&fenetre, {}, QStringLiteral("Original"), {96, 114, 100, 20});
    auto* original = f.Ajouter(new QLineEdit(&fenetre), QStringLiteral("EFTitreVO"), {208, 113, 507, 22});
    f.AjusterLegendes();
    EXPECT_EQ(nomLu(original), QStringLiteral("Original"));
}

// A label whose text holds an ampersand takes no buddy, which would show that ampersand as a shortcut mark:
// what the window shows is unchanged.
TEST(LiaisonEtiquettes, UneEtiquetteAvecUneEsperluetteSeMontreCommeAvant) {
    QWidget fenetre;
    QLabel* l = etiquette(&fenetre, QStringLiteral("Tom & Jerry"), {10, 10, 80, 20});
    auto* c = champ<QLineEdit>(&fenetre, {100, 10, 200, 22});
    LierEtiquettes(fenetre);
    EXPECT_EQ(l->buddy(), nullptr);
    EXPECT_EQ(nomLu(c), QStringLiteral("Tom & Jerry"));
}
