// Reading a saved-search file into a search.
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"
#include "db/mrtDBSearch.h"

#include <QFileInfo>
#include <algorithm>

bool mrtDBSearch::LectureRecherche(const QString& file, mrtDBSearch& search, QString* erreur) {
    mrtXML xml;
    if (!xml.OpenXML(file)) {
        if (erreur)
            *erreur = Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                               QFileInfo(file).fileName());
        return false;
    }
    search.name = xml.GetNodeStringValue(QStringLiteral("nom"), QString());
    search.includeOut = xml.GetNodeBooleanValue(QStringLiteral("inclure_sortis"), false);
    // A count or items beyond the six slots are cut down to them.
    search.numberOfItem =
        std::clamp<qint64>(xml.GetNodeIntegerValue(QStringLiteral("nombre_elements"), 0), 0, kSlots);
    search.logicalOperator = xml.GetNodeStringValue(QStringLiteral("operateur_logique"), QString());

    const qint64 items =
        std::min<qint64>(xml.CountSubnode(QStringLiteral("item"), QStringLiteral("*")), kSlots);
    const QString item = QStringLiteral("item");
    for (qint64 i = 0; i < items; ++i) {
        const auto k = static_cast<std::size_t>(i);
        search.item[k] =
            xml.GetSubnodeStringValue(i, item, QStringLiteral("champs"), QStringLiteral("TitreVF"));
        search.itemType[k] =
            xml.GetSubnodeStringValue(i, item, QStringLiteral("type"), QStringLiteral("Texte"));
        search.itemOperator[k] =
            xml.GetSubnodeStringValue(i, item, QStringLiteral("operateur"), QStringLiteral("Contient"));
        search.firstValue[k] = xml.GetSubnodeStringValue(i, item, QStringLiteral("valeur1"), QString());
        search.secondValue[k] = xml.GetSubnodeStringValue(i, item, QStringLiteral("valeur2"), QString());
    }
    return true;
}
