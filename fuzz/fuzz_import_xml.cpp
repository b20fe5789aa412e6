// The import's XML reader on any films file (and the same bytes as its loans file): no crash, no
// undefined behaviour, no document type read, counters that match what was kept, and the same films,
// loans, messages and progress whether the byte scanner or Qt's stream reader reads the file.
#include "FuzzSupport.h"

#include "import/LectureXML.h"
#include "process/RapportTravail.h"

#include <QStringList>

namespace {

class RapportNote : public RapportTravail {
public:
    void Message(const QString& texte, int icone) override { lignes << QString::number(icone) + texte; }
    void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
        fuzz::Exiger(valeur >= 1 && valeur <= maximum);
        lignes << QStringLiteral("%1/%2 %3").arg(valeur).arg(maximum).arg(texte);
    }
    bool ArretDemande() const override { return false; }

    QStringList lignes;
};

// What a reading left, line by line.
QStringList Releve(const ParametresImport& parametres, VoieLectureXML voie) {
    DonneesImport donnees;
    RapportNote rapport;
    XMLImport(parametres, donnees, rapport, voie);
    fuzz::Exiger(donnees.MovieCount == donnees.FilmsImport.size());
    fuzz::Exiger(donnees.PosterCount == 0);
    qint64 prets = 0;
    for (const auto& liste : donnees.EmpruntsImport)
        prets += liste.size();
    fuzz::Exiger(prets == donnees.BorrowingCount);
    if (donnees.PreProcessError)
        fuzz::Exiger(donnees.FilmsImport.isEmpty());
    QStringList l = rapport.lignes;
    l << QStringLiteral("%1 %2 %3")
             .arg(donnees.PreProcessError)
             .arg(donnees.MovieCount)
             .arg(donnees.BorrowingCount);
    for (const FicheFilmImport& f : donnees.FilmsImport) {
        l << QString::number(f.valeurs.size());
        for (int slot = 0; slot < ChampsFilm::kNombre; ++slot)
            l << (f.A(slot) ? u'+' + f.Valeur(slot) : QStringLiteral("-"));
    }
    for (auto it = donnees.EmpruntsImport.cbegin(); it != donnees.EmpruntsImport.cend(); ++it)
        for (const FicheEmpruntImport& e : it.value()) {
            l << it.key() + u' ' + QString::number(e.valeurs.size());
            for (int slot = 0; slot < ChampsEmprunt::kNombre; ++slot)
                l << (e.valeurs.A(slot) ? u'+' + e.valeurs.Valeur(slot) : QStringLiteral("-"));
        }
    return l;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParametresImport parametres;
    parametres.MoviePath = fuzz::Ecrire("films.xml", data, size);
    parametres.BorrowingPath = parametres.MoviePath;
    fuzz::Exiger(Releve(parametres, VoieLectureXML::Auto) == Releve(parametres, VoieLectureXML::Flux));
    return 0;
}
