// Reading a saved-search file into a search.
#include "core/Commun.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBSearch.h"

#include <QFileInfo>
#include <algorithm>

bool mrtDBSearch::LectureRecherche(const QString& file, mrtDBSearch& search, QString* erreur) {
    mrtXML xml;
    // A value of spaces alone ("begins with " ") is a value, not an empty one that every film matches.
    if (!xml.OpenXML(file, kTailleMaxFichier, XmlBorne::Blancs::Gardes)) {
        if (erreur) {
            *erreur = !xml.TexteTropGrand().isEmpty()
                          ? xml.TexteTropGrand()
                          : Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                                     QFileInfo(file).fileName());
            // Why, when the read says it: where the document breaks off, or the kind of file that is not one.
            if (xml.TexteTropGrand().isEmpty() && !xml.CauseIllisible().isEmpty())
                *erreur += QStringLiteral(" (") + xml.CauseIllisible() + u')';
        }
        return false;
    }
    // A count beyond five makes it a bad file. A count above the items held is kept: the criteria
    // counted but not held stay empty, and a search refuses them.
    const qint64 count = xml.GetNodeIntegerValue(QStringLiteral("nombre_elements"), 0);
    const qint64 found = xml.CountSubnode(QStringLiteral("item"), QStringLiteral("*"));
    if (count < 0 || count > kMaxCriteria) {
        SystemLog::Erreur(QStringLiteral("Erreur à l'ouverture de ") + QFileInfo(file).fileName() +
                          QStringLiteral("(nombre_elements ") + QString::number(count) + QLatin1Char(')'));
        if (erreur) {
            *erreur = Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                               QFileInfo(file).fileName());
            // Why, for a count that reads as one.
            if (count > kMaxCriteria)
                *erreur += QStringLiteral("\n\n") +
                           QString(lsDBErreurs::kTropDeCriteres()).arg(count).arg(kMaxCriteria) + u'.';
        }
        return false;
    }
    search.name = xml.GetNodeStringValue(QStringLiteral("nom"), QString());
    search.includeOut = xml.GetNodeBooleanValue(QStringLiteral("inclure_sortis"), false);
    search.numberOfItem = count;
    search.logicalOperator = xml.GetNodeStringValue(QStringLiteral("operateur_logique"), QString());

    // Items past the six slots are left out.
    const qint64 items = std::min<qint64>(found, kSlots);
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
