#include "import/LectureXML.h"

#include "import/AffichesImport.h"
#include "import/CSVParser.h"
#include "import/PrixImport.h"
#include "import/TextesImport.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsRechercheInternet.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <functional>

namespace {

// A child of a root that counts as a node once whitespace is dropped.
bool EstNoeud(const QXmlStreamReader& xml) {
    switch (xml.tokenType()) {
    case QXmlStreamReader::StartElement:
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::ProcessingInstruction:
        return true;
    case QXmlStreamReader::Characters:
        return !xml.isWhitespace();
    default:
        return false;
    }
}

// Reads the file to its end: the number of child nodes of its root, or nothing when it can't be opened
// or read, is not well-formed, or holds a document type (no DTD and no entity of one is ever read).
std::optional<qint64> CompterEnfants(const QString& chemin) {
    QFile f(chemin);
    if (chemin.isEmpty() || QFileInfo(chemin).isDir() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&f);
    qint64 enfants = 0;
    int profondeur = 0;
    bool racine = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.tokenType() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::EntityReference)
            return std::nullopt;
        if (profondeur == 1 && EstNoeud(xml))
            ++enfants;
        if (xml.isStartElement()) {
            racine = true;
            ++profondeur;
        } else if (xml.isEndElement()) {
            --profondeur;
        }
    }
    if (xml.hasError() || !racine || f.error() != QFileDevice::NoError)
        return std::nullopt;
    return enfants;
}

// The text of the element the reader is on, nested elements skipped, as readElementText gives it, in
// `texte` (a buffer reused from field to field); the reader ends on its end.
void TexteElement(QXmlStreamReader& xml, QString& texte) {
    texte.resize(0);
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            texte.append(xml.text());
            break;
        case QXmlStreamReader::EndElement:
            return;
        case QXmlStreamReader::StartElement:
            xml.skipCurrentElement();
            break;
        default:
            if (xml.hasError() || xml.atEnd())
                return;
            break;
        }
    }
}

// Reads one film or loan element into `champs`: every child element with text is one field.
template <class Table> void LireChamps(QXmlStreamReader& xml, ChampsImport<Table>& champs, QString& texte) {
    while (xml.readNextStartElement()) {
        const int slot = champs.Slot(xml.name());
        const QString nom = slot < 0 ? xml.name().toString() : QString();
        TexteElement(xml, texte);
        // An element with nothing but blanks has no content once whitespace is dropped.
        if (QStringView(texte).trimmed().isEmpty())
            continue;
        if (slot >= 0)
            champs.Mettre(slot, texte);
        else
            champs.insert(nom, texte);
    }
}

// Walks the children of the root of `chemin`, calling `element` on each element named `nom` (any
// case) with its position from 1, and `apres` after every child node; `apres` returning false stops.
// False when the file failed on the way.
bool ParcourirRacine(const QString& chemin, const char* nom,
                     const std::function<void(QXmlStreamReader&, qint64)>& element,
                     const std::function<bool()>& apres) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    if (!xml.readNextStartElement())
        return false;
    qint64 position = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            break; // the root's end
        if (!EstNoeud(xml))
            continue;
        ++position;
        if (xml.isStartElement()) {
            if (xml.name().compare(QLatin1String(nom), Qt::CaseInsensitive) == 0)
                element(xml, position);
            else
                xml.skipCurrentElement();
        }
        if (!apres())
            return true;
    }
    return !xml.hasError();
}

void Signaler(RapportTravail& rapport, const QString& chemin, const QString& incorrect) {
    rapport.Message(Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                             QFileInfo(chemin).fileName()),
                    Process::Alert);
    rapport.Message(incorrect, Process::Error);
}

} // namespace

void XMLImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport) {
    const QString cheminFilms = parametres.MoviePath;
    const std::optional<qint64> filmsRacine = CompterEnfants(cheminFilms);
    if (!filmsRacine) {
        Signaler(rapport, cheminFilms, lsImportExport::kFichierFilmIncorrect());
        donnees.PreProcessError = true;
        return;
    }
    if (*filmsRacine == 0) {
        rapport.Message(lsImportExport::kVerifierFichierMarovintaCorrect(), Process::Alert);
        rapport.Message(lsImportExport::kAucunFilmAImporter(), Process::Alert);
        donnees.PreProcessError = true;
        return;
    }
    std::optional<qint64> empruntsRacine;
    if (parametres.BorrowingPath) {
        empruntsRacine = CompterEnfants(*parametres.BorrowingPath);
        if (!empruntsRacine)
            Signaler(rapport, *parametres.BorrowingPath, lsImportExport::kFichierEmpruntIncorrect());
    }

    donnees.MovieCount = 0;
    donnees.BorrowingCount = 0;
    donnees.PosterCount = 0;

    bool arrete = false;
    const auto regarderArret = [&] {
        if (!rapport.ArretDemande())
            return true;
        rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
        donnees.PreProcessError = true;
        arrete = true;
        return false;
    };

    const qint64 n = *filmsRacine;
    // The progress texts made once, with a mark for the position: a number holds no "%", so putting it
    // in place of the mark gives the text LibelleDynamique would.
    const QString marque(QChar(1));
    const QString lectureFilms =
        Commun::LibelleDynamique(lsImportExport::kLectureDesFilms(), marque, QString::number(n));
    QString texte; // the text of the field in hand
    const bool lu = ParcourirRacine(
        cheminFilms, "Film",
        [&](QXmlStreamReader& xml, qint64 position) {
            FicheFilmImport fiche;
            rapport.Progression(position, n,
                                QString(lectureFilms).replace(marque, QString::number(position)));
            LireChamps(xml, fiche.valeurs, texte);
            // The stored form of the prices, whichever decimal mark the file has.
            static const int prix[] = {ChampsFilm::Table().Slot(u"EntreePrix"),
                                       ChampsFilm::Table().Slot(u"SortiePrix")};
            for (const int slot : prix)
                if (fiche.A(slot))
                    fiche.valeurs.Mettre(slot,
                                         PrixImport::FormeStockee(fiche.Valeur(slot), QStringLiteral(",")));
            if (parametres.PosterPath) {
                const std::optional<qint64> id =
                    AffichesImport::IdentifiantFilm(fiche.Valeur(QStringLiteral("ID")));
                fiche.DefinirAffiche(id ? AffichesImport::ReadPosterID(*parametres.PosterPath, *id)
                                        : QImage());
                if (fiche.affiche == FicheFilmImport::Affiche::Image)
                    ++donnees.PosterCount;
            }
            if (parametres.ForceFilmVu)
                fiche.valeurs.insert(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
            fiche.valeurs.Ajuster();
            donnees.FilmsImport.append(std::move(fiche));
            ++donnees.MovieCount;
        },
        regarderArret);
    if (arrete)
        return;
    if (!lu) {
        // The file changed or failed after its check: the films read so far stay, the read failed.
        rapport.Message(Commun::LibelleDynamique(TextesImport::kLectureFichierImpossible(),
                                                 QFileInfo(cheminFilms).fileName()),
                        Process::Error);
        donnees.PreProcessError = true;
        return;
    }

    if (!empruntsRacine)
        return;
    const qint64 m = *empruntsRacine;
    const QString lectureEmprunts =
        Commun::LibelleDynamique(lsImportExport::kLectureDesEmprunts(), marque, QString::number(m));
    const bool empruntsLus = ParcourirRacine(
        *parametres.BorrowingPath, "Emprunt",
        [&](QXmlStreamReader& xml, qint64 position) {
            rapport.Progression(position, m,
                                QString(lectureEmprunts).replace(marque, QString::number(position)));
            FicheEmpruntImport pret;
            LireChamps(xml, pret.valeurs, texte);
            pret.valeurs.Ajuster();
            for (const char* cle : {"ID", "DateEmprunt", "DateRetour", "Emprunteur"})
                if (!pret.valeurs.contains(QLatin1String(cle)))
                    return;
            const QString film = pret.Valeur(QStringLiteral("IDFilm"));
            if (film.isEmpty()) {
                rapport.Message(
                    Commun::LibelleDynamique(TextesImport::kEmpruntSansFilm(), QString::number(position)),
                    Process::Alert);
                return;
            }
            donnees.EmpruntsImport[film].append(pret);
            ++donnees.BorrowingCount;
        },
        regarderArret);
    if (!arrete && !empruntsLus)
        rapport.Message(Commun::LibelleDynamique(TextesImport::kLectureFichierImpossible(),
                                                 QFileInfo(*parametres.BorrowingPath).fileName()),
                        Process::Error);
}
