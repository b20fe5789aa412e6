/*
 * Holds one film as an array of 44 variants and converts values to each field's kind as they go in
 * and out. A column name resolves through a hash to a slot, and the kind that kChamps gives this
 * slot decides the conversion, the default and how the field is reset. SetSlot does most of the
 * work on writing; on reading, GetSlot still cuts dates and gives the line breaks of names as
 * carriage returns. The name index and the default values are built on first use, then shared by
 * the records.
 */
#include "db/mrtDBRecord.h"

#include "core/SautsDeLigne.h"

#include <QHash>
#include <QImage>
#include <QLocale>

#include <cmath>
#include <utility>

namespace {

// Date and Noms are held as strings like Texte, but stay apart because each has a rule of its own:
// a date is cut to 10 characters, and names have their line breaks converted.
enum class Sorte { Texte, Entier, Nombre, Date, Noms, Image };

struct Champ {
    const char* nom;
    Sorte sorte;
};

// The fields in the order of ColumnNames(); the index in this table is the storage slot.
constexpr Champ kChamps[mrtDBRecord::kNombreChamps] = {
    {"ID", Sorte::Entier},
    {"DateHeureMAJ", Sorte::Texte},
    {"TitreVF", Sorte::Texte},
    {"TitreVO", Sorte::Texte},
    {"Genre", Sorte::Texte},
    {"Pays", Sorte::Texte},
    {"Annee", Sorte::Texte},
    {"Duree", Sorte::Entier},
    {"Note", Sorte::Entier},
    {"Synopsis", Sorte::Texte},
    {"Acteurs", Sorte::Noms},
    {"Realisateurs", Sorte::Noms},
    {"Commentaires", Sorte::Texte},
    {"Support", Sorte::Texte},
    {"NombreSupport", Sorte::Entier},
    {"Edition", Sorte::Texte},
    {"Zone", Sorte::Texte},
    {"Langues", Sorte::Texte},
    {"SousTitres", Sorte::Texte},
    {"Audio", Sorte::Texte},
    {"Bonus", Sorte::Texte},
    {"EntreeType", Sorte::Texte},
    {"EntreeSource", Sorte::Texte},
    {"EntreeDate", Sorte::Date},
    {"EntreePrix", Sorte::Nombre},
    {"Sortie", Sorte::Texte},
    {"SortieType", Sorte::Texte},
    {"SortieDestinataire", Sorte::Texte},
    {"SortieDate", Sorte::Date},
    {"SortiePrix", Sorte::Nombre},
    {"PretEnCours", Sorte::Texte},
    {"FilmVu", Sorte::Texte},
    {"Reference", Sorte::Texte},
    {"BAType", Sorte::Texte},
    {"BAChemin", Sorte::Texte},
    {"MediaType", Sorte::Texte},
    {"MediaChemin", Sorte::Texte},
    {"Emprunteur", Sorte::Texte},
    {"DateEmprunt", Sorte::Date},
    {"DateRetour", Sorte::Date},
    {"IDEmprunt", Sorte::Entier},
    {"Affiche", Sorte::Image},
    {"IDAffiche", Sorte::Entier},
    {"Taille", Sorte::Entier},
};

// Names are matched with their case, so "titrevf" is not a column here.
const QHash<QString, int>& index() {
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        for (int i = 0; i < mrtDBRecord::kNombreChamps; ++i)
            t.insert(QString::fromLatin1(kChamps[i].nom), i);
        return t;
    }();
    return table;
}

// An unknown name gives -1, which the slot functions treat as out of range, so callers pass the
// result on without testing it.
int slot(const QString& column) {
    return index().value(column, -1);
}

// The type of each default counts as much as its value: ClearKeepingTexts compares it with the
// type held before it writes in place. A new Entier must therefore default to a qint64 and not to
// an int.
QVariant valeurParDefaut(int i) {
    const QString nom = QString::fromLatin1(kChamps[i].nom);
    switch (kChamps[i].sorte) {
    case Sorte::Entier:
        if (nom == u"Note")
            return qint64(10);
        if (nom == u"NombreSupport")
            return qint64(1);
        // Catches ID, IDEmprunt and IDAffiche; Duree and Taille go on to 0.
        if (nom.startsWith(u"ID"))
            return qint64(-1);
        return qint64(0);
    case Sorte::Nombre:
        return 0.0;
    case Sorte::Date:
        return QStringLiteral("0000-00-00");
    case Sorte::Image:
        return QVariant();
    case Sorte::Texte:
    case Sorte::Noms:
        break;
    }
    if (nom == u"DateHeureMAJ")
        return QStringLiteral("0000-00-00 00:00:00");
    if (nom == u"FilmVu" || nom == u"PretEnCours" || nom == u"Sortie")
        return QStringLiteral("NON");
    return QString();
}

bool estTexte(const QVariant& v) {
    return v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray;
}

// A text gives the whole number it holds ("42", " 7 "; "12.9" gives 12); no number gives 0.
qint64 versEntier(const QVariant& v) {
    if (!estTexte(v))
        return v.toLongLong();
    const QString s = v.toString().trimmed();
    bool ok = false;
    // Whole numbers are tried first because a double is exact only up to 2^53: a longer ID read
    // through it could lose its last digits.
    const qint64 n = s.toLongLong(&ok);
    if (ok)
        return n;
    // "12.9" fails above, is read as 12.9 and is cut towards zero, so "-12.9" gives -12.
    const double d = QLocale::c().toDouble(s, &ok);
    // A number beyond the whole numbers' range ("1e300", a long run of digits) gives 0.
    return ok && std::fabs(d) < 9.2e18 ? qint64(d) : 0;
}

// A text is read with "." as the decimal point; no number gives 0.
double versNombre(const QVariant& v) {
    if (!estTexte(v))
        return v.toDouble();
    bool ok = false;
    const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    return ok ? d : 0.0;
}

} // namespace

mrtDBRecord::mrtDBRecord() {
    Clear();
}

namespace {

// Made once: each record shares the defaults' texts.
const std::array<QVariant, mrtDBRecord::kNombreChamps>& defauts() {
    static const std::array<QVariant, mrtDBRecord::kNombreChamps> d = [] {
        std::array<QVariant, mrtDBRecord::kNombreChamps> l;
        for (int i = 0; i < mrtDBRecord::kNombreChamps; ++i)
            l[i] = valeurParDefaut(i);
        return l;
    }();
    return d;
}

} // namespace

// The variants are replaced, so the room of the old texts is given up; ClearKeepingTexts exists to
// avoid that.
void mrtDBRecord::Clear() {
    champs_ = defauts();
    afficheIllisible_ = {};
    retirerAffiche_ = false;
}

void mrtDBRecord::ClearKeepingTexts() {
    afficheIllisible_ = {};
    retirerAffiche_ = false;
    const auto& d = defauts();
    for (int i = 0; i < kNombreChamps; ++i) {
        QVariant& v = champs_[i];
        const int type = v.typeId();
        // The casts below read the variant's raw storage as the default's type, so a slot holding
        // another type must be replaced first. A record with a poster ends here too: a QImage
        // against the invalid default.
        if (type != d[i].typeId()) {
            v = d[i];
            continue;
        }
        switch (kChamps[i].sorte) {
        case Sorte::Texte: {
            const QString& defaut = *static_cast<const QString*>(d[i].constData());
            // An empty text stays as it is when the default is empty too.
            if (static_cast<const QString*>(v.constData())->isEmpty() && defaut.isEmpty())
                continue;
            QString* s = static_cast<QString*>(v.data());
            // Characters shared with another holder are not overwritten; such a field takes the
            // default by assignment. For a string of its own, resize(0) keeps the buffer where
            // clear() would free it: "OUI" in FilmVu becomes "NON" in the same memory.
            if (s->isDetached() && s->capacity() > 0) {
                s->resize(0);
                s->append(defaut);
                continue;
            }
            break;
        }
        case Sorte::Entier:
            *static_cast<qint64*>(v.data()) = *static_cast<const qint64*>(d[i].constData());
            continue;
        case Sorte::Nombre:
            *static_cast<double*>(v.data()) = *static_cast<const double*>(d[i].constData());
            continue;
        default:
            break;
        }
        v = d[i];
    }
}

// Writing through the pointer skips SetSlot, which is why dates and names are refused: their rules
// would not be applied. The pointer must not be kept once the field is set or cleared.
QString* mrtDBRecord::TextSlot(int i) {
    if (i < 0 || i >= kNombreChamps || kChamps[i].sorte != Sorte::Texte)
        return nullptr;
    if (champs_[i].typeId() != QMetaType::QString)
        champs_[i] = champs_[i].toString();
    return static_cast<QString*>(champs_[i].data());
}

int mrtDBRecord::Slot(const QString& column) {
    return slot(column);
}

QVariant mrtDBRecord::GetValue(const QString& column) const {
    return GetSlot(slot(column));
}

template <typename Text> Text mrtDBRecord::GivenText(int slot, Text text) {
    if (slot >= 0 && slot < kNombreChamps && kChamps[slot].sorte == Sorte::Noms)
        return Commun::SautsEnCR(std::move(text));
    return text;
}

// The template's body is in this source file, so other files can link only to these two forms;
// another text type needs its own line here.
template QString mrtDBRecord::GivenText(int, QString);
template QByteArray mrtDBRecord::GivenText(int, QByteArray);

QVariant mrtDBRecord::GetSlot(int i) const {
    if (i < 0 || i >= kNombreChamps)
        return QVariant();
    const QVariant& v = champs_[i];
    switch (kChamps[i].sorte) {
    case Sorte::Date:
        return v.toString().left(10);
    case Sorte::Noms:
        // The conversion is done on reading because SetStoredValue may have left line feeds in the
        // field.
        return GivenText(i, v.toString());
    default:
        return v;
    }
}

bool mrtDBRecord::SetValue(const QString& column, const QVariant& value) {
    return SetSlot(slot(column), value);
}

bool mrtDBRecord::SetStoredValue(const QString& column, const QVariant& value) {
    const int i = slot(column);
    // The test for -1 must come first, as it keeps kChamps from being read before its start;
    // SetSlot then ignores the unknown name.
    if (i < 0 || kChamps[i].sorte != Sorte::Noms)
        return SetSlot(i, value);
    champs_[i] = value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
    return true;
}

// Counterpart of SetStoredValue: names stored through it come out with the same line ends, where
// GetSlot would change them.
QVariant mrtDBRecord::StoredSlot(int i) const {
    if (i >= 0 && i < kNombreChamps && kChamps[i].sorte == Sorte::Noms)
        return champs_[i];
    return GetSlot(i);
}

const QVariant mrtDBRecord::aucun_;

bool mrtDBRecord::SetSlot(int i, QVariant&& value) {
    if (i < 0 || i >= kNombreChamps)
        return true;
    // A value already of the field's kind, as SetSlot would keep it, is taken without a conversion.
    const int type = value.typeId();
    // Stays false for names and pictures, whose rules go beyond the type, and for a date such as
    // "2024-01-31 10:00:00", which must still be cut.
    bool tel = false;
    switch (kChamps[i].sorte) {
    case Sorte::Texte:
        tel = type == QMetaType::QString;
        break;
    case Sorte::Entier:
        tel = type == QMetaType::LongLong;
        break;
    case Sorte::Nombre:
        tel = type == QMetaType::Double;
        break;
    case Sorte::Date:
        tel = type == QMetaType::QString && static_cast<const QString*>(value.constData())->size() <= 10;
        break;
    case Sorte::Noms:
    case Sorte::Image:
        break;
    }
    if (tel) {
        // The swap leaves the field's former value in the caller's variant.
        champs_[i].swap(value);
        return true;
    }
    // Passed as const, the value goes to the converting overload and not back to this one.
    return SetSlot(i, std::as_const(value));
}

bool mrtDBRecord::SetSlot(int i, const QVariant& value) {
    if (i < 0 || i >= kNombreChamps)
        return true;
    switch (kChamps[i].sorte) {
    case Sorte::Entier:
        champs_[i] = versEntier(value);
        break;
    case Sorte::Nombre:
        champs_[i] = versNombre(value);
        break;
    case Sorte::Date:
        champs_[i] = value.toString().left(10);
        break;
    case Sorte::Texte:
        // A text is kept as it is given, without a copy through a new variant.
        if (value.typeId() == QMetaType::QString)
            champs_[i] = value;
        else
            champs_[i] = value.toString();
        break;
    case Sorte::Noms: {
        const QString texte = value.toString();
        // The names as the field gives them already: the field keeps its own line ends.
        const QString tenu = champs_[i].toString();
        // A field holding "A\nB" reads as "A\rB". When "A\rB" is set back, the two are equal and
        // "A\nB" stays; without this test, a mere read and write would change the stored line
        // ends.
        if (tenu.contains(u'\n') && GivenText(i, tenu) == texte)
            break;
        // Without a line feed there is nothing to convert, and the given string is shared as it
        // is.
        if (!texte.contains(u'\n') && value.typeId() == QMetaType::QString)
            champs_[i] = value;
        else
            champs_[i] = GivenText(i, texte);
        break;
    }
    case Sorte::Image:
        if (!value.isValid() || value.isNull()) {
            champs_[i] = QVariant();
        } else if (value.metaType().id() == QMetaType::QImage) {
            // The same shared picture, never a copy; a null picture removes the poster.
            champs_[i] = value.value<QImage>().isNull() ? QVariant() : value;
        } else {
            return false;
        }
        break;
    }
    return true;
}

// An invalid variant means that the column has no display form of its own, which a caller can tell
// from an empty title.
QVariant mrtDBRecord::GetDisplayValue(const QString& column, bool moveArticle, qint64 mode) const {
    if (column != u"TitreVF")
        return QVariant();
    const QString titre = GetValue(column).toString();
    return moveArticle ? MoveArticles(titre, mode) : titre;
}

QVariant mrtDBRecord::GetSortValue(const QString& column, bool removeArticles) const {
    if (column != u"TitreVF")
        return QVariant();
    const QString titre = GetValue(column).toString();
    return removeArticles ? RemoveArticles(titre) : titre;
}

const QStringList& mrtDBRecord::ColumnNames() {
    static const QStringList noms = [] {
        QStringList l;
        for (const Champ& c : kChamps)
            l << QString::fromLatin1(c.nom);
        return l;
    }();
    return noms;
}

// The IDs are copied like the other fields. The unreadable poster and the RetirerAffiche flag are
// not columns, so `to` keeps its own.
void mrtDBRecord::DuplicateRecord(const mrtDBRecord& from, mrtDBRecord& to) {
    for (const QString& nom : ColumnNames())
        to.SetValue(nom, from.GetValue(nom));
}
