/*
 * Runs an import one step at a time: CommencerLecture clears the data and takes the options,
 * Executer calls the reader or writer that ImportStep names, and Terminer decides what the window
 * shows next. They share ImportStep and donnees, so the step must not change between Executer and
 * Terminer. A title list takes two runs: reading it moves the step to PreviewTitleList, whose run
 * reads nothing and leads to the preview. The write then uses the films and options that the
 * reading left.
 */
#include "import/SessionImport.h"

#include "import/EcritureImport.h"
#include "import/LectureCSV.h"
#include "import/LectureScan.h"
#include "import/LectureXML.h"
#include "import/TextesImport.h"

#include "core/Commun.h"
#include "core/lsImportExport.h"
#include "core/lsRechercheInternet.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QSet>

SessionImport::SessionImport(ParametresConnexion connexion) : connexion_(std::move(connexion)) {}

// PreviewTitleList and WriteDatabase are not reading steps: they work on films already in donnees,
// which a fresh start would lose.
bool SessionImport::EtapeDeLecture(ImportSteps etape) {
    switch (etape) {
    case ImportSteps::ReadXML:
    case ImportSteps::ReadTitleFile:
    case ImportSteps::ReadCSV:
    case ImportSteps::ReadAMC:
    case ImportSteps::ScanDisk:
        return true;
    default:
        return false;
    }
}

ImportSteps SessionImport::EtapeDeLOnglet(int onglet) {
    switch (onglet) {
    case 0:
        return ImportSteps::ReadXML;
    case 1:
        return ImportSteps::ReadCSV;
    // This tab gives the preview step, not ReadTitleFile, so a run started from it shows the
    // titles already loaded.
    case 2:
        return ImportSteps::PreviewTitleList;
    case 3:
        return ImportSteps::ScanDisk;
    case 4:
        return ImportSteps::ReadAMC;
    default:
        return ImportSteps::None;
    }
}

namespace {

// Loans filed under a movie ID that no movie read has: the write would leave them out unsaid.
void SignalerPretsSansFilm(const DonneesImport& donnees, RapportTravail& rapport) {
    static const int kSlotID = ChampsFilm::Table().Slot(u"ID");
    QSet<QString> ids;
    for (const FicheFilmImport& f : donnees.FilmsImport)
        if (f.A(kSlotID))
            ids.insert(f.Valeur(kSlotID));
    // Loans are counted, not IDs: one unknown ID with 3 loans adds 3.
    qint64 sansFilm = 0;
    for (auto it = donnees.EmpruntsImport.cbegin(); it != donnees.EmpruntsImport.cend(); ++it)
        if (!ids.contains(it.key()))
            sansFilm += it->size();
    if (sansFilm > 0)
        rapport.Message(
            Commun::LibelleDynamique(TextesImport::kPretsSansFilmDuFichier(), QString::number(sansFilm)),
            Process::Alert);
}

} // namespace

void SessionImport::CommencerLecture(const ParametresImport& parametres) {
    // Replacing the whole object also drops the last run's PreProcessError, which would make
    // Terminer send a good read back to the tabs.
    donnees = DonneesImport();
    ImportParameters = parametres;
}

void SessionImport::Executer(RapportTravail& rapport) {
    const auto compteursAZero = [this] {
        donnees.MovieCount = 0;
        donnees.PosterCount = 0;
        donnees.BorrowingCount = 0;
    };
    switch (ImportStep) {
    case ImportSteps::ReadXML:
        // The counters are not zeroed here because XMLImport sets them itself.
        XMLImport(ImportParameters, donnees, rapport);
        // Tells the preview whether to show thumbnails, count posters and use tall rows. It
        // depends on a poster path being given, not on a poster being found.
        donnees.avecAffiches = ImportParameters.PosterPath.has_value();
        SignalerPretsSansFilm(donnees, rapport);
        break;
    case ImportSteps::ReadCSV:
        compteursAZero();
        CSVImport(ImportParameters, donnees, rapport, CSVParserFilms, CSVParserBorrowings);
        donnees.avecAffiches = ImportParameters.PosterPath.has_value();
        SignalerPretsSansFilm(donnees, rapport);
        break;
    case ImportSteps::ReadTitleFile:
        compteursAZero();
        TitleListImport(ImportParameters, donnees, rapport, CSVParserListeTitres);
        break;
    // Nothing to read: the films are those ReadTitleFile left in donnees.
    case ImportSteps::PreviewTitleList:
        break;
    case ImportSteps::WriteDatabase:
        ImportDatabase(donnees, ImportParameters, connexion_, rapport);
        break;
    case ImportSteps::ReadAMC:
        compteursAZero();
        AMCImport(ImportParameters, donnees, rapport, CSVParserAMC);
        break;
    case ImportSteps::ScanDisk:
        compteursAZero();
        ScanDiskImport(ImportParameters, donnees, rapport, connexion_);
        break;
    case ImportSteps::None:
        compteursAZero();
        rapport.Message(QStringLiteral("Not yet implemented"), Process::Plain);
        break;
    }
}

SessionImport::Fin SessionImport::Terminer() {
    Fin fin;
    // The closing lines of a successful read: the number of films, then the end of preprocessing.
    const auto lus = [&] {
        fin.messages << MessageProcess{Commun::LibelleDynamique(lsImportExport::kFilmsLus(),
                                                                QString::number(donnees.FilmsImport.size())),
                                       Process::Plain};
        fin.messages << MessageProcess{TextesVoisinsImport::FinDeLaPreparation(), Process::Info};
    };
    switch (ImportStep) {
    case ImportSteps::ReadXML:
    case ImportSteps::ReadCSV:
        // An XML or CSV file without a film still opens its (empty) preview.
        if (donnees.PreProcessError) {
            fin.action = Fin::Action::Onglets;
        } else {
            fin.action = Fin::Action::Apercu;
            lus();
        }
        break;
    case ImportSteps::ReadTitleFile:
        fin.action = Fin::Action::TitresCharges;
        lus();
        // The titles stay in donnees, so the next run can go to the preview without reading the
        // file again.
        ImportStep = ImportSteps::PreviewTitleList;
        break;
    case ImportSteps::PreviewTitleList:
        fin.action = Fin::Action::Apercu;
        lus();
        break;
    case ImportSteps::ScanDisk:
    case ImportSteps::ReadAMC:
        // Emptiness is tested before the error: a scan stopped before its first film reports that
        // there is no film to import, not that it was interrupted.
        if (donnees.FilmsImport.isEmpty()) {
            fin.action = Fin::Action::Onglets;
            fin.messages << MessageProcess{lsImportExport::kAucunFilmAImporter(), Process::Alert};
        } else if (!donnees.PreProcessError) {
            fin.action = Fin::Action::Apercu;
            lus();
        } else {
            fin.action = Fin::Action::Onglets;
            fin.messages << MessageProcess{lsRechercheInternet::kTraitementInterrompu(), Process::Error};
        }
        break;
    // `fin` keeps its default here: action Rien and no message.
    case ImportSteps::WriteDatabase:
    case ImportSteps::None:
        break;
    }
    return fin;
}
