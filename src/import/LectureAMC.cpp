// The reader of the CSV export of Ant Movie Catalog: columns known by their header, Windows-1252 text,
// covers named beside the export.
#include "import/EncodagesImport.h"
#include "import/LectureCSV.h"
#include "import/PrixImport.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/CommunImages.h"
#include "core/lsImportExport.h"
#include "import/TextesImport.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace {

// A name read from a file that may become part of a path: one plain entry name.
bool NomSimple(const QString& nom) {
    if (nom.isEmpty() || nom == u"." || nom == u"..")
        return false;
    for (const QChar c : nom)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

// The cover `nom` in the folder of the export, when it is an entry of that folder (a link is followed
// only when it stays there) and opens as a picture; `erreur` gets the reader's text of one that does not.
std::optional<QString> Couverture(const QString& fichierExport, const QString& nom, QImage& image,
                                  QString& erreur) {
    if (!NomSimple(nom))
        return std::nullopt;
    const QDir dossier = QFileInfo(fichierExport).absoluteDir();
    const QString chemin = dossier.filePath(nom);
    const QFileInfo info(chemin);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    const QString cible = info.canonicalFilePath();
    if (QFileInfo(cible).absolutePath() != dossier.canonicalPath())
        return std::nullopt;
    const Commun::ImageLue lue = Commun::LireImageFichier(cible);
    image = lue.image;
    if (image.isNull()) {
        erreur = lue.erreur;
        return std::nullopt;
    }
    return QDir::toNativeSeparators(cible);
}

// The columns of the export that are read, known by their header.
enum class ColonneAMC : qint8 {
    Aucune = -1,
    Number,
    MediaLabel,
    Date,
    UserRating,
    OriginalTitle,
    TranslatedTitle,
    Director,
    Country,
    Category,
    Year,
    Length,
    Actors,
    URL,
    Description,
    Comments,
    AudioFormat,
    Languages,
    Subtitles,
    Disks,
    Picture,
};
constexpr const char* kNomsAMC[] = {
    "Number",          "MediaLabel", "Date",      "UserRating",  "OriginalTitle",
    "TranslatedTitle", "Director",   "Country",   "Category",    "Year",
    "Length",          "Actors",     "URL",       "Description", "Comments",
    "AudioFormat",     "Languages",  "Subtitles", "Disks",       "Picture"};

} // namespace

void LecteurCSVImport::ColonnesAMC() {
    // A name given twice is the column of its first place.
    colonnesAMC_.assign(size_t(donnees_.AMCFields.size()), qint8(ColonneAMC::Aucune));
    std::array<bool, std::size(kNomsAMC)> vus{};
    for (qsizetype j = 0; j < donnees_.AMCFields.size(); ++j)
        for (size_t k = 0; k < std::size(kNomsAMC); ++k)
            if (!vus[k] && donnees_.AMCFields[j] == QLatin1String(kNomsAMC[k])) {
                vus[k] = true;
                colonnesAMC_[size_t(j)] = qint8(k);
                break;
            }
}

void LecteurCSVImport::LigneAMC(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs) {
    using EncodagesImport::Decoder;
    using EncodagesImport::Encodage;
    if (ligne == 1) {
        for (const QByteArray& c : champs)
            donnees_.AMCFields << Decoder(c, Encodage::WindowsANSI);
        ColonnesAMC();
        return;
    }
    const QString lus = Lus(texteFilmsLus_, ligne);
    // A line of empty fields is no film, not even an untitled one.
    if (LigneRompue(ligne) || SansTexte(champs)) {
        FinLigne(parser, lus);
        return;
    }
    FicheFilmImport fiche;
    fiche.valeurs.insert(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
    const QStringList& entetes = donnees_.AMCFields;
    const auto mettre = [&](const char* cle, const QString& valeur) {
        fiche.valeurs.insert(QLatin1String(cle), valeur);
    };
    const QString retour(QChar(13));
    // A number or a date as its field can hold it, named when it cannot.
    const auto valeur = [&](const char* cle, const QString& texte, qsizetype j) {
        const QString nom = QLatin1String(cle);
        MettreValeur(fiche.valeurs, ChampsFilm::Table().Slot(nom), ValeursImport::SorteColonne(nom), texte,
                     ligne, j + 1, entetes[j], true, formesAMC_);
    };

    for (qsizetype j = 0; j < champs.size(); ++j) {
        using enum ColonneAMC;
        const ColonneAMC colonne =
            size_t(j) < colonnesAMC_.size() ? ColonneAMC(colonnesAMC_[size_t(j)]) : Aucune;
        // The second column (Checked) is not read, whatever its name but Number.
        if (colonne == Aucune || (j == 1 && colonne != Number))
            continue;
        QString texte = Decoder(champs[j], Encodage::WindowsANSI);
        switch (colonne) {
        case Aucune:
            break;
        case Number:
            if (parametres_.Reference == u"Number")
                mettre("Reference", texte);
            break;
        case MediaLabel:
            if (parametres_.Reference == u"Label")
                mettre("Reference", texte);
            break;
        case Date: {
            // A date of the tab's format comes back with its time; only a text that gives none is checked
            // again, to tell a no-date entry from a value the field cannot hold.
            const QString stockee = Commun::ConversionDate(texte, Commun::UI2SQL, parametres_.DateFormat);
            if (stockee.size() > 10 || texte.isEmpty() || Commun::ControleDate(texte, parametres_.DateFormat))
                mettre("EntreeDate", stockee);
            else
                valeur("EntreeDate", texte, j);
            break;
        }
        case UserRating:
            // The rating's number, or none (left empty, for the import's default) for a text that is no
            // rating, which is named.
            if (!texte.isEmpty() && ValeursImport::Lire(ValeursImport::Sorte::Note, texte, formesAMC_,
                                                        forme_) == ValeursImport::Verdict::Illisible) {
                Nommer(texte, ValeursImport::Sorte::Note, ligne, j + 1, entetes[j], true, formesAMC_);
                texte.clear();
            }
            mettre("Note",
                   texte.isEmpty() ? QString() : PrixImport::TexteNombre(PrixImport::NombreEnTete(texte)));
            break;
        case OriginalTitle:
            mettre("TitreVO", texte);
            break;
        case TranslatedTitle:
            mettre("TitreVF", texte);
            break;
        case Director:
            mettre("Realisateurs", texte.replace(QStringLiteral(", "), retour));
            break;
        case Country:
            mettre("Pays", texte.replace(QStringLiteral(", "), QStringLiteral(" / ")));
            break;
        case Category:
            mettre("Genre", texte.replace(QStringLiteral(", "), QStringLiteral(" / ")));
            break;
        case Year:
            valeur("Annee", texte, j);
            break;
        case Length:
            valeur("Duree", texte, j);
            break;
        case Actors:
            mettre("Acteurs", texte.replace(QStringLiteral(", "), retour));
            break;
        case URL:
            if (texte.isEmpty())
                break;
            if (parametres_.WebAddress == u"Media") {
                mettre("MediaChemin", texte);
                mettre("MediaType", QStringLiteral("URL"));
            } else if (parametres_.WebAddress == u"Trailer") {
                mettre("BAChemin", texte);
                mettre("BAType", QStringLiteral("URL"));
            }
            break;
        case Description:
            mettre("Synopsis", texte.replace(QStringLiteral("\\n"), retour));
            break;
        case Comments:
            mettre("Bonus", texte.replace(QStringLiteral("\\n"), retour));
            break;
        case AudioFormat:
            mettre("Audio", texte);
            break;
        case Languages:
            mettre("Langues", texte);
            break;
        case Subtitles:
            mettre("SousTitres", texte);
            break;
        case Disks:
            valeur("NombreSupport", texte, j);
            break;
        case Picture: {
            QImage image;
            if (const std::optional<QString> chemin =
                    Couverture(parametres_.FilePath, texte, image, fiche.afficheIllisible)) {
                fiche.DefinirAffiche(image);
                fiche.AMCCoverPath = *chemin;
                donnees_.avecAffiches = true;
            }
            break;
        }
        }
    }
    if (fiche.Valeur(QStringLiteral("TitreVF")).isEmpty())
        fiche.valeurs.insert(QStringLiteral("TitreVF"), fiche.A(QStringLiteral("TitreVO"))
                                                            ? fiche.Valeur(QStringLiteral("TitreVO"))
                                                            : TextesImport::kSansTitreAMC());
    fiche.valeurs.Ajuster();
    donnees_.FilmsImport.append(std::move(fiche));
    ++donnees_.MovieCount;
    FinLigne(parser, lus);
}

void AMCImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
               CSVParser& parser) {
    LecteurCSVImport lecteur(parametres, donnees, rapport);
    parser.fieldseparator = parametres.Separator.toUtf8();
    lecteur.Brancher(parser, LecteurCSVImport::Sorte::AMC);
    if (!lecteur.Lire(parser, parametres.FilePath))
        donnees.PreProcessError = true;
}
