/*
 * Keeps the window geometry in a small XML file, read into and written from a PositionsFenetres
 * that the caller owns. Reading resets the values, overlays what the file holds, then has them
 * checked against the screens. The two directions share no table of names: each element written
 * must match a path read. A file that can be neither read nor kept aside blocks later writing
 * through this object.
 */
#include "mainwindow/FichierPositions.h"

#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"

#include <QDir>
#include <QFileInfo>

FichierPositions::FichierPositions(QString dossierPreferences, SupportFile::RapportErreur rapport)
    : dossier_(std::move(dossierPreferences)), rapport_(std::move(rapport)) {}

// An empty folder gives an empty path, which makes Lire skip the file and keep the defaults.
QString FichierPositions::Chemin() const {
    return dossier_.isEmpty() ? QString() : QDir(dossier_).filePath(QString::fromLatin1(kNomFichier));
}

void FichierPositions::Lire(PositionsFenetres& p, const QRect& disponible) {
    Lire(p, QList<QRect>{disponible});
}

void FichierPositions::Lire(PositionsFenetres& p, const QList<QRect>& zones) {
    p.top = p.left = p.width = p.height = 0;
    p.internetTop = p.internetLeft = p.internetWidth = p.internetHeight = 0;
    p.splitterDetail = 407;
    p.splitterListe = 413;
    p.mode = QStringLiteral("Liste");
    // Taken after the resets and before the file is read, so it holds 407 and 413 for two
    // splitters but the caller's own values for splitterListeH and splitterListeV. Verifier falls
    // back on this copy.
    const PositionsFenetres defauts = p;

    const QString chemin = Chemin();
    if (!chemin.isEmpty() && QFileInfo::exists(chemin)) {
        mrtXML xml;
        if (xml.OpenXML(chemin, kTailleMax)) {
            try {
                p.left = xml.GetNodeIntegerValue(QStringLiteral("principale/gauche"), 0);
                p.top = xml.GetNodeIntegerValue(QStringLiteral("principale/haut"), 0);
                p.width = xml.GetNodeIntegerValue(QStringLiteral("principale/largeur"), 0);
                p.height = xml.GetNodeIntegerValue(QStringLiteral("principale/hauteur"), 0);
                // The fallback passed for a splitter is 0, not its default; restoring a usable
                // value is left to Verifier, through defauts.
                p.splitterDetail = xml.GetNodeIntegerValue(QStringLiteral("principale/splitter_detail"), 0);
                p.splitterListe = xml.GetNodeIntegerValue(QStringLiteral("principale/splitter_liste"), 0);
                p.splitterListeH = xml.GetNodeIntegerValue(QStringLiteral("principale/splitter_listeH"), 0);
                p.splitterListeV = xml.GetNodeIntegerValue(QStringLiteral("principale/splitter_listeV"), 0);
                // Ecrire stores index_courant, but it is not read back: the current film does not
                // carry over from the file.
                p.curID = -1;
                p.mode = xml.GetNodeStringValue(QStringLiteral("principale/mode"), QStringLiteral("Liste"));
                p.colonnes = xml.GetNodeStringValue(QStringLiteral("principale/colonnes"), QString());
                p.internetTop = xml.GetNodeIntegerValue(QStringLiteral("internet/haut"), 0);
                p.internetLeft = xml.GetNodeIntegerValue(QStringLiteral("internet/gauche"), 0);
                p.internetWidth = xml.GetNodeIntegerValue(QStringLiteral("internet/largeur"), 0);
                p.internetHeight = xml.GetNodeIntegerValue(QStringLiteral("internet/hauteur"), 0);
            } catch (const mrtXMLException&) {
                // Reading stops: the values read so far stay and the checks are skipped.
                if (rapport_)
                    rapport_(0, Commun::kFichierEnvironnementIncorrect(),
                             Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                                      QFileInfo(chemin).fileName()));
                return;
            } catch (const std::exception& e) {
                // Other exceptions are reported with their own text and code 0, and they too leave
                // without calling Verifier.
                if (rapport_)
                    rapport_(0, QString::fromUtf8(e.what()), QString());
                return;
            }
        } else {
            // OpenXML has logged the failure; keep the file aside before a later write replaces it.
            ecritureInterdite_ = !SupportFile::KeepUnreadable(
                chemin, SupportFile::JournalEcriture(chemin), rapport_,
                Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), QLatin1String(kNomFichier)) +
                    u'.',
                SupportFile::PourquoiIllisible(xml, chemin));
        }
    }
    // Also reached when there is no file or it could not be opened; p then still equals defauts,
    // with window sizes of 0.
    p.Verifier(zones, defauts);
}

bool FichierPositions::Ecrire(const PositionsFenetres& p, const QString& version) {
    // Writing is barred after an unreadable file could not be kept aside, since it would destroy
    // the only copy. The tests run in this order so that no folder is made when writing is barred.
    // This early false calls neither the log nor the callback.
    if (dossier_.isEmpty() || ecritureInterdite_ || !QDir().mkpath(dossier_))
        return false;
    mrtXML xml;
    xml.CreateXML(QStringLiteral("marovinta_fenetres"));
    xml.AddNodeStringValue(QStringLiteral("version"), version);
    // What is added until EndSubnode lies under this element, so "haut" here is what Lire asks for
    // as "principale/haut". Renaming one side alone would make the value read as its fallback.
    xml.BeginSubnode(QStringLiteral("principale"));
    xml.AddNodeIntegerValue(QStringLiteral("haut"), p.top);
    xml.AddNodeIntegerValue(QStringLiteral("gauche"), p.left);
    xml.AddNodeIntegerValue(QStringLiteral("largeur"), p.width);
    xml.AddNodeIntegerValue(QStringLiteral("hauteur"), p.height);
    xml.AddNodeIntegerValue(QStringLiteral("splitter_detail"), p.splitterDetail);
    xml.AddNodeIntegerValue(QStringLiteral("splitter_liste"), p.splitterListe);
    xml.AddNodeIntegerValue(QStringLiteral("splitter_listeH"), p.splitterListeH);
    xml.AddNodeIntegerValue(QStringLiteral("splitter_listeV"), p.splitterListeV);
    xml.AddNodeIntegerValue(QStringLiteral("index_courant"), p.curID);
    xml.AddNodeStringValue(QStringLiteral("mode"), p.mode);
    xml.AddNodeStringValue(QStringLiteral("colonnes"), p.colonnes);
    xml.EndSubnode();
    // The same four names serve again for the second window; only the enclosing element tells them
    // apart.
    xml.BeginSubnode(QStringLiteral("internet"));
    xml.AddNodeIntegerValue(QStringLiteral("haut"), p.internetTop);
    xml.AddNodeIntegerValue(QStringLiteral("gauche"), p.internetLeft);
    xml.AddNodeIntegerValue(QStringLiteral("largeur"), p.internetWidth);
    xml.AddNodeIntegerValue(QStringLiteral("hauteur"), p.internetHeight);
    xml.EndSubnode();
    // Uses the same size limit as reading.
    if (!xml.WriteXML(Chemin(), kTailleMax)) {
        // The log line is written even when no callback was given; the callback then gets the same
        // error code with a fuller text.
        SystemLog::Erreur(SupportFile::JournalEcriture(Chemin()) + u'(' +
                          QString::number(xml.lastErrorCode()) + u')');
        if (rapport_)
            rapport_(
                xml.lastErrorCode(), lsCommuns::kErreurEcritureFichier(),
                EcritureAtomique::TexteEchec(QLatin1String(kNomFichier), Chemin(), xml.lastErrorString()));
        return false;
    }
    return true;
}
