#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

// One film in memory: every column of its row, its poster and its current loan, read and written
// by column name. Records are shared by reference (std::shared_ptr) between their holders.
class mrtDBRecord {
public:
    static constexpr int kNombreChamps = 44;

    mrtDBRecord();

    // Every field back to its default: -1 IDs, 10 for Note, 1 for NombreSupport, "NON" flags,
    // "0000-00-00" dates, no poster, empty texts.
    void Clear();
    // The same for a record filled again by the thousand: a text field whose string is its own keeps
    // its room, holding the default text (an empty one for no text, never a null one).
    void ClearKeepingTexts();

    // The field as its kind: qint64, double, QString or QImage; an invalid QVariant for an unknown
    // name or a missing poster. Dates give at most 10 characters; Acteurs and Realisateurs give
    // their line feeds as carriage returns.
    QVariant GetValue(const QString& column) const;

    // Converts and stores the value; an unknown name changes nothing. Returns false (field unchanged)
    // when the value can't become the field's kind: only a QImage or an empty value suits Affiche.
    // Acteurs and Realisateurs take their line feeds as carriage returns, unless the value is what
    // GetValue gives already: the field then stays as it is held, so that a text read from the database
    // and set back untouched is written back byte for byte.
    bool SetValue(const QString& column, const QVariant& value);
    // Stores a column's text as the database holds it, line ends as they are (the readers of stored
    // rows); the other kinds convert as SetValue does.
    bool SetStoredValue(const QString& column, const QVariant& value);

    // The same by a field's slot (Slot()), for callers that copy many records: no name looked up.
    // An unknown slot gives an invalid QVariant, and SetSlot changes nothing.
    static int Slot(const QString& column);
    QVariant GetSlot(int slot) const;
    bool SetSlot(int slot, const QVariant& value);
    // The same, a text that the field keeps as it is taken without a copy (a record filled by the
    // thousand).
    bool SetSlot(int slot, QVariant&& value);
    // The string a plain text field holds, to be written in place; nullptr for a field of another kind.
    QString* TextSlot(int slot);
    // The field as it is held, what the record storage writes: the text of Acteurs and Realisateurs as it
    // was read or given (line feeds only in a text read from the database), the others as GetSlot.
    QVariant StoredSlot(int slot) const;
    // The same by reference, valid while the field is unchanged (an invalid QVariant for an unknown slot).
    const QVariant& HeldSlot(int slot) const {
        // A date is held at most 10 characters long: what GetSlot gives of it.
        return slot >= 0 && slot < kNombreChamps ? champs_[slot] : aucun_;
    }

    // A stored text as the record gives it for the field at `slot`: Acteurs and Realisateurs give their
    // line breaks (CR LF, LF) as carriage returns (the program's line break), the other fields as they are.
    // The one place of that rule, for the readers that take a column's text without a record too. Made for a
    // QString and for UTF-8 bytes in a QByteArray (where a line feed is one byte).
    template <typename Text> static Text GivenText(int slot, Text text);

    // TitreVF for display, its leading article moved behind it when `moveArticle` is set.
    QVariant GetDisplayValue(const QString& column, bool moveArticle, qint64 mode) const;
    // TitreVF for sorting, its leading articles removed when `removeArticles` is set.
    QVariant GetSortValue(const QString& column, bool removeArticles) const;

    // A stored poster that no image reader takes (another program's format), as its row holds it: ReadID
    // gives no picture for it, and a film added from the record (a copy to another profile) stores it as
    // it is when the record has no picture. Clear and ClearKeepingTexts drop it.
    struct AfficheBrute {
        QByteArray octets;
        QString type;
    };
    const AfficheBrute& AfficheIllisible() const { return afficheIllisible_; }
    void SetAfficheIllisible(AfficheBrute affiche) { afficheIllisible_ = std::move(affiche); }
    // Set when the user removed a stored poster the record could not read: the update deletes the film's
    // poster rows though the record has no IDAffiche. Clear and ClearKeepingTexts drop it.
    bool RetirerAffiche() const { return retirerAffiche_; }
    void SetRetirerAffiche(bool retirer) { retirerAffiche_ = retirer; }

    // The 44 column names, in copying order.
    static const QStringList& ColumnNames();
    // Copies every field of `from` into `to` through GetValue and SetValue.
    static void DuplicateRecord(const mrtDBRecord& from, mrtDBRecord& to);
    // Display label of a column, or the empty text for a name that has none.
    static QString GetDBLabel(const QString& column);
    // Title with its leading article(s) moved behind it: mode 1 "Kid, The", otherwise "Kid (The)".
    static QString MoveArticles(const QString& title, qint64 mode);
    // Title without its leading article(s).
    static QString RemoveArticles(const QString& title);
    // The leading articles, upper case, in the order they are tested.
    static const QStringList& Articles();

private:
    std::array<QVariant, kNombreChamps> champs_;
    AfficheBrute afficheIllisible_;
    bool retirerAffiche_ = false;
    static const QVariant aucun_;
};
