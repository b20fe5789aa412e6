#pragma once

#include "import/ChampsImport.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

// The slots of the fields of a record read from bytes: the names come in the same order from record to
// record, so the k-th field's name is looked up once while it stays the same. Only the first kPlaces
// positions keep a name (as many as a record of the table's fields and the others it keeps aside): past
// them, in a record of endless fields, each name is looked up where it comes.
template <class Table> class SlotsChamps {
public:
    static constexpr size_t kPlaces = size_t(Table::kNombre) + size_t(ChampsImport<Table>::kAutres);

    void Recommencer() { rang_ = 0; }
    int Slot(QLatin1String nom) {
        const size_t k = rang_++;
        if (k >= connus_.size()) {
            if (k >= kPlaces) {
                nom_ = nom; // in the room of the name before
                return Table::Table().Slot(nom_);
            }
            connus_.resize(k + 1);
        }
        auto& [connu, slot] = connus_[k];
        if (!Egaux(connu, nom)) {
            connu = QByteArray(nom.data(), nom.size());
            slot = Table::Table().Slot(QString(nom));
        }
        return slot;
    }
    // The positions that keep a name.
    size_t Places() const { return connus_.size(); }

private:
    // Names are short: a loop beats a call.
    static bool Egaux(const QByteArray& a, QLatin1String b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype k = 0; k < b.size(); ++k)
            if (a[k] != b.data()[k])
                return false;
        return true;
    }

    std::vector<std::pair<QByteArray, int>> connus_;
    QString nom_;
    size_t rang_ = 0;
};
