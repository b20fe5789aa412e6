#include "import/LectureCSV.h"

#include "import/AffichesImport.h"
#include "import/EncodagesImport.h"
#include "import/TextesImport.h"

#include "core/Commun.h"
#include "core/SautsDeLigne.h"
#include "core/lsImportExport.h"
#include "core/lsRechercheInternet.h"
#include "db/mrtDBRecord.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <algorithm>
#include <array>

namespace {

// The films columns in the order of the export's fields.
const QStringList& ColonnesFilms() {
    static const QStringList colonnes{"ID",           "DateHeureMAJ", "TitreVF",       "TitreVO",
                                      "Genre",        "Pays",         "Annee",         "Duree",
                                      "Note",         "Synopsis",     "Acteurs",       "Realisateurs",
                                      "Commentaires", "Support",      "NombreSupport", "Edition",
                                      "Zone",         "Langues",      "SousTitres",    "Audio",
                                      "Bonus",        "EntreeType",   "EntreeSource",  "EntreeDate",
                                      "EntreePrix",   "Sortie",       "SortieType",    "SortieDestinataire",
                                      "SortieDate",   "SortiePrix",   "PretEnCours",   "FilmVu",
                                      "Reference",    "BAChemin",     "BAType",        "MediaChemin",
                                      "MediaType"};
    return colonnes;
}

const QStringList& ColonnesEmprunts() {
    static const QStringList colonnes{"ID",          "DateHeureMAJ", "Emprunteur",
                                      "DateEmprunt", "DateRetour",   "IDFilm"};
    return colonnes;
}

// The values of one line of films by slot, put into the film at once: views of the line's decoded
// text, or texts made for them (names one a line, a value's stored form), kept here.
struct ValeursLigne {
    static constexpr int kNombre = ChampsFilm::kNombre;
    std::array<std::pair<int, QStringView>, kNombre> mis;
    std::array<QString, kNombre> tenus;
    qsizetype nombre = 0;

    void Mettre(int slot, QStringView texte) { mis[size_t(nombre++)] = {slot, texte}; }
    void Mettre(int slot, const QString& texte) {
        tenus[size_t(nombre)] = texte;
        Mettre(slot, QStringView(tenus[size_t(nombre)]));
    }
    // Into `champs`, which has none of them yet.
    void Remplir(ChampsImport<ChampsFilm>& champs) {
        // The columns come nearly in slot order: each value moves back past the few of higher slots
        // before it, in place (the same order as a stable sort, without its buffer).
        for (qsizetype i = 1; i < nombre; ++i) {
            const std::pair<int, QStringView> v = mis[size_t(i)];
            qsizetype j = i;
            for (; j > 0 && mis[size_t(j - 1)].first > v.first; --j)
                mis[size_t(j)] = mis[size_t(j - 1)];
            mis[size_t(j)] = v;
        }
        champs.Remplir(mis.data(), nombre);
    }
};

} // namespace

LecteurCSVImport::LecteurCSVImport(const ParametresImport& parametres, DonneesImport& donnees,
                                   RapportTravail& rapport)
    : parametres_(parametres), donnees_(donnees), rapport_(rapport),
      encodage_(static_cast<int>(EncodagesImport::DepuisNom(parametres.Encoding))),
      texteFilmsLus_(Gabarit(lsImportExport::kFilmsLus())),
      texteEmpruntsLus_(Gabarit(lsImportExport::kEmpruntsLus())), formes_{parametres.formatDate,
                                                                          parametres.separateurDecimal},
      formesAMC_{parametres.DateFormat, QStringLiteral(".")} {}

// The text as LibelleDynamique gives it with a mark in place of the number: a number holds no "%",
// so putting it in place of the mark afterwards gives the same text.
QString LecteurCSVImport::Gabarit(const QString& modele) {
    return Commun::LibelleDynamique(modele, QString(QChar(1)));
}

QString LecteurCSVImport::Lus(const QString& gabarit, qint64 ligne) {
    // A text of one mark is put together around it, without a search and a replace for each line.
    const qsizetype marque = gabarit.indexOf(QChar(1));
    if (marque < 0 || gabarit.indexOf(QChar(1), marque + 1) >= 0)
        return QString(gabarit).replace(QChar(1), QString::number(ligne));
    return QStringView(gabarit).first(marque) + QString::number(ligne) +
           QStringView(gabarit).sliced(marque + 1);
}

void LecteurCSVImport::Brancher(CSVParser& parser, Sorte sorte) {
    // The mark a spreadsheet puts before the first field is not text of the file, whatever its encoding.
    parser.sauterMarqueUTF8 = true;
    parser.newLine = [this, sorte](CSVParser& p, qint64 ligne, const QList<QByteArray>& champs) {
        switch (sorte) {
        case Sorte::Films:
            LigneFilm(p, ligne, champs);
            break;
        case Sorte::Emprunts:
            LigneEmprunt(p, ligne, champs);
            break;
        case Sorte::Titres:
            LigneTitre(p, ligne, champs);
            break;
        case Sorte::AMC:
            LigneAMC(p, ligne, champs);
            break;
        }
    };
    parser.arretDemande = [this](CSVParser& p) { return Arret(p); };
    parser.csvError = [this](CSVParser& p, qint64 ligne, qint64, const QString& message) {
        rapport_.Message(message, Process::Error);
        // An enclosure left open names the lines it took itself.
        if (ligne > 0 && !p.FinNonLue()) {
            ligneRompue_ = ligne;
            rapport_.Message(Commun::LibelleDynamique(TextesImport::kLigneIgnoree(), QString::number(ligne)),
                             Process::Error);
        }
    };
}

bool LecteurCSVImport::Lire(CSVParser& parser, const QString& fichier) {
    ligneRompue_ = -1;
    fichier_ = fichier;
    nonUTF8Dit_ = false;
    const CSVParser::Fin fin = parser.parse(fichier);
    // The mark of UTF-8 before the first byte says the file is most likely UTF-8: read in the encoding
    // chosen, as asked, with a word of it.
    if (parser.MarqueUTF8() && encodage_ != int(EncodagesImport::Encodage::UTF8))
        rapport_.Message(
            TextesImport::kMarqueUTF8().arg(QDir::toNativeSeparators(fichier), parametres_.Encoding),
            Process::Alert);
    if (const QString reste = remarques_.Reste(); !reste.isEmpty())
        Remarque(reste);
    remarques_.Oublier();
    switch (fin) {
    case CSVParser::Fin::Complete:
    case CSVParser::Fin::Arretee:
        return true;
    case CSVParser::Fin::Ouverture:
        break; // the parser's own error line was given
    case CSVParser::Fin::Lecture:
        rapport_.Message(
            TextesImport::kFichierIllisible().arg(QDir::toNativeSeparators(fichier), parser.Cause()),
            Process::Error);
        break;
    }
    return false;
}

template <class Champs>
void LecteurCSVImport::MettreValeur(Champs& champs, int slot, ValeursImport::Sorte sorte, QStringView texte,
                                    qint64 ligne, qint64 colonne, const QString& nom, bool entete,
                                    const ValeursImport::Formes& formes) {
    if (ValeursImport::Mettre(champs, slot, sorte, texte, formes, forme_))
        Nommer(texte, sorte, ligne, colonne, nom, entete, formes);
}

template void LecteurCSVImport::MettreValeur(ChampsImport<ChampsFilm>&, int, ValeursImport::Sorte,
                                             QStringView, qint64, qint64, const QString&, bool,
                                             const ValeursImport::Formes&);

void LecteurCSVImport::Nommer(QStringView texte, ValeursImport::Sorte sorte, qint64 ligne, qint64 colonne,
                              const QString& nom, bool entete, const ValeursImport::Formes& formes) {
    if (!remarques_.Dire())
        return;
    // The program's columns by their label, as the export's heading names them.
    Remarque(ValeursImport::Remarque(
        ValeursImport::LieuCSV(ligne, colonne, entete ? nom : mrtDBRecord::GetDBLabel(nom)), texte, sorte,
        formes));
}

void LecteurCSVImport::Remarque(const QString& texte) {
    rapport_.Message(texte, Process::Alert);
}

void LecteurCSVImport::NonUTF8(bool illisible, qint64 ligne) {
    if (!illisible || nonUTF8Dit_)
        return;
    nonUTF8Dit_ = true;
    rapport_.Message(
        TextesImport::kFichierNonUTF8().arg(QString::number(ligne), QDir::toNativeSeparators(fichier_)),
        Process::Alert);
}

bool LecteurCSVImport::LigneRompue(qint64 ligne) {
    return ligne == ligneRompue_;
}

bool LecteurCSVImport::SansTexte(const QList<QByteArray>& champs) const {
    const auto encodage = static_cast<EncodagesImport::Encodage>(encodage_);
    return std::all_of(champs.cbegin(), champs.cend(), [encodage](const QByteArray& champ) {
        return champ.isEmpty() || EncodagesImport::Decoder(champ, encodage).isEmpty();
    });
}

void LecteurCSVImport::FinLigne(CSVParser& parser, const QString& texte) {
    rapport_.Progression(0, 0, texte);
    Arret(parser);
}

bool LecteurCSVImport::Arret(CSVParser& parser) {
    if (parser.bStop)
        return true;
    if (!rapport_.ArretDemande())
        return false;
    parser.bStop = true;
    rapport_.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
    donnees_.PreProcessError = true;
    return true;
}

void LecteurCSVImport::LigneFilm(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs) {
    const auto encodage = static_cast<EncodagesImport::Encodage>(encodage_);
    const QString lus = Lus(texteFilmsLus_, ligne);
    if (LigneRompue(ligne)) {
        FinLigne(parser, lus);
        return;
    }
    // The record slot of each field and what it needs beyond its decoding, found once.
    enum class Forme { Texte, Noms, Valeur };
    struct Champ {
        int slot;
        Forme forme;
        ValeursImport::Sorte sorte;
        const QString* nom;
    };
    static const QList<Champ> champsLigne = [] {
        QList<Champ> l;
        for (const QString& cle : ColonnesFilms()) {
            const ValeursImport::Sorte sorte = ValeursImport::SorteColonne(cle);
            l.append({ChampsFilm::Table().Slot(cle),
                      cle == u"Acteurs" || cle == u"Realisateurs" ? Forme::Noms
                      : sorte != ValeursImport::Sorte::Libre      ? Forme::Valeur
                                                                  : Forme::Texte,
                      sorte, &cle});
        }
        return l;
    }();
    static const int kSlotFilmVu = ChampsFilm::Table().Slot(u"FilmVu");
    FicheFilmImport fiche;
    const qsizetype n = std::min(champs.size(), champsLigne.size());
    // Every field decoded end to end into the reader's buffer, then copied into the film's own.
    std::array<qsizetype, 38> bornes{};
    brouillon_.resize(0);
    bool illisible = false;
    for (qsizetype k = 0; k < n; ++k) {
        EncodagesImport::AjouterDecode(brouillon_, champs[k], encodage, &illisible);
        bornes[k + 1] = brouillon_.size();
    }
    NonUTF8(illisible, ligne);
    // A line of empty fields is no film.
    if (brouillon_.isEmpty()) {
        FinLigne(parser, lus);
        return;
    }
    ValeursLigne valeurs;
    for (qsizetype k = 0; k < n; ++k) {
        const QStringView texte = QStringView(brouillon_).mid(bornes[k], bornes[k + 1] - bornes[k]);
        const int slot = champsLigne[k].slot;
        switch (champsLigne[k].forme) {
        case Forme::Texte:
            valeurs.Mettre(slot, texte);
            break;
        case Forme::Noms:
            // Names one a line in a cell, whichever line break it keeps, or joined by ", " as the export
            // writes them: a name of a cell one a line keeps its commas ("Davis, Jr."), and a line break
            // that ends the cell ends its last name.
            if (texte.contains(u'\n') || texte.contains(u'\r')) {
                QString noms = Commun::SautsEnCR(texte.toString());
                while (noms.endsWith(u'\r'))
                    noms.chop(1);
                valeurs.Mettre(slot, noms);
            } else if (texte.contains(u", "))
                valeurs.Mettre(slot, texte.toString().replace(QStringLiteral(", "), QStringLiteral("\r")));
            else
                valeurs.Mettre(slot, texte);
            break;
        case Forme::Valeur:
            // A seen mark the run forces is not looked at.
            if (slot == kSlotFilmVu && parametres_.ForceFilmVu)
                valeurs.Mettre(slot, texte);
            else
                MettreValeur(valeurs, slot, champsLigne[k].sorte, texte, ligne, k + 1, *champsLigne[k].nom,
                             false, formes_);
            break;
        }
    }
    valeurs.Remplir(fiche.valeurs);
    if (parametres_.PosterPath && fiche.A(QStringLiteral("ID"))) {
        const std::optional<qint64> id = AffichesImport::IdentifiantFilm(fiche.Valeur(QStringLiteral("ID")));
        QString dossier;
        // The preview keeps a thumbnail only: a large poster is read at a fraction of its size.
        fiche.DefinirAffiche(id ? AffichesImport::ReadPosterID(*parametres_.PosterPath, *id,
                                                               &fiche.afficheIllisible, &dossier,
                                                               kTailleVignette)
                                : QImage());
        if (!dossier.isEmpty() && !dossierAffichesDit_) {
            dossierAffichesDit_ = true;
            rapport_.Message(dossier, Process::Alert);
        }
        if (fiche.affiche == FicheFilmImport::Affiche::Image)
            ++donnees_.PosterCount;
    }
    if (parametres_.ForceFilmVu)
        fiche.valeurs.insert(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
    fiche.valeurs.Ajuster();
    donnees_.FilmsImport.append(std::move(fiche));
    ++donnees_.MovieCount;
    FinLigne(parser, lus);
}

void LecteurCSVImport::LigneEmprunt(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs) {
    const auto encodage = static_cast<EncodagesImport::Encodage>(encodage_);
    const QString lus = Lus(texteEmpruntsLus_, ligne);
    if (LigneRompue(ligne)) {
        FinLigne(parser, lus);
        return;
    }
    if (SansTexte(champs)) {
        FinLigne(parser, lus);
        return;
    }
    const QStringList& colonnes = ColonnesEmprunts();
    if (champs.size() < colonnes.size()) {
        // No film to file it under.
        rapport_.Message(Commun::LibelleDynamique(TextesImport::kEmpruntSansFilm(), QString::number(ligne)),
                         Process::Alert);
        FinLigne(parser, lus);
        return;
    }
    // The slot and kind of each field, found once.
    static const QList<std::pair<int, ValeursImport::Sorte>> sortes = [&colonnes] {
        QList<std::pair<int, ValeursImport::Sorte>> l;
        for (const QString& c : colonnes)
            l.append({ChampsEmprunt::Table().Slot(c), ValeursImport::SorteColonne(c)});
        return l;
    }();
    FicheEmpruntImport pret;
    bool illisible = false;
    for (qsizetype n = 0; n < colonnes.size(); ++n) {
        const QString texte = EncodagesImport::Decoder(champs[n], encodage, &illisible);
        const auto [slot, sorte] = sortes[n];
        if (sorte == ValeursImport::Sorte::Libre)
            pret.valeurs.Mettre(slot, texte);
        else
            MettreValeur(pret.valeurs, slot, sorte, texte, ligne, n + 1, colonnes[n], false, formes_);
    }
    NonUTF8(illisible, ligne);
    pret.valeurs.Ajuster();
    donnees_.EmpruntsImport[pret.Valeur(QStringLiteral("IDFilm"))].append(pret);
    ++donnees_.BorrowingCount;
    FinLigne(parser, lus);
}

void LecteurCSVImport::LigneTitre(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs) {
    const QString lus = Lus(texteFilmsLus_, ligne);
    if (!LigneRompue(ligne) && !champs.isEmpty()) {
        FicheFilmImport fiche;
        bool illisible = false;
        const QString titre = EncodagesImport::Decoder(
            champs.front(), static_cast<EncodagesImport::Encodage>(encodage_), &illisible);
        NonUTF8(illisible, ligne);
        if (!titre.isEmpty()) {
            fiche.valeurs.insert(QStringLiteral("TitreVF"), titre);
            donnees_.FilmsImport.append(std::move(fiche));
        }
    }
    FinLigne(parser, lus);
}

void TitleListImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
                     CSVParser& parser) {
    LecteurCSVImport lecteur(parametres, donnees, rapport);
    lecteur.Brancher(parser, LecteurCSVImport::Sorte::Titres);
    if (!lecteur.Lire(parser, parametres.FilePath))
        donnees.PreProcessError = true;
}

void CSVImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
               CSVParser& parserFilms, CSVParser& parserEmprunts) {
    LecteurCSVImport lecteur(parametres, donnees, rapport);
    const QByteArray separateur = parametres.Separator.toUtf8();
    donnees.MovieCount = 0;
    donnees.PosterCount = 0;
    parserFilms.fieldseparator = separateur;
    parserFilms.treatFirstLineAsHeaders = parametres.Ignore1stLine;
    lecteur.Brancher(parserFilms, LecteurCSVImport::Sorte::Films);
    if (!lecteur.Lire(parserFilms, parametres.MoviePath))
        donnees.PreProcessError = true;
    if (donnees.PreProcessError)
        return; // a films file that failed or a stop: the loans are not read
    donnees.BorrowingCount = 0;
    if (!parametres.BorrowingPath)
        return;
    parserEmprunts.fieldseparator = separateur;
    parserEmprunts.treatFirstLineAsHeaders = parametres.Ignore1stLine;
    lecteur.Brancher(parserEmprunts, LecteurCSVImport::Sorte::Emprunts);
    // As with the XML files, a loans file that fails leaves the films read, with its error lines.
    lecteur.Lire(parserEmprunts, *parametres.BorrowingPath);
}
