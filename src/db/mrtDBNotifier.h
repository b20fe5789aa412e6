#pragma once

#include <QString>

// How the database layer talks to the user in the few operations that do (schema upgrade,
// in-place backup). The application gives an implementation that shows the alert box and the
// error dialog; without one, the messages go to the system log.
class mrtDBNotifier {
public:
    virtual ~mrtDBNotifier() = default;
    // A message with one OK button, without a parent window; returns when it is dismissed.
    virtual void Alert(const QString& message) = 0;
    // The error dialog with its code (shown when not 0), title and detail.
    virtual void Error(qint64 code, const QString& title, const QString& detail) = 0;
};
