#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

// The reader of delimited files: splits the input, one byte at a time, into lines and fields by a
// separator byte and an enclosure byte, and hands each line to its owner as raw bytes (no encoding).
// Malformed input is told through csvError; none of it stops the parse by itself.
class CSVParser {
public:
    using Ligne = std::function<void(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs)>;
    using Erreur = std::function<void(CSVParser& parser, qint64 ligne, qint64 champ, const QString& message)>;

    // How a parse ended.
    enum class Fin {
        Complete,  // the whole input was read
        Arretee,   // a handler set bStop
        Ouverture, // the input could not be opened (csvError was raised with line and field 0)
        Lecture,   // the input failed while being read: nothing was delivered after the failure
    };

    virtual ~CSVParser() = default;

    // Stop request: cleared when a parse starts, tested before each byte the reading states handle.
    bool bStop = false;
    // Asked after each block of kBlocLecture bytes is read but the first, whatever the line: true stops
    // the parse there as bStop does (a stop asked during one endless line is seen within a block).
    std::function<bool(CSVParser& parser)> arretDemande;
    static constexpr qint64 kBlocLecture = 1 << 16;
    // Only the first byte of each counts; read each time a byte is tested.
    QByteArray fieldenclosure = QByteArrayLiteral("\"");
    QByteArray fieldseparator = QByteArrayLiteral(",");
    // Removed from every finished field ("\\\\" leaves one); nothing while empty.
    QByteArray FieldsEscapedBy;
    // Line 1 goes to `headers` instead of `newLine` (and to nobody when `headers` is not set).
    bool treatFirstLineAsHeaders = false;
    // A UTF-8 byte order mark at the very start of the input is skipped (a spreadsheet's mark, no data);
    // otherwise it is the beginning of the first field.
    bool sauterMarqueUTF8 = false;
    // A line longer than this as read, or of more fields than this, is told through csvError (which of
    // the two it exceeds) and skipped to its end without being kept: a file of one endless line costs no
    // more memory than these.
    static constexpr qint64 kTailleMaxLigne = 4 * 1024 * 1024;
    static constexpr qint64 kChampsMaxLigne = 100000;

    Ligne newLine;
    Ligne headers;
    Erreur csvError;

    // Reads the file from its first byte to its end or to a stop, raising the events in file order.
    Fin parse(const QString& fichier);
    // The same over an open device.
    Fin parse(QIODevice& source);
    // Why the last parse ended in Ouverture or Lecture, as the system gives it; empty after any other end.
    const QString& Cause() const { return cause_; }
    // Whether the last input began with the UTF-8 byte order mark.
    bool MarqueUTF8() const { return marqueUTF8_; }
    // True while csvError tells of an enclosure still open at the end of the input: the line it began
    // and every line after it were not delivered.
    bool FinNonLue() const { return finNonLue_; }

protected:
    virtual void handleLine(qint64 ligne, const QList<QByteArray>& champs);
    // Ends the field read into `texte`, which is left empty, ready for the next field's bytes.
    virtual void newField(QByteArray& texte);

    QList<QByteArray> currentRow;

private:
    // Empties currentRow, keeping its fields' buffers for the next line.
    void viderLigne();
    QList<QByteArray> reserve_;
    QString cause_;
    bool marqueUTF8_ = false;
    bool finNonLue_ = false;
};
