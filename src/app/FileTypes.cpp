/*
 * Keeps one constant record per file type and an ordered list of pointers to them, used to find a
 * type by name and to build dialog filters. Each accessor owns its record as a local static, which
 * keeps the listed pointers valid between calls. Lookup by name first runs Initialiser, so it does
 * not depend on which accessors were called before.
 */
#include "app/FileTypes.h"

namespace {

FileType construire(const char* nom, const char* extensions, const char* macType, const char* macCreator) {
    FileType t;
    t.Name = QString::fromUtf8(nom);
    t.Extensions = QString::fromUtf8(extensions);
    t.MacType = QString::fromUtf8(macType);
    t.MacCreator = QString::fromUtf8(macCreator);
    // From here on the values are the same for each type; UTI is not set and stays empty.
    t.MIMEType = QString();
    t.Imported = true;
    t.ConformsTo = QStringLiteral(", public.data");
    return t;
}

// The registry: types by name, in the order they were registered.
QList<const FileType*>& registre() {
    // A local static exists from the first call, so an accessor can register at any moment, even
    // during static initialisation.
    static QList<const FileType*> r;
    return r;
}

// Compares addresses, not contents, since accessors come through here on every call. The argument
// must outlive the registry: a temporary would leave a dangling pointer.
const FileType& enregistrer(const FileType& t) {
    if (!registre().contains(&t))
        registre().append(&t);
    return t;
}

} // namespace

QStringList FileType::ListeExtensions() const {
    return Extensions.split(u';', Qt::SkipEmptyParts);
}

// For jpg() this gives "image/jpeg (*.jpg *.jpeg)", the form Qt's file dialogs read patterns from.
QString FileType::FiltreDialogue() const {
    QStringList motifs;
    for (const QString& e : ListeExtensions())
        motifs << QStringLiteral("*.") + e;
    return Name + QStringLiteral(" (") + motifs.join(u' ') + u')';
}

bool FileType::Accepte(const QString& nomFichier) const {
    for (const QString& e : ListeExtensions()) {
        // The added dot makes the extension count only after a real dot: "PHOTO.JPG" passes for
        // jpg, "photojpg" does not.
        if (nomFichier.endsWith(u'.' + e, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

namespace FileTypes {

// Each record registers itself on its first use, as the accessors are reached in table order.
const FileType& Text() {
    static const FileType t = construire("text", "txt", "TEXT", "R*ch");
    return enregistrer(t);
}
const FileType& jpg() {
    static const FileType t = construire("image/jpeg", "jpg;jpeg", "JPEG", "");
    return enregistrer(t);
}
const FileType& Data() {
    static const FileType t = construire("data", "data", "MRTP", "MRTP");
    return enregistrer(t);
}
const FileType& Xml() {
    static const FileType t = construire("xml", "xml", "MRTP", "MRTP");
    return enregistrer(t);
}
const FileType& png() {
    static const FileType t = construire("image/png", "png", "PNG", "");
    return enregistrer(t);
}
const FileType& Csv() {
    static const FileType t = construire("csv", "csv", "TEXT", "");
    return enregistrer(t);
}
const FileType& gif() {
    static const FileType t = construire("image/gif", "gif", "GIF", "");
    return enregistrer(t);
}

// Sets the registry order, except that a type whose accessor ran earlier keeps its earlier place.
void Initialiser() {
    Text();
    jpg();
    Data();
    Xml();
    png();
    Csv();
    gif();
}

// The match is exact and case-sensitive on Name, so the JPEG type is found as "image/jpeg", not
// "jpg".
const FileType* ParNom(const QString& nom) {
    Initialiser();
    for (const FileType* t : registre()) {
        if (t->Name == nom)
            return t;
    }
    return nullptr;
}

// Returns a copy of the list without running Initialiser, so it holds just the types reached so
// far.
QList<const FileType*> Enregistres() {
    return registre();
}

// "text; csv" gives "text (*.txt);;csv (*.csv)", ";;" being Qt's separator between filters. With
// no known name the result is empty.
QString FiltreDialogue(const QString& nomsDeTypes) {
    QStringList filtres;
    for (const QString& nom : nomsDeTypes.split(u';', Qt::SkipEmptyParts)) {
        if (const FileType* t = ParNom(nom.trimmed()))
            filtres << t->FiltreDialogue();
    }
    return filtres.join(QStringLiteral(";;"));
}

} // namespace FileTypes
