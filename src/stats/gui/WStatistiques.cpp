/*
 * Drives the statistics window. Selecting a row in the list picks one of three pages and starts
 * its calculation. The category counts and the purchase and sale totals run as background jobs,
 * while the database size is read directly on the interface thread. Each calculation goes through
 * occuper() on its way in and liberer() on its way out. In between, a job writes into a shared
 * result that its probe reads only after the job has ended. The figures then go to the labels, the
 * legend and the chart, and also become the accessible description of the selected row.
 */
#include "stats/gui/WStatistiques.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "core/Commun.h"
#include "core/SaisieRetenue.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"
#include "stats/CalculVolumetrie.h"
#include "stats/Taches.h"
#include "stats/gui/ControlesStatistiques.h"
#include "stats/lsStats.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidgetItem>
#include <algorithm>

namespace {

// True if cle equals one of cles, ignoring case. The literals are decoded as UTF-8, which accented
// keys such as "Année" need in order to match.
bool cleParmi(const QString& cle, std::initializer_list<const char*> cles) {
    for (const char* c : cles)
        if (cle.compare(QString::fromUtf8(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// For these keys selectionChangee() checks the sold films box and hides it, so the user cannot
// turn it off. The strings must stay equal, apart from case, to what the list's Cle() returns.
bool statistiqueSortie(const QString& cle) {
    return cleParmi(cle, {"Type de la sortie", "Destinataire de la sortie", "Tranche de prix de la sortie",
                          "Date de la sortie"});
}

// Keys for which the label sorting box is offered; the box is hidden for every other row.
bool statistiqueTriable(const QString& cle) {
    return cleParmi(cle, {"Date de l'entrée", "Date de la sortie", "Année", "Note"});
}

} // namespace

// The order matters: services_ is set first because the form already reads FormatBase(), the
// controls exist before anything is connected to them, and the list is filled last because
// selecting its first row starts a calculation at once.
WStatistiques::WStatistiques(Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("WStatistiques"));
    setWindowTitle(lsMenus::kMenuStatistiques());
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    creerControles();

    // Single shot: a probe that finds its job still running arms the timer again itself, so no
    // tick comes once the result has been taken.
    timerStatistiques_.setSingleShot(true);
    timerStatistiques_.setInterval(100);
    timerAchatVente_.setSingleShot(true);
    timerAchatVente_.setInterval(100);
    connect(&timerStatistiques_, &QTimer::timeout, this, &WStatistiques::sondeStatistiques);
    connect(&timerAchatVente_, &QTimer::timeout, this, &WStatistiques::sondeAchatVente);
    connect(cbFilmsSortis_, &QCheckBox::toggled, this, &WStatistiques::filmsSortisChange);
    connect(cbTriLibelles_, &QCheckBox::toggled, this, &WStatistiques::CalculStatistiques);
    // Changing the choice toggles both radio buttons, one off and one on. Reacting only to the one
    // turned on rebuilds the legend once. No new count is needed, since etat_ can give either form
    // of the figures.
    connect(rbPourcentages_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            AfficheLegende();
    });
    connect(rbValeurs_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            AfficheLegende();
    });
    connect(pbOK_, &QPushButton::clicked, this, &QDialog::accept);
    liste_->installEventFilter(this);
    // In a Qt item view, mouse events go to the viewport and key events to the view itself, so the
    // filter has to sit on both.
    liste_->viewport()->installEventFilter(this);
    remplirListe();
}

WStatistiques::~WStatistiques() {
    // A job never outlives its window: each is asked to stop and waited for.
    timerStatistiques_.stop();
    timerAchatVente_.stop();
    tacheStatistiques_.Arreter();
    tacheAchatVente_.Arreter();
}

void WStatistiques::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    QWidget* parent = hote.FenetreHote();
    const ContexteFenetre& contexte = demande.Contexte();
    const ReglagesProfil& reglages = ReglagesOuProgramme(contexte.reglages);
    Services s;
    // The connection, separator and currency are read once here. A window already open keeps these
    // values if the preferences change.
    s.connexion = contexte.Connexion();
    s.typeBase = s.connexion.type;
    s.format.separateur =
        reglages.ValeurProfil(QStringLiteral("preferences_generales/separateur_decimal")).toString();
    s.format.monnaie = reglages.ValeurProfil(QStringLiteral("preferences_generales/monnaie")).toString();
    // The callback keeps only the address of the report object, which must therefore outlive the
    // window and any report still queued.
    s.erreur = [erreurs = &RapportOuProgramme(contexte.erreurs)](qint64 code, const QString& titre,
                                                                 const QString& detail) {
        erreurs->Erreur(code, titre, detail);
    };
    // No pointer is kept: the window deletes itself when closed, through WA_DeleteOnClose.
    auto* w = new WStatistiques(std::move(s), parent);
    w->show();
}

// Any type other than "MySQL", in whatever case, gets the local SQLite label, an empty type
// included.
QString WStatistiques::FormatBase() const {
    return services_.typeBase.compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("MySQL")
               : lsCommuns::kSQLIteLocale();
}

void WStatistiques::remplirListe() {
    liste_->Remplir();
    indexVolumetrie_ = 1;
    indexAchatVente_ = liste_->rowCount() - 1;
    // Connected after Remplir(), so filling the list starts nothing. The selectRow() below then
    // goes through selectionChangee() and runs the size count before the window is shown.
    connect(liste_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WStatistiques::selectionChangee);
    liste_->selectRow(indexVolumetrie_);
}

void WStatistiques::selectionChangee() {
    const int ligne = liste_->LigneSelectionnee();
    // Two cases are refused: no row selected, and another row chosen during a calculation. The
    // selectRow() below can call this method again, but with ligne equal to derniereLigne_, so
    // that call returns early and the recursion ends.
    if (ligne < 0 || (listeOccupee_ && ligne != derniereLigne_)) {
        // One row stays selected, the one being counted while a job runs.
        if (derniereLigne_ >= 0)
            liste_->selectRow(derniereLigne_);
        return;
    }
    if (ligne == derniereLigne_)
        return;
    derniereLigne_ = ligne;
    const QString cle = liste_->Cle(ligne);
    // setChecked() emits toggled, which leads to filmsSortisChange(). Without this flag, going
    // from "Date de la sortie" to "Note" would start a count there and then a second one at the
    // end of this method.
    bMiseAJourCBSortis_ = true;
    if (statistiqueSortie(cle)) {
        cbFilmsSortis_->hide();
        cbFilmsSortis_->setChecked(true);
    } else {
        cbFilmsSortis_->setChecked(false);
        cbFilmsSortis_->show();
    }
    cbTriLibelles_->setVisible(statistiqueTriable(cle));
    bMiseAJourCBSortis_ = false;
    decrireLigne({});
    // Stacked pages: 0 holds the totals, 1 the chart with its legend and options, 2 the database
    // size. Every row that is neither of the two special ones is a category count.
    if (ligne == indexAchatVente_) {
        pages_->setCurrentIndex(0);
        CalculAchatVente();
    } else if (ligne == indexVolumetrie_) {
        pages_->setCurrentIndex(2);
        CalculVolumetrie();
    } else {
        pages_->setCurrentIndex(1);
        CalculStatistiques();
    }
}

// Recounts only for a change made by the user on a category row; the two special rows do not use
// this option.
void WStatistiques::filmsSortisChange() {
    const int ligne = liste_->LigneSelectionnee();
    if (ligne != indexAchatVente_ && ligne != indexVolumetrie_ && !bMiseAJourCBSortis_)
        CalculStatistiques();
}

// Enters the busy state; each call needs a later liberer(). Pass true for options to disable the
// options group as well, so that no option can start a second count. liberer() does not enable
// that group again: sondeStatistiques() does.
void WStatistiques::occuper(bool options) {
    // Must be read before anything is disabled, because Qt moves the focus away from a control
    // that becomes disabled.
    focusAvantCalcul_ = focusWidget();
    roue_->show();
    stEtat_->setText(lsStats::kCalculEnCours());
    canvas_->hide();
    pbOK_->setEnabled(false);
    // Disabled, the list would send the focus away and back, and a screen reader would say both moves.
    listeOccupee_ = true;
    if (options)
        gbOptions_->setEnabled(false);
}

// Leaves the busy state. The focus goes back only if the earlier control still exists (QPointer
// turns null otherwise), is enabled again and has lost the focus in the meantime.
void WStatistiques::liberer() {
    roue_->hide();
    stEtat_->clear();
    canvas_->show();
    pbOK_->setEnabled(true);
    listeOccupee_ = false;
    // Disabling the control that had the focus moved the focus away.
    if (focusAvantCalcul_ && focusAvantCalcul_->isEnabled() && focusAvantCalcul_ != focusWidget())
        focusAvantCalcul_->setFocus(Qt::OtherFocusReason);
    focusAvantCalcul_.clear();
}

// Builds a reporter that can be called from any thread. It copies the callback and captures no
// window pointer, and the application object is the context, so a queued report does not depend on
// this window still existing.
Signaleur WStatistiques::signaleur() const {
    // Reports are shown on the interface thread; the job goes on meanwhile.
    return [erreur = services_.erreur](qint64 code, const QString& titre, const QString& detail) {
        if (!erreur)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [erreur, code, titre, detail] { erreur(code, titre, detail); },
            Qt::QueuedConnection);
    };
}

// Starts a count for the selected row with the current options. It is also called directly by the
// sorting box, with no change of row, which is why the old legend and row description are cleared
// here.
void WStatistiques::CalculStatistiques() {
    occuper(true);
    // The row the list comes to is told once it describes the figures.
    liste_->RetenirLaLigne(true);
    for (int k = 0; k <= 10; ++k) {
        cTranche_[k]->hide();
        stLegende_[k]->hide();
    }
    decrireLigne({});
    OptionsStatistiques options;
    options.type = liste_->Cle(liste_->LigneSelectionnee());
    options.filmsSortis = cbFilmsSortis_->isChecked();
    options.triLibelles = cbTriLibelles_->isChecked();
    options.monnaie = services_.format.monnaie;
    // Shared by the job and the window. The job fills it on its own thread, and the window reads
    // it only once EnCours() is false, so no lock is used.
    auto resultat = std::make_shared<ResultatCategories>();
    if (!tacheStatistiques_.Demarrer([connexion = services_.connexion, options, resultat,
                                      erreur = signaleur()](const std::atomic<bool>& arret) {
            *resultat = TacheStatistiques(connexion, options, arret, erreur);
        }))
        signaleur()(-1, lsCommuns::kErreur(), lsCommuns::kTravailNonDemarre());
    resultat_ = resultat;
    ++demarrees_;
    // Armed even if the job could not start: the probe is what ends the busy state, and the result
    // it then publishes is the default one.
    timerStatistiques_.start();
}

void WStatistiques::sondeStatistiques() {
    if (tacheStatistiques_.EnCours()) {
        timerStatistiques_.start();
        return;
    }
    if (resultat_)
        etat_.Publier(*resultat_);
    resultat_.reset();
    // Publier() must come first, since the legend is built from etat_. The options group is
    // enabled before liberer(), which gives the focus back only to an enabled control, for example
    // the box that started the count.
    AfficheLegende();
    gbOptions_->setEnabled(true);
    liberer();
    liste_->RetenirLaLigne(false);
    canvas_->repaint();
}

void WStatistiques::CalculAchatVente() {
    pages_->setCurrentIndex(0);
    occuper(false);
    for (QLabel* l : totaux9_)
        l->clear();
    // The optional stays empty until the job stores its texts, so the probe can tell a missing
    // result from a real one.
    auto totaux = std::make_shared<std::optional<TextesAchatVente>>();
    if (!tacheAchatVente_.Demarrer([connexion = services_.connexion, format = services_.format, totaux,
                                    erreur = signaleur()](const std::atomic<bool>&) {
            *totaux = TacheAchatVente(connexion, format, erreur);
        }))
        signaleur()(-1, lsCommuns::kErreur(), lsCommuns::kTravailNonDemarre());
    totaux_ = totaux;
    ++demarrees_;
    timerAchatVente_.start();
}

void WStatistiques::sondeAchatVente() {
    if (tacheAchatVente_.EnCours()) {
        timerAchatVente_.start();
        return;
    }
    // With no result, all nine labels show the texts of Indisponibles() instead of staying blank.
    const TextesAchatVente t =
        totaux_ && totaux_->has_value() ? **totaux_ : TextesAchatVente::Indisponibles();
    totaux_.reset();
    // Same order as totaux9_ and TextesTotaux(): 0 to 2 purchases, 3 to 5 sales, 6 to 8 the whole
    // collection. Change the three together.
    const QString* textes[] = {&t.sTotalAchat,     &t.sTotalDVDAchetes, &t.sPrixMoyenAchat,
                               &t.sPrixTotalVente, &t.sNbDVDVendus,     &t.sPrixMoyenVente,
                               &t.sCoutTotal,      &t.sNbDVDTotal,      &t.sPrixMoyen};
    for (int k = 0; k < 9; ++k)
        totaux9_[k]->setText(*textes[k]);
    if (liste_->LigneSelectionnee() == indexAchatVente_)
        // As the page shows them, from its top down: the whole collection's first.
        decrireLigne(lecturePage({legendesTotaux_[6], legendesTotaux_[7], legendesTotaux_[8],
                                  legendesTotaux_[0], legendesTotaux_[1], legendesTotaux_[2],
                                  legendesTotaux_[3], legendesTotaux_[4], legendesTotaux_[5]}));
    liberer();
}

// Runs to its end before returning, with no job or timer. With no open database the labels keep
// their earlier texts and no row is described, but the busy state is still released.
void WStatistiques::CalculVolumetrie() {
    occuper(false);
    // The counts are read here and now (a server that does not answer holds them to its time-out): the
    // busy state is drawn before them.
    if (isVisible())
        repaint();
    if (Commun::currentDB) {
        // The leading :: is needed: inside the class, the bare names would find the member
        // functions CalculVolumetrie() and TextesVolumetrie().
        const ::TextesVolumetrie t =
            ::CalculVolumetrie(*Commun::currentDB, services_.typeBase, services_.connexion.fichier);
        // A database that could not be counted shows why, and no figure.
        const QString textes[] = {t.films, t.affiches, t.emprunts, t.poidsAffiches,
                                  t.erreur.isEmpty() ? t.informations : t.erreur};
        for (int k = 0; k < 5; ++k)
            volumetrie_[k]->setText(textes[k]);
        // The additional information reads alone, as the window's text: not again with the row.
        decrireLigne(lecturePage({legendesVolumetrie_.cbegin(), legendesVolumetrie_.cend()}));
    }
    liberer();
}

void WStatistiques::AfficheLegende() {
    // Hides all eleven lines first, so that a shorter legend leaves none of the previous one on
    // screen.
    for (int k = 0; k <= 10; ++k) {
        cTranche_[k]->hide();
        stLegende_[k]->hide();
    }
    const QList<std::pair<QString, QString>> parties = etat_.PartiesLegende(rbPourcentages_->isChecked());
    QStringList lignes;
    // A label's own direction stays inside it (a right-to-left mark in a name): its figure reads as it is.
    const auto isole = [](const QString& libelle) -> QString {
        return QChar(0x2068) + libelle + QChar(0x2069);
    };
    for (const auto& [libelle, chiffre] : parties)
        lignes << libelle + chiffre;
    // k indexes the label and swatch arrays directly, so PartiesLegende() must give at most 11
    // parts.
    for (int k = 0; k < lignes.size(); ++k) {
        // The form shrinks a caption's letters to fit its line, down to 7 points: a label wider than its line
        // even then is cut before its figure, which always shows, the whole line in its tooltip.
        QFont petite = stLegende_[k]->font();
        petite.setPointSizeF(7);
        const QFontMetrics mesure(petite);
        const int place = stLegende_[k]->contentsRect().width();
        const QString& chiffre = parties[k].second;
        const bool coupe = mesure.horizontalAdvance(lignes[k]) > place;
        stLegende_[k]->setText(
            isole(coupe ? mesure.elidedText(parties[k].first, Qt::ElideRight,
                                            std::max(0, place - mesure.horizontalAdvance(chiffre)))
                        : parties[k].first) +
            chiffre);
        // An empty tooltip removes the one left by an earlier, longer label on the same line.
        stLegende_[k]->setToolTip(coupe ? BulleTexte(isole(parties[k].first) + chiffre) : QString());
        // Heard without the marks, as the chart's swatch says it.
        stLegende_[k]->setAccessibleName(lignes[k]);
        stLegende_[k]->show();
        cTranche_[k]->setAccessibleName(lignes[k]);
        cTranche_[k]->show();
    }
    NommerGraphique(lignes);
    decrireLigne(lignes.isEmpty() ? lsStats::kPasDeDonnees() : lignes.join(QStringLiteral(", ")));
}

void WStatistiques::NommerGraphique(const QStringList& lignes) {
    // A screen reader hears the chart with its figures, as the legend gives them.
    canvas_->setAccessibleName(lignes.isEmpty()
                                   ? lsStats::kPasDeDonnees()
                                   : NomDEtiquette(lsStats::kGraphique()) + QStringLiteral(": ") +
                                         lignes.join(QStringLiteral(", ")));
}

// Each caption's accessible name already includes its figure, linked to it when the form was
// built. Call this after the value labels are set, or the old figures are read.
QString WStatistiques::lecturePage(const QList<QLabel*>& legendes) {
    QStringList lues;
    for (QLabel* l : legendes)
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l))
            lues << i->text(QAccessible::Name);
    return lues.join(QStringLiteral(", "));
}

void WStatistiques::decrireLigne(const QString& chiffres) {
    // The chart takes no focus: its figures are the description of the list's row whose page shows them,
    // which a screen reader says with the row. The other rows describe nothing.
    const int ligne = chiffres.isEmpty() ? -1 : liste_->LigneSelectionnee();
    for (int k = 0; k < liste_->rowCount(); ++k)
        if (QTableWidgetItem* item = liste_->item(k, 0))
            item->setData(Qt::AccessibleDescriptionRole, k == ligne ? chiffres : QString());
    // The descriptions are stored in any case; the change event is sent only when an assistive
    // tool is active and a row is described.
    if (ligne < 0 || !QAccessible::isActive())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(liste_);
    QAccessibleInterface* cellule =
        table && table->tableInterface() ? table->tableInterface()->cellAt(ligne, 0) : nullptr;
    if (cellule) {
        QAccessibleEvent e(cellule, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
    }
}

// The timers count too: a job that ends 30 ms after its start stays busy until the 100 ms probe
// has shown its result.
bool WStatistiques::Occupee() const {
    return tacheStatistiques_.EnCours() || tacheAchatVente_.EnCours() || timerStatistiques_.isActive() ||
           timerAchatVente_.isActive();
}

// Filled by position, so it relies on the field order of TextesAchatVente.
TextesAchatVente WStatistiques::TextesTotaux() const {
    const auto t = [this](int k) { return totaux9_[k]->text(); };
    return {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}

QStringList WStatistiques::TextesVolumetrie() const {
    QStringList l;
    for (const QLabel* v : volumetrie_)
        l << v->text();
    return l;
}

// Returning true swallows the event before the list sees it. Only events that SaisieRetenue()
// picks out are held, and only while busy; the rest, such as painting, pass on.
bool WStatistiques::eventFilter(QObject* objet, QEvent* e) {
    if (listeOccupee_ && Commun::SaisieRetenue(e))
        return true;
    return QDialog::eventFilter(objet, e);
}

void WStatistiques::reject() {
    // Escape closes like Close, never while a job runs.
    if (pbOK_->isEnabled())
        QDialog::reject();
}
