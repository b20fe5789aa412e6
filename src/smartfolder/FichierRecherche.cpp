/*
 * Turns a search held in memory into its XML file. Ecrire builds the whole document in a local
 * mrtXML, header values first and then one "item" subnode per criterion, and touches the disk in
 * the single WriteXML call at the end. NomFichier gives the file name alone; the folder is the
 * caller's to add.
 */
#include "smartfolder/FichierRecherche.h"

#include "core/mrtXML.h"
#include "db/mrtDBSearch.h"

#include <algorithm>

namespace FichierRecherche {

QString NomFichier(const QString& nom) {
    return nom + QStringLiteral(".XML");
}

bool Ecrire(const mrtDBSearch& recherche, const QString& chemin, const QString& version, qint64* code,
            QString* cause) {
    // The file never announces more criteria than it holds, nor more than five.
    const int nombre = std::min(recherche.CriteriaInUse(), mrtDBSearch::kMaxCriteria);
    mrtXML xml;
    xml.CreateXML(QStringLiteral("recherche"));
    xml.AddNodeStringValue(QStringLiteral("version"), version);
    xml.AddNodeStringValue(QStringLiteral("nom"), recherche.name);
    xml.AddNodeBooleanValue(QStringLiteral("inclure_sortis"), recherche.includeOut);
    // The same bound drives the loop below, so with three criteria in use the file says 3 and
    // holds the items of slots 0 to 2.
    xml.AddNodeIntegerValue(QStringLiteral("nombre_elements"), nombre);
    xml.AddNodeStringValue(QStringLiteral("operateur_logique"), recherche.logicalOperator);
    for (int i = 0; i < nombre; ++i) {
        const auto k = static_cast<std::size_t>(i);
        xml.BeginSubnode(QStringLiteral("item"));
        xml.AddNodeStringValue(QStringLiteral("champs"), recherche.item[k]);
        xml.AddNodeStringValue(QStringLiteral("type"), recherche.itemType[k]);
        xml.AddNodeStringValue(QStringLiteral("operateur"), recherche.itemOperator[k]);
        xml.AddNodeStringValue(QStringLiteral("valeur1"), recherche.firstValue[k]);
        xml.AddNodeStringValue(QStringLiteral("valeur2"), recherche.secondValue[k]);
        xml.EndSubnode();
    }
    // A link in the searches' folder is replaced by the search, what it points to left as it is.
    const bool ok = xml.WriteXML(chemin, mrtDBSearch::kTailleMaxFichier, EcritureAtomique::Lien::Remplacer);
    // Both outputs are optional, and success resets them to 0 and an empty string, so nothing
    // stays from an earlier call.
    if (code)
        *code = ok ? 0 : xml.lastErrorCode();
    if (cause)
        *cause = ok ? QString() : xml.lastErrorString();
    return ok;
}

} // namespace FichierRecherche
