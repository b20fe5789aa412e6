#pragma once

#include "impression/ContenuImpression.h"
#include "impression/OptionsImpression.h"

#include <functional>
#include <memory>

class PrintSurface;
class RapportErreurs;
class mrtDatabase;
struct ParametresConnexion;

namespace Impression {

// How a print ended: pages drawn; none (a range past the last page); a failure, reported (a read
// failed, the device refused a new sheet); or stopped by the user. Short of pages drawn, what was drawn
// is not the print, and the surface is to be given up, never finished.
enum class Issue { Imprimee, Vide, Echec, Arretee };

// Told after each row laid out: the rows done and the rows of every copy; true stops the print there.
using SuiviImpression = std::function<bool(qsizetype faites, qsizetype total)>;

// A print's rows, gathered on a connection of its own that stays open to read the posters of the pages
// drawn. It is made, and a range's pages counted, before anything begins on the printer: a database that
// cannot be opened or read, or a range with no page, then begins no job.
class Tirage {
public:
    // Connects and gathers; Pret() is false, the failure reported as an SQL error, when the database cannot
    // be opened, is of another version or a read failed.
    Tirage(const ParametresConnexion& connexion, const OptionsImpression& options,
           const ReglagesImpression& reglages, RapportErreurs& erreurs);
    ~Tirage();
    Tirage(const Tirage&) = delete;
    Tirage& operator=(const Tirage&) = delete;

    bool Pret() const { return pret_; }
    const ContenuImpression& Contenu() const { return contenu_; }

    // The pages of one copy laid out on `mesure`, nothing drawn and no poster read.
    int Pages(PrintSurface& mesure) const;
    // Whether no page of the print falls within `plage`, laid out on `mesure`; a range from the first page
    // always holds one, and is not laid out.
    bool PlageVide(PrintSurface& mesure, PlageImpression plage) const;
    // Whether a page of `mesure` is too small to hold one row of the layout between its header and footer.
    bool PageSansPlace(PrintSurface& mesure) const;

    // Prints `copies` copies onto `surface`, each starting on a sheet of its own; posters are read through
    // the connection, only for the pages drawn.
    Issue Imprimer(PrintSurface& surface, PlageImpression plage, int copies, RapportErreurs& erreurs,
                   const SuiviImpression& suivi = {});

private:
    OptionsImpression options_;
    ReglagesImpression reglages_;
    std::unique_ptr<mrtDatabase> base_;
    ContenuImpression contenu_;
    bool pret_ = false;
};

} // namespace Impression
