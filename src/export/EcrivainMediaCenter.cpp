#include "export/EcrivainMediaCenter.h"

#include "core/CommunFichiers.h"
#include "core/SystemLog.h"
#include "db/mrtDBRecord.h"
#include "export/EcrivainXML.h"
#include "export/FichiersExport.h"
#include "export/lsExport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamWriter>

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

} // namespace

QByteArray DocumentNFO(const mrtDBRecord& film, const QString& base, const OptionsMediaCenter& options) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&tampon);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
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
    return octets;
}

ResultatMediaCenter ExporterFilmMediaCenter(const mrtDBRecord& film, const QString& dossierExport,
                                            const OptionsMediaCenter& options) {
    ResultatMediaCenter r;
    auto echec = [&r](const QString& fichier, const QString& cause) {
        r.erreurs << lsExport::kEcritureImpossible().arg(fichier, cause);
    };

    // 1. The base name from the title, made a plain file name.
    QString base = Valeur(film, "TitreVF");
    if (options.useOriginalTitle && !Valeur(film, "TitreVO").isEmpty())
        base = Valeur(film, "TitreVO");
    base = Commun::CreerNomFichierAutorise(base);

    // 2. Where the files go.
    QString dossier;
    bool aCoteDuMedia = false;
    const QString typeMedia = Valeur(film, "MediaType");
    const QString cheminMedia = Valeur(film, "MediaChemin");
    if (options.useLinkToMedia && !cheminMedia.isEmpty()) {
        const QFileInfo media(cheminMedia);
        if (typeMedia.compare(QLatin1String("DOSSIER"), Qt::CaseInsensitive) == 0 && media.exists()) {
            dossier = media.absoluteFilePath();
            aCoteDuMedia = true;
        } else if (typeMedia.compare(QLatin1String("FICHIER"), Qt::CaseInsensitive) == 0 && media.exists()) {
            dossier = media.absolutePath();
            base = Commun::NameWithoutExtension(media);
            aCoteDuMedia = true;
        }
    }
    if (!aCoteDuMedia) {
        if (options.createFolder) {
            dossier = FichiersExport::DossierDisponible(dossierExport, base);
            if (!dossier.isEmpty() && !QFileInfo(dossier).isDir() && !QDir().mkdir(dossier))
                dossier.clear();
        } else {
            const QString libre = FichiersExport::NFODisponible(dossierExport, base);
            if (!libre.isEmpty()) {
                dossier = dossierExport;
                base = libre;
            }
        }
    }
    if (dossier.isEmpty() || base.isEmpty()) {
        echec(Chemin(dossierExport, base + QStringLiteral(".nfo")),
              QStringLiteral("no folder to write into"));
        return r;
    }

    // 3. The poster copy, through a temporary file of its own.
    const QImage affiche = film.GetValue(QStringLiteral("Affiche")).value<QImage>();
    if (options.includePoster && !affiche.isNull()) {
        const QString tbn = Chemin(dossier, base + QStringLiteral(".tbn"));
        const FichiersExport::Erreur e = FichiersExport::EcrireAffiche(affiche, tbn);
        if (e.isEmpty())
            r.afficheEcrite = true;
        else
            echec(tbn, e);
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
    const QString nfo = Chemin(dossier, base + QStringLiteral(".nfo"));
    const FichiersExport::Erreur e = FichiersExport::EcrireFichier(nfo, DocumentNFO(film, base, options));
    if (e.isEmpty()) {
        r.nfoEcrit = true;
    } else {
        SystemLog::Erreur(QStringLiteral("Erreur à l'écriture de ") + base + QStringLiteral(".nfo(") + e +
                          QStringLiteral(")"));
        echec(nfo, e);
    }
    return r;
}
