/*
 * Builds ready-made searches of one criterion each through Make, with type and operator texts that
 * must match those mrtDBSearchCondition knows, or the criterion is refused.
 */
#include "db/mrtDBSearchBuiltIn.h"

namespace {

mrtDBSearchPtr Make(const QString& name, const QString& type, const QString& column, const QString& op,
                    const QString& value, bool includeOut) {
    auto s = std::make_shared<mrtDBSearch>();
    // The slots of a new search are empty, so an empty value leaves firstValue empty; the
    // operators used without a value don't read it.
    s->AddCriteria(type, column, op, value, QString());
    s->SetIncludeOut(includeOut);
    s->SetName(name);
    return s;
}

} // namespace

mrtDBSearchPtr mrtDBSearchBuiltIn::TousMesFilms(bool includeOut) {
    return Make(QStringLiteral("//Tous mes films"), QStringLiteral("Texte"), QStringLiteral("TitreVF"),
                QStringLiteral("N'est pas vide"), QString(), includeOut);
}

mrtDBSearchPtr mrtDBSearchBuiltIn::FilmsNonVus(bool includeOut) {
    return Make(QStringLiteral("//Films non vus"), QStringLiteral("Booléen"), QStringLiteral("FilmVu"),
                QStringLiteral("Est faux"), QString(), includeOut);
}

mrtDBSearchPtr mrtDBSearchBuiltIn::PretsEnCours(bool includeOut) {
    return Make(QStringLiteral("//Prêts en cours"), QStringLiteral("Booléen"), QStringLiteral("PretEnCours"),
                QStringLiteral("Est vrai"), QString(), includeOut);
}

// If the highest ID was 5 at connection, lastID is 6 and the test ID >= 6 leaves film 5 out.
mrtDBSearchPtr mrtDBSearchBuiltIn::DerniersAjouts(qint64 lastID, bool includeOut) {
    // "Est plus grand que" keeps its bound, and lastID is one past the highest ID at connection.
    return Make(QStringLiteral("//Derniers ajouts"), QStringLiteral("Numerique"), QStringLiteral("ID"),
                QStringLiteral("Est plus grand que"), QString::number(lastID), includeOut);
}

// A search without a criterion is refused, so this one carries a test meant to let every film
// through.
mrtDBSearchPtr mrtDBSearchBuiltIn::TousLesFilms(bool includeOut) {
    return Make(QString(), QStringLiteral("Numerique"), QStringLiteral("Note"),
                QStringLiteral("Est plus petit que"), QStringLiteral("99"), includeOut);
}
