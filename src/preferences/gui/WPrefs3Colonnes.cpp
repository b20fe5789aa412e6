// The column-settings page: a list setting loaded into the page and stored back, "+" and "-", and the
// settings list's selection and renaming in place (a double click or F2).
#include "preferences/gui/WPrefs3.h"

#include "core/Commun.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "preferences/ReglagesColonnes.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2.h"

#include <QAbstractItemDelegate>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

namespace {

QVariant valeur(const QString& cle, const QString& nom) {
    return MPrefsListe::PrefsListeGetSettingValue(cle, nom);
}

void ajouterChamp(QTableWidget* liste, const QString& champ, bool coche) {
    const int ligne = liste->rowCount();
    liste->insertRow(ligne);
    auto* poignee = new QTableWidgetItem;
    poignee->setData(Qt::UserRole, champ);
    // The drag handle; the same grey reads in both appearances.
    poignee->setIcon(QIcon(QStringLiteral(":/images/picto_deplacer.svg")));
    poignee->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    liste->setItem(ligne, 0, poignee);
    auto* caseCoche = new QTableWidgetItem;
    caseCoche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                        Qt::ItemIsDragEnabled);
    caseCoche->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    liste->setItem(ligne, 1, caseCoche);
    auto* libelle = new QTableWidgetItem(mrtDBRecord::GetDBLabel(champ));
    libelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    liste->setItem(ligne, 2, libelle);
}

// The fields ticked in the field list, top to bottom.
QStringList champsCoches(const QTableWidget* liste) {
    QStringList champs;
    for (int ligne = 0; ligne < liste->rowCount(); ++ligne) {
        const QTableWidgetItem* coche = liste->item(ligne, 1);
        const QTableWidgetItem* poignee = liste->item(ligne, 0);
        if (coche && poignee && coche->checkState() == Qt::Checked)
            champs << poignee->data(Qt::UserRole).toString();
    }
    return champs;
}

// F2 on a list runs `renommer`, which opens the focused row's name as a double click does.
class ToucheRenommer : public QObject {
public:
    ToucheRenommer(QObject* liste, std::function<void()> renommer)
        : QObject(liste), renommer_(std::move(renommer)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(e);
        if (touche->key() != Qt::Key_F2 || (touche->modifiers() & ~Qt::KeypadModifier))
            return false;
        if (!touche->isAutoRepeat())
            renommer_();
        return true;
    }

private:
    std::function<void()> renommer_;
};

} // namespace

void WPrefs3::connecterReglages() {
    QTableWidget* reglages = LBListeReglages();
    PreparerListeLaterale(reglages, NomsControles::kNomDuReglage());
    connect(reglages, &QTableWidget::currentCellChanged, this, [this](int ligne) {
        const QTableWidgetItem* item = LBListeReglages()->item(ligne, 0);
        if (item && !item->data(Qt::UserRole).isValid() && item->text() != dernierReglageColonne)
            ActiverReglageColonne(item->text(), true);
    });
    connect(reglages, &QTableWidget::cellDoubleClicked, this, [this] { LBListeReglages_DoubleClick(); });
    reglages->installEventFilter(new ToucheRenommer(reglages, [this] { LBListeReglages_DoubleClick(); }));
    // Enter, Escape and a click elsewhere all close the editor, the text committed first.
    connect(reglages->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        const int ligne = reglageEdite_;
        reglageEdite_ = -1;
        if (ligne < 0)
            return;
        LBListeReglages_CellAction(ligne);
    });
}

void WPrefs3::editerReglage(QTableWidgetItem* item) {
    QTableWidget* reglages = LBListeReglages();
    reglageEdite_ = item->row();
    reglages->editItem(item);
    if (auto* editeur = qobject_cast<QLineEdit*>(reglages->indexWidget(reglages->indexFromItem(item))))
        editeur->selectAll();
}

void WPrefs3::LBListeReglages_DoubleClick() {
    QTableWidget* reglages = LBListeReglages();
    QTableWidgetItem* item = reglages->item(reglages->currentRow(), 0);
    if (item && !item->data(Qt::UserRole).isValid())
        editerReglage(item);
}

void WPrefs3::LBListeReglages_CellAction(int ligne) {
    QTableWidgetItem* item = LBListeReglages()->item(ligne, 0);
    if (!item || item->data(Qt::UserRole).isValid())
        return;
    // Spaces around a name would only hide it from the user.
    const QString nouveau = item->text().trimmed();
    if (nouveau != item->text())
        item->setText(nouveau);
    if (nouveau == dernierReglageColonne)
        return;
    // An emptied name is taken back, as an edit left with Escape.
    if (nouveau.isEmpty()) {
        item->setText(dernierReglageColonne);
        return;
    }
    if (MPrefsListe::PrefsListeSettingExists(nouveau)) {
        rapporter(0, TextesPreferences::kCeNomDeProfilEstDejaUtilise(),
                  Commun::LibelleDynamique(TextesPreferences::kProfilDejaUtilise(), nouveau));
        item->setText(dernierReglageColonne);
        return;
    }
    // The page goes into the setting under its old name, which moves with its values; a rename the
    // store refuses leaves the page on the old name.
    EnregistrerReglageColonne(dernierReglageColonne);
    if (!MPrefsListe::PrefsListeRenameSetting(dernierReglageColonne, nouveau)) {
        item->setText(dernierReglageColonne);
        return;
    }
    dernierReglageColonne = nouveau;
    MPrefsListe::PrefsListeSetDefautSettingName(nouveau);
}

void WPrefs3::ActiverReglageColonne(const QString& nom, bool enregistrer) {
    if (enregistrer && nom != dernierReglageColonne)
        EnregistrerReglageColonne(dernierReglageColonne);
    const QStringList colonnes = valeur(QStringLiteral("colonnes"), nom).toStringList();
    QTableWidget* champs = LBListeChamps();
    champs->setRowCount(0);
    for (const QString& c : colonnes)
        ajouterChamp(champs, c, true);
    for (const QString& c : listeColonnes) {
        if (!colonnes.contains(c))
            ajouterChamp(champs, c, false);
    }
    const int police = PMPoliceListe()->findData(valeur(QStringLiteral("police"), nom).toString());
    if (police >= 0)
        PMPoliceListe()->setCurrentIndex(police);
    else if (PMPoliceListe()->currentIndex() < 0)
        PMPoliceListe()->setCurrentIndex(PMPoliceListe()->count() - 1);
    // A size outside the menu's rows shows the nearest one.
    const int taille = valeur(QStringLiteral("taille"), nom).toInt();
    PMTailleListe()->setCurrentIndex(std::clamp(taille - 9, 0, PMTailleListe()->count() - 1));
    CBNoteGraphique()->setChecked(valeur(QStringLiteral("note_graphique"), nom).toBool());
    dernierReglageColonne = nom;
    champs->scrollToTop();
    SCOrientation()->Selectionner(valeur(QStringLiteral("orientation"), nom).toString() == u"Horizontal" ? 0
                                                                                                         : 1);
}

void WPrefs3::EnregistrerReglageColonne(const QString& nom) {
    // The setting shown becomes the one that the main list uses; a name the store lacks takes nothing.
    MPrefsListe::PrefsListeSetDefautSettingName(nom);
    if (!MPrefsListe::PrefsListeSettingExists(nom))
        return;
    const auto ecrire = [&nom](const char* cle, const QVariant& v) {
        MPrefsListe::PrefsListeSetSettingValue(QString::fromLatin1(cle), v, nom);
    };
    ecrire("police", PMPoliceListe()->currentData().toString());
    ecrire("taille", PMTailleListe()->currentIndex() + 9);
    ecrire("note_graphique", CBNoteGraphique()->isChecked());
    ecrire("nom_reglage", nom);
    const QStringList colonnes = champsCoches(LBListeChamps());
    ecrire("colonnes", MPrefsListe::CreationTableau(colonnes));
    ecrire("largeurs_colonnes",
           ReglagesColonnes::Largeurs(valeur(QStringLiteral("largeurs_colonnes"), nom).toString(),
                                      int(colonnes.size())));
    ecrire("orientation",
           SCOrientation()->Selection() == 0 ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"));
}

void WPrefs3::PBAddReglage_Action() {
    const QString nom = ReglagesColonnes::NouveauNom(
        lsCommuns::kDefaut(), [](const QString& n) { return MPrefsListe::PrefsListeSettingExists(n); });
    MPrefsListe::PrefsListeCreateSetting(nom);
    QTableWidget* reglages = LBListeReglages();
    const int ligne = reglages->rowCount();
    reglages->insertRow(ligne);
    auto* item = new QTableWidgetItem(nom);
    reglages->setItem(ligne, 0, item);
    // What the page showed stays with its setting.
    ActiverReglageColonne(nom, true);
    // Selecting the new row shows nothing new: the setting shown is already the new one.
    reglages->setCurrentCell(ligne, 0);
    PBRemoveReglage()->setEnabled(reglages->rowCount() != 2);
    // The user may type its name at once.
    editerReglage(item);
}

void WPrefs3::PBRemoveReglage_Action() {
    QTableWidget* reglages = LBListeReglages();
    const int ligne = reglages->currentRow();
    const QTableWidgetItem* item = ligne >= 1 ? reglages->item(ligne, 0) : nullptr;
    if (reglages->rowCount() > 2 && item) {
        const QString nom = item->text();
        // The selection change stores the page into the setting removed, then shows the other one.
        reglages->setCurrentCell(ligne == 1 ? 2 : 1, 0);
        reglages->removeRow(ligne);
        MPrefsListe::PrefsListeDeleteSetting(nom);
    }
    PBRemoveReglage()->setEnabled(reglages->rowCount() != 2);
}
