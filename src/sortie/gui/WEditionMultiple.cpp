/*
 * Edits one set of values for several films and writes the ticked fields into them as a single
 * job. The constructor builds the rows, blanks the fields and only then connects the change
 * signals, so that from there on a change to a field ticks its apply box. PBOK_Action reads the
 * form into a SaisieMultiple, checks it and hands the operation to the base window's job, keeping
 * a copy in saisie_. When the job ends, terminer uses that copy to decide whether films have to
 * leave the current view. Once travail_ is set, OK does nothing more.
 */
#include "sortie/gui/WEditionMultiple.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/CommunNombres.h"
#include "core/NomsControles.h"
#include "core/RapportErreurs.h"
#include "core/SautsDeLigne.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/lsDB.h"
#include "db/mrtDatabase.h"
#include "filmlist/gui/ValueListControls.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesProfil.h"
#include "sortie/SortieFilms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// The name is set here because ligne later passes objectName() on to the form. With a null parent
// the control belongs to nobody until ligne puts it in its group, so a control created that way
// has to go through ligne.
template <class T> T* creer(QWidget* parent, const char* nom) {
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(nom));
    return c;
}

mrtComboBox* combo(const char* nom) {
    auto* c = creer<mrtComboBox>(nullptr, nom);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

// formatDates_ is read once, at opening: the check at OK and the operation that writes then use
// the same format, even if the preference changes meanwhile.
WEditionMultiple::WEditionMultiple(const QList<qint64>& films, ServicesEditionMultiple services)
    : FenetreTravail(films, std::move(services), lsPrincipal::kEditionMultiple(), QSize(767, 526)),
      formatDates_(
          reglagesProfil().ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString()) {
    setObjectName(QStringLiteral("WEditionMultiple"));
    CreateControls();
    Event_Open();
    // Values set while the window is built tick nothing.
    suivreChangements();
    // The focus starts in the first field, which shows it, rather than on its apply box, which has no caption
    // to show it on: a Space there would tick it unseen.
    efReference_->setFocus(Qt::OtherFocusReason);
}

WEditionMultiple::~WEditionMultiple() = default;

// With no film selected it returns without showing anything. exec() comes back once the window has
// closed, and the window is a local variable, so its job can still be asked for afterwards and the
// window goes on return.
void WEditionMultiple::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    const QList<qint64> films = hote.FilmsSelectionnes();
    if (films.isEmpty())
        return;
    ServicesEditionMultiple s;
    s.hote = &hote;
    s.parent = hote.FenetreHote();
    s.reglages = demande.Contexte().reglages;
    s.erreurs = demande.Contexte().erreurs;
    WEditionMultiple w(films, s);
    w.exec();
    // The rows are redrawn after every closing: a run redraws them itself, before its summary.
    if (!w.Travail())
        hote.MettreAJourSelection();
}

// Places one field with its apply box and label, at coordinates counted from the group's corner.
// The field must have its object name already. Its box is stored under the field's number in
// applique_, where CBC, and through it cocher and LireSaisie, find it again. An empty label, as
// for the seen box, puts the field itself at x = 34.
void WEditionMultiple::ligne(QGroupBox* groupe, ChampMultiple champ, const QString& libelle,
                             QWidget* champWidget, int y, int largeur, int hauteur) {
    FormulaireFixe& f = formulaire_;
    // The group's places are in the form's coordinates; a row's are in the group's.
    const QRect g = f.Place(groupe);
    const auto place = [&g](int x, int haut, int l, int h) { return QRect(g.x() + x, g.y() + haut, l, h); };
    const int i = static_cast<int>(champ);
    auto* boite = f.CaseACocher(groupe, QStringLiteral("CBC") + EditionMultiple::Colonne(champ), QString(),
                                false, place(10, y + 2, 20, 20));
    DonnerPetitePolice(boite);
    applique_[i] = boite;
    // Named by the field it applies: the label beside the field, or the field's own caption.
    QString champNom = libelle;
    if (auto* b = qobject_cast<QAbstractButton*>(champWidget); champNom.isEmpty() && b)
        champNom = b->text();
    boite->setAccessibleName(NomsControles::kAppliquerChamp().arg(NomDEtiquette(champNom)));
    int etiquette = groupe == gbEntree_ ? 78 : 80;
    QLabel* legende = nullptr;
    if (!libelle.isEmpty()) {
        // A label longer than its column (a translation) takes the room it needs, its field moving right
        // as far as the group's edge allows; past that the form shrinks its letters. In the design's
        // points, as the places are: measured at the design's font, so that the places do not depend on
        // the font the window opens with.
        const int libre = std::max(0, g.width() - 10 - (40 + etiquette + largeur));
        QFont mesure = groupe->font();
        if (EchelleFormulaires::Facteur() > 1)
            mesure.setPointSizeF(EchelleFormulaires::kPointsConception);
        const int besoin = int(std::ceil(QFontMetrics(mesure).size(Qt::TextSingleLine, libelle).width()));
        // In a 360-wide group with a 200-wide field and a label of 80, libre is 360 - 10 - 320 =
        // 30: a text needing 70 keeps 80, one needing 95 gets 95 and one needing 140 stops at 110.
        // The field then ends at 40 + 110 + 200 = 350, which leaves a margin of 10. libre is never
        // negative, so the upper bound cannot fall below the lower one, as std::clamp requires.
        etiquette = std::clamp(besoin, etiquette, etiquette + libre);
        legende = f.Etiquette(groupe, QString(), libelle, place(34, y, etiquette, 24), Qt::AlignRight);
    }
    champWidget->setParent(groupe);
    f.Ajouter(champWidget, champWidget->objectName(),
              place(libelle.isEmpty() ? 34 : 40 + etiquette, y, largeur, hauteur));
    if (legende)
        NommerChamp(legende, champWidget);
}

void WEditionMultiple::CreateControls() {
    FormulaireFixe& f = formulaire_;
    creerBandeau();

    stMessageEntete_ =
        f.Etiquette(this, QStringLiteral("STMessageEntete"), QStringLiteral("Untitled"), {15, 52, 448, 20});
    QFont gras = stMessageEntete_->font();
    gras.setBold(true);
    stMessageEntete_->setFont(gras);

    gbSupport_ = f.Ajouter(new QGroupBox(lsDB::kDBSupport(), this), QStringLiteral("GBSupport"),
                           QRect(15, 76, 360, 268));
    gbEntree_ = f.Ajouter(new QGroupBox(lsPrincipal::kEntree(), this), QStringLiteral("GBEntree"),
                          QRect(15, 350, 360, 120));
    gbInformationsFilm_ = f.Ajouter(new QGroupBox(lsPrincipal::kInformationsFilm(), this),
                                    QStringLiteral("GBInformationsFilm"), QRect(392, 76, 360, 394));

    using C = ChampMultiple;
    efReference_ = creer<mrtTextField>(nullptr, "EFReference");
    ligne(gbSupport_, C::Reference, lsDB::kDBReference(), efReference_, 26);
    cbSupport_ = combo("CBSupport");
    ligne(gbSupport_, C::Support, lsDB::kDBSupport(), cbSupport_, 56);
    cbEdition_ = combo("CBEdition");
    ligne(gbSupport_, C::Edition, lsDB::kDBEdition(), cbEdition_, 86);
    efNbDVD_ = creer<mrtTextField>(nullptr, "EFNbDVD");
    DonnerPetitePolice(efNbDVD_);
    efNbDVD_->setMaxLength(2);
    // The count is at most two digits and may be empty; the arrows keep to the same range, 0 to
    // 99.
    efNbDVD_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), efNbDVD_));
    ligne(gbSupport_, C::NombreSupport, lsDB::kDBNombreSupport(), efNbDVD_, 116, 32);
    // The arrows stand right of the count's field.
    const QRect nombre = f.Place(efNbDVD_);
    // The place is worked out from the field as it was really placed, because a long label may
    // have pushed it to the right. With the label at 80 the field covers x = 135 to 166, so the
    // arrows start at 169; their two heights of 12 make up the field's 24.
    haut_ = f.Ajouter(creer<QToolButton>(gbSupport_, "UpDownArrows1Up"), QStringLiteral("UpDownArrows1Up"),
                      QRect(nombre.right() + 3, nombre.y(), 14, 12));
    bas_ = f.Ajouter(creer<QToolButton>(gbSupport_, "UpDownArrows1Down"), QStringLiteral("UpDownArrows1Down"),
                     QRect(nombre.right() + 3, nombre.y() + 12, 14, 12));
    // A click on an arrow leaves the focus where it is, and Tab passes over both.
    for (QToolButton* fleche : {haut_, bas_})
        fleche->setFocusPolicy(Qt::NoFocus);
    haut_->setArrowType(Qt::UpArrow);
    bas_->setArrowType(Qt::DownArrow);
    haut_->setAccessibleName(NomsControles::kAugmenterChamp().arg(NomDEtiquette(lsDB::kDBNombreSupport())));
    bas_->setAccessibleName(NomsControles::kDiminuerChamp().arg(NomDEtiquette(lsDB::kDBNombreSupport())));
    pbZone_ = creer<PBSelectionZone>(nullptr, "PBZone");
    ligne(gbSupport_, C::Zone, lsDB::kDBZone(), pbZone_, 146, 70);
    cbLangue_ = combo("CBLangue");
    ligne(gbSupport_, C::Langues, lsDB::kDBLangues(), cbLangue_, 176);
    cbSousTitres_ = combo("CBSousTitres");
    ligne(gbSupport_, C::SousTitres, lsDB::kDBSousTitres(), cbSousTitres_, 206);
    cbAudio_ = combo("CBAudio");
    ligne(gbSupport_, C::Audio, lsDB::kDBAudio(), cbAudio_, 236);

    cbGenre_ = combo("CBGenre");
    ligne(gbInformationsFilm_, C::Genre, lsDB::kDBGenre(), cbGenre_, 26);
    cbPays_ = combo("CBPays");
    ligne(gbInformationsFilm_, C::Pays, lsDB::kDBPays(), cbPays_, 56);
    efAnnee_ = creer<mrtTextField>(nullptr, "EFAnnee");
    efAnnee_->setMaxLength(4);
    ligne(gbInformationsFilm_, C::Annee, lsDB::kDBAnnee(), efAnnee_, 86, 60);
    efCommentaires_ = creer<QPlainTextEdit>(nullptr, "EFCommentaires");
    // Tab goes on to the next field instead of putting a tab character into the comments.
    efCommentaires_->setTabChangesFocus(true);
    efCommentaires_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ligne(gbInformationsFilm_, C::Commentaires, lsDB::kDBCommentaires(), efCommentaires_, 116, 200, 185);
    pmNote_ = creer<QComboBox>(nullptr, "PMNote");
    for (int n = 0; n <= 10; ++n)
        pmNote_->addItem(QString::number(n));
    pmNote_->setCurrentIndex(0);
    ligne(gbInformationsFilm_, C::Note, lsDB::kDBNote(), pmNote_, 308, 56);
    const QRect note = f.Place(pmNote_);
    f.Etiquette(gbInformationsFilm_, QStringLiteral("STsur10"), QStringLiteral("/10"),
                {note.right() + 5, note.y(), 30, 24});
    cbFilmVu_ = creer<QCheckBox>(nullptr, "CBFilmVu");
    cbFilmVu_->setText(lsPrincipal::kFilmVisionne());
    // The mixed state stands for no choice made yet, and LireSaisie reports it as Indetermine.
    cbFilmVu_->setTristate(true);
    cbFilmVu_->setCheckState(Qt::PartiallyChecked);
    ligne(gbInformationsFilm_, C::FilmVu, QString(), cbFilmVu_, 340, 197);

    cbEntreeType_ = combo("CBEntreeType");
    ligne(gbEntree_, C::EntreeType, lsCommuns::kType(), cbEntreeType_, 26);
    cbEntreeSource_ = combo("CBEntreeSource");
    ligne(gbEntree_, C::EntreeSource, lsPrincipal::kSource(), cbEntreeSource_, 56);
    efDateAchat_ = creer<mrtTextField>(nullptr, "EFDateAchat");
    ligne(gbEntree_, C::EntreeDate, lsCommuns::kDate(), efDateAchat_, 86, 110);

    auto* pile = f.Ajouter(creer<QStackedWidget>(this, "PPBarreEtat"), QStringLiteral("PPBarreEtat"),
                           QRect(0, 475, 767, 51));
    // creerBarre comes before the buttons, the progress bar and the status text are placed: they
    // are the base window's members, and the lines below already use them.
    QWidget* choix = creerBarre(pile);
    auto* attention = f.Etiquette(choix, QStringLiteral("STAttention"),
                                  lsPrincipal::kAttentionModificationMultiple(), {15, 489, 448, 22});
    DonnerPetitePolice(attention);
    CouleursLisibles::Texte(attention, QColor(243, 23, 13));
    f.Ajouter(pbAnnuler_, QRect(580, 486, 80, 28));
    f.Ajouter(pbOK_, QRect(670, 486, 80, 28));
    f.Ajouter(pbEtat_, QRect(15, 490, 188, 20));
    f.Ajouter(stEtat_, QRect(215, 490, 336, 20));
    f.Ajouter(pbArreter_, QRect(670, 486, 80, 28));

    connect(pbOK_, &QPushButton::clicked, this, &WEditionMultiple::PBOK_Action);
    connect(haut_, &QToolButton::clicked, this, &WEditionMultiple::UpDownArrows1_Up);
    connect(bas_, &QToolButton::clicked, this, &WEditionMultiple::UpDownArrows1_Down);
    // Up and Down in the count step it as its arrows do, which the keyboard does not reach.
    new QShortcut(QKeySequence(Qt::Key_Up), efNbDVD_, this, &WEditionMultiple::UpDownArrows1_Up,
                  Qt::WidgetShortcut);
    // The widget context limits both keys to the time when the count has the focus; elsewhere Up
    // and Down keep their usual work in the lists and the comments.
    new QShortcut(QKeySequence(Qt::Key_Down), efNbDVD_, this, &WEditionMultiple::UpDownArrows1_Down,
                  Qt::WidgetShortcut);
    finirFormulaire();
}

void WEditionMultiple::Event_Open() {
    const QString table = reglagesProfil().Table(QStringLiteral("films"));
    const std::pair<QComboBox*, const char*> listes[] = {{cbSupport_, "Support"},
                                                         {cbEdition_, "Edition"},
                                                         {cbLangue_, "Langues"},
                                                         {cbSousTitres_, "SousTitres"},
                                                         {cbAudio_, "Audio"},
                                                         {cbGenre_, "Genre"},
                                                         {cbPays_, "Pays"},
                                                         {cbEntreeType_, "EntreeType"},
                                                         {cbEntreeSource_, "EntreeSource"}};
    ValueListControls::PopulateComboBoxes(services_.base, listes, table);
    for (const auto& [c, colonne] : listes) {
        // A combo box selects its first entry as it is filled, which would look like a value
        // shared by the films. No index and an empty text leave the field blank.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    stMessageEntete_->setText(
        Commun::LibelleDynamique(lsPrincipal::kPourLesFilmsSelectionnes(), QString::number(films_.size())));
}

// It ticks and never unticks: emptying a field again leaves its box ticked, and the user unticks
// it by hand to leave the field out.
void WEditionMultiple::cocher(ChampMultiple c) {
    CBC(c)->setChecked(true);
}

void WEditionMultiple::suivreChangements() {
    using C = ChampMultiple;
    // Connects one control's change signal to its box. The inner lambda takes no argument, so
    // signals that carry a text, an index or nothing all fit the same helper.
    const auto suivre = [this](auto* controle, auto signal, C champ) {
        connect(controle, signal, this, [this, champ] { cocher(champ); });
    };
    // textChanged also fires when the code sets the text, where textEdited would not: this is how
    // a step of the arrows ticks the count's box.
    suivre(efReference_, &QLineEdit::textChanged, C::Reference);
    suivre(cbSupport_, &QComboBox::editTextChanged, C::Support);
    suivre(cbEdition_, &QComboBox::editTextChanged, C::Edition);
    suivre(efNbDVD_, &QLineEdit::textChanged, C::NombreSupport);
    suivre(pbZone_, &PBSelectionZone::ValueChanged, C::Zone);
    suivre(cbLangue_, &QComboBox::editTextChanged, C::Langues);
    suivre(cbSousTitres_, &QComboBox::editTextChanged, C::SousTitres);
    suivre(cbAudio_, &QComboBox::editTextChanged, C::Audio);
    suivre(cbGenre_, &QComboBox::editTextChanged, C::Genre);
    suivre(cbPays_, &QComboBox::editTextChanged, C::Pays);
    suivre(efAnnee_, &QLineEdit::textChanged, C::Annee);
    suivre(efCommentaires_, &QPlainTextEdit::textChanged, C::Commentaires);
    // Fires only when the index really changes: picking the 0 already shown ticks nothing, so
    // applying a note of 0 from the start takes a tick by hand.
    suivre(pmNote_, &QComboBox::currentIndexChanged, C::Note);
    suivre(cbEntreeType_, &QComboBox::editTextChanged, C::EntreeType);
    suivre(cbEntreeSource_, &QComboBox::editTextChanged, C::EntreeSource);
    suivre(efDateAchat_, &QLineEdit::textChanged, C::EntreeDate);
    // The seen box leaves its mixed state at the first click and keeps two states from then on.
    connect(cbFilmVu_, &QCheckBox::clicked, this, [this] {
        // From the mixed state the first click leads to Checked, and with the third state then
        // switched off the next ones alternate between Unchecked and Checked. clicked does not
        // come from setCheckState, so the correction below does not call this lambda again.
        if (cbFilmVu_->isTristate()) {
            cbFilmVu_->setTristate(false);
            if (cbFilmVu_->checkState() == Qt::PartiallyChecked)
                cbFilmVu_->setCheckState(Qt::Checked);
        }
        cocher(C::FilmVu);
    });
}

// From 7 it shows 8; at 99, the most that two digits hold, it beeps and leaves the text alone.
void WEditionMultiple::UpDownArrows1_Up() {
    const int n = int(Commun::LectureNombre(efNbDVD_->text()));
    if (n >= 99) {
        QApplication::beep();
        return;
    }
    efNbDVD_->setText(QString::number(n + 1));
}

// From 1 it shows 0, and at 0 it beeps instead of going negative.
void WEditionMultiple::UpDownArrows1_Down() {
    const int n = int(Commun::LectureNombre(efNbDVD_->text()));
    if (n <= 0) {
        QApplication::beep();
        return;
    }
    efNbDVD_->setText(QString::number(n - 1));
}

// Copies the whole form, ticked fields or not, each text with its tick, and changes no control.
// PBOK_Action checks and writes the same copy, so the two steps cannot see different values.
SaisieMultiple WEditionMultiple::LireSaisie() const {
    using C = ChampMultiple;
    SaisieMultiple s;
    const auto prendre = [this, &s](C c, const QString& texte) {
        s[c].appliquer = CBC(c)->isChecked();
        s[c].texte = texte;
    };
    // A one-line field gives what it shows.
    const auto ligne = [](const QString& texte) { return Commun::SurUneLigne(texte); };
    prendre(C::Reference, ligne(efReference_->text()));
    prendre(C::Support, ligne(cbSupport_->currentText()));
    prendre(C::Edition, ligne(cbEdition_->currentText()));
    prendre(C::NombreSupport, ligne(efNbDVD_->text()));
    prendre(C::Zone, pbZone_->text());
    prendre(C::Langues, ligne(cbLangue_->currentText()));
    prendre(C::SousTitres, ligne(cbSousTitres_->currentText()));
    prendre(C::Audio, ligne(cbAudio_->currentText()));
    prendre(C::Genre, ligne(cbGenre_->currentText()));
    prendre(C::Pays, ligne(cbPays_->currentText()));
    prendre(C::Annee, ligne(efAnnee_->text()));
    // The comments may hold several lines, so they do not go through SurUneLigne.
    prendre(C::Commentaires, mrtTextArea::TexteSaisi(efCommentaires_));
    prendre(C::Note, pmNote_->currentText());
    // Only the tick matters here: this field has no text, and its value is set in filmVu by the
    // switch below.
    prendre(C::FilmVu, QString());
    prendre(C::EntreeType, ligne(cbEntreeType_->currentText()));
    prendre(C::EntreeSource, ligne(cbEntreeSource_->currentText()));
    prendre(C::EntreeDate, ligne(efDateAchat_->text()));
    // Indetermine can come with a ticked apply box, when the user ticks that box by hand without
    // having clicked the seen box.
    switch (cbFilmVu_->checkState()) {
    case Qt::Checked:
        s.filmVu = SaisieMultiple::Vu::Oui;
        break;
    case Qt::Unchecked:
        s.filmVu = SaisieMultiple::Vu::Non;
        break;
    case Qt::PartiallyChecked:
        s.filmVu = SaisieMultiple::Vu::Indetermine;
        break;
    }
    return s;
}

// Reads, checks and starts the job in that order, so a fault in the date or the year stops it
// before any film is written.
void WEditionMultiple::PBOK_Action() {
    if (travail_)
        return;
    // The field being edited loses the focus before the form is read, so anything it does at that
    // moment is already in the values.
    efReference_->setFocus();
    const SaisieMultiple s = LireSaisie();
    // With nothing to apply the window closes as after a success; no job exists then, and Ouvrir
    // redraws the selection itself.
    if (s.Vide()) {
        accept();
        return;
    }
    const EditionMultiple::Faute faute = EditionMultiple::Controler(s, formatDates_);
    if (faute.genre == EditionMultiple::Faute::Genre::Date) {
        erreurs().Erreur(0, faute.titre, faute.detail);
        efDateAchat_->clear();
        // This comes after clear(), because emptying the field is itself a change that ticks the
        // box again. Left unticked, the date is out of the next OK unless the user enters one.
        CBC(ChampMultiple::EntreeDate)->setChecked(false);
        efDateAchat_->setFocus();
        return;
    }
    // Unlike the date, the year keeps its text and its tick, for the user to correct in place.
    if (faute.genre == EditionMultiple::Faute::Genre::Annee) {
        erreurs().Erreur(0, faute.titre, faute.detail);
        efAnnee_->setFocus();
        return;
    }
    if (!lancer(EditionMultiple::Operation(s, formatDates_)))
        return;
    // Kept for terminer, which compares the fields written with the current search.
    saisie_ = s;
    for (QGroupBox* g : {gbInformationsFilm_, gbSupport_, gbEntree_})
        g->setEnabled(false);
}

void WEditionMultiple::terminer() {
    // The selected rows are redrawn first: their redraw empties the status bar's message that follows.
    // Films whose write may have been stored (a commit that lost the link) are read again with those written.
    const QList<qint64> touches = travail_->Faits() + travail_->Incertains();
    // When perdueSansChangement() holds the redraw is skipped, unless a film is in doubt: its row
    // is then read again to show what was really stored. Without a host only the summary remains.
    if (services_.hote && (!perdueSansChangement() || !travail_->Incertains().isEmpty())) {
        services_.hote->MettreAJourSelection();
        // A view that picks films by a field written ("Movies not seen", a saved search on the genre) loses
        // the films it no longer picks.
        if (!touches.isEmpty() &&
            EditionMultiple::RechercheTouchee(saisie_, services_.hote->RechercheCourante()))
            services_.hote->RetirerSortisDeLaVue(touches);
    }
    // The summary counts as done the films in Faits() alone, not the doubtful ones. The last
    // argument tells a deletion from other work; WSortirFilm passes its suppression_ there.
    conclure(Sortie::Bilan(travail_->Faits().size(), travail_->Echecs(), false));
}
