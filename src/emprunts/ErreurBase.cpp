#include "emprunts/ErreurBase.h"

#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"

ErreurBase ErreurBase::De(const mrtDatabase& base, bool deuxPoints) {
    ErreurBase e;
    e.code = base.errorCode();
    e.titre = lsCommuns::kErreurSQL();
    e.detail = lsCommuns::kMessageSQL() + (deuxPoints ? QStringLiteral(" : ") : QString()) + QChar(13) +
               base.errorMessage();
    return e;
}
