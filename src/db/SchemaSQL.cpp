#include "db/SchemaSQL.h"

#include "db/SqlOutils.h"

#include <QStringList>

namespace SchemaSQL {

namespace {

const QString kIdSQLite = QStringLiteral("integer NOT NULL PRIMARY KEY AUTOINCREMENT");
const QString kIdMySQL = QStringLiteral("bigint(20) NOT NULL auto_increment");
const QString kMajSQLite = QStringLiteral("TimeStamp NOT NULL default '0000-00-00 00:00:00'");
const QString kMajMySQL = QStringLiteral("datetime NOT NULL default '0000-00-00 00:00:00'");

Colonne texte(const char* nom, int longueur) {
    const QString type = QStringLiteral("varchar(%1)").arg(longueur);
    return {QString::fromLatin1(nom), type + QStringLiteral(" default ''"),
            type + QStringLiteral(" NOT NULL default ''")};
}

Colonne simple(const char* nom, const char* sqlite, const char* mysql) {
    return {QString::fromLatin1(nom), QString::fromLatin1(sqlite), QString::fromLatin1(mysql)};
}

QList<Colonne> colonnesFilms() {
    return {
        {QStringLiteral("ID"), kIdSQLite, kIdMySQL},
        {QStringLiteral("DateHeureMAJ"), kMajSQLite, kMajMySQL},
        simple("TitreVF", "varchar(255) NOT NULL default ''", "varchar(255) NOT NULL default ''"),
        texte("TitreVO", 255),
        texte("Genre", 50),
        texte("Pays", 255),
        texte("Annee", 10),
        simple("Duree", "int(11) default '0'", "int(11) NOT NULL default '0'"),
        simple("Note", "int(11) default '0'", "int(11) NOT NULL default '0'"),
        simple("Synopsis", "text", "text"),
        simple("Acteurs", "text", "text"),
        simple("Realisateurs", "text", "text"),
        simple("Commentaires", "text", "text"),
        texte("Support", 50),
        simple("NombreSupport", "int(11) default '0'", "int(11) NOT NULL default '0'"),
        texte("Edition", 255),
        texte("Zone", 10),
        texte("Langues", 255),
        texte("SousTitres", 255),
        texte("Audio", 255),
        simple("Bonus", "text", "text"),
        texte("EntreeType", 255),
        texte("EntreeSource", 255),
        simple("EntreeDate", "date default '0000-00-00'", "date NOT NULL default '0000-00-00'"),
        simple("EntreePrix", "float default '0'", "float NOT NULL default '0'"),
        texte("Sortie", 10),
        texte("SortieType", 255),
        texte("SortieDestinataire", 255),
        simple("SortieDate", "date default '0000-00-00'", "date NOT NULL default '0000-00-00'"),
        simple("SortiePrix", "float default '0'", "float NOT NULL default '0'"),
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

const QList<Table>& Tables() {
    static const QList<Table> tables{
        {QStringLiteral("films"), colonnesFilms(),
         QStringLiteral("CREATE INDEX films_idx ON films(TitreVF ASC);"), QStringLiteral("TitreVF")},
        {QStringLiteral("emprunteurs"),
         {
             {QStringLiteral("ID"), kIdSQLite, kIdMySQL},
             {QStringLiteral("DateHeureMAJ"), kMajSQLite, kMajMySQL},
             simple("Emprunteur", "varchar(255) NOT NULL default ''", "varchar(255) NOT NULL default ''"),
             simple("DateEmprunt", "date NOT NULL default '0000-00-00'",
                    "date NOT NULL default '0000-00-00'"),
             simple("DateRetour", "date default '0000-00-00'", "date NOT NULL default '0000-00-00'"),
             simple("IDFilm", "integer NOT NULL default '0'", "bigint(20) NOT NULL default '0'"),
         },
         QStringLiteral("CREATE INDEX emprunteurs_idx ON emprunteurs(IDFilm ASC);"),
         QStringLiteral("IDFilm")},
        {QStringLiteral("affiches"),
         {
             {QStringLiteral("ID"), kIdSQLite, kIdMySQL},
             {QStringLiteral("DateHeureMAJ"), kMajSQLite, kMajMySQL},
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

QList<Colonne> ColonnesRecentes() {
    return Tables().first().colonnes.mid(32);
}

QString CreationSQLite(const Table& table) {
    QStringList decls;
    for (const Colonne& c : table.colonnes)
        decls << c.nom + u' ' + c.sqlite;
    return QStringLiteral("CREATE TABLE ") + table.nom + QStringLiteral(" (") + decls.join(u',') +
           QStringLiteral(");");
}

QString CreationMySQL(const Table& table, const QString& prefix) {
    QStringList decls;
    for (const Colonne& c : table.colonnes)
        decls << SqlOutils::Identifiant(c.nom, true) + u' ' + c.mysql;
    decls << QStringLiteral("PRIMARY KEY (`ID`)");
    const QString cle = SqlOutils::Identifiant(table.cleMySQL, true);
    decls << QStringLiteral("KEY ") + cle + QStringLiteral(" (") + cle + u')';
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + SqlOutils::Identifiant(prefix + table.nom, true) +
           QStringLiteral(" (") + decls.join(QStringLiteral(", ")) +
           QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
}

} // namespace SchemaSQL
