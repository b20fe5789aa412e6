#pragma once

#include <QString>
#include <functional>

// While a statement may wait on a database server that does not answer (up to the connection's read
// delay): the busy cursor and a status line, painted before the wait begins, so that the windows do
// not stay as they were; both go with the object.
class AttenteServeur {
public:
    // `afficher` writes the status line ("" clears it); none: the cursor alone.
    AttenteServeur(const QString& ligneEtat, std::function<void(const QString&)> afficher);
    ~AttenteServeur();
    AttenteServeur(const AttenteServeur&) = delete;
    AttenteServeur& operator=(const AttenteServeur&) = delete;

private:
    std::function<void(const QString&)> afficher_;
};
