#include "prefs/ListSettingsFile.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"
#include "prefs/MPref2Textes.h"

#include <QFileInfo>

ListSettingsFile::ListSettingsFile(ListSettingsStore& store, QString dossierPreferences,
                                   SupportFile::RapportErreur rapport, QString version)
    : store_(store), dossier_(std::move(dossierPreferences)), rapport_(std::move(rapport)),
      version_(std::move(version)) {}

QString ListSettingsFile::Chemin() const {
    return dossier_.isEmpty() ? QString() : dossier_ + u'/' + QLatin1String(kNomFichier);
}

bool ListSettingsFile::PrefsListeRead() {
    store_.prefsColonnes.clear();
    if (dossier_.isEmpty() || !QFileInfo(dossier_).isDir() || !QFileInfo::exists(Chemin()))
        return false;
    mrtXML xml;
    if (!xml.OpenXML(Chemin())) {
        fichierIllisible_ = true;
        return false;
    }
    fichierIllisible_ = false;
    const QString bloc = QStringLiteral("reglage");
    try {
        store_.prefsDefaultSetting = xml.GetNodeStringValue(QStringLiteral("reglage_defaut"), QString());
        const qint64 nombre = xml.CountSubnode(bloc, QStringLiteral("*"));
        for (qint64 i = 0; i < nombre; ++i) {
            const auto texte = [&](const char* nom, const char* defaut) {
                return xml.GetSubnodeStringValue(i, bloc, QLatin1String(nom), QString::fromUtf8(defaut));
            };
            ListSettingsStore::Setting s;
            s.insert(QStringLiteral("police"), texte("police", "System"));
            s.insert(QStringLiteral("taille"),
                     xml.GetSubnodeIntegerValue(i, bloc, QStringLiteral("taille"), 12));
            s.insert(QStringLiteral("orientation"), texte("orientation", "Horizontal"));
            const QString nom = texte("nom_reglage", "");
            s.insert(QStringLiteral("nom_reglage"), nom);
            s.insert(QStringLiteral("note_graphique"),
                     xml.GetSubnodeBooleanValue(i, bloc, QStringLiteral("note_graphique"), true));
            const qint64 n = qMin(xml.GetSubnodeIntegerValue(i, bloc, QStringLiteral("nombre_colonnes"), -1),
                                  kMaxColonnes);
            QStringList colonnes;
            for (qint64 c = 0; c < n; ++c)
                colonnes << xml.GetSubnodeStringValue(
                    i, bloc, QStringLiteral("colonne_") + QString::number(c), QString());
            s.insert(QStringLiteral("colonnes"), ListSettingsStore::CreationTableau(colonnes));
            s.insert(QStringLiteral("largeurs_colonnes"), texte("largeurs_colonnes", ""));
            store_.prefsColonnes.insert(nom, s);
        }
    } catch (const std::exception&) {
        rapport_(0, MPref2::kPrefsFichierIncorrect(),
                 Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                          QFileInfo(Chemin()).fileName()));
        return false;
    }
    return true;
}

bool ListSettingsFile::PrefsListeWrite() {
    const QString chemin = Chemin();
    if (chemin.isEmpty()) {
        rapport_(0, MPref2::kPrefsErreurEcritureFichier(),
                 MPref2::kPrefsImpossibleEnregistrerPreferencesListe());
        return false;
    }
    mrtXML xml;
    xml.CreateXML(QStringLiteral("mode_liste"));
    xml.AddNodeStringValue(QStringLiteral("version"), version_);
    xml.AddNodeStringValue(QStringLiteral("reglage_defaut"), store_.prefsDefaultSetting);
    for (auto it = store_.prefsColonnes.cbegin(); it != store_.prefsColonnes.cend(); ++it) {
        const ListSettingsStore::Setting& s = it.value();
        xml.BeginSubnode(QStringLiteral("reglage"));
        xml.AddNodeStringValue(QStringLiteral("nom_reglage"),
                               s.value(QStringLiteral("nom_reglage")).toString());
        xml.AddNodeStringValue(QStringLiteral("police"), s.value(QStringLiteral("police")).toString());
        xml.AddNodeStringValue(QStringLiteral("taille"),
                               SupportFile::NumberText(s.value(QStringLiteral("taille"))));
        xml.AddNodeBooleanValue(QStringLiteral("note_graphique"),
                                s.value(QStringLiteral("note_graphique")).toBool());
        xml.AddNodeStringValue(QStringLiteral("largeurs_colonnes"),
                               s.value(QStringLiteral("largeurs_colonnes")).toString());
        xml.AddNodeStringValue(QStringLiteral("orientation"),
                               s.value(QStringLiteral("orientation")).toString());
        const QStringList colonnes = s.value(QStringLiteral("colonnes")).toStringList();
        for (qsizetype c = 0; c < colonnes.size(); ++c)
            xml.AddNodeStringValue(QStringLiteral("colonne_") + QString::number(c), colonnes[c]);
        xml.AddNodeIntegerValue(QStringLiteral("nombre_colonnes"), colonnes.size());
        xml.EndSubnode();
    }
    return SupportFile::WriteOver(xml, chemin, fichierIllisible_, rapport_,
                                  MPref2::kPrefsImpossibleEnregistrerPreferencesListe());
}
