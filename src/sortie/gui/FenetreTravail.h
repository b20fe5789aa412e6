#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "db/TravailFilms.h"

#include <QDialog>
#include <QList>

class HotePrincipal;
class RapportErreurs;
class ReglagesProfil;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class mrtDatabase;

// What a window that runs a job over films works with. Every member may be left empty.
struct ServicesTravail {
    // The main window, told what changed at the end (none: nothing is refreshed).
    HotePrincipal* hote = nullptr;
    QWidget* parent = nullptr;
    // The profile's database; none: the shared connection.
    mrtDatabase* base = nullptr;
    TravailFilms::Cadence cadence;
    // The profile's settings and where errors go; none: the program's.
    ReglagesProfil* reglages = nullptr;
    RapportErreurs* erreurs = nullptr;
};

// A sheet whose OK runs a `TravailFilms` over the chosen films. Its bottom bar has two pages: the
// choice (OK, Cancel) and the progress (bar, count, Stop). While the job runs, Escape is Stop and
// the window closes once the job has ended.
class FenetreTravail : public QDialog {
    Q_OBJECT
public:
    ~FenetreTravail() override;

    void PBArreter_Action();

    const QList<qint64>& Films() const { return films_; }
    // The job under way or ended; none before OK.
    TravailFilms* Travail() const { return travail_; }

    QPushButton* PBOK() const { return pbOK_; }
    QPushButton* PBAnnuler() const { return pbAnnuler_; }
    QPushButton* PBArreter() const { return pbArreter_; }
    QProgressBar* PBEtat() const { return pbEtat_; }
    QLabel* STEtat() const { return stEtat_; }

Q_SIGNALS:
    // The job ended and the main window was told; the window closes next.
    void Fin(const QString& bilan);

public Q_SLOTS:
    void reject() override;

protected:
    FenetreTravail(const QList<qint64>& films, ServicesTravail services, const QString& titre, QSize taille);

    // The header band across the window's width, with the window's title.
    void creerBandeau();
    // The bar's two pages in `pile`, the form's foot: the choice, then the progress. Their controls are
    // placed by the window; the first page is shown.
    QWidget* creerBarre(QStackedWidget* pile);
    // Once the form is built: its captions fitted and named, the bar kept in view below its body.
    void finirFormulaire();
    // Shows the progress page and starts `operation` over the films; `terminer` follows its end.
    // False, and nothing done, without a database.
    bool lancer(TravailFilms::Operation operation, TravailFilms::OperationGroupee groupee = nullptr);
    virtual void terminer() = 0;
    // The end every window shares: the status bar's words, the failures in one dialog, `Fin`, close.
    void conclure(const QString& bilan);
    // The database's loss stopped the job before it changed a film, or with its link gone: reading the films
    // again for the main window would only try the connection once more (and leave its list empty).
    bool perdueSansChangement() const;
    ReglagesProfil& reglagesProfil() const;
    RapportErreurs& erreurs() const;

    QList<qint64> films_;
    ServicesTravail services_;
    FormulaireFixe formulaire_{this};
    TravailFilms* travail_ = nullptr;
    QStackedWidget* pile_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbAnnuler_ = nullptr;
    QPushButton* pbArreter_ = nullptr;
    QProgressBar* pbEtat_ = nullptr;
    QLabel* stEtat_ = nullptr;

private:
    void progression(qsizetype position, qsizetype total);

    QSize taille_;
};
