#include "import/LectureScan.h"

#include "import/EncodagesImport.h"
#include "import/InvisiblesImport.h"
#include "import/OuvertureImport.h"
#include "import/PrixImport.h"
#include "import/TextesImport.h"
#include "import/ValeursImport.h"

#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/SystemLog.h"
#include "core/XmlBorne.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "db/ParametresConnexion.h"
#include "db/SqlOutils.h"
#include "db/mrtDatabase.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// An NFO file larger than this is no media-centre file.
constexpr qint64 kTailleMaxNFO = 4 * 1024 * 1024;

const QString kRetour(QChar(13));
// Several genres or countries, as the web sources join them.
const QString kSeparateurListe = QStringLiteral(" / ");

// Where `c` last stands in `texte`, -1 for nowhere: looked for from the end in place, as a file's name
// and extension are short (once a file for each of thousands of files).
qsizetype Dernier(QStringView texte, char16_t c) {
    for (qsizetype i = texte.size(); i-- > 0;)
        if (texte[i] == c)
            return i;
    return -1;
}

// A name as a Mac copy leaves it, its accents apart from their letters (NFD), as a title is typed (NFC); null
// for a name with no mark to join, most names, which are taken as they are.
QString AccentsComposes(QStringView nom) {
    for (const QChar c : nom)
        if (c.unicode() >= 0x0300)
            return nom.toString().normalized(QString::NormalizationForm_C);
    return QString();
}

QStringView SansExtension(QStringView nom) {
    const qsizetype point = Dernier(nom, u'.');
    return point < 0 ? nom : nom.first(point);
}

// The first element of that name below another element, in document order.
QDomElement Premier(const QDomDocument& d, const QString& nom) {
    const QDomNodeList l = d.elementsByTagName(nom);
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).parentNode().isElement())
            return l.at(i).toElement();
    return {};
}

// An element's text without the blanks and line breaks an indented file puts around it.
QString Texte(const QDomDocument& d, const QString& nom, const QString& defaut = QString()) {
    const QString t = Premier(d, nom).text().trimmed();
    return t.isEmpty() ? defaut : t;
}

// The elements `nom` whose parents are, from the nearest, `parents`; with `sousUnElement`, the last of
// them (or the element itself) stands below another element.
QList<QDomElement> SousChemin(const QDomDocument& d, const QString& nom, const QStringList& parents,
                              bool sousUnElement = true) {
    QList<QDomElement> r;
    const QDomNodeList l = d.elementsByTagName(nom);
    for (int i = 0; i < l.size(); ++i) {
        QDomNode n = l.at(i).parentNode();
        bool ok = true;
        for (const QString& p : parents) {
            if (!n.isElement() || n.toElement().tagName() != p) {
                ok = false;
                break;
            }
            n = n.parentNode();
        }
        if (ok && (!sousUnElement || n.isElement()))
            r << l.at(i).toElement();
    }
    return r;
}

// The texts of every element of that name below another element, the empty ones left out, joined.
QString Tous(const QDomDocument& d, const QString& nom, const QString& separateur) {
    QStringList textes;
    const QDomNodeList l = d.elementsByTagName(nom);
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).parentNode().isElement())
            if (const QString t = l.at(i).toElement().text().trimmed(); !t.isEmpty())
                textes << t;
    return textes.join(separateur);
}

QString Enfant(const QDomElement& e, const QString& nom) {
    return e.firstChildElement(nom).text().trimmed();
}

// The text of the element itself, without its children's.
QString TextePropre(const QDomElement& e) {
    QString t;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText())
            t += n.toText().data();
    return t.trimmed();
}

// The rating: an older file gives it as the text of `rating`, out of 10; a newer one only as the
// `value` of the ratings of its sources in `ratings`, the default one (else the first) being the
// film's, out of that source's `max`.
struct NoteNFO {
    QString texte;
    double max = 0; // the top of its scale when the file gives a positive one, else 0 (out of 10)
};
NoteNFO Note(const QDomDocument& d) {
    const QString propre = TextePropre(Premier(d, QStringLiteral("rating")));
    if (!propre.isEmpty())
        return {propre};
    const QList<QDomElement> sources = SousChemin(d, QStringLiteral("rating"), {QStringLiteral("ratings")});
    if (sources.isEmpty())
        return {Texte(d, QStringLiteral("rating"))};
    QDomElement choisie = sources.first();
    for (const QDomElement& s : sources)
        if (s.attribute(QStringLiteral("default")).compare(u"true", Qt::CaseInsensitive) == 0) {
            choisie = s;
            break;
        }
    bool ok = false;
    const double max = choisie.attribute(QStringLiteral("max")).trimmed().replace(u',', u'.').toDouble(&ok);
    return {Enfant(choisie, QStringLiteral("value")).trimmed(),
            ok && std::isfinite(max) && max > 0 ? max : 0};
}

// The addresses of the `thumb` elements, without the line breaks and indentation around them.
void AjouterAdresses(QStringList& adresses, const QDomElement& thumb) {
    const QString adresse = thumb.text().trimmed();
    if (!adresse.isEmpty())
        adresses << adresse;
}

// The number an NFO value stands for as its field can hold it (`aucun` for none): read by `lire` when
// the field holds it; a value it cannot hold is named, and gives none.
QString NombreNFO(const QString& texte, ValeursImport::Sorte sorte, const QString& element,
                  const QString& nfo, QStringList* remarques, const std::function<QString(QStringView)>& lire,
                  const QString& aucun) {
    if (texte.isEmpty())
        return aucun;
    QString forme;
    switch (ValeursImport::Lire(sorte, texte, ValeursImport::Formes(), forme)) {
    case ValeursImport::Verdict::Tel:
        return lire(texte);
    case ValeursImport::Verdict::Lu:
        return forme.isEmpty() ? aucun : lire(forme);
    case ValeursImport::Verdict::Illisible:
        break;
    }
    if (remarques)
        *remarques << ValeursImport::Remarque(ValeursImport::LieuFichier(nfo, element), texte, sorte,
                                              ValeursImport::Formes());
    return aucun;
}

// The files beside the media files of one folder (".NFO", ".TBN", ".PNG", ".JPG" in any case), by
// their name without extension in lower case.
struct Voisins {
    QString nfo;
    std::array<QString, 3> couvertures; // ".tbn", ".png", ".jpg": the first that exists is tried
};

// The slots a scanned file fills, in slot order, and its media type.
const int kSlotTitre = ChampsFilm::Table().Slot(u"TitreVF");
const int kSlotType = ChampsFilm::Table().Slot(u"MediaType");
const int kSlotChemin = ChampsFilm::Table().Slot(u"MediaChemin");
constexpr QStringView kFichier = u"Fichier";
// "<film>-trailer.mp4" is a film's trailer, "<film>-poster.jpg" its cover.
const QString kSuffixeBandeAnnonce = QStringLiteral("-trailer");
const QString kSuffixeAffiche = QStringLiteral("-poster");

// A "<film>-trailer" file is the trailer of the film beside it, not a film of its own: `base` is its
// name without extension.
bool BandeAnnonce(QStringView base) {
    const qsizetype n = kSuffixeBandeAnnonce.size();
    return base.size() >= n && base[base.size() - n] == u'-' &&
           base.endsWith(kSuffixeBandeAnnonce, Qt::CaseInsensitive);
}

// A name's extension in ASCII lower case, packed a byte a character below its length, so that it is
// compared with the extensions looked for as one number; kSansCle when it is longer than 7 characters
// or not ASCII.
constexpr quint64 kSansCle = ~quint64(0);
template <typename Caractere> constexpr quint64 Cle(const Caractere* e, qsizetype taille) {
    if (taille > 7)
        return kSansCle;
    quint64 cle = quint64(taille) << 56;
    for (qsizetype i = 0; i < taille; ++i) {
        const char16_t c = char16_t(e[i]);
        if (c >= 0x80)
            return kSansCle;
        // No character but the ASCII letter itself and its capital folds to an ASCII letter: lower
        // case in ASCII is the case-insensitive comparison.
        cle |= quint64(c >= u'A' && c <= u'Z' ? c + 32 : c) << (8 * i);
    }
    return cle;
}
quint64 Cle(QStringView e) {
    return Cle(e.utf16(), e.size());
}

// Index in Voisins of a side file's extension: 0 NFO, 1 to 3 the covers; -1 for any other file.
// `cle` is the key of the extension of a name that has one.
int TypeVoisin(quint64 cle) {
    static constexpr quint64 kVoisins[4] = {Cle("nfo", 3), Cle("tbn", 3), Cle("png", 3), Cle("jpg", 3)};
    for (int i = 0; i < 4; ++i)
        if (cle == kVoisins[i])
            return i;
    return -1;
}

// The name part of a path that the walk made (never ends with a separator).
QStringView NomDe(const QString& chemin) {
    return QStringView(chemin).sliced(Dernier(chemin, u'/') + 1);
}

// One folder's listing, in its own order, read from the system: an entry's kind comes with its name
// (only a file system that gives none is asked, without following a link), so no entry is looked at
// on its own and no path or file information is made for the entries the scan leaves out.
class ListeDossier {
public:
    enum class Sorte { Fichier, Dossier, Autre }; // Autre: a link, a device, a pipe...

    // Read with `lire` when it is given, else with readdir.
    explicit ListeDossier(const QString& chemin, const EntreeDossier* lire = nullptr)
        : dossier_(::opendir(QFile::encodeName(chemin).constData())), erreur_(dossier_ ? 0 : errno),
          chemin_(chemin), lire_(lire) {}
    ~ListeDossier() {
        if (dossier_)
            ::closedir(dossier_);
    }
    ListeDossier(const ListeDossier&) = delete;
    ListeDossier& operator=(const ListeDossier&) = delete;

    bool Ouvert() const { return dossier_ != nullptr; }
    // Why the folder could not be opened, or its listing went no further, as the system gives it.
    QString Erreur() const { return QString::fromLocal8Bit(std::strerror(erreur_)); }
    // Whether the listing failed before its end (a share gone, a read error).
    bool Echoue() const { return dossier_ && erreur_ != 0; }
    // The next entry but "." and ".."; false at the end of the listing, or when it fails.
    bool Suivante() {
        while (dossier_) {
            errno = 0; // readdir sets it only on a failure
            entree_ = lire_ && *lire_ ? (*lire_)(dossier_, chemin_) : ::readdir(dossier_);
            if (!entree_) {
                erreur_ = errno;
                return false;
            }
            const char* n = entree_->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            return true;
        }
        return false;
    }
    QByteArrayView Nom() const {
        return QByteArrayView(entree_->d_name, qsizetype(std::strlen(entree_->d_name)));
    }
    Sorte Type() const {
        if (entree_->d_type == DT_UNKNOWN) {
            struct stat etat;
            if (::fstatat(::dirfd(dossier_), entree_->d_name, &etat, AT_SYMLINK_NOFOLLOW) != 0)
                return Sorte::Autre;
            return S_ISREG(etat.st_mode)   ? Sorte::Fichier
                   : S_ISDIR(etat.st_mode) ? Sorte::Dossier
                                           : Sorte::Autre;
        }
        return entree_->d_type == DT_REG   ? Sorte::Fichier
               : entree_->d_type == DT_DIR ? Sorte::Dossier
                                           : Sorte::Autre;
    }

private:
    DIR* dossier_;
    int erreur_;
    QString chemin_;
    const EntreeDossier* lire_;
    struct dirent* entree_ = nullptr;
};

QString DossierIllisible(const QString& chemin, const ListeDossier& liste) {
    return TextesImport::kDossierIllisible().arg(QDir::toNativeSeparators(chemin), liste.Erreur());
}

// The paths of one folder's entries end to end, in one block reused folder after folder: each entry's
// name is written there by hand, without a call into the string class, and its folder's path in front
// of it only when the entry is kept. A view into it lasts until the next entry is added.
class Chemins {
public:
    qsizetype Fin() const { return fin_; }
    void Tronquer(qsizetype fin) { fin_ = fin; }
    QStringView Vue(qsizetype debut, qsizetype taille) const {
        Q_ASSERT(debut >= 0 && taille >= 0 && debut + taille <= fin_);
        return QStringView(tampon_.data() + debut, taille);
    }
    QStringView Depuis(qsizetype debut) const { return Vue(debut, fin_ - debut); }
    // Adds room for `ecart` characters, then the name a listing gave, as Qt decodes a file name; false,
    // and nothing added, for bytes that are no text in that encoding (such a name stands for no path
    // Qt can open).
    bool Ajouter(qsizetype ecart, QByteArrayView octets) {
        const qsizetype debut = fin_;
        char16_t* sortie = Place(ecart + octets.size()) + ecart;
        // ASCII reads the same in UTF-16: written as it is tested, eight bytes at a time, the last
        // eight overlapping those before them (a byte written twice is written the same).
        const char* o = octets.data();
        const qsizetype n = octets.size();
        quint64 bits = 0;
        if (n >= 8) {
            const auto huit = [&](qsizetype i) {
                quint64 b;
                std::memcpy(&b, o + i, sizeof b);
                bits |= b;
#if defined(__SSE2__)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + i),
                                 _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(o + i)),
                                                   _mm_setzero_si128()));
#else
                for (int k = 0; k < 8; ++k)
                    sortie[i + k] = static_cast<unsigned char>(o[i + k]);
#endif
            };
            for (qsizetype i = 0; i < n - 8; i += 8)
                huit(i);
            huit(n - 8);
        } else {
            for (qsizetype i = 0; i < n; ++i)
                bits |= static_cast<unsigned char>(sortie[i] = static_cast<unsigned char>(o[i]));
        }
        if ((bits & 0x8080808080808080u) == 0)
            return true;
        fin_ = debut;
        if (!octets.isValidUtf8())
            return false;
        const QString decode = QFile::decodeName(octets.toByteArray());
        const QStringView nom(decode);
        std::copy(nom.utf16(), nom.utf16() + nom.size(), Place(ecart + nom.size()) + ecart);
        return true;
    }
    // Writes `texte` from `debut`, over room already added.
    void Ecrire(qsizetype debut, QStringView texte) {
        Q_ASSERT(debut >= 0 && debut + texte.size() <= fin_);
        std::copy(texte.utf16(), texte.utf16() + texte.size(), tampon_.data() + debut);
    }

private:
    char16_t* Place(qsizetype n) {
        if (fin_ + n > qsizetype(tampon_.size()))
            tampon_.resize(std::max<size_t>(2 * tampon_.size(), size_t(fin_ + n)));
        char16_t* p = tampon_.data() + fin_;
        fin_ += n;
        return p;
    }

    std::vector<char16_t> tampon_;
    qsizetype fin_ = 0;
};

// The media extensions in lower case, looked up without a new string for each name. They are a few
// short names: comparing those of the same length is quicker than hashing each name.
class Extensions {
public:
    explicit Extensions(const QStringList& liste) {
        // "mkv; avi; .mp4; *.ogm" as users type it: the spaces around an extension and a dot or "*." before
        // it are no part of it.
        for (const QString& e : liste) {
            QString m = e.trimmed().toLower();
            if (m.startsWith(u'*'))
                m.remove(0, 1);
            if (m.startsWith(u'.'))
                m.remove(0, 1);
            if (!m.isEmpty() && !liste_.contains(m)) {
                liste_ << m;
                if (const quint64 cle = Cle(m); cle != kSansCle)
                    cles_ << cle;
            }
        }
    }
    // `e` is the name's extension (a name without a dot is its own), `cle` its key.
    bool Contient(QStringView e, quint64 cle) const {
        // A short ASCII extension can only be one of the short ASCII ones looked for.
        if (cle != kSansCle)
            return cles_.contains(cle);
        QChar minuscules[kLongueurMax];
        if (e.size() > kLongueurMax)
            return Parmi(e.toString().toLower());
        for (qsizetype i = 0; i < e.size(); ++i) {
            const char16_t c = e[i].unicode();
            if (c >= 0x80)
                return Parmi(e.toString().toLower());
            minuscules[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        }
        return Parmi(QStringView(minuscules, e.size()));
    }

private:
    bool Parmi(QStringView e) const {
        // Compared in place: the names are a few characters long.
        for (const QString& x : liste_)
            if (x.size() == e.size() && std::equal(x.cbegin(), x.cend(), e.cbegin()))
                return true;
        return false;
    }

    static constexpr qsizetype kLongueurMax = 16;
    QList<QString> liste_;
    QList<quint64> cles_;
};

// The media paths the collection links, read on a thread of their own over a connection that lives and
// closes there, while the walk lists the folders: the server's reply (or a dead server's wait) and the
// disk's listing overlap. Destroying it waits for the read.
class LiensConnus {
public:
    explicit LiensConnus(const ParametresConnexion& connexion) {
        try {
            lecteur_ = std::thread([this, connexion] { lire(connexion); });
        } catch (const std::system_error&) {
            lire(connexion); // no thread to be had: read them here, before the walk
        }
    }
    ~LiensConnus() { Attendre(); }
    LiensConnus(const LiensConnus&) = delete;
    LiensConnus& operator=(const LiensConnus&) = delete;

    // Once the read is over: the links (none when it failed) and why it failed (empty when it did not).
    void Attendre() {
        if (lecteur_.joinable())
            lecteur_.join();
    }
    const QSet<QString>& Liens() const { return liens_; }
    const QString& Echec() const { return echec_; }

private:
    void lire(const ParametresConnexion& connexion) {
        mrtDatabase base;
        base.SetWorkerConnection(true); // the main connection checked the films already
        if (!connexion.Connecter(base)) {
            echec_ = base.errorMessage();
            return;
        }
        // Every stored path as it is: a DISTINCT would fold those the server's collation takes as one
        // (case, accents), and a file linked under one of them would come ticked.
        QSqlQuery q(QSqlDatabase::database(base.ConnectionName(), false));
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT ") + base.ColonneSQL(QStringLiteral("MediaChemin")) +
                    QStringLiteral(" FROM ") + base.TableSQL(QStringLiteral("films")))) {
            echec_ = SqlOutils::Message(q.lastError());
            return;
        }
        while (q.next())
            if (const QString chemin = q.value(0).toString(); !chemin.isEmpty())
                liens_.insert(chemin);
        if (q.lastError().type() != QSqlError::NoError) {
            echec_ = SqlOutils::Message(q.lastError());
            liens_.clear();
        }
    }

    QSet<QString> liens_;
    QString echec_;
    std::thread lecteur_;
};

// A name that is no UTF-8 stands for no path a film could keep: the folder, or a file the scan would
// have read, is named in an alert, its bad bytes shown as U+FFFD.
void NomNonUTF8(const QString& dossier, QByteArrayView octets, bool estDossier, const Extensions& extensions,
                RapportTravail& rapport) {
    const QString nom = QString::fromUtf8(octets);
    if (!estDossier) {
        const qsizetype point = Dernier(nom, u'.');
        const QStringView extension = point < 0 ? QStringView(nom) : QStringView(nom).sliced(point + 1);
        const quint64 cle = Cle(extension);
        if (!extensions.Contient(extension, cle) && (point < 0 || TypeVoisin(cle) < 0))
            return;
    }
    const QString chemin = QDir::toNativeSeparators(dossier + nom);
    rapport.Message(estDossier ? TextesImport::kNomDossierNonUTF8().arg(chemin)
                               : TextesImport::kNomFichierNonUTF8().arg(chemin),
                    Process::Alert);
}

} // namespace

bool OuvrirNFO(const QString& chemin, QDomDocument& document, const std::function<bool()>& arret,
               QString* pourquoi) {
    QFile f(chemin);
    // The film is then titled from its file name; the log and `pourquoi` tell which file was left aside.
    const auto refus = [&](const QString& cause) {
        SystemLog::Erreur(QStringLiteral("Erreur à l'ouverture de ") + QFileInfo(chemin).fileName() + u'(' +
                          QString::number(f.error()) + u')');
        if (pourquoi)
            *pourquoi = cause;
        return false;
    };
    const QString tropGrand = TextesImport::kCauseNFOTropGrand().arg(kTailleMaxNFO);
    QString faute;
    if (f.size() > kTailleMaxNFO)
        return refus(tropGrand);
    if (!OuvertureImport::Ouvrir(f, chemin, faute))
        return refus(faute);
    const QByteArray octets = f.read(kTailleMaxNFO + 1);
    // No document type: nothing of a DTD or its entities is ever read.
    if (octets.size() > kTailleMaxNFO)
        return refus(tropGrand);
    if (octets.contains("<!DOCTYPE"))
        return refus(TextesImport::kCauseNFOTypeDeDocument());
    bool arrete = false;
    const std::function<bool()> suivi =
        arret ? std::function<bool()>([&] { return arrete = arret(); }) : std::function<bool()>();
    QString erreur;
    int ligne = 0;
    if (XmlBorne::Charger(document, octets, &erreur, &ligne, XmlBorne::kProfondeurMax, suivi))
        return true;
    // A media centre also reads a document followed by a line of its own (the film's page address): the
    // document is read without it.
    const qsizetype fin = octets.lastIndexOf('>');
    if (!arrete && fin > 0 && !octets.sliced(fin + 1).trimmed().isEmpty() &&
        !octets.sliced(fin + 1).contains('<') &&
        XmlBorne::Charger(document, octets.first(fin + 1), nullptr, nullptr, XmlBorne::kProfondeurMax, suivi))
        return true;
    // A stop is no refusal of the file.
    return !arrete && refus(TextesImport::kCauseNFOMalForme().arg(QString::number(ligne), erreur));
}

void ReadNFO(FicheFilmImport& fiche, const QDomDocument& d, const QString& media, QStringList* remarques,
             const QString& nfo) {
    const auto mettre = [&](const char* cle, QString v) {
        InvisiblesImport::Retirer(v);
        EncodagesImport::Composer(v);
        fiche.valeurs.insert(QLatin1String(cle), v);
    };
    const QString base = SansExtension(QFileInfo(media).fileName()).toString();
    const QString fichier = nfo.isEmpty() ? base + QStringLiteral(".nfo") : QFileInfo(nfo).fileName();
    const auto nombre = [&](const char* element, ValeursImport::Sorte sorte,
                            const std::function<QString(QStringView)>& lire) {
        const QString nom = QLatin1String(element);
        return NombreNFO(Texte(d, nom), sorte, nom, fichier, remarques, lire, QStringLiteral("0"));
    };
    const auto enTete = [](QStringView t) { return PrixImport::TexteNombre(PrixImport::NombreEnTete(t)); };
    const QString nfc = AccentsComposes(base);
    mettre("TitreVF", Texte(d, QStringLiteral("title"), nfc.isNull() ? base : nfc));
    mettre("TitreVO", Texte(d, QStringLiteral("originaltitle")));
    mettre("Realisateurs",
           Tous(d, QStringLiteral("director"), kRetour).replace(QStringLiteral(", "), kRetour));
    // A current file may date the film by its release day alone.
    if (Texte(d, QStringLiteral("year")).isEmpty() && !Texte(d, QStringLiteral("premiered")).isEmpty())
        mettre("Annee", nombre("premiered", ValeursImport::Sorte::Annee, enTete));
    else
        mettre("Annee", nombre("year", ValeursImport::Sorte::Annee, enTete));
    mettre("Duree", nombre("runtime", ValeursImport::Sorte::Minutes, enTete));
    mettre("Pays", Tous(d, QStringLiteral("country"), kSeparateurListe));
    // A rating out of 10 (a source's value brought from its own scale) to the nearest whole number, a
    // half up, whichever decimal mark it has; a number out of the scale is brought to its nearer end. No
    // rating, or one that is none, is left empty: the import gives the film the profile's rating (0 is a
    // rating).
    const auto [note, max] = Note(d);
    bool nombreNote = false;
    double valeurNote = QString(note).replace(u',', u'.').toDouble(&nombreNote);
    if (nombreNote && std::isfinite(valeurNote)) {
        if (max > 0)
            valeurNote = valeurNote * 10 / max;
        mettre("Note", PrixImport::TexteNombre(std::clamp(std::floor(valeurNote + 0.5), 0.0, 10.0)));
    } else {
        mettre("Note", NombreNFO(
                           note, ValeursImport::Sorte::Note, QStringLiteral("rating"), fichier, remarques,
                           [](QStringView t) {
                               const double n = PrixImport::NombreEnTete(t.toString().replace(u',', u'.'));
                               return PrixImport::TexteNombre(std::floor(n + 0.5));
                           },
                           QString()));
    }
    mettre("Genre", Tous(d, QStringLiteral("genre"), kSeparateurListe));
    // A film the file says was never played is not seen; a file that says nothing leaves it to the
    // import's default.
    bool compte = false;
    const int lectures = Texte(d, QStringLiteral("playcount")).trimmed().toInt(&compte);
    if (compte)
        mettre("FilmVu", lectures > 0 ? QStringLiteral("OUI") : QStringLiteral("NON"));

    QStringList acteurs;
    for (const QDomElement& a : SousChemin(d, QStringLiteral("actor"), {}))
        acteurs << Enfant(a, QStringLiteral("name"));
    mettre("Acteurs", acteurs.join(kRetour));
    QString resume = Texte(d, QStringLiteral("plot"));
    mettre("Synopsis", resume.isEmpty() ? Texte(d, QStringLiteral("outline")) : resume);

    QStringList audio, langues, sousTitres;
    for (const QDomElement& a : SousChemin(d, QStringLiteral("audio"),
                                           {QStringLiteral("streamdetails"), QStringLiteral("fileinfo")})) {
        const QString langue = Enfant(a, QStringLiteral("language"));
        const QString codec = Enfant(a, QStringLiteral("codec"));
        const QString canaux = Enfant(a, QStringLiteral("channels"));
        langues << langue;
        QString entree = langue;
        if (!codec.isEmpty()) {
            entree += u' ' + codec;
            if (!canaux.isEmpty())
                entree += u' ' + canaux + QStringLiteral("ch");
        }
        audio << entree;
    }
    for (const QDomElement& s : SousChemin(d, QStringLiteral("subtitle"),
                                           {QStringLiteral("streamdetails"), QStringLiteral("fileinfo")}))
        sousTitres << Enfant(s, QStringLiteral("language"));
    mettre("Audio", audio.join(QStringLiteral(", ")));
    mettre("Langues", langues.join(QStringLiteral(", ")));
    mettre("SousTitres", sousTitres.join(QStringLiteral(", ")));

    QStringList fanarts, affiches;
    const QDomElement fanart = Premier(d, QStringLiteral("fanart"));
    for (QDomElement t = fanart.firstChildElement(QStringLiteral("thumb")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("thumb")))
        AjouterAdresses(fanarts, t);
    // A current media centre lists its logos, banners, disc and landscape pictures beside the posters,
    // each named by its aspect; a thumb without one is a poster, as older files and the export write it.
    for (const QDomElement& t : SousChemin(d, QStringLiteral("thumb"), {QStringLiteral("movie")}, false))
        if (const QString aspect = t.attribute(QStringLiteral("aspect")).trimmed();
            aspect.isEmpty() || aspect.compare(u"poster", Qt::CaseInsensitive) == 0)
            AjouterAdresses(affiches, t);
    // The thumb naming the poster file beside the document is the film's own picture, which the
    // export names again each time: kept in the block, it would come back once more per export.
    const QString propre = SansExtension(QFileInfo(media).fileName()).toString() + QStringLiteral(".tbn");
    const bool aSonAffiche = affiches.removeIf([&propre](const QString& a) {
        return a.compare(propre, Qt::CaseInsensitive) == 0;
    }) > 0;
    QString commentaires;
    bool bloc = false;
    // A single address is the film's own poster, not a block; beside its own one, it is.
    if (affiches.size() >= (aSonAffiche ? 1 : 2)) {
        commentaires = QStringLiteral("[XBMC-POSTERS]") + kRetour + affiches.join(kRetour) +
                       QStringLiteral("[/XBMC-POSTERS]");
        bloc = true;
    }
    if (fanarts.size() >= 2) {
        commentaires += kRetour + QStringLiteral("[XBMC-FANARTS]") + kRetour + fanarts.join(kRetour) +
                        kRetour + QStringLiteral("[/XBMC-FANARTS]");
        bloc = true;
    }
    if (bloc)
        mettre("Commentaires", commentaires);
}

void ScanDiskImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
                    const ParametresConnexion& connexion, const EntreeDossier& entree) {
    const QFileInfo racine(parametres.FilePath);
    if (racine.fileName().startsWith(u'.'))
        return;
    // The chosen folder is listed once here to know whether, and why not, it can be.
    if (const ListeDossier essai(parametres.FilePath); !essai.Ouvert()) {
        rapport.Message(DossierIllisible(parametres.FilePath, essai), Process::Error);
        donnees.PreProcessError = true;
        return;
    }

    // The links of the collection, read once while the folders are walked; a file the collection links
    // comes unticked once they are in, the others ticked (every file, without them).
    LiensConnus liens(connexion);
    const qsizetype premierDuScan = donnees.FilmsImport.size();

    const Extensions extensions(parametres.ExtensionList);
    const QString lus = lsImportExport::kFilmsLus();
    // The count of films read goes to the window now and then, and once more at the end: the
    // window shows the last one it was given.
    constexpr qint64 kIntervalleProgression = 100; // ms
    constexpr qint64 kFilmsEntreHeures = 64;
    QElapsedTimer depuisProgression;
    bool progressionDonnee = false;
    const auto progression = [&] {
        rapport.Progression(0, 0, Commun::LibelleDynamique(lus, QString::number(donnees.MovieCount)));
        depuisProgression.start();
        progressionDonnee = true;
    };

    QList<QString> aVisiter{racine.absoluteFilePath()};
    QHash<QString, Voisins> voisins;
    // The paths of the folder's media files end to end, each one's start and length: they make no
    // string of their own, and a film's path and name are read in place. The listing works on POSIX
    // systems only, where the walk's separator is the native one.
    Chemins nomsMedias;
    // A media file's path in `nomsMedias` and the length of its name without extension.
    struct Media {
        qsizetype debut, taille, base;
    };
    QList<Media> medias;
    QString dossier;
    QList<QString> sousDossiers;
    QList<QString> bandesAnnonces;
    QStringList remarques; // an NFO file's values that no field holds
    ValeursImport::Remarques nommees;
    // The texts of the films without an NFO file, end to end in blocks the films share.
    BlocChampsImport textes;
    while (!aVisiter.isEmpty()) {
        if (rapport.ArretDemande()) {
            donnees.PreProcessError = true;
            return;
        }
        const QString chemin = aVisiter.takeFirst();
        rapport.Message(QDir::toNativeSeparators(chemin), Process::Plain);
        // One listing of the folder, in its own order; an entry's kind comes with its name, so no
        // file is looked at on its own. Links and hidden names are left out.
        voisins.clear();
        nomsMedias.Tronquer(0); // its room is kept for the next folder
        medias.clear();
        bandesAnnonces.clear();
        sousDossiers.clear();
        ListeDossier liste(chemin, &entree);
        if (!liste.Ouvert()) {
            rapport.Message(DossierIllisible(chemin, liste), Process::Error);
            continue;
        }
        dossier = chemin;
        if (!dossier.endsWith(u'/'))
            dossier += u'/';
        const qsizetype prefixe = dossier.size();
        // Each entry's name is written at the end of `nomsMedias`, after room for the folder's path,
        // and kept there, the path written in front, for a media file.
        const auto garder = [&](qsizetype debut) { nomsMedias.Ecrire(debut, dossier); };
        const auto cheminDe = [&](qsizetype debut) -> QString {
            garder(debut);
            return nomsMedias.Depuis(debut).toString();
        };
        while (liste.Suivante()) {
            const QByteArrayView octets = liste.Nom();
            if (octets.startsWith('.'))
                continue;
            const ListeDossier::Sorte sorte = liste.Type();
            if (sorte == ListeDossier::Sorte::Autre)
                continue;
            const qsizetype debut = nomsMedias.Fin();
            if (!nomsMedias.Ajouter(prefixe, octets)) {
                NomNonUTF8(dossier, octets, sorte == ListeDossier::Sorte::Dossier, extensions, rapport);
                continue;
            }
            const QStringView nom = nomsMedias.Depuis(debut + prefixe);
            bool garde = false;
            if (sorte == ListeDossier::Sorte::Dossier) {
                sousDossiers << cheminDe(debut);
            } else {
                const qsizetype point = Dernier(nom, u'.');
                // A name without a dot is its own extension.
                const QStringView extension = point < 0 ? nom : nom.sliced(point + 1);
                const quint64 cle = Cle(extension);
                if (const int type = point < 0 ? -1 : TypeVoisin(cle); type >= 0) {
                    Voisins& v = voisins[nom.first(point).toString().toLower()];
                    (type == 0 ? v.nfo : v.couvertures[type - 1]) = cheminDe(debut);
                }
                if (extensions.Contient(extension, cle)) {
                    const QStringView base = point < 0 ? nom : nom.first(point);
                    if (BandeAnnonce(base))
                        bandesAnnonces << cheminDe(debut);
                    else {
                        garder(debut);
                        medias.append({debut, prefixe + nom.size(), base.size()});
                        garde = true;
                    }
                }
            }
            if (!garde)
                nomsMedias.Tronquer(debut);
        }
        // A listing that fails partway keeps what it gave.
        if (liste.Echoue())
            rapport.Message(DossierIllisible(chemin, liste), Process::Error);
        // In a folder of one film, the folder's own names are that film's.
        const bool unSeulFilm = medias.size() == 1;
        const auto voisin = [&](const QString& nom) -> const Voisins* {
            if (voisins.isEmpty())
                return nullptr;
            const auto v = voisins.constFind(nom.toLower());
            return v == voisins.cend() ? nullptr : &v.value();
        };
        const qsizetype premierFilm = donnees.FilmsImport.size();
        for (const Media& m : std::as_const(medias)) {
            const QStringView media = nomsMedias.Vue(m.debut, m.taille);
            const QStringView base = nomsMedias.Vue(m.debut + prefixe, m.base);
            const Voisins* cotes = voisins.isEmpty() ? nullptr : voisin(base.toString());
            const Voisins* dossierFilm = unSeulFilm ? voisin(QStringLiteral("movie")) : nullptr;
            QString cheminNFO = cotes ? cotes->nfo : QString();
            if (cheminNFO.isEmpty() && dossierFilm)
                cheminNFO = dossierFilm->nfo;
            QDomDocument nfo;
            QString pourquoi;
            const bool nfoLu = !cheminNFO.isEmpty() &&
                               OuvrirNFO(
                                   cheminNFO, nfo, [&rapport] { return rapport.ArretDemande(); }, &pourquoi);
            // A stop asked for while a file was read ends the walk there.
            if (rapport.ArretDemande()) {
                donnees.PreProcessError = true;
                return;
            }
            // Made in its place in the list: thousands of films are not moved there one by one.
            FicheFilmImport& fiche = donnees.FilmsImport.emplaceBack();
            if (nfoLu) {
                fiche.valeurs.Mettre(kSlotChemin, media);
                fiche.valeurs.Mettre(kSlotType, kFichier);
                remarques.clear();
                ReadNFO(fiche, nfo, media.toString(), &remarques, cheminNFO);
                for (const QString& remarque : std::as_const(remarques))
                    if (nommees.Dire())
                        rapport.Message(remarque, Process::Alert);
            } else {
                if (!pourquoi.isEmpty() && nommees.Dire())
                    rapport.Message(
                        TextesImport::kNFONonLu().arg(QDir::toNativeSeparators(cheminNFO), pourquoi),
                        Process::Alert);
                // Most files: three texts given in slot order.
                const QString titreNFC = AccentsComposes(base);
                fiche.valeurs.Remplir(textes, {{kSlotTitre, titreNFC.isNull() ? base : QStringView(titreNFC)},
                                               {kSlotType, kFichier},
                                               {kSlotChemin, media}});
            }
            // The cover named after the film; failing that, as a current media centre names it.
            QString couverture;
            if (cotes)
                for (const QString& c : cotes->couvertures)
                    if (couverture.isEmpty())
                        couverture = c;
            // A folder without side files has no cover to look for.
            if (couverture.isEmpty() && !voisins.isEmpty()) {
                QList<const Voisins*> autres{voisin(base.toString() + kSuffixeAffiche)};
                if (unSeulFilm)
                    autres << voisin(QStringLiteral("poster")) << voisin(QStringLiteral("folder"));
                for (const Voisins* v : autres)
                    if (v && couverture.isEmpty())
                        couverture = !v->couvertures[2].isEmpty() ? v->couvertures[2] : v->couvertures[1];
            }
            if (!couverture.isEmpty()) {
                const Commun::ImageLue lue = Commun::LireImageFichier(couverture);
                if (!lue.image.isNull()) {
                    fiche.DefinirAffiche(lue.image);
                    fiche.ScanDiskCoverPath = QDir::toNativeSeparators(couverture);
                    donnees.avecAffiches = true;
                } else {
                    fiche.afficheIllisible = lue.erreur;
                }
            }
            ++donnees.MovieCount;
            // The clock is asked every few films only.
            if (!progressionDonnee || (donnees.MovieCount % kFilmsEntreHeures == 0 &&
                                       depuisProgression.hasExpired(kIntervalleProgression)))
                progression();
        }
        // Each trailer goes to the film of its name, or to the folder's only film; one without its
        // film is left out.
        for (const QString& bande : std::as_const(bandesAnnonces)) {
            const QStringView base = SansExtension(NomDe(bande)).chopped(kSuffixeBandeAnnonce.size());
            qsizetype film = -1;
            for (qsizetype i = 0; i < medias.size() && film < 0; ++i)
                if (nomsMedias.Vue(medias[i].debut + prefixe, medias[i].base)
                        .compare(base, Qt::CaseInsensitive) == 0)
                    film = i;
            if (film < 0 && unSeulFilm)
                film = 0;
            if (film < 0)
                continue;
            FicheFilmImport& f = donnees.FilmsImport[premierFilm + film];
            if (f.A(QLatin1String("BAChemin")))
                continue;
            f.valeurs.insert(QStringLiteral("BAChemin"), QDir::toNativeSeparators(bande));
            f.valeurs.insert(QStringLiteral("BAType"), kFichier.toString());
        }
        // Subfolders come right after their parent, in their listing order.
        for (qsizetype i = sousDossiers.size() - 1; i >= 0; --i)
            aVisiter.prepend(sousDossiers[i]);
    }
    liens.Attendre();
    if (!liens.Echec().isEmpty())
        rapport.Message(lsCommuns::kMessageSQL() + u' ' + liens.Echec(), Process::Error);
    // A collection without links has none to hash each path for.
    if (const QSet<QString>& connus = liens.Liens(); !connus.isEmpty()) {
        QString chemin;
        for (qsizetype i = premierDuScan; i < donnees.FilmsImport.size(); ++i) {
            FicheFilmImport& f = donnees.FilmsImport[i];
            f.valeurs.CopierVers(kSlotChemin, chemin);
            f.Importer.Ecrire(!connus.contains(chemin));
        }
    }
    if (donnees.MovieCount > 0)
        progression();
    if (const QString reste = nommees.Reste(); !reste.isEmpty())
        rapport.Message(reste, Process::Alert);
}
