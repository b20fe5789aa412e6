#include "emprunts/RenommerEmprunteur.h"

#include "db/mrtDatabase.h"
#include "emprunts/lsEmprunts.h"

namespace RenommerEmprunteur {

QString Message() {
    return lsEmprunts::kEmprunteurRenomme();
}

bool Possible(const QString& ancien, const QString& nouveau) {
    return !ancien.isEmpty() && !nouveau.isEmpty();
}

std::optional<ErreurBase> Renommer(mrtDatabase& base, const QString& ancien, const QString& nouveau) {
    base.RenameBorrower(ancien, nouveau);
    if (base.errorCode() != 0)
        return ErreurBase::De(base, false);
    return std::nullopt;
}

} // namespace RenommerEmprunteur
