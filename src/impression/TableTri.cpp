#include "impression/TableTri.h"

#include "core/CommunNombres.h"

#include <QHash>
#include <algorithm>
#include <numeric>

void TableTri::Definir(const QStringList& entetes) {
    entetes_ = entetes;
    lignes_.clear();
    cles_.clear();
}

bool TableTri::EnteteNumerique(const QString& entete) {
    static const QStringList numeriques{QStringLiteral("ID"),         QStringLiteral("Duree"),
                                        QStringLiteral("EntreePrix"), QStringLiteral("SortiePrix"),
                                        QStringLiteral("IDEmprunt"),  QStringLiteral("NombreSupport"),
                                        QStringLiteral("Note")};
    return numeriques.contains(entete);
}

void TableTri::PreparerCles(int sens1, int sens2) {
    sens1_ = sens1;
    sens2_ = sens2;
    cles_.clear();
    const QCollator collateur;
    const qsizetype derniere = std::min<qsizetype>(3, entetes_.size() - 1);
    for (qsizetype c = 1; c <= derniere; ++c) {
        Cle cle;
        cle.numerique = EnteteNumerique(entetes_[c]);
        if (cle.numerique) {
            cle.nombres.reserve(lignes_.size());
            for (const QStringList& l : std::as_const(lignes_))
                cle.nombres.push_back(Commun::LectureNombre(l.value(c)));
        } else {
            QHash<QString, int> vus;
            cle.indices.reserve(lignes_.size());
            for (const QStringList& l : std::as_const(lignes_)) {
                const QString texte = l.value(c);
                auto it = vus.constFind(texte);
                if (it == vus.cend()) {
                    it = vus.insert(texte, int(cle.textes.size()));
                    cle.textes.push_back(collateur.sortKey(texte));
                }
                cle.indices.push_back(*it);
            }
        }
        cles_.push_back(std::move(cle));
    }
}

int TableTri::comparerColonne(const Cle& cle, qsizetype a, qsizetype b) const {
    if (cle.numerique) {
        const double x = cle.nombres[a];
        const double y = cle.nombres[b];
        return x > y ? 1 : x < y ? -1 : 0;
    }
    const int i = cle.indices[a];
    const int j = cle.indices[b];
    if (i == j)
        return 0;
    const int r = cle.textes[i].compare(cle.textes[j]);
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}

int TableTri::Comparer(qsizetype a, qsizetype b) const {
    const int sens[3] = {sens1_, sens2_, 1};
    for (size_t k = 0; k < cles_.size(); ++k) {
        const int r = comparerColonne(cles_[k], a, b);
        if (r != 0)
            return r * sens[k];
    }
    return 0;
}

void TableTri::Trier(int sens1, int sens2) {
    PreparerCles(sens1, sens2);
    std::vector<qsizetype> ordre(lignes_.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [this](qsizetype a, qsizetype b) { return Comparer(a, b) < 0; });
    QList<QStringList> triees;
    triees.reserve(lignes_.size());
    for (qsizetype i : ordre)
        triees.append(std::move(lignes_[i]));
    lignes_ = std::move(triees);
    cles_.clear();
}
