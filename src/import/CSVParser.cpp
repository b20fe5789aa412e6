#include "import/CSVParser.h"

#include "import/OuvertureImport.h"
#include "import/TextesImport.h"

#include "core/Commun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

constexpr char kLF = 10;
constexpr char kCR = 13;
constexpr qint64 kBloc = CSVParser::kBlocLecture;

// The input read by blocks, with a step back over the byte just read. Once a block past the first is
// read, the parser's arretDemande is asked: a stop ends the input there, whatever the line.
class Octets {
public:
    Octets(QIODevice& source, CSVParser& parser) : source_(source), parser_(parser) {}

    // True at the end of the input, once it failed (echec()), or once a stop was asked.
    bool auBout() {
        if (pos_ < bloc_.size())
            return false;
        if (echec_ || parser_.bStop)
            return true;
        avant_ += bloc_.size();
        bloc_.resize(kBloc);
        const qint64 lus = source_.read(bloc_.data(), kBloc);
        if (lus < 0)
            echec_ = true;
        bloc_.resize(lus > 0 ? lus : 0);
        pos_ = 0;
        if (lus > 0 && blocs_++ > 0 && parser_.arretDemande && parser_.arretDemande(parser_)) {
            parser_.bStop = true;
            bloc_.clear();
        }
        return bloc_.isEmpty();
    }
    // Only after auBout() gave false.
    char lire() { return bloc_[pos_++]; }
    // The bytes taken from the input so far.
    qint64 lus() const { return avant_ + pos_; }
    // Only right after lire(): the byte is in the block in hand.
    void reculer() { --pos_; }
    // Appends to `texte` the bytes of the block in hand up to the first that is one of the four (-1:
    // none), which stays to be read: a run of plain bytes is copied at once.
    void courir(QByteArray& texte, int a, int b = -1, int c = -1, int d = -1) {
        const char* debut = bloc_.constData() + pos_;
        const char* fin = bloc_.constData() + bloc_.size();
        const char* q = debut;
        if (b < 0 && c < 0 && d < 0) {
            // Inside an enclosure only one byte ends the run: the library's search finds it.
            const void* trouve = a < 0 ? nullptr : std::memchr(debut, a, size_t(fin - debut));
            q = trouve ? static_cast<const char*>(trouve) : fin;
        } else {
            while (q < fin) {
                const int u = static_cast<unsigned char>(*q);
                if (u == a || u == b || u == c || u == d)
                    break;
                ++q;
            }
        }
        texte.append(debut, q - debut);
        pos_ += q - debut;
    }
    bool echec() const { return echec_; }

private:
    QIODevice& source_;
    CSVParser& parser_;
    qint64 blocs_ = 0;
    qint64 avant_ = 0; // the bytes of the blocks before the one in hand
    QByteArray bloc_;
    qsizetype pos_ = 0;
    bool echec_ = false;
};

int premier(const QByteArray& texte) {
    return texte.isEmpty() ? -1 : static_cast<unsigned char>(texte.front());
}

} // namespace

CSVParser::Fin CSVParser::parse(const QString& fichier) {
    bStop = false;
    viderLigne();
    QFile f;
    if (OuvertureImport::Ouvrir(f, fichier, cause_))
        return parse(f);
    if (csvError)
        csvError(*this, 0, 0,
                 TextesImport::kOuvertureImpossible() + u'\r' +
                     Commun::LibelleDynamique(TextesImport::kFichierPeutEtreVerrouille(),
                                              QFileInfo(fichier).fileName()) +
                     u'\r' + cause_);
    return Fin::Ouverture;
}

CSVParser::Fin CSVParser::parse(QIODevice& source) {
    bStop = false;
    viderLigne();
    cause_.clear();
    marqueUTF8_ = false;
    // A read that fails ends the parse with the device's reason.
    const auto echec = [this, &source] {
        cause_ = source.errorString();
        return Fin::Lecture;
    };
    enum class Etat { Debut, Libre, Parasite, Entoure, ApresEntoure };

    // A file of two-byte characters would be cut into lines at bytes that are not line ends: it is not
    // read.
    const QByteArray debutFichier = source.peek(3);
    if (debutFichier.startsWith("\xFF\xFE") || debutFichier.startsWith("\xFE\xFF")) {
        cause_ = TextesImport::kCauseUTF16();
        return Fin::Lecture;
    }
    marqueUTF8_ = debutFichier == QByteArrayLiteral("\xEF\xBB\xBF");
    if (sauterMarqueUTF8 && marqueUTF8_)
        source.skip(3);
    Octets octets(source, *this);
    qint64 ligne = 0;
    qint64 champ = 1;
    QByteArray texte;
    Etat etat = Etat::Debut;
    // Where the line in hand began in the input, and whether it went past a cap: its bytes are then
    // dropped as they come, until its end.
    qint64 debutLigne = 0;
    bool tropLongue = false;

    const auto livrer = [&] {
        if (!tropLongue)
            handleLine(ligne, currentRow);
        tropLongue = false;
    };
    const auto finLigne = [&](char b) {
        newField(texte);
        livrer();
        viderLigne();
        champ = 1;
        texte.resize(0);
        etat = Etat::Debut;
        if (b == kCR && !octets.auBout() && octets.lire() != kLF)
            octets.reculer();
        debutLigne = octets.lus();
    };
    const auto erreur = [&](qint64 l, qint64 c, const QString& message) {
        if (csvError)
            csvError(*this, l, c, message);
    };

    for (;;) {
        const bool tropDOctets = octets.lus() - debutLigne > kTailleMaxLigne;
        if (tropLongue || tropDOctets || champ > kChampsMaxLigne) {
            if (!tropLongue) {
                tropLongue = true;
                erreur(
                    ligne, champ,
                    tropDOctets
                        ? Commun::LibelleDynamique(TextesImport::kLigneTropLongue(), QString::number(ligne),
                                                   QString::number(kTailleMaxLigne / (1024 * 1024)))
                        : Commun::LibelleDynamique(TextesImport::kLigneTropDeChamps(), QString::number(ligne),
                                                   QString::number(kChampsMaxLigne)));
            }
            viderLigne();
            texte.resize(0);
        }
        if (bStop)
            return Fin::Arretee;
        if (octets.auBout()) {
            if (bStop)
                return Fin::Arretee;
            break;
        }
        const char b = octets.lire();
        const int ub = static_cast<unsigned char>(b);
        const int separateur = premier(fieldseparator);
        const int enclosure = premier(fieldenclosure);
        switch (etat) {
        case Etat::Debut:
            if (champ == 1)
                ++ligne;
            if (ub == separateur) {
                texte.resize(0);
                newField(texte);
                ++champ;
            } else if (ub == enclosure) {
                etat = Etat::Entoure;
            } else if (b == kLF || b == kCR) {
                finLigne(b);
            } else {
                // The byte goes back to the input, so that the field's run is copied in one piece.
                texte.resize(0);
                octets.reculer();
                etat = Etat::Libre;
                octets.courir(texte, enclosure, separateur, kLF, kCR);
            }
            break;
        case Etat::Libre:
            if (ub == enclosure) {
                etat = Etat::Parasite;
            } else if (ub == separateur) {
                newField(texte);
                ++champ;
                texte.resize(0);
                etat = Etat::Debut;
            } else if (b == kLF || b == kCR) {
                finLigne(b);
            } else {
                octets.reculer();
                octets.courir(texte, enclosure, separateur, kLF, kCR);
            }
            break;
        case Etat::Parasite: {
            erreur(ligne, champ,
                   Commun::LibelleDynamique(TextesImport::kErreurLectureChamp(), QString::number(champ),
                                            QString::number(ligne)));
            texte.resize(0);
            ++champ;
            etat = Etat::Debut;
            // The rest of the broken field is skipped; a stop is seen only between blocks.
            char x = b;
            for (;;) {
                if (static_cast<unsigned char>(x) == premier(fieldseparator))
                    break;
                if (x == kLF || x == kCR) {
                    if (x == kCR && !octets.auBout() && octets.lire() != kLF)
                        octets.reculer();
                    // The fields before the broken one make the line's row.
                    if (!bStop && !currentRow.isEmpty())
                        livrer();
                    tropLongue = false;
                    debutLigne = octets.lus();
                    viderLigne();
                    champ = 1;
                    break;
                }
                if (octets.auBout()) {
                    if (octets.echec())
                        return echec();
                    if (!bStop && !currentRow.isEmpty())
                        livrer();
                    viderLigne();
                    return bStop ? Fin::Arretee : Fin::Complete;
                }
                x = octets.lire();
            }
            break;
        }
        case Etat::Entoure:
            if (ub == enclosure) {
                etat = Etat::ApresEntoure;
            } else {
                octets.reculer();
                octets.courir(texte, enclosure);
            }
            break;
        case Etat::ApresEntoure:
            if (ub == enclosure) {
                texte.append(b);
                etat = Etat::Entoure;
            } else if (ub == separateur) {
                newField(texte);
                ++champ;
                texte.resize(0);
                etat = Etat::Debut;
            } else if (b == kLF || b == kCR) {
                finLigne(b);
            } else {
                // Bytes after the closing enclosure go on as an unenclosed field, up to the next
                // separator or line end: a stray enclosure never takes the lines after it along.
                octets.reculer();
                etat = Etat::Libre;
                octets.courir(texte, enclosure, separateur, kLF, kCR);
            }
            break;
        }
    }
    if (octets.echec())
        return echec();

    // End of the input: a line is open unless nothing of it was read.
    if (!(etat == Etat::Debut && champ == 1)) {
        if (etat == Etat::Entoure) {
            // Said even after a line too long: every line from this one on is inside the field.
            finNonLue_ = true;
            erreur(ligne, champ,
                   Commun::LibelleDynamique(TextesImport::kEnclosureNonFermee(), QString::number(ligne),
                                            QString::number(champ)) +
                       u'\r' +
                       Commun::LibelleDynamique(TextesImport::kLignesNonLues(), QString::number(ligne)));
            finNonLue_ = false;
        } else {
            newField(texte);
            livrer();
        }
        viderLigne();
    }
    return bStop ? Fin::Arretee : Fin::Complete;
}

void CSVParser::handleLine(qint64 ligne, const QList<QByteArray>& champs) {
    if (treatFirstLineAsHeaders && ligne == 1) {
        if (headers)
            headers(*this, ligne, champs);
        return;
    }
    if (newLine)
        newLine(*this, ligne, champs);
}

void CSVParser::newField(QByteArray& texte) {
    if (texte.isEmpty()) {
        currentRow.append(QByteArray());
        return;
    }
    if (!FieldsEscapedBy.isEmpty() && texte.contains(FieldsEscapedBy)) {
        static const QByteArray marque("\0\1\0", 3);
        texte.replace(QByteArray(FieldsEscapedBy).append(FieldsEscapedBy), marque);
        texte.replace(FieldsEscapedBy, QByteArray());
        texte.replace(marque, FieldsEscapedBy);
    }
    currentRow.append(std::move(texte));
    // The next field is read into the buffer a field of the line before had, when its owner kept no
    // copy of it: a line costs no allocation once the first ones are read.
    const qsizetype k = currentRow.size();
    texte = k < reserve_.size() ? std::move(reserve_[k]) : QByteArray();
    texte.resize(0);
}

void CSVParser::viderLigne() {
    for (qsizetype k = 0; k < currentRow.size(); ++k) {
        if (currentRow[k].isNull())
            continue;
        if (k >= reserve_.size())
            reserve_.resize(k + 1);
        reserve_[k] = std::move(currentRow[k]);
    }
    currentRow.resize(0);
}
