#include "import/LectureXML.h"

#include "import/AffichesImport.h"
#include "import/BalayeurXML.h"
#include "import/CSVParser.h"
#include "import/EncodagesImport.h"
#include "import/InvisiblesImport.h"
#include "import/OuvertureImport.h"
#include "import/SlotsChamps.h"
#include "import/TextesImport.h"
#include "import/ValeursImport.h"

#include "core/Commun.h"
#include "core/SequenceUTF8.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsRechercheInternet.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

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

bool Refuse(const QXmlStreamReader& xml) {
    return xml.tokenType() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::EntityReference;
}

// The line saying that the file holds a document type, for a reader on a token Refuse refuses: the line
// the declaration starts on. The reader stands at its end, and its text holds the blanks before it.
QString TypeDocument(const QXmlStreamReader& xml) {
    qint64 ligne = xml.lineNumber();
    if (xml.tokenType() == QXmlStreamReader::DTD) {
        const QStringView texte = xml.text();
        ligne -= texte.sliced(std::max<qsizetype>(texte.indexOf(u'<'), 0)).count(u'\n');
    }
    return Commun::LibelleDynamique(TextesImport::kTypeDocumentXML(),
                                    QString::number(std::max<qint64>(ligne, 1)));
}

// The first byte read from `f` that does not belong to a well-formed UTF-8 sequence (the first byte of
// the faulty sequence, from 1) and its line; nothing when every byte does.
std::optional<std::pair<qint64, qint64>> PremierOctetInvalide(QIODevice& f) {
    constexpr qint64 kBloc = 1 << 20;
    QByteArray tampon(kBloc + 3, Qt::Uninitialized);
    qint64 origine = 0; // the position in the file of the buffer's first byte
    qint64 ligne = 1;
    qint64 gardes = 0; // the bytes of a sequence cut at the end of the previous block
    for (;;) {
        const qint64 lus = f.read(tampon.data() + gardes, kBloc);
        const bool auBout = lus <= 0;
        const char* const debut = tampon.constData();
        const char* const fin = debut + gardes + std::max<qint64>(lus, 0);
        const char* p = debut;
        while (p < fin) {
            if (static_cast<unsigned char>(*p) < 0x80) {
                ligne += *p == '\n';
                ++p;
                continue;
            }
            if (fin - p < 4 && !auBout)
                break; // it may go on in the next block
            const int n = SequenceUTF8(p, fin);
            if (n == 0)
                return std::pair{origine + (p - debut) + 1, ligne};
            p += n;
        }
        if (auBout)
            return std::nullopt;
        gardes = fin - p;
        origine += p - debut;
        std::memmove(tampon.data(), p, size_t(gardes));
    }
}

// What the stream reader says of a fault: its line, its column and what it found.
QString FauteLecteur(const QXmlStreamReader& xml) {
    return Commun::LibelleDynamique(TextesImport::kFauteXML(), QString::number(xml.lineNumber()),
                                    QString::number(xml.columnNumber()), xml.errorString());
}

// Where the file `chemin`, which the stream reader `xml` found at fault, is first at fault. The reader
// decodes the file by blocks and tells a byte that is not UTF-8 at the start of its block, or as
// another fault: in a UTF-8 file, the first such byte is looked for and the bytes before it read again;
// when they hold no fault of their own, that byte is the fault.
QString Faute(const QXmlStreamReader& xml, const QString& chemin) {
    const QString declare = xml.documentEncoding().toString();
    QFile f;
    QString faute;
    if ((!declare.isEmpty() && declare.compare(u"UTF-8", Qt::CaseInsensitive) != 0) ||
        !OuvertureImport::Ouvrir(f, chemin, faute))
        return FauteLecteur(xml);
    const QByteArray tete = f.peek(4);
    if (tete.startsWith("\xFF\xFE") || tete.startsWith("\xFE\xFF") || tete.contains('\0'))
        return FauteLecteur(xml); // UTF-16 or UTF-32
    const auto octet = PremierOctetInvalide(f);
    if (!octet || !f.seek(0))
        return FauteLecteur(xml);
    QXmlStreamReader avant;
    for (qint64 reste = octet->first - 1; reste > 0;) {
        const QByteArray morceau = f.read(std::min<qint64>(reste, 1 << 20));
        if (morceau.isEmpty())
            break;
        reste -= morceau.size();
        avant.addData(morceau);
        while (!avant.atEnd() && !Refuse(avant))
            avant.readNext();
        if (Refuse(avant))
            break; // nothing of a document type is read
        if (avant.hasError() && avant.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return FauteLecteur(avant);
    }
    return Commun::LibelleDynamique(TextesImport::kOctetXMLInvalide(), QString::number(octet->second),
                                    QString::number(octet->first));
}

// Why the reading of `chemin` through `f` failed: the system's reason when a read failed, else where
// the stream reader found the file at fault.
QString FauteLecture(const QXmlStreamReader& xml, const QFile& f, const QString& chemin) {
    if (f.error() != QFileDevice::NoError)
        return TextesImport::kFichierIllisible().arg(QDir::toNativeSeparators(chemin), f.errorString());
    return Faute(xml, chemin);
}

// Opens `chemin` for reading into `f`; when it can't, `faute` gets the path and why, as the CSV reader
// says it.
bool Ouvrir(QFile& f, const QString& chemin, QString& faute) {
    if (chemin.isEmpty())
        return false;
    return OuvertureImport::Ouvrir(f, chemin, faute);
}

// Reads the file to its end: the number of child nodes of its root, or nothing when it can't be opened
// or read, is not well-formed, or holds a document type (no DTD and no entity of one is ever read);
// `faute` says why it can't be opened, or where it is at fault.
std::optional<qint64> CompterEnfants(const QString& chemin, QString& faute) {
    QFile f(chemin);
    if (!Ouvrir(f, chemin, faute))
        return std::nullopt;
    QXmlStreamReader xml(&f);
    qint64 enfants = 0;
    int profondeur = 0;
    bool racine = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (Refuse(xml)) {
            faute = TypeDocument(xml);
            return std::nullopt;
        }
        if (profondeur == 1 && EstNoeud(xml))
            ++enfants;
        if (xml.isStartElement()) {
            racine = true;
            ++profondeur;
        } else if (xml.isEndElement()) {
            --profondeur;
        }
    }
    if (xml.hasError() || f.error() != QFileDevice::NoError)
        faute = FauteLecture(xml, f, chemin);
    if (xml.hasError() || !racine || f.error() != QFileDevice::NoError)
        return std::nullopt;
    return enfants;
}

bool Blanc(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The number of child nodes of the root found from the bytes alone, without decoding them, many
// times faster than the reader: for a file whose markup is ASCII (UTF-8, Latin-1...) and whose root
// holds only elements, comments, processing instructions and blanks between them, as the export
// writes. Nothing for any other file (text or CDATA beside the films, a document type, a NUL byte, a
// root left open...): the reader counts those itself. Well-formedness is left to the reading.
std::optional<qint64> CompterOctets(const QString& chemin) {
    QFile f;
    QString faute;
    if (chemin.isEmpty() || !OuvertureImport::Ouvrir(f, chemin, faute))
        return std::nullopt;
    enum class Etat {
        Contenu,     // text between markup
        Chevron,     // after "<"
        Exclamation, // after "<!"
        Tiret,       // after "<!-"
        Commentaire,
        Instruction, // "<?...?>"
        CDATA,
        Balise,     // a start tag
        Guillemets, // an attribute value in a start tag
        Fermante,   // an end tag
    };
    Etat etat = Etat::Contenu;
    qint64 enfants = 0;
    int profondeur = 0;
    bool racine = false;
    int suite = 0;      // closing characters seen in a row ("-" of "-->", "]" of "]]>", "?" of "?>")
    char guillemet = 0; // the quote that opened the attribute value
    bool barre = false; // the last character of the start tag was "/"
    bool debut = true;  // at the file's first byte
    QByteArray tampon(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 lus = f.read(tampon.data(), tampon.size());
        if (lus < 0)
            return std::nullopt;
        if (lus == 0)
            break;
        const char* p = tampon.constData();
        const char* const fin = p + lus;
        if (std::memchr(p, 0, size_t(lus)))
            return std::nullopt; // UTF-16 or UTF-32, or no text at all
        if (debut && lus >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
            p += 3;
        debut = false;
        while (p < fin) {
            switch (etat) {
            case Etat::Contenu:
                if (profondeur >= 2) {
                    const char* chevron = static_cast<const char*>(std::memchr(p, '<', size_t(fin - p)));
                    if (!chevron) {
                        p = fin;
                        break;
                    }
                    p = chevron + 1;
                    etat = Etat::Chevron;
                    break;
                }
                if (*p == '<')
                    etat = Etat::Chevron;
                else if (!Blanc(*p))
                    return std::nullopt;
                ++p;
                break;
            case Etat::Chevron:
                if (*p == '/') {
                    etat = Etat::Fermante;
                } else if (*p == '?') {
                    if (profondeur == 1)
                        ++enfants;
                    etat = Etat::Instruction;
                    suite = 0;
                } else if (*p == '!') {
                    etat = Etat::Exclamation;
                } else {
                    if (profondeur == 0 && racine)
                        return std::nullopt; // a second root
                    racine = true;
                    if (profondeur == 1)
                        ++enfants;
                    etat = Etat::Balise;
                    barre = false;
                }
                ++p;
                break;
            case Etat::Exclamation:
                if (*p == '-') {
                    etat = Etat::Tiret;
                } else if (*p == '[' && profondeur >= 2) {
                    etat = Etat::CDATA;
                    suite = 0;
                } else {
                    return std::nullopt; // a document type, or CDATA outside a film
                }
                ++p;
                break;
            case Etat::Tiret:
                if (*p != '-')
                    return std::nullopt;
                if (profondeur == 1)
                    ++enfants;
                etat = Etat::Commentaire;
                suite = 0;
                ++p;
                break;
            case Etat::Commentaire:
                if (*p == '>' && suite >= 2)
                    etat = Etat::Contenu;
                suite = *p == '-' ? suite + 1 : 0;
                ++p;
                break;
            case Etat::CDATA:
                if (*p == '>' && suite >= 2)
                    etat = Etat::Contenu;
                suite = *p == ']' ? suite + 1 : 0;
                ++p;
                break;
            case Etat::Instruction:
                if (*p == '>' && suite >= 1)
                    etat = Etat::Contenu;
                suite = *p == '?' ? 1 : 0;
                ++p;
                break;
            case Etat::Balise:
                if (*p == '>') {
                    if (!barre)
                        ++profondeur;
                    etat = Etat::Contenu;
                } else if (*p == '"' || *p == '\'') {
                    guillemet = *p;
                    etat = Etat::Guillemets;
                } else if (!Blanc(*p)) {
                    barre = *p == '/';
                }
                ++p;
                break;
            case Etat::Guillemets:
                if (*p == guillemet) {
                    etat = Etat::Balise;
                    barre = false;
                }
                ++p;
                break;
            case Etat::Fermante:
                if (*p == '>') {
                    if (--profondeur < 0)
                        return std::nullopt;
                    etat = Etat::Contenu;
                }
                ++p;
                break;
            }
        }
    }
    if (etat != Etat::Contenu || profondeur != 0 || !racine || f.error() != QFileDevice::NoError)
        return std::nullopt;
    return enfants;
}

// The text of the element the reader is on, with the text of the elements nested in it (markup a text
// editor left in a field: its words are the field's, its paragraphs lines, as BalayeurXML::CoupeLaLigne
// says), in `texte` (a buffer reused from field to field); the reader ends on its end. False for a text
// longer than BalayeurXML::kTexteMax, which is not kept.
bool TexteElement(QXmlStreamReader& xml, QString& texte) {
    texte.resize(0);
    bool garde = true;
    qint64 profondeur = 0;
    qsizetype marques = 0;    // BalayeurXML::kCoupure in the text
    bool apresMarque = false; // the blanks that come are the file's layout: not kept
    const auto ajouter = [&](QStringView t) {
        if (apresMarque) {
            while (!t.isEmpty() && t.front().isSpace())
                t = t.sliced(1);
            if (t.isEmpty())
                return;
            apresMarque = false;
        }
        if (garde && texte.size() - marques + t.size() <= BalayeurXML::kTexteMax) {
            texte.append(t);
        } else if (garde) {
            garde = false;
            texte.resize(0);
            texte.squeeze();
        }
    };
    // The blanks around a mark go as they come, as the scanner's Couper says.
    const auto couper = [&] {
        if (!garde || !BalayeurXML::CoupeLaLigne(xml.name()))
            return;
        while (!texte.isEmpty() && texte.back().isSpace())
            texte.chop(1);
        if (texte.isEmpty() || texte.back() != QChar(BalayeurXML::kCoupure)) {
            ++marques;
            texte.append(QChar(BalayeurXML::kCoupure));
        }
        apresMarque = true;
    };
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            ajouter(xml.text());
            break;
        case QXmlStreamReader::EndElement:
            if (profondeur-- > 0) {
                couper();
                break;
            }
            if (garde && marques > 0) {
                texte = BalayeurXML::Lignes(texte);
                garde = texte.size() <= BalayeurXML::kTexteMax;
                if (!garde)
                    texte.clear();
            }
            if (garde)
                EncodagesImport::Composer(texte);
            return garde;
        case QXmlStreamReader::StartElement:
            couper();
            ++profondeur;
            break;
        default:
            if (xml.hasError() || xml.atEnd())
                return garde;
            break;
        }
    }
}

// The fields of the record being read, as their columns can hold them: a number, a date or a flag
// is given its stored form, or its empty value and a line naming it, kept until the record ends (a later
// element of the same name takes its place).
template <class Table> class ControleChamps {
public:
    // `lieu` names the field of a record at a position; `libre` is a slot that is not looked at.
    ControleChamps(ValeursImport::Formes formes, QString (*lieu)(qint64, const QString&), int libre = -1)
        : formes_(std::move(formes)), lieu_(lieu) {
        for (int slot = 0; slot < Table::kNombre; ++slot)
            sortes_[size_t(slot)] = slot == libre ? ValeursImport::Sorte::Libre
                                                  : ValeursImport::SorteColonne(Table::Table().Noms()[slot]);
    }

    void Debut(qint64 position) {
        position_ = position;
        enAttente_ = 0;
        comptes_ = 0;
    }
    void Mettre(ChampsImport<Table>& champs, int slot, QStringView texte) {
        const ValeursImport::Sorte sorte = sortes_[size_t(slot)];
        if (sorte == ValeursImport::Sorte::Libre) {
            champs.Mettre(slot, texte);
            return;
        }
        const quint64 bit = quint64(1) << slot;
        if (comptes_ & bit)
            compte_.Oublier(compte_.Nombre() - 1);
        enAttente_ &= ~bit;
        comptes_ &= ~bit;
        if (!ValeursImport::Mettre(champs, slot, sorte, texte, formes_, forme_))
            return;
        comptes_ |= bit;
        if (!compte_.Dire())
            return;
        remarques_[size_t(slot)] =
            ValeursImport::Remarque(lieu_(position_, Table::Table().Noms()[slot]), texte, sorte, formes_);
        enAttente_ |= bit;
    }
    // The lines of the record that ends, in the order of its columns.
    void Fin(QStringList& remarques) {
        for (int slot = 0; enAttente_ != 0 && slot < Table::kNombre; ++slot)
            if (enAttente_ & (quint64(1) << slot)) {
                remarques << std::move(remarques_[size_t(slot)]);
                enAttente_ &= ~(quint64(1) << slot);
            }
    }
    // The record ends left out: its values are not named.
    void Abandonner() {
        compte_.Oublier(compte_.Nombre() - qPopulationCount(comptes_));
        enAttente_ = 0;
        comptes_ = 0;
    }
    // The values of the file that were named, and those past the cap.
    ValeursImport::Remarques& Compte() { return compte_; }

private:
    const ValeursImport::Formes formes_;
    QString (*const lieu_)(qint64, const QString&);
    std::array<ValeursImport::Sorte, Table::kNombre> sortes_{};
    std::array<QString, Table::kNombre> remarques_;
    quint64 enAttente_ = 0; // the slots whose line waits in remarques_
    quint64 comptes_ = 0;   // the slots of the record counted in compte_
    ValeursImport::Remarques compte_;
    qint64 position_ = 0;
    QString forme_;
};

// The slot whose element, present but empty, still gives its key: a loan's return date, left empty for
// a loan still out (as the export writes it and the CSV reader reads it). None for a film.
template <class Table> int SlotGardeVide() {
    if constexpr (std::is_same_v<Table, ChampsEmprunt>) {
        static const int slot = ChampsEmprunt::Table().Slot(QStringLiteral("DateRetour"));
        return slot;
    } else {
        return -1;
    }
}

// Reads one film or loan element into `champs`: every child element with text is one field; `lecture`
// is told of each field too long to keep and asked after each field whether to go on. False once stopped.
template <class Table, class Lecture>
bool LireChamps(QXmlStreamReader& xml, ChampsImport<Table>& champs, ControleChamps<Table>& controle,
                QString& texte, Lecture& lecture) {
    while (xml.readNextStartElement()) {
        const int slot = champs.Slot(xml.name());
        const QString nom = slot < 0 ? xml.name().toString() : QString();
        if (!TexteElement(xml, texte)) {
            if (!lecture.TropLong(slot < 0 ? nom : Table::Table().Noms()[slot]))
                return false;
            continue;
        }
        InvisiblesImport::Retirer(texte);
        // An element with nothing but blanks has no content once whitespace is dropped.
        if (!QStringView(texte).trimmed().isEmpty()) {
            if (slot >= 0)
                controle.Mettre(champs, slot, texte);
            else
                champs.insert(nom, texte);
        } else if (slot >= 0 && slot == SlotGardeVide<Table>()) {
            controle.Mettre(champs, slot, texte);
        }
        if (!lecture.Suivant())
            return false;
    }
    return true;
}

enum class Issue {
    Lu,
    Arrete,    // `apres` stopped the walk
    Incorrect, // the file can't be opened or read, is not well-formed, or holds a document type
};

// Walks the children of the root of `chemin` to the end of the file, checking it on the way: calls
// `element` on each element named `nom` (any case) with its position from 1, and `apres` after every
// child node; either returning false stops. `enfants` gets the number of child nodes of the root;
// `faute` why the file can't be opened, or where it is not well-formed or holds a document type.
Issue ParcourirRacine(const QString& chemin, const char* nom,
                      const std::function<bool(QXmlStreamReader&, qint64)>& element,
                      const std::function<bool()>& apres, qint64& enfants, QString& faute) {
    QFile f(chemin);
    if (!Ouvrir(f, chemin, faute))
        return Issue::Incorrect;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
        if (Refuse(xml)) {
            faute = TypeDocument(xml);
            return Issue::Incorrect;
        }
    }
    if (!xml.isStartElement()) {
        if (xml.hasError() || f.error() != QFileDevice::NoError)
            faute = FauteLecture(xml, f, chemin);
        return Issue::Incorrect;
    }
    qint64 position = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (Refuse(xml)) {
            faute = TypeDocument(xml);
            return Issue::Incorrect;
        }
        if (xml.isEndElement())
            break; // the root's end
        if (!EstNoeud(xml))
            continue;
        ++position;
        if (xml.isStartElement()) {
            if (xml.name().compare(QLatin1String(nom), Qt::CaseInsensitive) != 0)
                xml.skipCurrentElement();
            else if (!element(xml, position))
                return Issue::Arrete;
        }
        if (!apres())
            return Issue::Arrete;
    }
    // What follows the root must be well-formed too.
    while (!xml.atEnd()) {
        xml.readNext();
        if (Refuse(xml)) {
            faute = TypeDocument(xml);
            return Issue::Incorrect;
        }
    }
    if (xml.hasError() || f.error() != QFileDevice::NoError)
        faute = FauteLecture(xml, f, chemin);
    if (xml.hasError() || f.error() != QFileDevice::NoError)
        return Issue::Incorrect;
    enfants = position;
    return Issue::Lu;
}

void Signaler(RapportTravail& rapport, const QString& chemin, const QString& incorrect,
              const QString& faute) {
    rapport.Message(Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                             QFileInfo(chemin).fileName()),
                    Process::Alert);
    rapport.Message(incorrect, Process::Error);
    if (!faute.isEmpty())
        rapport.Message(faute, Process::Error);
}

// Between the fields of one record, a stop is looked for after this many: a film of endless fields stops
// too.
constexpr qint64 kChampsEntreArrets = 1024;

// One field read from bytes, as LireChamps keeps it.
template <class Table>
void MettreChamp(ChampsImport<Table>& champs, SlotsChamps<Table>& slots, ControleChamps<Table>& controle,
                 QLatin1String nom, QStringView lu) {
    const int slot = slots.Slot(nom);
    QString propre;
    QStringView texte = InvisiblesImport::Sans(lu, propre);
    // Letters written apart from their accents are kept composed, as every reader keeps them.
    QString compose;
    if (std::any_of(texte.begin(), texte.end(), [](QChar c) { return c.unicode() >= 0x0300; })) {
        compose = texte.toString();
        EncodagesImport::Composer(compose);
        texte = compose;
    }
    if (texte.trimmed().isEmpty()) {
        if (slot >= 0 && slot == SlotGardeVide<Table>())
            controle.Mettre(champs, slot, texte);
        return;
    }
    if (slot >= 0)
        controle.Mettre(champs, slot, texte);
    else
        champs.insert(QString(nom), texte.toString());
}

// The reading of the films, whichever reader walks the file.
struct LectureFilms : BalayeurXML::Visiteur {
    LectureFilms(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
                 qint64 n, std::function<bool()> arret)
        : parametres(parametres), donnees(donnees), rapport(rapport), n(n), arret(std::move(arret)),
          // The prices in their stored form whichever decimal mark the file has; a seen mark the run
          // forces is not looked at.
          controle({parametres.formatDate, QStringLiteral(",")}, &ValeursImport::LieuFilmXML,
                   parametres.ForceFilmVu ? ChampsFilm::Table().Slot(u"FilmVu") : -1) {
        texteProgression =
            Commun::LibelleDynamique(lsImportExport::kLectureDesFilms(), marque, QString::number(n));
    }

    void Debut(qint64 debut) override {
        position = debut;
        champs = 0;
        fiche = FicheFilmImport();
        // Room for as much text as the film before had: most films are filled without growing it.
        fiche.valeurs.ReserverTexte(caracteres + 16);
        caracteres = 0;
        slots.Recommencer();
        controle.Debut(position);
        rapport.Progression(position, std::max(n, position),
                            QString(texteProgression).replace(marque, QString::number(position)));
    }
    bool Champ(QLatin1String nom, QStringView texte) override {
        MettreChamp(fiche.valeurs, slots, controle, nom, texte);
        caracteres += texte.size();
        return Suivant();
    }
    bool ChampTropLong(QLatin1String nom) override { return TropLong(nom); }
    // A field whose text is too long to keep is left out, with a line naming it.
    bool TropLong(const QString& nom) {
        remarques << Commun::LibelleDynamique(TextesImport::kTexteTropLong(),
                                              ValeursImport::LieuFilmXML(position, nom),
                                              QString::number(BalayeurXML::kTexteMax));
        return Suivant();
    }
    bool Suivant() { return ++champs % kChampsEntreArrets != 0 || arret(); }
    void Fin(qint64) override {
        controle.Fin(remarques);
        if (parametres.PosterPath) {
            const std::optional<qint64> id =
                AffichesImport::IdentifiantFilm(fiche.Valeur(QStringLiteral("ID")));
            // The preview keeps a thumbnail only: a large poster is read at a fraction of its size.
            fiche.DefinirAffiche(id ? AffichesImport::ReadPosterID(*parametres.PosterPath, *id,
                                                                   &fiche.afficheIllisible, &dossierAffiches,
                                                                   kTailleVignette)
                                    : QImage());
            if (fiche.affiche == FicheFilmImport::Affiche::Image)
                ++affiches;
        }
        if (parametres.ForceFilmVu)
            fiche.valeurs.insert(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
        fiche.valeurs.Ajuster();
        donnees.FilmsImport.append(std::move(fiche));
        ++films;
    }
    bool Apres() override { return arret(); }

    const ParametresImport& parametres;
    DonneesImport& donnees;
    RapportTravail& rapport;
    const qint64 n;
    const std::function<bool()> arret;
    // The progress text made once, with a mark for the position: a number holds no "%", so putting it
    // in place of the mark gives the text LibelleDynamique would.
    const QString marque{QChar(1)};
    QString texteProgression;
    FicheFilmImport fiche;
    qint64 position = 0; // the film's among the root's children
    qint64 champs = 0;   // its fields so far
    SlotsChamps<ChampsFilm> slots;
    ControleChamps<ChampsFilm> controle;
    // The lines naming the values no field could hold, told once the file is read: a file the byte
    // scanner leaves to the stream reader halfway is read again from its start.
    QStringList remarques;
    qsizetype caracteres = 0; // in the fields of the film before
    qint64 films = 0;
    qint64 affiches = 0;
    // Why the posters folder could not be looked in, told once the file is read.
    QString dossierAffiches;
};

// The reading of the loans.
struct LecturePrets : BalayeurXML::Visiteur {
    LecturePrets(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
                 qint64 m, std::function<bool()> arret)
        : donnees(donnees), rapport(rapport), m(m), arret(std::move(arret)),
          controle({parametres.formatDate, QStringLiteral(",")}, &ValeursImport::LieuPretXML) {
        texteProgression =
            Commun::LibelleDynamique(lsImportExport::kLectureDesEmprunts(), marque, QString::number(m));
    }

    void Debut(qint64 debut) override {
        position = debut;
        champs = 0;
        rapport.Progression(position, std::max(m, position),
                            QString(texteProgression).replace(marque, QString::number(position)));
        pret = FicheEmpruntImport();
        slots.Recommencer();
        controle.Debut(position);
    }
    bool Champ(QLatin1String nom, QStringView texte) override {
        MettreChamp(pret.valeurs, slots, controle, nom, texte);
        return Suivant();
    }
    bool ChampTropLong(QLatin1String nom) override { return TropLong(nom); }
    bool TropLong(const QString& nom) {
        remarques << Commun::LibelleDynamique(TextesImport::kTexteTropLong(),
                                              ValeursImport::LieuPretXML(position, nom),
                                              QString::number(BalayeurXML::kTexteMax));
        return Suivant();
    }
    bool Suivant() { return ++champs % kChampsEntreArrets != 0 || arret(); }
    void Fin(qint64 position) override {
        pret.valeurs.Ajuster();
        QString absents;
        for (const char* cle : {"ID", "DateEmprunt", "DateRetour", "Emprunteur"})
            if (!pret.valeurs.contains(QLatin1String(cle)))
                absents += (absents.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1String(cle);
        const QString film = pret.Valeur(QStringLiteral("IDFilm"));
        if (film.isEmpty() || !absents.isEmpty()) {
            controle.Abandonner();
            remarques << (film.isEmpty()
                              ? Commun::LibelleDynamique(TextesImport::kEmpruntSansFilm(),
                                                         QString::number(position))
                              : Commun::LibelleDynamique(TextesImport::kEmpruntIncomplet(),
                                                         QString::number(position), film, absents));
            return;
        }
        // Only a loan kept has its values named.
        controle.Fin(remarques);
        donnees.EmpruntsImport[film].append(pret);
        ++donnees.BorrowingCount;
    }
    bool Apres() override { return arret(); }

    DonneesImport& donnees;
    RapportTravail& rapport;
    const qint64 m;
    const std::function<bool()> arret;
    const QString marque{QChar(1)};
    QString texteProgression;
    FicheEmpruntImport pret;
    qint64 position = 0;
    qint64 champs = 0;
    SlotsChamps<ChampsEmprunt> slots;
    ControleChamps<ChampsEmprunt> controle;
    // The lines naming the values no field could hold and the loans left out, told once the file is read.
    QStringList remarques;
};

// The lines naming the values of a file, and the number of those past the cap.
void Dire(RapportTravail& rapport, const QStringList& remarques, const ValeursImport::Remarques& compte) {
    for (const QString& remarque : remarques)
        rapport.Message(remarque, Process::Alert);
    if (const QString reste = compte.Reste(); !reste.isEmpty())
        rapport.Message(reste, Process::Alert);
}

// Walks the file with the byte scanner when it was found sound, otherwise (or when it changed since)
// with the stream reader.
template <class Table, class Lecture>
Issue Parcourir(const QString& chemin, const char* nom, bool octets, Lecture& lecture,
                ChampsImport<Table>& champs, ControleChamps<Table>& controle, QString& texte, qint64& enfants,
                const std::function<void()>& oublier, QString& faute) {
    if (octets) {
        switch (BalayeurXML::Lire(chemin, nom, lecture, enfants)) {
        case BalayeurXML::Issue::Lu:
            return Issue::Lu;
        case BalayeurXML::Issue::Arrete:
            return Issue::Arrete;
        case BalayeurXML::Issue::Incertain:
            oublier();
            break;
        }
    }
    return ParcourirRacine(
        chemin, nom,
        [&](QXmlStreamReader& xml, qint64 position) {
            lecture.Debut(position);
            if (!LireChamps(xml, champs, controle, texte, lecture))
                return false;
            lecture.Fin(position);
            return true;
        },
        [&] { return lecture.Apres(); }, enfants, faute);
}

} // namespace

void XMLImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
               VoieLectureXML voie) {
    const QString cheminFilms = parametres.MoviePath;
    QString faute; // where the stream reader found the file at fault
    const auto incorrect = [&] {
        Signaler(rapport, cheminFilms, lsImportExport::kFichierFilmIncorrect(), faute);
        donnees.PreProcessError = true;
    };
    const auto vide = [&] {
        rapport.Message(lsImportExport::kVerifierFichierMarovintaCorrect(), Process::Alert);
        rapport.Message(lsImportExport::kAucunFilmAImporter(), Process::Alert);
        donnees.PreProcessError = true;
    };
    // A file the byte scanner finds sound is counted and checked by it before the first film; any other
    // is left to the stream reader. The progress needs the number of the root's children before the
    // first film.
    qint64 elements = 0;
    const auto compter = [&](const QString& chemin, const char* nom, std::optional<qint64>& enfants) {
        qint64 n = 0;
        if (voie == VoieLectureXML::Auto &&
            BalayeurXML::Compter(chemin, nom, n, elements) == BalayeurXML::Issue::Lu) {
            enfants = n;
            return true;
        }
        return false;
    };
    std::optional<qint64> filmsRacine;
    const bool filmsOctets = compter(cheminFilms, "Film", filmsRacine);
    const qint64 nombreFilms = elements;
    if (!filmsOctets) {
        // The stream reader checks the file while its films are read, in one pass.
        filmsRacine = CompterOctets(cheminFilms);
        if (!filmsRacine)
            filmsRacine = CompterEnfants(cheminFilms, faute);
    }
    if (!filmsRacine) {
        incorrect();
        return;
    }
    std::optional<qint64> empruntsRacine;
    bool empruntsOctets = false;
    if (parametres.BorrowingPath && *filmsRacine > 0) {
        empruntsOctets = compter(*parametres.BorrowingPath, "Emprunt", empruntsRacine);
        QString fauteEmprunts;
        if (!empruntsOctets)
            empruntsRacine = CompterEnfants(*parametres.BorrowingPath, fauteEmprunts);
        if (!empruntsRacine)
            Signaler(rapport, *parametres.BorrowingPath, lsImportExport::kFichierEmpruntIncorrect(),
                     fauteEmprunts);
    }

    bool arrete = false;
    const auto regarderArret = [&] {
        if (!rapport.ArretDemande())
            return true;
        rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
        donnees.PreProcessError = true;
        arrete = true;
        return false;
    };

    QString texte; // the text of the field in hand, for the stream reader
    // The films are appended to the list until the file is known to be sound: a file found faulty on
    // the way leaves it as it was.
    const qsizetype avant = donnees.FilmsImport.size();
    if (filmsOctets)
        donnees.FilmsImport.reserve(avant + nombreFilms);
    LectureFilms films(parametres, donnees, rapport, *filmsRacine, regarderArret);
    const auto oublierFilms = [&] {
        donnees.FilmsImport.resize(avant);
        films.films = 0;
        films.affiches = 0;
        films.remarques.clear();
        films.controle.Compte().Oublier();
        films.dossierAffiches.clear();
    };
    qint64 enfants = 0;
    const Issue issue = Parcourir(cheminFilms, "Film", filmsOctets, films, films.fiche.valeurs,
                                  films.controle, texte, enfants, oublierFilms, faute);
    if (issue == Issue::Incorrect) {
        oublierFilms();
        donnees.FilmsImport.squeeze();
        incorrect();
        return;
    }
    if (issue == Issue::Lu && enfants == 0) {
        vide();
        return;
    }
    if (!films.dossierAffiches.isEmpty())
        rapport.Message(films.dossierAffiches, Process::Alert);
    Dire(rapport, films.remarques, films.controle.Compte());
    donnees.MovieCount = films.films;
    donnees.PosterCount = films.affiches;
    donnees.BorrowingCount = 0;
    if (arrete || !empruntsRacine)
        return;

    LecturePrets prets(parametres, donnees, rapport, *empruntsRacine, regarderArret);
    const auto empruntsAvant = donnees.EmpruntsImport;
    const auto oublierPrets = [&] {
        donnees.EmpruntsImport = empruntsAvant;
        donnees.BorrowingCount = 0;
        prets.remarques.clear();
        prets.controle.Compte().Oublier();
    };
    qint64 lus = 0;
    QString fauteEmprunts;
    const Issue empruntsLus =
        Parcourir(*parametres.BorrowingPath, "Emprunt", empruntsOctets, prets, prets.pret.valeurs,
                  prets.controle, texte, lus, oublierPrets, fauteEmprunts);
    if (empruntsLus != Issue::Incorrect) {
        Dire(rapport, prets.remarques, prets.controle.Compte());
    } else {
        rapport.Message(Commun::LibelleDynamique(TextesImport::kLectureFichierImpossible(),
                                                 QFileInfo(*parametres.BorrowingPath).fileName()),
                        Process::Error);
        if (!fauteEmprunts.isEmpty())
            rapport.Message(fauteEmprunts, Process::Error);
    }
}
