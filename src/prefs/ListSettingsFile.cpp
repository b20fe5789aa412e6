#include "prefs/ListSettingsFile.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"
#include "prefs/LimitesListe.h"
#include "prefs/MPref2Textes.h"

#include <QFileInfo>
#include <algorithm>

ListSettingsFile::ListSettingsFile(ListSettingsStore& store, QString dossierPreferences,
                                   SupportFile::RapportErreur rapport, QString version)
    : store_(store), dossier_(std::move(dossierPreferences)), rapport_(std::move(rapport)),
      version_(std::move(version)) {}

QString ListSettingsFile::Chemin() const {
    return dossier_.isEmpty() ? QString() : dossier_ + u'/' + QLatin1String(kNomFichier);
}

QList<ListSettingsStore::Setting> ListSettingsFile::reglages(const mrtXML& xml) {
    const QString bloc = QStringLiteral("reglage");
    static const QStringList cles{QStringLiteral("police"),           QStringLiteral("taille"),
                                  QStringLiteral("orientation"),      QStringLiteral("nom_reglage"),
                                  QStringLiteral("note_graphique"),   QStringLiteral("nombre_colonnes"),
                                  QStringLiteral("largeurs_colonnes")};
    QList<ListSettingsStore::Setting> lus;
    const qint64 nombre = xml.CountSubnode(bloc, QStringLiteral("*"));
    for (qint64 i = 0; i < nombre; ++i) {
        const mrtXMLLot lot = xml.GetSubnodeValues(i, bloc, cles);
        ListSettingsStore::Setting s;
        s.insert(QStringLiteral("police"), lot.StringValue(0, QStringLiteral("System")));
        s.insert(QStringLiteral("taille"),
                 qint64(LimitesListe::TaillePolice(double(lot.IntegerValue(1, 12)))));
        s.insert(QStringLiteral("orientation"), lot.StringValue(2, QStringLiteral("Horizontal")));
        s.insert(QStringLiteral("nom_reglage"), lot.StringValue(3, QString()));
        s.insert(QStringLiteral("note_graphique"), lot.BooleanValue(4, true));
        // Only the columns the file holds, and never more than a film has fields.
        const qint64 n = std::clamp<qint64>(lot.IntegerValue(5, 0), 0, kMaxColonnes);
        QStringList chemins;
        for (qint64 c = 0; c < n; ++c)
            chemins << QStringLiteral("colonne_") + QString::number(c);
        const mrtXMLLot lues = xml.GetSubnodeValues(i, bloc, chemins);
        QStringList colonnes;
        for (qint64 c = 0; c < n; ++c)
            colonnes << lues.StringValue(c, QString());
        QList<qsizetype> gardees;
        colonnes = LimitesListe::Colonnes(colonnes, &gardees);
        s.insert(QStringLiteral("colonnes"), ListSettingsStore::CreationTableau(colonnes));
        const QString largeurs = LimitesListe::LargeursGardees(lot.StringValue(6, QString()), gardees);
        s.insert(QStringLiteral("largeurs_colonnes"), LimitesListe::Largeurs(largeurs, colonnes.size()));
        lus << s;
    }
    return lus;
}

bool ListSettingsFile::PrefsListeRead() {
    store_.prefsColonnes.clear();
    nomsConnus_.clear();
    if (dossier_.isEmpty() || !QFileInfo(dossier_).isDir() || !QFileInfo::exists(Chemin()))
        return false;
    mrtXML xml;
    if (!xml.OpenXML(Chemin(), kTailleMax)) {
        fichierIllisible_ = true;
        pourquoiIllisible_ = SupportFile::PourquoiIllisible(xml, Chemin());
        return false;
    }
    fichierIllisible_ = false;
    pourquoiIllisible_.clear();
    try {
        store_.prefsDefaultSetting = xml.GetNodeStringValue(QStringLiteral("reglage_defaut"), QString());
        const QList<ListSettingsStore::Setting> lus = reglages(xml);
        for (const ListSettingsStore::Setting& s : lus) {
            const QString nom = s.value(QStringLiteral("nom_reglage")).toString();
            store_.prefsColonnes.insert(nom, s);
            nomsConnus_.insert(nom);
        }
    } catch (const std::exception&) {
        rapport_(0, MPref2::kPrefsFichierIncorrect(),
                 Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                          QFileInfo(Chemin()).fileName()));
        return false;
    }
    return true;
}

QList<ListSettingsStore::Setting> ListSettingsFile::ajoutesAilleurs() const {
    // A file this copy could not read is kept aside, not merged.
    if (fichierIllisible_ || !QFileInfo::exists(Chemin()))
        return {};
    mrtXML xml;
    if (!xml.OpenXML(Chemin(), kTailleMax))
        return {};
    QMap<QString, qsizetype> places;
    QList<ListSettingsStore::Setting> gardes;
    try {
        const QList<ListSettingsStore::Setting> lus = reglages(xml);
        for (const ListSettingsStore::Setting& s : lus) {
            const QString nom = s.value(QStringLiteral("nom_reglage")).toString();
            if (store_.prefsColonnes.contains(nom) || nomsConnus_.contains(nom))
                continue;
            // As when read: a later setting of the same name replaces the earlier one.
            if (const auto place = places.constFind(nom); place != places.cend()) {
                gardes[place.value()] = s;
            } else {
                places.insert(nom, gardes.size());
                gardes << s;
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    return gardes;
}

bool ListSettingsFile::PrefsListeWrite() {
    const QString chemin = Chemin();
    if (chemin.isEmpty()) {
        rapport_(0, MPref2::kPrefsErreurEcritureFichier(),
                 MPref2::kPrefsImpossibleEnregistrerPreferencesListe());
        return false;
    }
    // A file that did not read and has been put right since (by another program) is merged, not kept aside.
    if (fichierIllisible_ && SupportFile::Lisible(chemin, kTailleMax)) {
        fichierIllisible_ = false;
        pourquoiIllisible_.clear();
    }
    mrtXML xml;
    xml.CreateXML(QStringLiteral("mode_liste"));
    xml.AddNodeStringValue(QStringLiteral("version"), version_);
    xml.AddNodeStringValue(QStringLiteral("reglage_defaut"), store_.prefsDefaultSetting);
    const auto ecrireReglage = [&xml](const ListSettingsStore::Setting& s) {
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
    };
    for (const ListSettingsStore::Setting& s : std::as_const(store_.prefsColonnes))
        ecrireReglage(s);
    const QList<ListSettingsStore::Setting> ailleurs = ajoutesAilleurs();
    for (const ListSettingsStore::Setting& s : ailleurs)
        ecrireReglage(s);
    if (!SupportFile::WriteOver(xml, chemin, kTailleMax, fichierIllisible_, rapport_,
                                MPref2::kPrefsImpossibleEnregistrerPreferencesListe(), pourquoiIllisible_))
        return false;
    nomsConnus_.clear();
    for (auto it = store_.prefsColonnes.cbegin(); it != store_.prefsColonnes.cend(); ++it)
        nomsConnus_.insert(it.key());
    return true;
}
