#include "import/PrixImport.h"

#include "core/CommunNombres.h"

namespace PrixImport {

QString FormeStockee(const QString& prix, const QString& separateur) {
    const QString texte = prix.trimmed();
    if (separateur.isEmpty() || separateur == u"." || !texte.contains(separateur))
        return texte;
    return Commun::ConversionDecimale(texte, QStringLiteral("UI2SQL"), separateur);
}

} // namespace PrixImport
