#include "scripts/gui/WGestionScripts.h"

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "core/gui/CouleursLisibles.h"

#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "core/lsRechercheInternet.h"
#include "core/lsSiteWeb.h"
#include "db/lsmrtDB.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/MPref2.h"
#include "reseau/AccesReseau.h"
#include "scripts/RequetesReseau.h"
#include "scripts/lsScripts.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

namespace {

// The list and the scripts may stay idle for a minute before their transfer is given up.
constexpr int kDelaiListe = 60000;

QColor CouleurAction(ActionScript action, bool coche) {
    if (!coche)
        return QApplication::palette().color(QPalette::Text);
    switch (action) {
    case ActionScript::Supprimer:
        return QColor(0xFF0000);
    case ActionScript::Ajouter:
        return QColor(0x339900);
    case ActionScript::MettreAJour:
        return QColor(0x0F7FFE);
    default:
        break;
    }
    return QApplication::palette().color(QPalette::Text);
}

DossiersScripts DossiersProgramme(const QString& base) {
    const QDir scripts(MPref2::PreferencesGetScriptFolder());
    return {scripts.filePath(QStringLiteral("Actifs")), scripts.filePath(QStringLiteral("Inactifs")),
            QString(), base, MPref2::PreferencesGetTemporaryFolder()};
}

} // namespace

WGestionScripts::WGestionScripts(QList<LigneGestionScript> lignes, DossiersScripts dossiers,
                                 RequetesScript& telechargeur, QWidget* parent)
    : QDialog(parent), gestion_(std::move(lignes), std::move(dossiers), telechargeur) {
    setWindowTitle(lsRechercheInternet::kGestionScripts());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormulaireFixe& f = formulaire_;
    // Taller, the window gives the list the room; its foot stays at the bottom.
    f.Dimensionner({580, 400}, true, {580, 400});

    auto* icone = f.Ajouter(new QLabel(this), QStringLiteral("Canvas1"), {20, 14, 48, 48});
    icone->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(48, 48));
    icone->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* titre = f.Etiquette(this, QStringLiteral("StaticText1"),
                                lsRechercheInternet::kMisesAJourScriptsDisponibles(), {87, 14, 473, 48});
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    // A longer translation goes on to a second line rather than being cut.
    titre->setWordWrap(true);

    liste_ = f.Ajouter(new QTableWidget(0, 5, this), QStringLiteral("LBListeScripts"), {20, 74, 540, 276},
                       Verrous{true, true, true, true});
    liste_->setAccessibleName(lsRechercheInternet::kListeScripts());
    liste_->setHorizontalHeaderLabels({QStringLiteral(" "), lsPrincipal::kAction(), lsScripts::kNom(),
                                       lsRechercheInternet::kInstalle(), lsRechercheInternet::kDisponible()});
    ColonnesAuProrata(liste_, {25, 100, 240, 75, 85}, {540, 276}, 17);
    liste_->horizontalHeader()->setStretchLastSection(true);
    liste_->verticalHeader()->hide();
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setTabKeyNavigation(false);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setShowGrid(false);
    // Typed letters find a script by its name.
    ClavierListeACocher(liste_, 0, 1, 2);
    CouleursLisibles::FiletSousLesLignes(liste_, QColor(0xEE, 0xEE, 0xEE), QColor(0x33, 0x33, 0x33));

    pages_ = f.Ajouter(new QStackedWidget(this), QStringLiteral("PagePanel1"), {0, 352, 580, 48});
    // In the window already, so that Update is made the window's default, which Cancel gives back when Tab
    // leaves it.
    auto* page1 = new QWidget(pages_);
    auto* page2 = new QWidget(pages_);
    pages_->addWidget(page1);
    pages_->addWidget(page2);
    annuler_ = f.Bouton(page1, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {348, 360, 90, 20});
    ok_ = f.Bouton(page1, QStringLiteral("PBOK"), lsmrtDB::kMettreAJour(), {450, 360, 110, 20});
    ok_->setDefault(true);
    progression_ = f.Ajouter(new QProgressBar(page2), QStringLiteral("ProgressBar1"), {20, 360, 91, 20});
    progression_->setTextVisible(false);
    // Two lines, for a failure's reason after the file and the server it names; whole in its tooltip.
    etat_ = f.Etiquette(page2, QStringLiteral("STEtat"), QString(), {123, 354, 345, 44});
    QFont petit = etat_->font();
    petit.setBold(true);
    etat_->setFont(petit);
    etat_->setWordWrap(true);
    annulerFermer_ =
        f.Bouton(page2, QStringLiteral("PBAnnulerFermer"), lsCommuns::kAnnuler(), {480, 360, 80, 20});
    f.DeclarerPied({pages_});
    f.AjusterLegendes();

    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        pages_->setCurrentIndex(1);
        liste_->setEnabled(false);
        annulerFermer_->setDefault(true);
        gestion_.Lancer();
    });
    connect(annulerFermer_, &QPushButton::clicked, this, &WGestionScripts::PBAnnulerFermer_Action);
    connect(liste_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!remplissage_ && item->column() == 0)
            gestion_.Cocher(item->row(), item->checkState() == Qt::Checked);
    });
    gestion_.changement = [this] { actualiser(); };
    remplir();
}

WGestionScripts::~WGestionScripts() {
    gestion_.changement = nullptr;
}

void WGestionScripts::remplir() {
    remplissage_ = true;
    const auto& lignes = gestion_.Lignes();
    liste_->setRowCount(int(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        const LigneGestionScript& l = lignes.at(i);
        auto* coche = new QTableWidgetItem;
        coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        liste_->setItem(i, 0, coche);
        liste_->setItem(i, 1, new QTableWidgetItem);
        liste_->setItem(i, 2, new QTableWidgetItem(l.nom));
        for (int c = 3; c <= 4; ++c) {
            const QString v = c == 3 ? l.installee : l.disponible;
            auto* item = new QTableWidgetItem(v.isEmpty() ? QStringLiteral("-") : v);
            item->setTextAlignment(Qt::AlignCenter);
            liste_->setItem(i, c, item);
        }
    }
    remplissage_ = false;
    actualiser();
}

void WGestionScripts::actualiser() {
    remplissage_ = true;
    const auto& lignes = gestion_.Lignes();
    for (int i = 0; i < lignes.size() && i < liste_->rowCount(); ++i) {
        liste_->item(i, 0)->setCheckState(lignes.at(i).coche ? Qt::Checked : Qt::Unchecked);
        QTableWidgetItem* action = liste_->item(i, 1);
        action->setText(gestion_.TexteAction(i));
        action->setForeground(CouleurAction(lignes.at(i).action, lignes.at(i).coche));
    }
    remplissage_ = false;
    progression_->setMaximum(std::max(1, gestion_.maximum));
    progression_->setValue(gestion_.progression);
    etat_->setText(gestion_.statut);
    etat_->setToolTip(BulleTexte(gestion_.statut));
    const bool fini = termine();
    // The outcome is said with the button that closes: a screen reader reads a label only when asked, and
    // reads a button's description as the focus comes to it, which it comes to again.
    annulerFermer_->setAccessibleDescription(fini ? gestion_.statut : QString());
    if (fini && annulerFermer_->hasFocus()) {
        annulerFermer_->clearFocus();
        annulerFermer_->setFocus(Qt::OtherFocusReason);
    }
    progression_->setVisible(gestion_.etat == GestionScripts::Etat::Telechargement);
    // Once the process no longer runs the status takes the progress bar's room, up to the button.
    if (fini && FormulaireFixe::Place(etat_).left() != 20)
        formulaire_.Deplacer(etat_, {20, 354, 448, 44});
    annulerFermer_->setText(fini ? lsCommuns::kFermer() : lsCommuns::kAnnuler());
}

bool WGestionScripts::termine() const {
    // Stopped on an error, ended or cancelled: nothing runs any more.
    return gestion_.etat == GestionScripts::Etat::Termine || gestion_.etat == GestionScripts::Etat::Annule ||
           gestion_.etat == GestionScripts::Etat::Arrete;
}

void WGestionScripts::PBAnnulerFermer_Action() {
    if (termine()) {
        accept();
        return;
    }
    gestion_.Annuler();
}

void WGestionScripts::reject() {
    // Escape closes the first page and a process that no longer runs; while it runs the buttons decide.
    if (pages_->currentIndex() == 0 || termine())
        QDialog::reject();
}

namespace {

QString FichierListe() {
    return QDir(MPref2::PreferencesGetCacheFolder()).filePath(QStringLiteral("marovinta_scripts.xml"));
}

// The requests of one list download, held by the network manager: a download still waiting when the
// manager goes (the program quits) goes with it.
class DemandeListe : public QObject {
public:
    explicit DemandeListe(QNetworkAccessManager& gestionnaire)
        : QObject(&gestionnaire), requetes(gestionnaire, nullptr, QString(), kDelaiListe) {}
    RequetesReseau requetes;
};

// Asks for a fresh list without waiting: its requests go once it is answered.
void DemanderListe(const QString& base, const QString& version, AccesReseau& reseau) {
    auto* demande = new DemandeListe(*reseau.URLConnectionVersion());
    TelechargerListeScripts(demande->requetes, base, version, FichierListe(),
                            [demande](bool) { demande->deleteLater(); });
}

} // namespace

bool WGestionScripts::VerifierLancement(const QString& base, const QString& version, AccesReseau& reseau,
                                        QList<LigneGestionScript>* proposees) {
    const DossiersScripts dossiers = DossiersProgramme(base);
    const auto lignes =
        VerificationScripts::VerifierScripts(FichierListe(), dossiers.actifs, dossiers.inactifs);
    // Offered when something is to be done: a removal of a script only the user has waits for him to ask.
    if (lignes &&
        std::any_of(lignes->cbegin(), lignes->cend(), [](const LigneGestionScript& l) { return l.coche; })) {
        if (proposees)
            *proposees = *lignes;
        return true;
    }
    DemanderListe(base, version, reseau);
    return false;
}

bool WGestionScripts::VerifierEtAfficher(QWidget* parent, const QString& base, const QString& version,
                                         AccesReseau& reseau) {
    const DossiersScripts dossiers = DossiersProgramme(base);
    const auto lignes =
        VerificationScripts::VerifierScripts(FichierListe(), dossiers.actifs, dossiers.inactifs);
    return afficher(parent, lignes.value_or(QList<LigneGestionScript>()), dossiers, version, reseau);
}

bool WGestionScripts::afficher(QWidget* parent, const QList<LigneGestionScript>& lignes,
                               const DossiersScripts& dossiers, const QString& version, AccesReseau& reseau) {
    DemanderListe(dossiers.base, version, reseau);
    if (lignes.isEmpty())
        return false;
    RequetesReseau telechargeur(*reseau.URLConnectionScripts(), nullptr, QString(), kDelaiListe);
    WGestionScripts fenetre(lignes, dossiers, telechargeur, parent);
    fenetre.exec();
    return true;
}

RegistreFenetres::Ouvreur WGestionScripts::Ouvreur(const QString& base, const QString& version,
                                                   AccesReseau& reseau) {
    return [base, version, &reseau](HotePrincipal& hote, DemandeFenetre& demande) {
        const DemandeGestionScripts* d = demande.RequeteSi<DemandeGestionScripts>();
        if (d && d->proposees) {
            afficher(hote.FenetreHote(), *d->proposees, DossiersProgramme(base), version, reseau);
        } else {
            VerifierEtAfficher(hote.FenetreHote(), base, version, reseau);
        }
    };
}

RegistreFenetres::Ouvreur WGestionScripts::OuvreurLancement(const QString& base, const QString& version,
                                                            AccesReseau& reseau) {
    return [base, version, &reseau](HotePrincipal& hote, DemandeFenetre&) {
        QList<LigneGestionScript> proposees;
        if (!VerifierLancement(base, version, reseau, &proposees))
            return;
        DemandeFenetre gestion;
        gestion.Requete<DemandeGestionScripts>().proposees = proposees;
        hote.OuvrirFenetre(Fenetres::kGestionScripts, gestion);
    };
}
