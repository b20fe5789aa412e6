#pragma once

#include "db/TravailFilms.h"
#include "editor/ControleFiche.h"

#include <QList>
#include <QString>
#include <functional>

class mrtDatabase;
class ReglagesProfil;
class mrtDBRecord;

// The active profile's settings that taking films out uses.
struct ReglagesSortie {
    QString formatDates; // "JJ/MM/AAAA", "MM/JJ/AAAA" or "AAAA-MM-JJ"
    QString separateurDecimal;
    QString monnaie;
    bool confirmerSuppression = true;
    bool triSansArticles = false;

    // Read from the active profile; a missing confirmation setting reads as true.
    static ReglagesSortie Profil(const ReglagesProfil& reglages);
};

// The out values as typed in the take-out window.
struct ParametresSortie {
    QString type;
    QString destinataire;
    QString date; // the profile's display format; empty for no date
    QString prix; // the profile's decimal separator
    // Films already out get the values too.
    bool pourDejaSortis = false;
};

namespace Sortie {

// Checks the price and the date; an empty price becomes "0,00" first. The detail lists the price
// line, then the date line, a blank line and the closing sentence.
Fiche::ResultatControle Controler(ParametresSortie& p, const ReglagesSortie& r);

// Marks the film out with the typed values, in their stored forms.
void Marquer(mrtDBRecord& film, const ParametresSortie& p, const ReglagesSortie& r);

// One film of a marking job: skipped when it is out already (unless the values are for those films
// too), else its out columns written.
TravailFilms::Operation OperationMarquage(const ParametresSortie& p, const ReglagesSortie& r);
// One film of a deletion job: the film with its loans and posters.
TravailFilms::Operation OperationSuppression();
// The same for films by groups: each table by one statement for a group's films.
TravailFilms::OperationGroupee OperationSuppressionGroupee();

// How a window names the films: the title of a single film (its sort form) between apostrophes, otherwise
// "%1 movie(s)". A film that cannot be read is named by the count form. A question's title is `abrege`
// by TitreQuestion.
QString Designation(mrtDatabase* base, const QList<qint64>& ids, bool sansArticles, bool abrege = false);
// A title as a question's wrapped lines can hold it: a word too long for a line keeps its ends around
// "…", and a title longer than kTitreQuestionMax ends in "…".
constexpr qsizetype kMotQuestionMax = 30;
constexpr qsizetype kTitreQuestionMax = 80;
QString TitreQuestion(const QString& titre);

// The status bar's words at the end of a job: "%1 movie(s) updated", and how many failed.
QString Bilan(qsizetype faits, qsizetype echecs, bool suppression);
// How a report names a film: its title as the database gives it, else its ID.
using NomFilm = std::function<QString(qint64)>;
// The films that a report names; "…" tells of the others.
constexpr qsizetype kFilmsNommes = 15;
// The failures of a job, the first kFilmsNommes of them, each "film (why)".
QStringList LignesEchecs(const QList<std::pair<qint64, QString>>& echecs, const NomFilm& nom);
// The error dialog's detail after a job: the summary, then the first failures ("…" for more).
QString DetailEchecs(const QString& bilan, const QStringList& erreurs, qsizetype echecs);
// The one report of a job that the database's loss stopped: the summary, the connection's message, the
// films left as they were (the first kFilmsNommes by `nom`, "…" for more), then the failures before it as
// above.
QString DetailPerte(const QString& bilan, const QString& message, const QList<qint64>& laisses,
                    const QStringList& erreurs, qsizetype echecs, const NomFilm& nom);

// The films a take-out acts on: the film being edited in the editor's mode, else the selection.
QList<qint64> FilmsVises(const QList<qint64>& selection);

} // namespace Sortie
