// Reading, adding, updating and deleting films with their poster and loan rows.
#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/CommunImages.h"
#include "core/CommunNombres.h"
#include "db/FilmRow.h"
#include "db/SchemaSQL.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <utility>

namespace {

bool IsWholeNumberColumn(const QString& c) {
    return c == QLatin1String("Duree") || c == QLatin1String("Note") || c == QLatin1String("NombreSupport");
}

bool IsPriceColumn(const QString& c) {
    return c == QLatin1String("EntreePrix") || c == QLatin1String("SortiePrix");
}

bool IsFlagColumn(const QString& c) {
    return c == QLatin1String("PretEnCours") || c == QLatin1String("FilmVu") || c == QLatin1String("Sortie");
}

// A flag as the integrity check wants it: "OUI" for a value that reads as OUI whatever its case (and
// for the old "Sorti" of the out flag), "NON" for anything else, NULL and the empty text included.
bool FlagOui(bool sortie, QStringView value) {
    return value.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0 ||
           (sortie && value.compare(QLatin1String("Sorti"), Qt::CaseInsensitive) == 0);
}

QString FlagValue(const QString& column, const QString& value) {
    return FlagOui(column == QLatin1String("Sortie"), value) ? QStringLiteral("OUI") : QStringLiteral("NON");
}

bool IsNoDate(const QString& date) {
    return date.isEmpty() || date.left(10) == QLatin1String("0000-00-00");
}

bool IsDateColumn(const QString& c) {
    return c == QLatin1String("EntreeDate") || c == QLatin1String("SortieDate") ||
           c == QLatin1String("DateEmprunt") || c == QLatin1String("DateRetour");
}

// An empty text, never a null one: a null QString is bound as SQL NULL.
QString NotNull(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

QImage PictureOf(const mrtDBRecord& record) {
    static const int kAffiche = mrtDBRecord::Slot(QStringLiteral("Affiche"));
    return qvariant_cast<QImage>(record.GetSlot(kAffiche));
}

// Why a poster was not stored: its encoding failed (a JPEG holds at most 65500 pixels a side).
QString PosterNotEncoded(const QImage& picture) {
    return Commun::LibelleDynamique(Commun::kImageNonEncodable(), QString::number(picture.width()),
                                    QString::number(picture.height()));
}

// A picture not changed since it was read from a JPEG file (a stored poster, a picture file) is stored
// as that file, not encoded anew.
QByteArray PosterJPEG(const QImage& picture) {
    return Commun::FichierJPEG(picture);
}

// A price as stored, a text another tool left included.
double StoredPrice(const QVariant& v) {
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : Commun::LecturePrixTexte(v.toString());
}

} // namespace

std::optional<qint64> mrtDatabase::FilmID(const QString& id) {
    // Every 64-bit ID, in ASCII digits; one past the range is none.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,19}$"));
    if (!whole.match(id.trimmed()).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString mrtDatabase::InsertText(const QString& table, const QStringList& columns, const mrtDatabase& base) {
    QStringList names;
    for (const QString& c : columns)
        names << base.ColonneSQL(c);
    return QStringLiteral("INSERT INTO ") + base.TableSQL(table) + QStringLiteral(" (") +
           names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")");
}

const mrtDatabase::AddTexts& mrtDatabase::AddStatements() {
    if (addTexts.film.isEmpty() || addTexts.type != dbType || addTexts.prefix != dbPrefix) {
        addTexts.type = dbType;
        addTexts.prefix = dbPrefix;
        addTexts.film = InsertText(QStringLiteral("films"), FilmRow::Columns(), *this);
        addTexts.poster =
            InsertText(QStringLiteral("affiches"),
                       {QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"), QStringLiteral("Affiche"),
                        QStringLiteral("Taille"), QStringLiteral("Type")},
                       *this);
        addTexts.loan = InsertText(QStringLiteral("emprunteurs"),
                                   {QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"),
                                    QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt"),
                                    QStringLiteral("DateRetour")},
                                   *this);
    }
    return addTexts;
}

std::optional<qint64> mrtDatabase::Insert(const QString& table, const QStringList& columns,
                                          const QVariantList& values) {
    return InsertRow(InsertText(table, columns, *this), values);
}

template <class Values>
std::optional<qint64> mrtDatabase::InsertRowWith(const QString& sql, const Values& values) {
    if (inBatch) {
        Prepared& p = WriteStatement(sql);
        if (!RunPrepared(p, values))
            return std::nullopt;
        return PreparedInsertId(p);
    }
    QSqlQuery q(db);
    q.prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.addBindValue(values.Value(i));
    if (!Run(q))
        return std::nullopt;
    return q.lastInsertId().toLongLong();
}

std::optional<qint64> mrtDatabase::InsertRow(const QString& sql, const QVariantList& values) {
    return InsertRowWith(sql, ListValues{values});
}

std::optional<qint64> mrtDatabase::InsertRow(const QString& sql, const FilmRowValues& values) {
    return InsertRowWith(sql, values);
}

QString mrtDatabase::TextValue(const QString& column, const QString& value) const {
    // MySQL date columns cannot hold an empty text: the empty date is stored as the zero date.
    if (!IsSQLite() && IsDateColumn(column) && value.isEmpty())
        return QStringLiteral("0000-00-00");
    return NotNull(value);
}

QString mrtDatabase::StoredText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0000-00-00");
    }
    case QMetaType::QDateTime:
        return SqlOutils::TexteMoment(value.toDateTime());
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

namespace {

enum class FilmKind { Stamp, WholeNumber, Price, Flag, Text };

FilmKind KindOf(const QString& c) {
    if (c == QLatin1String("DateHeureMAJ"))
        return FilmKind::Stamp;
    if (IsWholeNumberColumn(c))
        return FilmKind::WholeNumber;
    if (IsPriceColumn(c))
        return FilmKind::Price;
    if (IsFlagColumn(c))
        return FilmKind::Flag;
    return FilmKind::Text;
}

} // namespace

QVariant mrtDatabase::FilmValue(const QString& c, const QVariant& value, const QString& stamp) const {
    switch (KindOf(c)) {
    case FilmKind::Stamp:
        return stamp;
    case FilmKind::WholeNumber:
        return value.toLongLong();
    case FilmKind::Price:
        return value.toDouble();
    case FilmKind::Flag:
        return FlagValue(c, value.toString());
    case FilmKind::Text:
        break;
    }
    return TextValue(c, value.toString());
}

void mrtDatabase::FilmRowValues::Resize(qsizetype columns) {
    held.resize(columns);
    place.resize(columns);
    own.clear();
    latin1.clear();
}

void mrtDatabase::FilmRowValues::HoldLatin1(qsizetype i, QLatin1String text) {
    held[i] = nullptr;
    place[i] = static_cast<qint8>(-1 - latin1.size());
    latin1.append(text);
}

void mrtDatabase::FilmRowValues::Own(qsizetype i, QVariant value) {
    held[i] = nullptr;
    place[i] = static_cast<qint8>(own.size());
    own.append(std::move(value));
}

void mrtDatabase::FillFilmRow(const mrtDBRecord& record, const QString& stamp, FilmRowValues& row,
                              const Latin1Texts* texts) const {
    // The kind and record slot of each column, found once.
    struct Column {
        FilmKind kind;
        int slot;
        bool sortie;
        bool plainText; // neither a date nor names
    };
    static const QList<Column> kinds = [] {
        QList<Column> l;
        for (const QString& c : FilmRow::Columns())
            l << Column{KindOf(c), mrtDBRecord::Slot(c), c == QLatin1String("Sortie"),
                        KindOf(c) == FilmKind::Text && !IsDateColumn(c) && c != QLatin1String("Acteurs") &&
                            c != QLatin1String("Realisateurs")};
        return l;
    }();
    static const QVariant oui = QStringLiteral("OUI");
    static const QVariant non = QStringLiteral("NON");
    static const QVariant vide = QStringLiteral("");
    const QStringList& columns = FilmRow::Columns();
    row.Resize(columns.size());
    const bool sqlite = IsSQLite();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& c = columns[i];
        // The field as held: a text read from the database and not changed goes back as it was.
        const QVariant& value = record.HeldSlot(kinds[i].slot);
        const int type = value.typeId();
        switch (kinds[i].kind) {
        case FilmKind::Stamp:
            row.Own(i, stamp);
            break;
        case FilmKind::WholeNumber:
            if (type == QMetaType::LongLong)
                row.Hold(i, value);
            else
                row.Own(i, value.toLongLong());
            break;
        case FilmKind::Price:
            if (type == QMetaType::Double)
                row.Hold(i, value);
            else
                row.Own(i, value.toDouble());
            break;
        case FilmKind::Flag: {
            const bool flag = type == QMetaType::QString
                                  ? FlagOui(kinds[i].sortie, *static_cast<const QString*>(value.constData()))
                                  : FlagOui(kinds[i].sortie, value.toString());
            row.Hold(i, flag ? oui : non);
            break;
        }
        case FilmKind::Text:
            // A text SQLite stores as it stands is bound from the record; a null one is the empty text.
            if (sqlite && type == QMetaType::QString) {
                if (static_cast<const QString*>(value.constData())->isNull())
                    row.Hold(i, vide);
                else
                    row.Hold(i, value);
            } else {
                row.Own(i, TextValue(c, value.toString()));
            }
            break;
        }
    }
    if (!texts)
        return;
    // The column of each record slot, -1 for none.
    static const std::array<qsizetype, mrtDBRecord::kNombreChamps> columnOf = [] {
        std::array<qsizetype, mrtDBRecord::kNombreChamps> a;
        a.fill(-1);
        for (qsizetype i = 0; i < kinds.size(); ++i)
            if (kinds[i].slot >= 0)
                a[kinds[i].slot] = i;
        return a;
    }();
    // Only the engine's own statements of a batch read them in place.
    const bool inPlace = sqlite && inBatch;
    for (const Latin1Text& t : *texts) {
        const qsizetype i = t.slot >= 0 && t.slot < mrtDBRecord::kNombreChamps ? columnOf[t.slot] : -1;
        if (i < 0)
            continue;
        if (inPlace && kinds[i].plainText)
            row.HoldLatin1(i, t.text);
        else
            row.Own(i, FilmValue(columns[i], QString(t.text), stamp));
    }
}

QVariantList mrtDatabase::FilmValues(const mrtDBRecord& record, const QString& stamp) const {
    FilmRowValues row;
    FillFilmRow(record, stamp, row);
    QVariantList values;
    values.reserve(row.size());
    for (qsizetype i = 0; i < row.size(); ++i)
        values << row.Value(i);
    return values;
}

// --- Reading --------------------------------------------------------------------------------------

std::shared_ptr<mrtDBRecord> mrtDatabase::ReadID(const QString& id, bool withPoster) {
    ClearError();
    lastReadFilled = false;
    const std::optional<qint64> filmID = FilmID(id);
    if (!filmID) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return dbRecord;
    }
    if (!ReconnectDB())
        return dbRecord;
    // The columns are named in the order they are copied, so they are read by position.
    QStringList names;
    for (const QString& c : FilmRow::Columns())
        names << ColonneLue(c);
    // In a batch (a move reads its films in one), the statement is prepared once.
    auto read = Exec(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                         TableSQL(QStringLiteral("films")) + QStringLiteral(" WHERE ") +
                         ColonneSQL(QStringLiteral("ID")) + QStringLiteral(" = ? LIMIT 1"),
                     {*filmID});
    if (!read)
        return dbRecord;
    QSqlQuery& q = *read;
    if (!q.next()) {
        // No film has this ID: callers must not take the record for a film.
        if (q.lastError().isValid())
            SetError(q.lastError());
        else
            SetFilmAbsent(*filmID);
        return dbRecord;
    }
    mrtDBRecord& r = *dbRecord;
    r.Clear();
    lastReadFilled = true;
    r.SetValue(QStringLiteral("ID"), *filmID);
    int position = 0;
    for (const QString& c : FilmRow::Columns()) {
        const QVariant v = q.value(position++);
        if (IsWholeNumberColumn(c))
            r.SetValue(c, Commun::LectureEntier(StoredText(v)));
        else if (IsPriceColumn(c))
            r.SetValue(c, StoredPrice(PrixLu(v)));
        else
            r.SetStoredValue(c, StoredText(v));
    }
    if (r.GetValue(QStringLiteral("PretEnCours"))
            .toString()
            .compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0)
        ReadCurrentBorrowID(*filmID);
    if (withPoster)
        ReadCoverID(*filmID);
    return dbRecord;
}

void mrtDatabase::ReadCurrentBorrowID(qint64 filmID) {
    const mrtDBSearchCondition names = Condition();
    const QString alias = ColonneSQL(QStringLiteral("e"));
    auto read =
        Exec(QStringLiteral("SELECT ") + alias + QStringLiteral(".") + ColonneSQL(QStringLiteral("ID")) +
                 QStringLiteral(", ") + ColonneSQL(QStringLiteral("Emprunteur")) + QStringLiteral(", ") +
                 ColonneSQL(QStringLiteral("DateEmprunt")) + QStringLiteral(" FROM ") +
                 TableSQL(QStringLiteral("emprunteurs")) + QStringLiteral(" AS ") + alias +
                 QStringLiteral(" WHERE ") + ColonneSQL(QStringLiteral("IDFilm")) +
                 QStringLiteral(" = ? AND ") + names.OpenLoanTest(alias) + QStringLiteral(" ORDER BY ") +
                 alias + QStringLiteral(".") + ColonneSQL(QStringLiteral("ID")),
             {filmID});
    if (!read)
        return;
    QSqlQuery& q = *read;
    // With several open loans the latest one is the current loan.
    while (q.next()) {
        dbRecord->SetValue(QStringLiteral("IDEmprunt"), q.value(0).toLongLong());
        dbRecord->SetValue(QStringLiteral("Emprunteur"), StoredText(q.value(1)));
        dbRecord->SetValue(QStringLiteral("DateEmprunt"), StoredText(q.value(2)));
    }
}

void mrtDatabase::ReadCoverID(qint64 filmID) {
    auto read = Exec(QStringLiteral("SELECT ") + ColonneSQL(QStringLiteral("ID")) + QStringLiteral(", ") +
                         ColonneSQL(QStringLiteral("Taille")) + QStringLiteral(", ") +
                         ColonneSQL(QStringLiteral("Affiche")) + QStringLiteral(", ") +
                         ColonneSQL(QStringLiteral("Type")) + QStringLiteral(" FROM ") +
                         TableSQL(QStringLiteral("affiches")) + QStringLiteral(" WHERE ") +
                         ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(" = ? ORDER BY ") +
                         ColonneSQL(QStringLiteral("ID")) + QStringLiteral(" LIMIT 1"),
                     {filmID});
    if (!read || !read->next())
        return;
    QSqlQuery& q = *read;
    const qint64 posterID = q.value(0).toLongLong();
    const QByteArray bytes = q.value(2).toByteArray();
    QImage picture;
    if (!Commun::EstDessin(bytes))
        picture.loadFromData(bytes);
    dbRecord->SetValue(QStringLiteral("Taille"), q.value(1).toLongLong());
    // A row that no image reader takes is not the record's: a save without a picture leaves it stored. Its
    // bytes go with the record, for a film made from it elsewhere.
    if (!picture.isNull()) {
        Commun::RetenirFichierJPEG(picture, bytes);
        dbRecord->SetValue(QStringLiteral("IDAffiche"), posterID);
        dbRecord->SetValue(QStringLiteral("Affiche"), picture);
        RememberPoster(posterID, PictureOf(*dbRecord));
    } else if (!bytes.isEmpty()) {
        dbRecord->SetAfficheIllisible({bytes, StoredText(q.value(3))});
    }
}

void mrtDatabase::RememberPoster(qint64 posterID, const QImage& picture) {
    if (storedPosters.size() > 256)
        storedPosters.clear();
    storedPosters.insert(posterID, picture.cacheKey());
}

bool mrtDatabase::PosterUnchanged(qint64 posterID, const QImage& picture) const {
    const auto found = storedPosters.constFind(posterID);
    return found != storedPosters.constEnd() && *found == picture.cacheKey();
}

bool mrtDatabase::PosterTooLarge(qint64 bytes) {
    // Room for the rest of the poster's statement and the protocol's own bytes.
    constexpr qint64 kMarge = 64 * 1024;
    // The server's code for a statement larger than max_allowed_packet.
    constexpr qint64 kPaquetTropGrand = 1153;
    if (IsSQLite() || packetLimit <= 0 || bytes <= 0 || bytes <= packetLimit - kMarge)
        return false;
    SetError(kPaquetTropGrand,
             Commun::LibelleDynamique(lsDBErreurs::kAfficheTropGrande(), Commun::ConvertiTailleOctets(bytes),
                                      Commun::ConvertiTailleOctets(packetLimit)));
    return true;
}

bool mrtDatabase::TextesTiennent(const std::function<QString(qsizetype)>& texte) {
    constexpr qsizetype kOctetsTexte = 65535;
    if (IsSQLite())
        return true;
    static const QList<qsizetype> colonnes = [] {
        QList<qsizetype> l;
        for (const SchemaSQL::Colonne& c : SchemaSQL::Tables().first().colonnes)
            if (c.mysql == QLatin1String("text"))
                l << FilmRow::Columns().indexOf(c.nom);
        return l;
    }();
    for (const qsizetype i : colonnes) {
        // A UTF-8 character takes at most three bytes for each UTF-16 unit.
        const QString t = i < 0 ? QString() : texte(i);
        if (t.size() * 3 <= kOctetsTexte)
            continue;
        if (const qsizetype octets = t.toUtf8().size(); octets > kOctetsTexte) {
            SetError(-1, Commun::LibelleDynamique(lsDBErreurs::kTexteTropLongMySQL(),
                                                  mrtDBRecord::GetDBLabel(FilmRow::Columns().at(i)),
                                                  QString::number(octets), QString::number(kOctetsTexte)));
            return false;
        }
    }
    return true;
}

// --- Adding ---------------------------------------------------------------------------------------

bool mrtDatabase::CheckCurrentBorrow(const mrtDBBorrowerList* loans) {
    if (!loans)
        return false;
    for (const auto& loan : *loans)
        if (loan && IsNoDate(loan->DateRetour))
            return true;
    return false;
}

qint64 mrtDatabase::AddRecord(mrtDBRecord& record, const mrtDBBorrowerList* loans) {
    return AddFilm(record, loans, nullptr);
}

qint64 mrtDatabase::AddRecord(mrtDBRecord& record, const mrtDBBorrowerList* loans, const Latin1Texts& texts) {
    return AddFilm(record, loans, &texts);
}

qint64 mrtDatabase::AddFilm(mrtDBRecord& record, const mrtDBBorrowerList* loans, const Latin1Texts* given) {
    const QString stamp = FilmRow::Stamp();
    ClearError();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return -1;
    }

    // The record's slots and the row's columns this uses, found once: films are added by the thousand.
    static const int kEmprunteur = mrtDBRecord::Slot(QStringLiteral("Emprunteur"));
    static const int kDateRetour = mrtDBRecord::Slot(QStringLiteral("DateRetour"));
    static const int kDateEmprunt = mrtDBRecord::Slot(QStringLiteral("DateEmprunt"));
    static const int kEntreeDate = mrtDBRecord::Slot(QStringLiteral("EntreeDate"));
    static const qsizetype kColonneEntreeDate = FilmRow::Columns().indexOf(QLatin1String("EntreeDate"));
    static const qsizetype kColonnePretEnCours = FilmRow::Columns().indexOf(QLatin1String("PretEnCours"));
    const QString borrower = record.GetSlot(kEmprunteur).toString();
    const bool ownLoanOpen = !borrower.isEmpty() && IsNoDate(record.GetSlot(kDateRetour).toString());
    const bool givenLoanOpen = CheckCurrentBorrow(loans);

    FilmRowValues values;
    FillFilmRow(record, stamp, values, given);
    if (!TextesTiennent([&values](qsizetype i) { return values.Value(i).toString(); }))
        return -1;
    if (fillEntryDate && IsNoDate(record.HeldSlot(kEntreeDate).toString()))
        values.Own(kColonneEntreeDate,
                   QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))); // local date
    static const QVariant oui = QStringLiteral("OUI");
    static const QVariant non = QStringLiteral("NON");
    values.Hold(kColonnePretEnCours, ownLoanOpen || givenLoanOpen ? oui : non);

    std::optional<qint64> filmID;
    std::optional<qint64> posterID;
    std::optional<qint64> loanID;
    const QImage picture = PictureOf(record);
    // A poster row no image reader takes is stored again as it was read, and gives no IDAffiche, as ReadID
    // gives none.
    const mrtDBRecord::AfficheBrute& unread = record.AfficheIllisible();
    const bool unreadPoster = picture.isNull() && !unread.octets.isEmpty();
    static const int kTaille = mrtDBRecord::Slot(QStringLiteral("Taille"));
    const AddTexts& texts = AddStatements();
    const bool oneStatement = picture.isNull() && !unreadPoster && (borrower.isEmpty() || givenLoanOpen);
    const QByteArray jpeg = picture.isNull() ? QByteArray() : PosterJPEG(picture);
    // A poster the server would refuse by dropping the session: the film is refused before anything is sent.
    if (PosterTooLarge(unreadPoster ? unread.octets.size() : jpeg.size()))
        return -1;
    // A picture that cannot be encoded is not lost silently: nothing is written.
    if (!picture.isNull() && jpeg.isEmpty()) {
        SetError(-1, PosterNotEncoded(picture));
        return -1;
    }
    const auto steps = [&] {
        filmID = InsertRow(texts.film, values);
        posterID.reset();
        loanID.reset();
        // Nothing is attached to a film row that was not written.
        if (filmID && !picture.isNull()) {
            posterID = InsertRow(texts.poster, {*filmID, stamp, jpeg, static_cast<qint64>(jpeg.size()),
                                                QStringLiteral("JPG")});
        } else if (filmID && unreadPoster) {
            InsertRow(texts.poster, {*filmID, stamp, unread.octets, record.GetSlot(kTaille).toLongLong(),
                                     NotNull(unread.type)});
        }
        if (filmID && !borrower.isEmpty() && !givenLoanOpen) {
            // An open loan has the zero date on both engines, as the column's default gives it.
            const QString returned = record.GetSlot(kDateRetour).toString();
            loanID =
                InsertRow(texts.loan,
                          {*filmID, stamp, borrower,
                           TextValue(QStringLiteral("DateEmprunt"), record.GetSlot(kDateEmprunt).toString()),
                           IsNoDate(returned) ? QStringLiteral("0000-00-00") : returned});
        }
    };
    const bool ok = oneStatement ? RunOneStatement(steps) : RunTransaction(steps);
    if (!ok) {
        // Tables without transactions keep what the steps wrote before the failure: it is taken away.
        if (filmID && !tablesRollBack && !BasePerdue() && !UndoAddedFilm(*filmID))
            return *filmID; // kept, with the error: the film is stored, without all it came with
        return -1;          // the record's IDs are left as they were
    }

    static const int kID = mrtDBRecord::Slot(QStringLiteral("ID"));
    record.SetSlot(kID, *filmID);
    if (posterID) {
        record.SetValue(QStringLiteral("IDAffiche"), *posterID);
        RememberPoster(*posterID, picture);
    }
    if (loanID)
        record.SetValue(QStringLiteral("IDEmprunt"), *loanID);
    if (loans && !loans->isEmpty())
        AddBorrowers(*loans, *filmID);
    return *filmID;
}

bool mrtDatabase::UndoAddedFilm(qint64 filmID) {
    const qint64 code = dbErrorCode;
    const QString message = dbErrorMessage;
    DeleteID(QString::number(filmID));
    const bool undone = dbErrorCode == 0;
    SetError(code, message);
    return undone;
}

void mrtDatabase::AddBorrowers(const mrtDBBorrowerList& loans, qint64 filmID) {
    const QString stamp = FilmRow::Stamp();
    RunTransaction([&] {
        for (const auto& loan : loans) {
            if (!loan)
                continue;
            QStringList columns{QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"),
                                QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt")};
            QVariantList values{filmID, stamp, NotNull(loan->Emprunteur),
                                TextValue(QStringLiteral("DateEmprunt"), loan->DateEmprunt)};
            if (!IsNoDate(loan->DateRetour)) {
                columns << QStringLiteral("DateRetour");
                values << loan->DateRetour;
            }
            Insert(QStringLiteral("emprunteurs"), columns, values);
        }
    });
}

// --- Updating -------------------------------------------------------------------------------------

std::optional<QSqlQuery> mrtDatabase::Exec(const QString& sql, const QVariantList& values) {
    if (inBatch) {
        // The batch's films run the same statements: each is prepared once.
        Prepared& p = Statement(sql);
        if (!RunPrepared(p, values))
            return std::nullopt;
        return p.query;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!Run(q))
        return std::nullopt;
    return q;
}

void mrtDatabase::UpdateRecord(mrtDBRecord& record) {
    const QString stamp = FilmRow::Stamp();
    ClearError();
    const qint64 filmID = record.GetValue(QStringLiteral("ID")).toLongLong();
    if (filmID < 0 || !db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return;
    }
    const QString idCol = ColonneSQL(QStringLiteral("ID"));
    const QString films = TableSQL(QStringLiteral("films"));
    const QString posters = TableSQL(QStringLiteral("affiches"));
    const QString loans = TableSQL(QStringLiteral("emprunteurs"));
    const auto exists = [&](const QString& table, qint64 id) {
        auto q = Exec(QStringLiteral("SELECT ") + idCol + QStringLiteral(" FROM ") + table +
                          QStringLiteral(" WHERE ") + idCol + QStringLiteral(" = ?"),
                      {id});
        if (!q)
            return false;
        if (q->next())
            return true;
        if (q->lastError().isValid())
            SetError(q->lastError());
        return false;
    };

    if (!TextesTiennent(
            [&record](qsizetype i) { return record.GetValue(FilmRow::Columns().at(i)).toString(); }))
        return;
    qint64 posterID = -1;
    qint64 loanID = -1;
    bool posterWritten = false;
    const QImage picture = PictureOf(record);
    const bool ok = RunTransaction([&] {
        // A record of a film that is not stored writes nothing: no orphan poster or loan.
        if (!exists(films, filmID)) {
            if (dbErrorCode == 0)
                SetFilmAbsent(filmID);
            return;
        }
        posterID = record.GetValue(QStringLiteral("IDAffiche")).toLongLong();
        loanID = record.GetValue(QStringLiteral("IDEmprunt")).toLongLong();
        posterWritten = false;

        // A new picture for a poster row that is no longer the film's (another writer deleted it) is
        // stored as for a record without one.
        if (!picture.isNull() && posterID != -1 && !PosterUnchanged(posterID, picture)) {
            auto row = Exec(QStringLiteral("SELECT ") + idCol + QStringLiteral(" FROM ") + posters +
                                QStringLiteral(" WHERE ") + idCol + QStringLiteral(" = ? AND ") +
                                ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(" = ?"),
                            {posterID, filmID});
            if (!row)
                return;
            if (!row->next())
                posterID = -1;
        }

        // Poster row: deleted, added, rewritten (only when the picture changed) or kept. A record without
        // a poster row (read without its poster, or with one no image reader takes) leaves the film's row
        // as stored, and a picture given to it goes into that row: a film keeps one poster row.
        if (!picture.isNull() && posterID == -1) {
            auto first = Exec(QStringLiteral("SELECT ") + idCol + QStringLiteral(" FROM ") + posters +
                                  QStringLiteral(" WHERE ") + ColonneSQL(QStringLiteral("IDFilm")) +
                                  QStringLiteral(" = ? ORDER BY ") + idCol + QStringLiteral(" LIMIT 1"),
                              {filmID});
            if (!first)
                return;
            if (first->next())
                posterID = first->value(0).toLongLong();
        }
        if (picture.isNull()) {
            // The film then has no poster: a second row (from another program) would show in its place.
            if (posterID != -1 || record.RetirerAffiche())
                Exec(QStringLiteral("DELETE FROM ") + posters + QStringLiteral(" WHERE ") +
                         ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(" = ?"),
                     {filmID});
            posterID = -1;
        } else if (posterID == -1) {
            const QByteArray jpeg = PosterJPEG(picture);
            if (jpeg.isEmpty()) {
                SetError(-1, PosterNotEncoded(picture));
                return;
            }
            if (PosterTooLarge(jpeg.size()))
                return;
            if (auto id =
                    Insert(QStringLiteral("affiches"),
                           {QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"),
                            QStringLiteral("Affiche"), QStringLiteral("Taille"), QStringLiteral("Type")},
                           {filmID, stamp, jpeg, static_cast<qint64>(jpeg.size()), QStringLiteral("JPG")})) {
                posterID = *id;
                posterWritten = true;
            }
        } else if (!PosterUnchanged(posterID, picture)) {
            const QByteArray jpeg = PosterJPEG(picture);
            if (jpeg.isEmpty()) {
                SetError(-1, PosterNotEncoded(picture));
                return;
            }
            if (PosterTooLarge(jpeg.size()))
                return;
            Exec(QStringLiteral("UPDATE ") + posters + QStringLiteral(" SET ") +
                     ColonneSQL(QStringLiteral("DateHeureMAJ")) + QStringLiteral(" = ?, ") +
                     ColonneSQL(QStringLiteral("Affiche")) + QStringLiteral(" = ?, ") +
                     ColonneSQL(QStringLiteral("Taille")) + QStringLiteral(" = ?, ") +
                     ColonneSQL(QStringLiteral("Type")) + QStringLiteral(" = ? WHERE ") + idCol +
                     QStringLiteral(" = ? AND ") + ColonneSQL(QStringLiteral("IDFilm")) +
                     QStringLiteral(" = ?"),
                 {stamp, jpeg, static_cast<qint64>(jpeg.size()), QStringLiteral("JPG"), posterID, filmID});
            posterWritten = true;
        }

        if (dbErrorCode != 0)
            return;

        // Current loan row: rewritten, or added for a new borrower. An update never reopens a loan.
        const QString borrower = record.GetValue(QStringLiteral("Emprunteur")).toString();
        const QString lent = TextValue(QStringLiteral("DateEmprunt"),
                                       record.GetValue(QStringLiteral("DateEmprunt")).toString());
        const QString returned = record.GetValue(QStringLiteral("DateRetour")).toString();
        const bool lentFilm = FlagValue(QStringLiteral("PretEnCours"),
                                        record.GetValue(QStringLiteral("PretEnCours")).toString()) == u"OUI";
        const auto writeLoan = [&] {
            if (loanID != -1) {
                QString sql = QStringLiteral("UPDATE ") + loans + QStringLiteral(" SET ") +
                              ColonneSQL(QStringLiteral("DateHeureMAJ")) + QStringLiteral(" = ?, ") +
                              ColonneSQL(QStringLiteral("Emprunteur")) + QStringLiteral(" = ?, ") +
                              ColonneSQL(QStringLiteral("DateEmprunt")) + QStringLiteral(" = ?");
                QVariantList values{stamp, NotNull(borrower), lent};
                if (!IsNoDate(returned)) {
                    sql += QStringLiteral(", ") + ColonneSQL(QStringLiteral("DateRetour")) +
                           QStringLiteral(" = ?");
                    values << returned;
                }
                sql += QStringLiteral(" WHERE ") + idCol + QStringLiteral(" = ? AND ") +
                       ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(" = ?");
                values << loanID << filmID;
                if (!Exec(sql, values))
                    return;
                // A return closes every open loan of the film (an import may leave more than one), so
                // that no open loan remains beside a film no longer lent.
                if (!lentFilm && !IsNoDate(returned))
                    Exec(QStringLiteral("UPDATE ") + loans + QStringLiteral(" SET ") +
                             ColonneSQL(QStringLiteral("DateHeureMAJ")) + QStringLiteral(" = ?, ") +
                             ColonneSQL(QStringLiteral("DateRetour")) + QStringLiteral(" = ? WHERE ") +
                             ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(" = ? AND ") +
                             Condition().OpenLoanTest(loans),
                         {stamp, returned, filmID});
            } else if (!borrower.isEmpty()) {
                if (auto id = Insert(QStringLiteral("emprunteurs"),
                                     {QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"),
                                      QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt")},
                                     {filmID, stamp, borrower, lent}))
                    loanID = *id;
            }
        };

        // Film row.
        const auto writeFilm = [&] {
            QStringList sets;
            for (const QString& c : FilmRow::Columns())
                sets << ColonneSQL(c) + QStringLiteral(" = ?");
            QVariantList values = FilmValues(record, stamp);
            values << filmID;
            Exec(QStringLiteral("UPDATE ") + films + QStringLiteral(" SET ") +
                     sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + idCol +
                     QStringLiteral(" = ?"),
                 values);
        };

        // Tables without transactions keep what ran before a failure: the statements stop at the first
        // one that fails, in an order that never leaves a film flagged lent without its open loan (the
        // loan before a lent film, an unlent film before its loan).
        if (lentFilm)
            writeLoan();
        else
            writeFilm();
        if (dbErrorCode != 0)
            return;
        if (lentFilm)
            writeFilm();
        else
            writeLoan();
    });
    if (!ok)
        return; // rolled back: the record keeps the IDs it had
    record.SetValue(QStringLiteral("IDAffiche"), posterID);
    record.SetValue(QStringLiteral("IDEmprunt"), loanID);
    if (posterWritten)
        RememberPoster(posterID, picture);
}

// --- Deleting -------------------------------------------------------------------------------------

void mrtDatabase::DeleteID(const QString& id) {
    ClearError();
    const std::optional<qint64> filmID = FilmID(id);
    if (!filmID) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return;
    }
    const QString where =
        QStringLiteral(" WHERE ") + ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(" = ?");
    // The film goes first and the statements stop at the first failure: on tables without
    // transactions a cut leaves at most loan and poster rows of no film (no list shows them), never a
    // film flagged lent without its loans.
    RunTransaction([&] {
        if (!Exec(QStringLiteral("DELETE FROM ") + TableSQL(QStringLiteral("films")) +
                      QStringLiteral(" WHERE ") + ColonneSQL(QStringLiteral("ID")) + QStringLiteral(" = ?"),
                  {*filmID}))
            return;
        if (!Exec(QStringLiteral("DELETE FROM ") + TableSQL(QStringLiteral("affiches")) + where, {*filmID}))
            return;
        Exec(QStringLiteral("DELETE FROM ") + TableSQL(QStringLiteral("emprunteurs")) + where, {*filmID});
    });
}
