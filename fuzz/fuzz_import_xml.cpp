// The import's XML reader on any films file (and the same bytes as its loans file): no crash, no
// undefined behaviour, no document type read, and counters that match what was kept.
#include "FuzzSupport.h"

#include "import/LectureXML.h"
#include "process/RapportTravail.h"

namespace {

class RapportMuet : public RapportTravail {
public:
    void Message(const QString&, int) override {}
    void Progression(qint64 valeur, qint64 maximum, const QString&) override {
        fuzz::Exiger(valeur >= 1 && valeur <= maximum);
    }
    bool ArretDemande() const override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParametresImport parametres;
    parametres.MoviePath = fuzz::Ecrire("films.xml", data, size);
    parametres.BorrowingPath = parametres.MoviePath;
    DonneesImport donnees;
    RapportMuet rapport;
    XMLImport(parametres, donnees, rapport);
    fuzz::Exiger(donnees.MovieCount == donnees.FilmsImport.size());
    fuzz::Exiger(donnees.PosterCount == 0);
    qint64 prets = 0;
    for (const auto& liste : donnees.EmpruntsImport)
        prets += liste.size();
    fuzz::Exiger(prets == donnees.BorrowingCount);
    if (donnees.PreProcessError)
        fuzz::Exiger(donnees.FilmsImport.isEmpty());
    return 0;
}
