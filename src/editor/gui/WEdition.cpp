// The editor's life: opening, filling the form, checking it, saving it and closing.
#include "editor/gui/WEdition.h"

#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/SautsDeLigne.h"
#include "core/gui/AttenteServeur.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsSiteWeb.h"
#include "db/ErreurEcriture.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "editor/ControleFiche.h"
#include "editor/DemandesEditeur.h"
#include "editor/EnregistrementFilm.h"
#include "filmlist/gui/ValueListControls.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/MPref2Textes.h"
#include "prefs/ReglagesPreferences.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace {

// Runs one editing session of a film, from an empty or stored record to a saved one. EditerFilm
// builds the dialog, whose constructor creates the controls and fills the value lists;
// PreparerFiche then readies MonFilm and the form, and PBOk_Action checks the form before it
// saves. montrerFiche and LireFiche are the two directions between a FicheFilm and the controls.
// They share retenus_, which holds for a control the stored text and the text shown, so that a
// field left alone gives its stored text back. The pointer below names the open editor and turns
// null by itself once that editor is destroyed.
QPointer<WEdition> instance;

} // namespace

// The order matters: the controls must exist before the menu handlers and Event_Open use them, and
// reglages_ must be filled before Event_Open shows its currency. Reading services.parent is sound
// although services is moved afterwards, because the base class is initialised before the members.
WEdition::WEdition(ServicesEdition services) : QDialog(services.parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("WEdition"));
    // EditerFilm keeps the editor on its stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    reglages_ = ReglagesFiche::Profil(ReglagesOuProgramme(services_.reglages));
    CreateControls();
    AddMenuHandlers();
    instance = this;
    Event_Open();
}

WEdition::~WEdition() = default;

// Null when no editor exists. The pointer follows the editor built last, so a second one would
// hide the first from its callers.
WEdition* WEdition::Instance() {
    return instance.data();
}

// A failed PreparerFiche stops the && before exec, so the window is never shown and the result is
// false.
bool WEdition::EditerFilm(const QString& action, const QString& id, const ServicesEdition& services) {
    WEdition editeur(services);
    const bool enregistre = editeur.PreparerFiche(action, id) && editeur.exec() == QDialog::Accepted;
    // Set on every outcome, since the internet search leaves this mode at "Edition".
    Commun::gModeAffichage = QStringLiteral("Liste");
    return enregistre;
}

// Turns the host's generic request into the editor's services, and puts the outcome back into that
// same request for the caller to read.
void WEdition::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    ServicesEdition s;
    s.hote = &hote;
    s.parent = hote.FenetreHote();
    s.commandes = hote.Commandes();
    s.erreurs = demande.Contexte().erreurs;
    s.reglages = demande.Contexte().reglages;
    // Without that window the function stays empty, and _FilmsInternet_Action tests for this
    // before calling it. Capturing the host by reference holds because the editor is gone before
    // this method returns.
    if (hote.FenetreDisponible(Fenetres::kRechercheInternet)) {
        s.rechercheInternet = [&hote](DemandeFenetre& d) {
            hote.OuvrirFenetre(Fenetres::kRechercheInternet, d);
        };
    }
    DemandeEditeur& d = demande.Requete<DemandeEditeur>();
    d.enregistre = EditerFilm(d.action, d.id, s);
}

void WEdition::Event_Open() {
    // Each box is paired with the film column that feeds its list. The names do not always match:
    // cbLieuAchat_ takes its values from EntreeSource and cbLieuVente_ from SortieDestinataire.
    const std::pair<QComboBox*, const char*> listes[] = {
        {cbGenre_, "Genre"},
        {cbPays_, "Pays"},
        {cbSupport_, "Support"},
        {cbEdition_, "Edition"},
        {cbLangue_, "Langues"},
        {cbSousTitres_, "SousTitres"},
        {cbAudio_, "Audio"},
        {cbEntreeType_, "EntreeType"},
        {cbLieuAchat_, "EntreeSource"},
        {cbSortieType_, "SortieType"},
        {cbLieuVente_, "SortieDestinataire"},
    };
    const QString table = ReglagesOuProgramme(services_.reglages).Table(QStringLiteral("films"));
    // A failure is only remembered here. PreparerFiche reports it, so that one lost connection
    // gives one message rather than two.
    lienPerdu_ = !ValueListControls::PopulateComboBoxes(Commun::currentDB.get(), listes, table);
    for (const auto& [combo, colonne] : listes) {
        // A freshly filled list may stand on one of its entries; the form must start with no value
        // chosen.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    // The currency after both prices.
    stEntreeEuro_->setText(reglages_.monnaie);
    stSortieEuro_->setText(reglages_.monnaie);
}

// MonFilm starts as an empty record on both paths. Adding leaves it so until the save; editing
// copies the stored film into it and then shows it.
bool WEdition::PreparerFiche(const QString& action, const QString& id) {
    Action = action;
    MonFilm = std::make_shared<mrtDBRecord>();
    if (Fiche::EstAjout(action)) {
        topTitle_->setCaption(lsSiteWeb::kAjouter());
        setWindowTitle(topTitle_->caption());
        cAffiche_->EraseBackdrop();
        cAfficheEdition_->EraseBackdrop();
        // A new film does not go through montrerFiche, so nothing is retained for these defaults:
        // LireFiche takes them as if the user had typed them.
        const FicheFilm f = Fiche::NouveauFilm(reglages_, QDate::currentDate());
        PositionneComboBox(cbSupport_, f.support);
        // Set after the selection, so that a default support the list does not hold is still
        // shown.
        cbSupport_->setEditText(f.support);
        pbZone_->setText(f.zone);
        pmNote_->setCurrentIndex(f.note);
        efDateAchat_->setText(f.entreeDate);
        return true;
    }
    // Only editing needs the connection this early. A new film can be filled in without one, and
    // EnregistrerFilm makes its own test.
    mrtDatabase* db = Commun::currentDB.get();
    if (!db) {
        RapportOuProgramme(services_.erreurs)
            .Erreur(mrtDatabase::ConnectionError, lsCommuns::kErreurSQL(),
                    lsCommuns::kMessageSQL() + u'\r' + lsCommuns::kErreurConnexionSQL());
        return false;
    }
    // Lists that found the link gone leave the film unread: the connection has just failed, and its error
    // is the one told.
    const std::shared_ptr<mrtDBRecord> lu = lienPerdu_ ? nullptr : db->ReadID(id, true);
    // A read that returns no record is refused even when the error code is 0, as there would be
    // nothing to copy below.
    if (lienPerdu_ || db->errorCode() != 0 || !lu) {
        // A server that did not answer, or a file another program holds locked, is named as such.
        if (const std::optional<ErreurEcriture> muet =
                db->BaseVerrouillee() ? ErreurEcritureNommee(*db) : ErreurServeurMuet(*db))
            RapportOuProgramme(services_.erreurs).Erreur(muet->code, muet->titre, muet->detail);
        else
            RapportOuProgramme(services_.erreurs)
                .Erreur(db->errorCode(), lsCommuns::kErreurSQL(),
                        lsCommuns::kMessageSQL() + u'\r' + db->errorMessage());
        return false;
    }
    // The editor's own copy: a later read on the connection must not change the film edited here.
    *MonFilm = *lu;
    topTitle_->setCaption(MPref2::kEditer());
    setWindowTitle(topTitle_->caption());
    RemplirFiche();
    return true;
}

// Compares with each entry's data, not its visible text, and ignores letter case. The loop runs to
// the end, so the last match wins: with "DVD" at 0 and "dvd" at 3, the value "Dvd" selects 3. No
// match gives -1, which clears the selection.
void WEdition::PositionneComboBox(QComboBox* combo, const QString& value) {
    int trouve = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString().compare(value, Qt::CaseInsensitive) == 0)
            trouve = i;
    }
    combo->setCurrentIndex(trouve);
}

// A second call for the same control replaces its pair, so filling the form again leaves no stale
// text behind.
void WEdition::retenir(QObject* controle, const QString& stocke, const QString& montre) {
    retenus_.insert(controle, {stocke, montre});
}

// Chooses between the stored text and the typed one. With 12.5 stored and 12,50 shown, a field
// still reading 12,50 gives 12.5, while one changed to 13 gives 13. Text changed and then put back
// counts as untouched. A control with nothing retained is always read as typed.
QString WEdition::texteSaisi(const QObject* controle, const QString& actuel, bool zoneTexte) const {
    const auto it = retenus_.constFind(controle);
    if (it != retenus_.cend() && it->second == actuel)
        return it->first; // untouched: the stored text, byte for byte
    // Letters pasted apart from their accents (as some systems and pages write them) are stored composed, so
    // that the film is found, sorted and listed as the same text typed.
    const QString compose = actuel.normalized(QString::NormalizationForm_C);
    if (!zoneTexte)
        return Commun::SurUneLigne(compose); // as the field shows it
    return Commun::SautsEnCR(compose);       // the program's line break
}

// Fills the controls from the record and retains what each text control shows. The shown text is
// read back from the control after setting it, because a control may alter what it is given;
// comparing with the original value would then make an untouched field look edited.
void WEdition::montrerFiche(const FicheFilm& f) {
    const auto ligne = [this](QLineEdit* champ, const QString& valeur) {
        champ->setText(valeur);
        retenir(champ, valeur, champ->text());
    };
    // A price shows two decimals and gives back the stored amount in full while left alone.
    const auto prix = [this](QLineEdit* champ, const QString& valeur, const QString& stocke) {
        champ->setText(valeur);
        retenir(champ, stocke, champ->text());
    };
    // Reads back through the same TexteSaisi that LireFiche uses; another reader could return
    // different line breaks and break the comparison.
    const auto zone = [this](QPlainTextEdit* z, const QString& valeur) {
        mrtTextArea::DefinirTexte(z, valeur);
        retenir(z, valeur, mrtTextArea::TexteSaisi(z));
    };
    // A stored value shows as it is, also when the list holds it in another letter case or not at all.
    const auto liste = [this](QComboBox* combo, const QString& valeur) {
        // With "dvd" stored and "DVD" in the list, this selects "DVD"; the texts differ, so the
        // box is then given "dvd" and a save does not change the case.
        PositionneComboBox(combo, valeur);
        if (combo->currentText() != valeur)
            combo->setEditText(valeur);
        retenir(combo, valeur, combo->currentText());
    };
    ligne(efTitreVF_, f.titreVF);
    ligne(efTitreVO_, f.titreVO);
    liste(cbGenre_, f.genre);
    liste(cbPays_, f.pays);
    liste(cbSupport_, f.support);
    liste(cbLangue_, f.langues);
    liste(cbSousTitres_, f.sousTitres);
    liste(cbEdition_, f.edition);
    ligne(efNbDVD_, f.nombreSupport);
    ligne(efAnnee_, f.annee);
    pbZone_->setText(f.zone);
    pmNote_->setCurrentIndex(f.note);
    cbFilmVu_->setChecked(f.filmVu);
    ligne(efDuree_, f.duree);
    liste(cbAudio_, f.audio);
    zone(efActeurs_, f.acteurs);
    zone(efRealisateurs_, f.realisateurs);
    zone(efSynopsis_, f.synopsis);
    zone(efCommentaires_, f.commentaires);
    zone(efBonus_, f.bonus);
    ligne(efReference_, f.reference);
    ligne(efBAChemin_, f.baChemin);
    // The link's kind has no control of its own. It lives in this member and must change together
    // with the path.
    sBAType = f.baType;
    ligne(efMediaChemin_, f.mediaChemin);
    sMediaType = f.mediaType;
    liste(cbEntreeType_, f.entreeType);
    ligne(efDateAchat_, f.entreeDate);
    prix(efPrixAchat_, f.entreePrix, f.entreePrixStocke);
    cbLieuAchat_->setEditText(f.entreeSource);
    retenir(cbLieuAchat_, f.entreeSource, cbLieuAchat_->currentText());
    if (f.sortie) {
        cbVendu_->setChecked(true); // opens the sale group with today's date, replaced below
        ligne(efDateVente_, f.sortieDate);
        prix(efPrixVente_, f.sortiePrix, f.sortiePrixStocke);
        cbLieuVente_->setEditText(f.sortieDestinataire);
        retenir(cbLieuVente_, f.sortieDestinataire, cbLieuVente_->currentText());
        cbSortieType_->setEditText(f.sortieType);
        retenir(cbSortieType_, f.sortieType, cbSortieType_->currentText());
    } else {
        // Clearing a box that is already clear emits no toggle signal, so the sale fields are
        // emptied here directly.
        cbVendu_->setChecked(false);
        efDateVente_->clear();
        efPrixVente_->clear();
        cbLieuVente_->setEditText(QString());
        cbSortieType_->setEditText(QString());
    }
    image = f.affiche;
    afficheIllisible_ = f.afficheIllisible;
    // Records whether the unreadable poster stays. LireFiche derives retirerAffiche back from
    // these two flags: an unreadable poster no longer kept is one to remove.
    afficheIllisibleGardee_ = f.afficheIllisible && !f.retirerAffiche;
    texteTailleAffiche();
    activerBoutonsAffiche(!image.isNull());
    if (image.isNull()) {
        cAffiche_->EraseBackdrop();
        cAfficheEdition_->EraseBackdrop();
    } else {
        cAffiche_->SetBackdrop(image, false, QString());
        cAfficheEdition_->SetBackdrop(image, false, QString());
    }
}

// Shows MonFilm afresh, overwriting anything typed and not yet saved.
void WEdition::RemplirFiche() {
    montrerFiche(Fiche::DepuisFilm(*MonFilm, reglages_));
}

// Gathers the form without changing it. Each control is also the key to its retained pair, so
// texteSaisi must receive the very control that montrerFiche filled.
FicheFilm WEdition::LireFiche() const {
    FicheFilm f;
    const auto ligne = [this](const QLineEdit* c) { return texteSaisi(c, c->text(), false); };
    const auto zone = [this](const QPlainTextEdit* z) {
        return texteSaisi(z, mrtTextArea::TexteSaisi(z), true);
    };
    const auto liste = [this](const QComboBox* c) { return texteSaisi(c, c->currentText(), false); };
    f.titreVF = ligne(efTitreVF_);
    f.titreVO = ligne(efTitreVO_);
    f.genre = liste(cbGenre_);
    f.pays = liste(cbPays_);
    f.annee = ligne(efAnnee_);
    f.duree = ligne(efDuree_);
    // No chosen entry gives index -1, which is stored as note 0.
    f.note = pmNote_->currentIndex() < 0 ? 0 : pmNote_->currentIndex();
    f.filmVu = cbFilmVu_->isChecked();
    f.synopsis = zone(efSynopsis_);
    f.acteurs = zone(efActeurs_);
    f.realisateurs = zone(efRealisateurs_);
    f.commentaires = zone(efCommentaires_);
    f.reference = ligne(efReference_);
    f.support = liste(cbSupport_);
    f.nombreSupport = ligne(efNbDVD_);
    f.edition = liste(cbEdition_);
    f.zone = pbZone_->text();
    f.langues = liste(cbLangue_);
    f.sousTitres = liste(cbSousTitres_);
    f.audio = liste(cbAudio_);
    f.bonus = zone(efBonus_);
    // A link's path is the one chosen, as the system names it: a tab or a line break in it stays.
    f.baChemin = efBAChemin_->text();
    f.baType = sBAType;
    f.mediaChemin = efMediaChemin_->text();
    f.mediaType = sMediaType;
    f.entreeType = liste(cbEntreeType_);
    f.entreeSource = liste(cbLieuAchat_);
    // Dates skip the retained pair: the date shown is the one checked and saved.
    f.entreeDate = Commun::SurUneLigne(efDateAchat_->text());
    f.entreePrix = ligne(efPrixAchat_);
    f.sortie = cbVendu_->isChecked();
    f.sortieType = liste(cbSortieType_);
    f.sortieDestinataire = liste(cbLieuVente_);
    f.sortieDate = Commun::SurUneLigne(efDateVente_->text());
    f.sortiePrix = ligne(efPrixVente_);
    f.affiche = image;
    f.afficheIllisible = afficheIllisible_;
    f.retirerAffiche = afficheIllisible_ && !afficheIllisibleGardee_;
    return f;
}

// Controler completes the record as well as judging it. The save reads the form again and not this
// copy, which is why the completed prices are put back into the fields.
bool WEdition::ControleFiche() {
    FicheFilm f = LireFiche();
    const Fiche::ResultatControle resultat = Fiche::Controler(f, reglages_);
    // The empty prices now read "0,00", whatever else failed.
    if (efPrixAchat_->text().isEmpty())
        efPrixAchat_->setText(f.entreePrix);
    if (efPrixVente_->text().isEmpty())
        efPrixVente_->setText(f.sortiePrix);
    if (resultat.valide())
        return true;
    // All the failures arrive together in one detail text, so the user sees a single message.
    RapportOuProgramme(services_.erreurs)
        .Erreur(0, lsCommuns::kLesErreursSuivantesSeSontProduites(), resultat.detail);
    return false;
}

bool WEdition::EnregistrerFilm() {
    mrtDatabase* db = Commun::currentDB.get();
    if (!db) {
        RapportOuProgramme(services_.erreurs)
            .Erreur(mrtDatabase::ConnectionError, lsCommuns::kErreurConnexionSQL(), lsCommuns::kMessageSQL());
        return false;
    }
    // Only a server can keep the user waiting, so a SQLite file gets no notice.
    std::optional<AttenteServeur> attente;
    if (!db->IsSQLite())
        attente.emplace(lsDBErreurs::kAttenteServeurMySQL(), nullptr);
    const Fiche::ResultatEnregistrement resultat =
        Fiche::Enregistrer(*db, Action, *MonFilm, LireFiche(), reglages_);
    // The notice is taken down before any error is shown, so that the two do not overlap.
    attente.reset();
    // Errors are told before the outcome is tested, so a save that succeeded with some errors
    // still reports them.
    for (const Fiche::ErreurEnregistrement& e : resultat.erreurs)
        RapportOuProgramme(services_.erreurs).Erreur(e.code, e.titre, e.detail);
    if (!resultat.ok)
        return false;
    // Reached only after a successful save. Without a host the film is stored just the same and
    // nothing is refreshed.
    if (services_.hote)
        Fiche::RafraichirHote(*services_.hote, *MonFilm, Fiche::EstAjout(Action));
    return true;
}

// accept() makes exec return Accepted, which EditerFilm turns into true.
void WEdition::PBOk_Action() {
    if (!ControleFiche())
        return;
    // A failed save leaves the editor open with what was typed; its dialogs said what failed.
    if (EnregistrerFilm())
        accept();
}

// Names the base class on purpose: a plain reject() would call the override below, which calls
// this method again without end.
void WEdition::PBAnnuler_Action() {
    QDialog::reject();
}

// Qt also comes here for Escape and for closing the window, so those take the same path as the
// Cancel button.
void WEdition::reject() {
    PBAnnuler_Action();
}

// The places are applied again at every showing, after the base class has handled it.
void WEdition::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    appliquerPlaces();
}
