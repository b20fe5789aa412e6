#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One kind of file that open and save dialogs and the poster drop accept.
struct FileType {
    QString Name;
    QString Extensions; // without dots, separated by ";"
    QString MacType;
    QString MacCreator;
    QString MIMEType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;

    // A type used as text is its name.
    operator QString() const { return Name; }

    QStringList ListeExtensions() const;
    // The filter of a file dialog: "data (*.data)".
    QString FiltreDialogue() const;
    // True when the file name ends with one of the extensions (case ignored).
    bool Accepte(const QString& nomFichier) const;
};

// The program's seven file types, built once at start-up and only read afterwards.
namespace FileTypes {

const FileType& Text();
const FileType& jpg();
const FileType& Data();
const FileType& Xml();
const FileType& png();
const FileType& Csv();
const FileType& gif();

// Builds and registers the seven types, in their order; later calls do nothing.
void Initialiser();

// The registered type of that name, or none.
const FileType* ParNom(const QString& nom);
// The registered types in the order they were built.
QList<const FileType*> Enregistres();

// The dialog filter for a list of type names separated by ";" (unknown names are left out).
QString FiltreDialogue(const QString& nomsDeTypes);

} // namespace FileTypes
