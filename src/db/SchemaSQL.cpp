/*
 * Keeps the tables as data, each column paired with its SQLite and its MySQL declaration, and
 * derives the CREATE TABLE text of either engine from that one list. Small helpers build the
 * columns, Tables() assembles them once, and the creation functions join them into a statement.
 * The same list serves to recognise an existing films table, whose column names are compared with
 * the older part of the schema. Nothing is executed here: the results are text and lists for the
 * caller to use.
 */
#include "db/SchemaSQL.h"

#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"

#include "core/Commun.h"

#include <QSqlRecord>
#include <QStringList>

namespace SchemaSQL {

namespace {

// SQLite accepts AUTOINCREMENT only on a column declared integer PRIMARY KEY, so the key is part
// of the declaration there. For MySQL the key comes as a separate clause, which CreationMySQL
// adds; an auto_increment column without a key would be refused.
Colonne identifiant() {
    return {QStringLiteral("ID"), QStringLiteral("integer NOT NULL PRIMARY KEY AUTOINCREMENT"),
            QStringLiteral("bigint(20) NOT NULL auto_increment")};
}

Colonne miseAJour() {
    return {QStringLiteral("DateHeureMAJ"),
            QStringLiteral("TimeStamp NOT NULL default '0000-00-00 00:00:00'"),
            QStringLiteral("datetime NOT NULL default '0000-00-00 00:00:00'")};
}

// For columns whose two declarations do not follow the pattern of avecDefaut. The long text
// columns are among them: they carry no default, since MySQL refuses a literal one on text and
// blob columns.
Colonne simple(const char* nom, const char* sqlite, const char* mysql) {
    return {QString::fromLatin1(nom), QString::fromLatin1(sqlite), QString::fromLatin1(mysql)};
}

// A column with a default value, which MySQL also declares NOT NULL.
Colonne avecDefaut(const char* nom, const QString& type, const char* defaut) {
    // The default arrives as an SQL literal with its own quotes. For texte("Genre", 50) the SQLite
    // side becomes "varchar(50) default ''" and the MySQL side "varchar(50) NOT NULL default ''".
    const QString suite = QStringLiteral(" default ") + QString::fromLatin1(defaut);
    return {QString::fromLatin1(nom), type + suite, type + QStringLiteral(" NOT NULL") + suite};
}

// The length binds on MySQL only; SQLite reads varchar(n) as text and does not enforce n.
Colonne texte(const char* nom, int longueur) {
    return avecDefaut(nom, QStringLiteral("varchar(%1)").arg(longueur), "''");
}

Colonne nombre(const char* nom) {
    return avecDefaut(nom, QStringLiteral("int(11)"), "'0'");
}

Colonne prix(const char* nom) {
    return avecDefaut(nom, QStringLiteral("float"), "'0'");
}

// The zero date stands for "no date". MySQL refuses such a default under a strict sql_mode with
// NO_ZERO_DATE, which SqlOutils::PreparerSessionMySQL takes out of the session.
Colonne date(const char* nom) {
    return avecDefaut(nom, QStringLiteral("date"), "'0000-00-00'");
}

// The order is part of the contract: ColonnesAnciennes and ColonnesRecentes cut this list by
// position, after FilmVu, the 32nd entry. A column inserted higher up would shift that cut, so a
// new one belongs at the end.
QList<Colonne> colonnesFilms() {
    return {
        identifiant(),
        miseAJour(),
        simple("TitreVF", "varchar(255) NOT NULL default ''", "varchar(255) NOT NULL default ''"),
        texte("TitreVO", 255),
        texte("Genre", 50),
        texte("Pays", 255),
        texte("Annee", 10),
        nombre("Duree"),
        nombre("Note"),
        simple("Synopsis", "text", "text"),
        simple("Acteurs", "text", "text"),
        simple("Realisateurs", "text", "text"),
        simple("Commentaires", "text", "text"),
        texte("Support", 50),
        nombre("NombreSupport"),
        texte("Edition", 255),
        texte("Zone", 10),
        texte("Langues", 255),
        texte("SousTitres", 255),
        texte("Audio", 255),
        simple("Bonus", "text", "text"),
        texte("EntreeType", 255),
        texte("EntreeSource", 255),
        date("EntreeDate"),
        prix("EntreePrix"),
        texte("Sortie", 10),
        texte("SortieType", 255),
        texte("SortieDestinataire", 255),
        date("SortieDate"),
        prix("SortiePrix"),
        texte("PretEnCours", 10),
        simple("FilmVu", "varchar(5) default 'NON'", "varchar(5) NOT NULL default ''"),
        texte("Reference", 255),
        texte("BAChemin", 255),
        texte("BAType", 10),
        texte("MediaChemin", 255),
        texte("MediaType", 10),
    };
}

} // namespace

// Built at the first call and kept until the program ends, so the reference stays valid. films
// must stay first, because the functions below take it with first().
const QList<Table>& Tables() {
    static const QList<Table> tables{
        {QStringLiteral("films"), colonnesFilms(),
         QStringLiteral("CREATE INDEX films_idx ON films(TitreVF ASC);"), QStringLiteral("TitreVF")},
        {QStringLiteral("emprunteurs"),
         {
             identifiant(),
             miseAJour(),
             simple("Emprunteur", "varchar(255) NOT NULL default ''", "varchar(255) NOT NULL default ''"),
             simple("DateEmprunt", "date NOT NULL default '0000-00-00'",
                    "date NOT NULL default '0000-00-00'"),
             date("DateRetour"),
             simple("IDFilm", "integer NOT NULL default '0'", "bigint(20) NOT NULL default '0'"),
         },
         QStringLiteral("CREATE INDEX emprunteurs_idx ON emprunteurs(IDFilm ASC);"),
         QStringLiteral("IDFilm")},
        {QStringLiteral("affiches"),
         {
             identifiant(),
             miseAJour(),
             simple("IDFilm", "integer NOT NULL default '0'", "bigint(20) NOT NULL default '0'"),
             simple("Type", "varchar(10) default 'JPG'", "varchar(11) NOT NULL default 'JPG'"),
             simple("Taille", "integer default '0'", "int(11) NOT NULL default '0'"),
             simple("Affiche", "BLOB", "longblob NOT NULL"),
         },
         QStringLiteral("CREATE INDEX affiches_idx ON affiches(IDFilm ASC);"),
         QStringLiteral("IDFilm")},
    };
    return tables;
}

// ID to FilmVu.
QList<Colonne> ColonnesAnciennes() {
    return Tables().first().colonnes.mid(0, 32);
}

// Reference to MediaType, five columns.
QList<Colonne> ColonnesRecentes() {
    return Tables().first().colonnes.mid(32);
}

// The result follows the order of the schema, not that of `colonnes`, and extra columns there are
// ignored.
QString ColonnesAbsentes(const QStringList& colonnes) {
    // Column names compare regardless of letter case, as both engines do.
    QStringList absentes;
    for (const Colonne& c : ColonnesAnciennes()) {
        if (!colonnes.contains(c.nom, Qt::CaseInsensitive))
            absentes << c.nom;
    }
    // With seven columns missing, the first five are named and ", ..." follows; with exactly five,
    // nothing is added.
    constexpr qsizetype kNommees = 5;
    QString liste = absentes.mid(0, kNommees).join(QStringLiteral(", "));
    if (absentes.size() > kNommees)
        liste += QStringLiteral(", ...");
    return liste;
}

// Only names are compared, not types. A record without fields lacks every column, so it yields a
// message and not "".
QString TableEtrangere(const QSqlRecord& colonnes, const QString& base, const QString& table) {
    QStringList noms;
    for (int i = 0; i < colonnes.count(); ++i)
        noms << colonnes.fieldName(i);
    const QString liste = ColonnesAbsentes(noms);
    return liste.isEmpty() ? QString()
                           : Commun::LibelleDynamique(lsDBErreurs::kTableEtrangere(), base, table, liste);
}

// The names go in unquoted, which suits the plain words of the schema. The index is not included:
// indexSQLite is a statement of its own, to be run after this one.
QString CreationSQLite(const Table& table) {
    QStringList decls;
    for (const Colonne& c : table.colonnes)
        decls << c.nom + u' ' + c.sqlite;
    return QStringLiteral("CREATE TABLE ") + table.nom + QStringLiteral(" (") + decls.join(u',') +
           QStringLiteral(");");
}

// The prefix is joined to the name before quoting, so both end up inside one pair of backquotes.
QString CreationMySQL(const Table& table, const QString& prefix) {
    QStringList decls;
    for (const Colonne& c : table.colonnes)
        decls << SqlOutils::Identifiant(c.nom, true) + u' ' + c.mysql;
    decls << QStringLiteral("PRIMARY KEY (`ID`)");
    // The secondary key bears its column's name: films gets KEY `TitreVF` (`TitreVF`), in the same
    // statement as the table.
    const QString cle = SqlOutils::Identifiant(table.cleMySQL, true);
    decls << QStringLiteral("KEY ") + cle + QStringLiteral(" (") + cle + u')';
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + SqlOutils::Identifiant(prefix + table.nom, true) +
           QStringLiteral(" (") + decls.join(QStringLiteral(", ")) +
           QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=") + kCollationMySQL;
}

} // namespace SchemaSQL
