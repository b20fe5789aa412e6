/*
 * Runs a job over a list of films behind a dialog and reports how it ended. A derived window
 * builds its form with creerBandeau, creerBarre and finirFormulaire, then hands an operation to
 * lancer, which creates travail_ and shows the progress page. From there the job's signals drive
 * the window: Progression updates the bar, and Termine calls the derived terminer, from which
 * conclure can report and close. travail_ stays set after the job ends, so that its results can
 * still be read.
 */
#include "sortie/gui/FenetreTravail.h"

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"
#include "sortie/SortieFilms.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

// The QDialog base is initialised first, so the parent is read from `services` before the move
// empties it.
FenetreTravail::FenetreTravail(const QList<qint64>& films, ServicesTravail services, const QString& titre,
                               QSize taille)
    : QDialog(services.parent), films_(films), services_(std::move(services)), taille_(taille) {
    // The shared connection may be null as well; lancer then refuses to start.
    if (!services_.base)
        services_.base = Commun::currentDB.get();
    setWindowTitle(titre);
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    formulaire_.Dimensionner(taille);
}

FenetreTravail::~FenetreTravail() = default;

ReglagesProfil& FenetreTravail::reglagesProfil() const {
    return ReglagesOuProgramme(services_.reglages);
}

RapportErreurs& FenetreTravail::erreurs() const {
    return RapportOuProgramme(services_.erreurs);
}

void FenetreTravail::creerBandeau() {
    auto* bandeau = formulaire_.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"),
                                        QRect(0, 0, taille_.width(), 45));
    bandeau->setCaption(windowTitle());
    bandeau->setTextColor(Qt::white);
}

QWidget* FenetreTravail::creerBarre(QStackedWidget* pile) {
    pile_ = pile;
    auto* choix = new QWidget(pile);
    pbAnnuler_ = new QPushButton(lsCommuns::kAnnuler(), choix);
    pbAnnuler_->setObjectName(QStringLiteral("PBAnnuler"));
    pbOK_ = new QPushButton(lsCommuns::kOK(), choix);
    pbOK_->setObjectName(QStringLiteral("PBOK"));
    pbOK_->setDefault(true);
    auto* progres = new QWidget(pile);
    pbEtat_ = new QProgressBar(progres);
    pbEtat_->setObjectName(QStringLiteral("PBEtat"));
    pbEtat_->setRange(0, 100);
    pbEtat_->setValue(0);
    pbEtat_->setTextVisible(false);
    stEtat_ = new QLabel(progres);
    stEtat_->setObjectName(QStringLiteral("STEtat"));
    QFont etat = stEtat_->font();
    etat.setBold(true);
    stEtat_->setFont(etat);
    DonnerPetitePolice(stEtat_);
    pbArreter_ = new QPushButton(lsCommuns::kArreter(), progres);
    pbArreter_->setObjectName(QStringLiteral("PBArreter"));
    // The order of insertion numbers the pages: 0 is the choice, shown now, and 1 the progress,
    // which lancer selects.
    pile->addWidget(choix);
    pile->addWidget(progres);
    pile->setCurrentIndex(0);

    connect(pbAnnuler_, &QPushButton::clicked, this, &FenetreTravail::reject);
    connect(pbArreter_, &QPushButton::clicked, this, &FenetreTravail::PBArreter_Action);
    return choix;
}

void FenetreTravail::finirFormulaire() {
    // pile_ is set by creerBarre, which must have run before.
    formulaire_.DeclarerPied({pile_});
    formulaire_.AjusterLegendes();
}

bool FenetreTravail::lancer(TravailFilms::Operation operation, TravailFilms::OperationGroupee groupee) {
    if (!services_.base)
        return false;
    pile_->setCurrentIndex(1);
    // The window is the job's parent, so the job lives until the window is destroyed and conclure
    // can still question it.
    travail_ = new TravailFilms(*services_.base, films_, std::move(operation), services_.cadence, this);
    if (groupee)
        travail_->Grouper(std::move(groupee));
    // The grouping, the connections and the first "0/n" all come before Demarrer, so that no
    // signal of the job is missed or overwritten.
    connect(travail_, &TravailFilms::Progression, this, &FenetreTravail::progression);
    connect(travail_, &TravailFilms::Termine, this, &FenetreTravail::terminer);
    progression(0, films_.size());
    travail_->Demarrer();
    return true;
}

void FenetreTravail::progression(qsizetype position, qsizetype total) {
    // The maximum goes first because QProgressBar ignores a value outside its range: with the
    // initial 0 to 100, position 150 of 250 would not show.
    pbEtat_->setMaximum(int(total));
    pbEtat_->setValue(int(position));
    stEtat_->setText(QString::number(position) + u'/' + QString::number(total));
}

void FenetreTravail::PBArreter_Action() {
    if (travail_)
        travail_->Arreter();
}

void FenetreTravail::reject() {
    // While a job runs, Escape stops it; the window closes when it has ended.
    if (travail_) {
        if (travail_->EnCours())
            travail_->Arreter();
        // This also covers a job that has ended but whose window is not closed yet: closing is
        // left to conclure, so its report and `Fin` are not bypassed.
        return;
    }
    QDialog::reject();
}

// With three films changed and the link still open this is false, as the main window then has
// something to read again. A travail_ implies a base, since lancer starts nothing without one.
bool FenetreTravail::perdueSansChangement() const {
    return travail_ && travail_->Perte() && (travail_->Faits().isEmpty() || !services_.base->LienOuvert());
}

void FenetreTravail::conclure(const QString& bilan) {
    // Hidden first, so that the sheet is not left on screen behind the error report.
    hide();
    if (services_.hote)
        services_.hote->MessageBarreEtat(bilan);
    // The films named by their titles while the database still gives them; once the link is gone or the
    // database refuses a read (a file locked by another program: each read would wait the lock out again), by
    // the titles the list shows, else by their IDs, no new connection tried for them.
    bool lire = services_.base->LienOuvert();
    // `lire` is captured by reference and shared by the calls: after one refused read, the films
    // named later skip the database too.
    const Sortie::NomFilm nom = [this, &lire](qint64 id) {
        if (lire) {
            const std::optional<QStringList> titre =
                services_.base->ReadFilmTexts(id, {QStringLiteral("TitreVF")});
            if (titre && !titre->isEmpty() && !titre->first().isEmpty())
                return titre->first();
            // A read that succeeds with an empty title keeps `lire` true, so just that film falls
            // back to the list's title or its ID.
            lire = titre || (services_.base->LienOuvert() && !services_.base->BaseRefuse());
        }
        const QString liste = services_.hote ? services_.hote->TitreFilm(id) : QString();
        return liste.isEmpty() ? QString::number(id) : liste;
    };
    // The films left start at the job's position: with 10 films and position 4, mid(4) gives the
    // last six. Echecs() passes the full count, since the lines are cut to the first ones.
    if (const std::optional<TravailFilms::EchecBase>& perte = travail_->Perte()) {
        // One report for the films left, not one per film.
        const QStringList echecs = Sortie::LignesEchecs(travail_->EchecsParFilm(), nom);
        erreurs().Erreur(perte->code, lsCommuns::kErreurSQL(),
                         Sortie::DetailPerte(bilan, perte->message, films_.mid(travail_->Position()), echecs,
                                             travail_->Echecs(), nom));
    } else if (travail_->Echecs() > 0) {
        erreurs().Erreur(0, lsCommuns::kLesErreursSuivantesSeSontProduites(),
                         Sortie::DetailEchecs(bilan, Sortie::LignesEchecs(travail_->EchecsParFilm(), nom),
                                              travail_->Echecs()));
    }
    // Listeners hear of the end after the report and before the dialog closes.
    Q_EMIT Fin(bilan);
    QDialog::accept();
}
