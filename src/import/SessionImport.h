#pragma once

#include "db/ParametresConnexion.h"
#include "import/CSVParser.h"
#include "import/DonneesImport.h"
#include "process/FileProcess.h"

class RapportTravail;

// What the next run of the import window does.
enum class ImportSteps : int {
    ReadXML = 0,
    ReadTitleFile = 1,
    PreviewTitleList = 2,
    WriteDatabase = 3,
    ReadCSV = 4,
    ReadAMC = 5,
    ScanDisk = 6,
    None = 8,
};

// The state of one import, shared by the window (interface thread) and the job of each run (worker):
// the step, the run's options, the films and loans read, and the window's four CSV parsers. A run's
// job is the only user of the data while it runs; the window reads them once the run has ended. Only
// the films' ticks are written by both, through their atomic flags.
class SessionImport {
public:
    explicit SessionImport(ParametresConnexion connexion = {});

    ImportSteps ImportStep = ImportSteps::ReadXML;
    ParametresImport ImportParameters;
    DonneesImport donnees;

    CSVParser CSVParserListeTitres;
    CSVParser CSVParserFilms;
    CSVParser CSVParserBorrowings;
    CSVParser CSVParserAMC;

    static bool EtapeDeLecture(ImportSteps etape);
    // The step a tab of the window sets (0 XML, 1 CSV, 2 title list, 3 disk scan, 4 AMC).
    static ImportSteps EtapeDeLOnglet(int onglet);

    // Start of a read run, on the interface thread: forgets what the last read left and takes the
    // options of this one. Other steps keep them.
    void CommencerLecture(const ParametresImport& parametres);
    // The run's job, on the worker: the reader or the writer of the current step.
    void Executer(RapportTravail& rapport);

    // What the end of a run shows (on the interface thread, once the job has ended).
    struct Fin {
        enum class Action {
            Rien,          // the write run, or a step without a case
            Apercu,        // fill the preview
            Onglets,       // give the source tabs back
            TitresCharges, // show the titles read on the title-list tab
        };
        Action action = Action::Rien;
        QList<MessageProcess> messages; // after the preview is filled, or instead of it
    };
    Fin Terminer();

private:
    ParametresConnexion connexion_;
};
