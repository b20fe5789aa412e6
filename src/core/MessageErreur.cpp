/*
 * Builds what the error window shows for a report, with line breaks made uniform and a code line
 * only when the code is not 0.
 */
#include "core/MessageErreur.h"

#include "core/lsCommuns.h"

namespace {

QString sautsDeLigne(QString texte) {
    // The pair goes first: were lone CRs replaced before it, "a\r\nb" would get two line feeds.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    return texte;
}

} // namespace

namespace MErreurs {

QString LigneCode(qint64 code) {
    if (code == 0)
        return {};
    return lsCommuns::kCode() + QStringLiteral(" = ") + QString::number(code);
}

ContenuMessage Contenu(qint64 code, const QString& titre, const QString& detail) {
    return {sautsDeLigne(titre), sautsDeLigne(detail), LigneCode(code)};
}

ContenuMessage ContenuInformation(const QString& titre, const QString& detail) {
    return {sautsDeLigne(titre), sautsDeLigne(detail), QString(), Genre::Information};
}

} // namespace MErreurs
