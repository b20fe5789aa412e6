#include "export/VerificationOptions.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "export/lsExport.h"

VerificationOptions VerifierOptions(int page, const SortiesPage& s) {
    VerificationOptions v;
    if (page == 2) {
        v.ok = true;
        return v;
    }
    if (page != 0 && page != 1)
        return v;
    // The outputs go into one folder: a name given twice, whatever the case of its letters (a file
    // system may not tell them apart), would write both outputs to one file.
    QStringList pris;
    auto tester = [&v, &pris](bool coche, const QString& nom, const QString& obligatoire) {
        if (!coche)
            return;
        if (!Commun::NomFichierAutorise(nom))
            v.fautes << Commun::LibelleDynamique(lsCommuns::kNomFichierIncorrect(), nom);
        else if (nom.isEmpty())
            v.fautes << obligatoire;
        else if (pris.contains(nom, Qt::CaseInsensitive))
            v.fautes << Commun::LibelleDynamique(lsExport::kNomFichierDejaPris(), nom);
        else
            pris << nom;
    };
    tester(s.films, s.nomFilms, lsCommuns::kNomFichierObligatoire());
    tester(s.emprunts, s.nomEmprunts, lsCommuns::kNomFichierObligatoire());
    tester(s.affiches, s.nomAffiches, lsExporter::kNomRepertoireAffichesObligatoire());
    v.ok = v.fautes.isEmpty() && (s.films || s.emprunts || s.affiches);
    return v;
}
