#include "export/EcrivainMediaCenter.h"

#include "core/CommunFichiers.h"
#include "core/LectureBornee.h"
#include "core/SystemLog.h"
#include "core/XmlBorne.h"
#include "db/mrtDBRecord.h"
#include "export/EcrivainXML.h"
#include "export/FichiersExport.h"
#include "export/lsExport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamWriter>
#include <iterator>

namespace {

QString Valeur(const mrtDBRecord& film, const char* nom) {
    return film.GetValue(QLatin1String(nom)).toString();
}

bool FinDeLigne(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The lines of a block "[XBMC-...]" of the comments, without the line breaks that frame them. Only a
// line break is left out: a block typed or stored without one keeps its first and last characters.
QStringList Bloc(const QString& commentaires, const QString& debut, const QString& fin) {
    const qsizetype p1 = commentaires.indexOf(debut);
    if (p1 < 0)
        return {};
    const qsizetype p2 = commentaires.indexOf(fin, p1);
    if (p2 < 0)
        return {};
    qsizetype depart = p1 + debut.size();
    qsizetype arrivee = p2;
    if (depart < arrivee && FinDeLigne(commentaires.at(depart)))
        ++depart;
    if (depart < arrivee && FinDeLigne(commentaires.at(arrivee - 1)))
        --arrivee;
    if (arrivee <= depart)
        return {};
    return commentaires.mid(depart, arrivee - depart).split(u'\r');
}

QString Chemin(const QString& dossier, const QString& nom) {
    return QDir(dossier).filePath(nom);
}

// What the program puts in the files it writes, so that it knows them again.
const QString kMarque = QStringLiteral("Marovinta");
// The mark of a description whose poster copy the program wrote beside it.
const QString kMarqueAffiche = QStringLiteral("Marovinta tbn");
// A description read to know its writer, or by the disk scan: no more than this. None larger is written.
constexpr qint64 kTailleMaxNFO = 4 * 1024 * 1024;
// A poster copy read to know whether it is still the one the program wrote: no more than this.
constexpr qint64 kTailleMaxTBN = 64 * 1024 * 1024;
// The fingerprint of what the program wrote, a comment before the root element: the SHA-1 of the
// description's bytes after it, then that of the poster copy it wrote beside it. A file changed since, by
// hand or by a media centre, is no longer the program's.
constexpr QByteArrayView kEmpreinte = "<!-- Marovinta empreinte ";

QByteArray Sha1(QByteArrayView octets) {
    return QCryptographicHash::hash(octets, QCryptographicHash::Sha1).toHex();
}

QByteArray Empreindre(const QByteArray& document, const QByteArray& empreinteAffiche) {
    const qsizetype racine = document.indexOf("<movie");
    if (racine < 0)
        return document;
    const QByteArrayView corps = QByteArrayView(document).sliced(racine);
    QByteArray marque = kEmpreinte.toByteArray() + Sha1(corps);
    if (!empreinteAffiche.isEmpty())
        marque += ' ' + empreinteAffiche;
    return document.left(racine) + marque + " -->\n" + corps.toByteArray();
}

// What a description's fingerprint says: none (written before it), or whether the description is as
// written and the fingerprint of the poster copy written with it (empty: none).
struct Empreinte {
    bool presente = false;
    bool intacte = false;
    QByteArray affiche;
};

Empreinte LireEmpreinte(const QByteArray& octets) {
    Empreinte e;
    const qsizetype debut = octets.indexOf(kEmpreinte);
    if (debut < 0)
        return e;
    e.presente = true;
    const qsizetype fin = octets.indexOf("-->", debut);
    if (fin < 0)
        return e;
    const qsizetype apres = debut + kEmpreinte.size();
    const QList<QByteArray> champs = octets.mid(apres, fin - apres).simplified().split(' ');
    qsizetype corps = fin + 3;
    if (corps < octets.size() && octets.at(corps) == '\n')
        ++corps;
    e.intacte = champs.first() == Sha1(QByteArrayView(octets).sliced(corps));
    if (champs.size() > 1)
        e.affiche = champs.at(1);
    return e;
}

// The bytes of the file at `chemin`, at most `tailleMax`; empty when it is larger or does not read.
QByteArray LireAuPlus(const QString& chemin, qint64 tailleMax) {
    QFile f(chemin);
    if (f.size() > tailleMax || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.read(tailleMax + 1);
    return octets.size() > tailleMax ? QByteArray() : octets;
}

// The elements of the description in the order DocumentNFO writes them, and whether one repeats.
struct ElementNFO {
    const char* nom;
    bool repete;
    const char* enfant; // the only child element it may hold
};
constexpr ElementNFO kElements[] = {
    {"title", false, nullptr},  {"originaltitle", false, nullptr}, {"director", false, nullptr},
    {"year", false, nullptr},   {"runtime", false, nullptr},       {"country", false, nullptr},
    {"rating", false, nullptr}, {"genre", false, nullptr},         {"actor", true, "name"},
    {"thumb", true, nullptr},   {"fanart", false, "thumb"},        {"outline", false, nullptr},
    {"plot", false, nullptr},
};

bool SansAttributNiEnfant(const QDomElement& e, const char* enfant) {
    if (e.hasAttributes())
        return false;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (!enfant || c.tagName() != QLatin1String(enfant) || c.hasAttributes() ||
            !c.firstChildElement().isNull())
            return false;
    return true;
}

// What the program's mark in a description says: none (not its file), its file, its file whose
// poster copy it wrote too.
enum class Marque { Aucune, Description, AvecAffiche };

Marque MarqueNFO(const QDomDocument& d) {
    Marque m = Marque::Aucune;
    for (QDomNode n = d.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QString texte = n.isComment() ? n.toComment().data().trimmed() : QString();
        if (texte == kMarque && m == Marque::Aucune)
            m = Marque::Description;
        else if (texte == kMarqueAffiche)
            m = Marque::AvecAffiche;
    }
    return m;
}

// Whether `d` has the form of the description the program writes, each element in its place and
// nothing another program adds; an unmarked one also as the program wrote them before its mark.
bool FormeDuProgramme(const QDomDocument& d, bool marque) {
    const QDomElement film = d.documentElement();
    if (film.tagName() != QLatin1String("movie") || film.hasAttributes())
        return false;
    size_t rang = 0;
    bool dejaVu = false;
    for (QDomElement e = film.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        size_t i = rang;
        while (i < std::size(kElements) && e.tagName() != QLatin1String(kElements[i].nom))
            ++i;
        if (i == std::size(kElements))
            return false;
        if (i == rang && dejaVu && !kElements[i].repete)
            return false;
        // An element that occurs once is always written.
        for (size_t j = rang + (dejaVu ? 1 : 0); j < i; ++j)
            if (!kElements[j].repete && qstrcmp(kElements[j].nom, "fanart") != 0)
                return false;
        if (!SansAttributNiEnfant(e, kElements[i].enfant))
            return false;
        rang = i;
        dejaVu = true;
    }
    if (rang != std::size(kElements) - 1)
        return false;
    if (marque)
        return true;
    // Before the mark: the runtime in minutes followed by " mn", the synopsis twice.
    return film.firstChildElement(QStringLiteral("runtime")).text().endsWith(QStringLiteral(" mn")) &&
           film.firstChildElement(QStringLiteral("outline")).text() ==
               film.firstChildElement(QStringLiteral("plot")).text();
}

// The description `octets` when they are readable XML of a sensible size, else a null one.
QDomDocument LireNFO(const QByteArray& octets) {
    QDomDocument d;
    if (octets.size() > kTailleMaxNFO || octets.contains("<!DOCTYPE") || !XmlBorne::Charger(d, octets))
        return QDomDocument();
    return d;
}

// Whether `octets`, read as `d`, are a description the program wrote and nobody changed since.
bool DescriptionDuProgramme(const QByteArray& octets, const QDomDocument& d) {
    if (d.isNull() || !FormeDuProgramme(d, MarqueNFO(d) != Marque::Aucune))
        return false;
    const Empreinte e = LireEmpreinte(octets);
    return !e.presente || e.intacte;
}

// The .nfo of the film's destination and its poster copy: whether each exists and is another's.
struct Autrui {
    bool nfo = false;
    bool tbn = false;
};

Autrui FichiersAutrui(const DestinationMediaCenter& dest, bool avecAffiche) {
    Autrui a;
    if (dest.dossier.isEmpty() || dest.base.isEmpty())
        return a;
    // A link or another kind of file is refused by the write itself.
    const auto present = [](const QString& chemin) {
        const QFileInfo info(chemin);
        return info.isFile() && !info.isSymLink();
    };
    const QString nfo = Chemin(dest.dossier, dest.base + QStringLiteral(".nfo"));
    const QString tbn = Chemin(dest.dossier, dest.base + QStringLiteral(".tbn"));
    const bool nfoLa = present(nfo);
    const QByteArray octets = nfoLa ? LireAuPlus(nfo, kTailleMaxNFO) : QByteArray();
    const QDomDocument d = LireNFO(octets);
    const Marque marque = MarqueNFO(d);
    const bool nfoDuProgramme = DescriptionDuProgramme(octets, d);
    a.nfo = nfoLa && !nfoDuProgramme;
    if (avecAffiche && present(tbn)) {
        // The program's copy is the one its fingerprint holds, byte for byte, though the description was
        // changed since; before the fingerprint, the one its description says it wrote; before the mark,
        // the one its description names.
        const Empreinte e = d.isNull() ? Empreinte() : LireEmpreinte(octets);
        bool duProgramme = nfoDuProgramme && marque == Marque::AvecAffiche;
        if (!e.affiche.isEmpty())
            duProgramme = e.affiche == Sha1(LireAuPlus(tbn, kTailleMaxTBN));
        if (nfoDuProgramme && marque == Marque::Aucune) {
            const QString nom = dest.base + QStringLiteral(".tbn");
            for (QDomElement t = d.documentElement().firstChildElement(QStringLiteral("thumb")); !t.isNull();
                 t = t.nextSiblingElement(QStringLiteral("thumb")))
                duProgramme = duProgramme || t.text() == nom;
        }
        a.tbn = !duProgramme;
    }
    return a;
}

} // namespace

bool NFODuProgramme(const QByteArray& octets) {
    return DescriptionDuProgramme(octets, LireNFO(octets));
}

DestinationMediaCenter DestinationFilm(const mrtDBRecord& film, const QString& dossierExport,
                                       const OptionsMediaCenter& options, bool creer) {
    DestinationMediaCenter d;
    // The base name from the title, made a plain file name.
    d.base = Valeur(film, "TitreVF");
    if (options.useOriginalTitle && !Valeur(film, "TitreVO").isEmpty())
        d.base = Valeur(film, "TitreVO");
    // Cut so that base + ".nfo" (".tbn", ".iso") and its temporary file fit in a name.
    d.base = FichiersExport::CouperNom(Commun::CreerNomFichierAutorise(d.base),
                                       FichiersExport::kOctetsNom - FichiersExport::kOctetsTemporaire - 4);

    const QString typeMedia = Valeur(film, "MediaType");
    const QString cheminMedia = Valeur(film, "MediaChemin");
    if (options.useLinkToMedia && !cheminMedia.isEmpty()) {
        // A link whose kind is not what the disk holds is a link that does not exist.
        const QFileInfo media(cheminMedia);
        if (typeMedia.compare(QLatin1String("DOSSIER"), Qt::CaseInsensitive) == 0 && media.isDir()) {
            d.dossier = media.absoluteFilePath();
            d.aCoteDuMedia = true;
        } else if (typeMedia.compare(QLatin1String("FICHIER"), Qt::CaseInsensitive) == 0 && media.isFile()) {
            d.dossier = media.absolutePath();
            d.base = Commun::NameWithoutExtension(media);
            d.aCoteDuMedia = true;
        }
    }
    const auto impossible = [&d](const QString& chemin, const QString& cause) {
        d.erreur = lsExport::kEcritureImpossible().arg(QDir::toNativeSeparators(chemin), cause);
    };
    if (d.aCoteDuMedia) {
        if (d.base.isEmpty())
            impossible(Chemin(d.dossier, QStringLiteral(".nfo")), lsExport::kCauseNomRefuse());
        return d;
    }
    // The name told is the folder's, or the description's without a folder per film.
    const QString nom = options.createFolder ? d.base : d.base + QStringLiteral(".nfo");
    if (d.base.isEmpty() || !Commun::NomFichierAutorise(d.base)) {
        impossible(Chemin(dossierExport, nom), lsExport::kCauseNomRefuse());
        return d;
    }
    if (options.createFolder) {
        d.dossier = FichiersExport::DossierDisponible(dossierExport, d.base);
        QString cause;
        if (creer && !d.dossier.isEmpty() && !QFileInfo(d.dossier).isDir()) {
            d.dossierCree = FichiersExport::CreerDossier(d.dossier, &cause);
            if (!d.dossierCree) {
                impossible(d.dossier, cause);
                d.dossier.clear();
            }
        }
    } else {
        const QString libre = FichiersExport::NFODisponible(dossierExport, d.base);
        if (!libre.isEmpty()) {
            d.dossier = dossierExport;
            d.base = libre;
        }
    }
    // The name is allowed: only the export folder itself can be missing.
    if (d.dossier.isEmpty() && d.erreur.isEmpty())
        impossible(dossierExport, lsExport::kCauseDossierAbsent());
    return d;
}

QStringList FichiersDAutrui(const mrtDBRecord& film, const QString& dossierExport,
                            const OptionsMediaCenter& options, bool avecAffiche) {
    const DestinationMediaCenter dest = DestinationFilm(film, dossierExport, options, false);
    const Autrui a = FichiersAutrui(dest, avecAffiche && options.includePoster);
    QStringList l;
    if (a.nfo)
        l << Chemin(dest.dossier, dest.base + QStringLiteral(".nfo"));
    if (a.tbn)
        l << Chemin(dest.dossier, dest.base + QStringLiteral(".tbn"));
    return l;
}

QByteArray DocumentNFO(const mrtDBRecord& film, const QString& base, const OptionsMediaCenter& options,
                       bool afficheEcrite, const QByteArray& empreinteAffiche) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&tampon);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    // A comment that media centres pass over tells the program its own files.
    xml.writeComment(u' ' + (afficheEcrite ? kMarqueAffiche : kMarque) + u' ');
    xml.writeStartElement(QStringLiteral("movie"));
    auto element = [&xml](const char* nom, const QString& texte) {
        EcrireElementXML(xml, QLatin1String(nom), texte);
    };
    element("title", Valeur(film, "TitreVF"));
    element("originaltitle", Valeur(film, "TitreVO"));
    element("director", Valeur(film, "Realisateurs").replace(u'\r', QStringLiteral(", ")));
    element("year", Valeur(film, "Annee"));
    element("runtime",
            QString::number(film.GetValue(QStringLiteral("Duree")).toLongLong()) + QStringLiteral(" mn"));
    element("country", Valeur(film, "Pays"));
    element("rating", QString::number(film.GetValue(QStringLiteral("Note")).toLongLong()));
    element("genre", Valeur(film, "Genre"));
    const QString acteurs = Valeur(film, "Acteurs");
    if (!acteurs.isEmpty()) {
        for (const QString& nom : acteurs.split(u'\r')) {
            xml.writeStartElement(QStringLiteral("actor"));
            element("name", nom);
            xml.writeEndElement();
        }
    }
    if (options.includePoster)
        element("thumb", base + QStringLiteral(".tbn"));
    if (options.includeMeta) {
        const QString commentaires = Valeur(film, "Commentaires");
        for (const QString& ligne :
             Bloc(commentaires, QStringLiteral("[XBMC-POSTERS]"), QStringLiteral("[/XBMC-POSTERS]")))
            element("thumb", ligne);
        const QStringList fanarts =
            Bloc(commentaires, QStringLiteral("[XBMC-FANARTS]"), QStringLiteral("[/XBMC-FANARTS]"));
        if (!fanarts.isEmpty()) {
            xml.writeStartElement(QStringLiteral("fanart"));
            for (const QString& ligne : fanarts)
                element("thumb", ligne);
            xml.writeEndElement();
        }
    }
    element("outline", Valeur(film, "Synopsis"));
    element("plot", Valeur(film, "Synopsis"));
    xml.writeEndDocument();
    return Empreindre(octets, empreinteAffiche);
}

ResultatMediaCenter ExporterFilmMediaCenter(const mrtDBRecord& film, const QString& dossierExport,
                                            const OptionsMediaCenter& options,
                                            const FichiersExport::AfficheExport* donnee) {
    ResultatMediaCenter r;
    auto echec = [&r](const QString& fichier, const QString& cause) {
        r.erreurs << lsExport::kEcritureImpossible().arg(fichier, cause);
    };

    // 1, 2. The base name and where the files go.
    const DestinationMediaCenter dest = DestinationFilm(film, dossierExport, options, true);
    const QString& dossier = dest.dossier;
    const QString& base = dest.base;
    const bool aCoteDuMedia = dest.aCoteDuMedia;
    if (dossier.isEmpty() || base.isEmpty()) {
        r.erreurs << dest.erreur;
        return r;
    }
    const FichiersExport::AfficheExport affiche =
        donnee ? *donnee
               : FichiersExport::AfficheExport(film.GetValue(QStringLiteral("Affiche")).value<QImage>());
    const bool avecAffiche = options.includePoster && affiche.Presente();
    // Another program's files, known before any is written: replaced only when asked.
    const Autrui autrui = FichiersAutrui(dest, avecAffiche);
    // Replaced ones are counted once written.
    const auto garder = [&](bool deLAutre, const QString& extension) {
        if (!deLAutre)
            return false;
        const QString chemin = Chemin(dossier, base + extension);
        const bool remplacer =
            options.replaceOthers && (!options.remplacables || options.remplacables->contains(chemin));
        if (!remplacer)
            r.autresGardes << chemin;
        return !remplacer;
    };
    const bool garderNFO = garder(autrui.nfo, QStringLiteral(".nfo"));
    const bool garderTBN = garder(autrui.tbn, QStringLiteral(".tbn"));

    // 3. The poster copy, through a temporary file of its own; none beside another program's description
    // kept, whose film it would then seem to belong to (the next run would count it as that program's).
    if (avecAffiche && !garderTBN && !garderNFO) {
        const QString tbn = Chemin(dossier, base + QStringLiteral(".tbn"));
        const std::optional<FichiersExport::Erreur> e = affiche.Ecrire(tbn);
        if (e && e->isEmpty())
            r.afficheEcrite = true;
        else if (e)
            echec(tbn, *e);
    }

    // 4. The empty placeholder, never beside the media and never over an existing file.
    if (options.createISO && !aCoteDuMedia) {
        const QString iso = Chemin(dossier, base + QStringLiteral(".iso"));
        const QFileInfo info(iso);
        if (!info.exists() && !info.isSymLink()) {
            QFile f(iso);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                echec(iso, f.errorString());
        }
    }

    // 5. The description.
    if (!garderNFO) {
        const QString nfo = Chemin(dossier, base + QStringLiteral(".nfo"));
        const QByteArray empreinteAffiche =
            r.afficheEcrite ? Sha1(LireAuPlus(Chemin(dossier, base + QStringLiteral(".tbn")), kTailleMaxTBN))
                            : QByteArray();
        const QByteArray document = DocumentNFO(film, base, options, r.afficheEcrite, empreinteAffiche);
        // One its readers would refuse is not written: the one there stays.
        const FichiersExport::Erreur e = document.size() > kTailleMaxNFO
                                             ? LectureBornee::CauseTropGrandPourEtreRelu(kTailleMaxNFO)
                                             : FichiersExport::EcrireFichier(nfo, document);
        if (e.isEmpty()) {
            r.nfoEcrit = true;
        } else {
            SystemLog::Erreur(QStringLiteral("Erreur à l'écriture de ") + base + QStringLiteral(".nfo(") + e +
                              QStringLiteral(")"));
            echec(nfo, e);
        }
    }
    r.autresRemplaces =
        int(autrui.nfo && !garderNFO && r.nfoEcrit) + int(autrui.tbn && !garderTBN && r.afficheEcrite);
    // The folder made for the film is not left empty (rmdir keeps one that holds a file).
    if (dest.dossierCree && !r.nfoEcrit)
        QDir().rmdir(dossier);
    return r;
}
