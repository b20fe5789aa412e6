#pragma once

#include <QString>

// The program-wide error report: a title, a detail and a code, shown in the error window; notices
// are shown in it too.
namespace MErreurs {

// The report shown last; they keep their values after the window has closed.
inline qint64 ErreurCode = 0;
inline QString ErreurTitre;
inline QString ErreurDetail;

// Stores the report and shows it application-modally; returns when the user has pressed OK.
// Pass 0 for no code. Any thread may call it: from a worker thread the report is shown on the GUI
// thread and the worker waits, so the GUI thread must keep its event loop running meanwhile (wait
// for a job through its finished signal rather than by blocking on it). Without a QApplication the
// report is only stored.
void AfficherErreur(qint64 code, const QString& titre, const QString& detail);

// Shows a notice in the same window, as information (its title and icon say so), the same way and from
// any thread. It is no error: the stored report is left as it was.
void AfficherInformation(const QString& titre, const QString& detail);

} // namespace MErreurs
