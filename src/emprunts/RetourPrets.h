#pragma once

#include "emprunts/ErreurBase.h"
#include "emprunts/ListePrets.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class mrtDatabase;
class mrtDBRecord;
class mrtDBSearch;

// Returning the ticked films of the loans page on a typed date.
namespace RetourPrets {

// A return date must be a real date in `format`: not empty, not the zero date.
bool DateAcceptee(const QString& texte, const QString& format);
// The error dialog of a refused date, with the text as typed.
ErreurBase ErreurDate(const QString& texte);
// Why the film `film` (read with its open loan), named `nom`, cannot be returned on `retour` (stored form):
// its loan began later. Nothing when it can.
std::optional<ErreurBase> RetourAvantLePret(const mrtDBRecord& film, const QString& retour,
                                            const QString& nom, const QString& format);

struct Resultat {
    int rendus = 0;            // films whose write succeeded
    int changes = 0;           // films found returned or lent again meanwhile
    QList<ErreurBase> erreurs; // one per film that could not be read or written, the database still there
    // Once a read or a write finds the database gone or refusing every film alike (locked, read-only, full):
    // its failure, and that film and the ones after it, left lent without being tried.
    std::optional<ErreurBase> perte;
    QList<qint64> nonRendus;
    // The film whose return got no answer from the server once sent: it may be returned.
    std::optional<qint64> incertain;
};

// Closes the open loan of each film of `ids` on `date` (checked by DateAcceptee) and marks it not
// lent, one transaction per film. A film the list showed, in `montres`, is returned only while its open
// loan is still the one its row shows: one returned meanwhile, or lent again (from another window or
// another computer), is told and left as it is. `ecrit` receives each film written as it now reads (no
// borrower, no loan dates), and each film found changed as it was read, `echec` each failure of a film as it
// happens, which names the film as its row does (by its ID when it has none) and says why; a failed film
// stays lent and is not counted. A failure that finds the database gone (its link lost, its SQLite file no
// longer a database) or refusing every film alike (locked by another program, read-only, a full disk) stops
// the return instead, told by `perte`, not by `echec`.
Resultat Rendre(mrtDatabase& base, const QList<qint64>& ids, const QString& date, const QString& format,
                const QHash<qint64, LignePret>& montres,
                const std::function<void(const mrtDBRecord&)>& ecrit = {},
                const std::function<void(const ErreurBase&)>& echec = {});

// Whether the films that `recherche` finds can change with a return or a rename: one of its criteria
// reads a loan column (PretEnCours, DateRetour, DateEmprunt, Emprunteur). The list that shows it is then
// read again.
bool RechercheSurLesPrets(const mrtDBSearch* recherche);

// A film as the loans list names it: its title, then its reference between brackets when it has one.
QString Nom(const QString& titre, const QString& reference);

// The one report of a return that the database's loss stopped: its failure, then the films left lent,
// named by `noms` (the first kNomsMontres of them, then how many more).
constexpr int kNomsMontres = 10;
ErreurBase RapportPerte(const ErreurBase& perte, const QStringList& noms);

// The status bar's message for `rendus` films returned.
QString Message(int rendus);

} // namespace RetourPrets
