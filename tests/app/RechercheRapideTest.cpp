// The quick search as a user fills it, on the profile the program opens.
#include "RegistreEssai.h"

#include "db/mrtDBSearchCondition.h"
#include "filmlist/mrtFilmListModel.h"
#include "support/AttenteQt.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace registre;

namespace {

class RechercheRapide : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }
};

} // namespace

// A page of text pasted into the field is cut to what a search holds: the list shows no film and no SQL
// error comes up, where the whole text was more than SQLite's LIKE takes.
TEST_F(RechercheRapide, UnTresLongCollageNeDonnePasDErreur) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    Window1& f = fenetre();
    mrtFilmListModel& modele = *f.ModeleListe();
    ASSERT_GT(modele.rowCount(), 0);
    QApplication::clipboard()->setText(QString(30000, QChar(0xE9)));
    QLineEdit* champ = f.EFRechercheListe();
    champ->setFocus();
    QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(champ->text().size(), mrtDBSearchCondition::kValeurMax);
    MRT_ATTENDRE_VRAI(modele.rowCount() == 0);
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join('\n').toStdString();
    EXPECT_TRUE(alertes_.isEmpty()) << alertes_.join('\n').toStdString();
}
