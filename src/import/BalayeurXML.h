#pragma once

#include <QAnyStringView>
#include <QLatin1String>
#include <QString>
#include <QStringView>

// Reads the children of an XML file's root straight from its bytes, many times faster than the stream
// reader, for the files the program exports and their like: UTF-8 (with or without a byte order mark
// and a declaration saying so), ASCII names, elements with attributes, text, CDATA sections, comments,
// processing instructions, the five predefined entities and character references. It checks what it
// reads as well-formed XML. Whatever it is not sure of (a document type, another encoding, a name with
// a prefix or outside ASCII, any fault, anything unusual) makes it give up with Incertain, so that the
// stream reader reads the file and gives its own verdict. The file is read in pieces of about 1 MB.
class BalayeurXML {
public:
    enum class Issue {
        Lu,
        Arrete,    // the visitor's Apres stopped the walk
        Incertain, // left to the stream reader
    };

    // What a reading calls, in the file's order.
    class Visiteur {
    public:
        virtual ~Visiteur() = default;
        // An element of the root with the name asked for (any case) opens, at `position` among the
        // root's child nodes (from 1).
        virtual void Debut(qint64 position) = 0;
        // One child element of it ends: its name and its text, with that of the elements nested in it
        // (see CoupeLaLigne); false stops.
        virtual bool Champ(QLatin1String nom, QStringView texte) = 0;
        // One whose text is longer than kTexteMax characters ends: its name (the text is not kept);
        // false stops.
        virtual bool ChampTropLong(QLatin1String nom) = 0;
        // That element ends.
        virtual void Fin(qint64 position) = 0;
        // After every child node of the root; false stops.
        virtual bool Apres() = 0;
    };

    // The most characters (UTF-16 units) of a field's text that are kept, as many as the bytes of a CSV
    // line: a longer text is dropped as it is read.
    static constexpr qsizetype kTexteMax = 4 * 1024 * 1024;

    // Whether an element of this name nested in a field breaks its text's line as it opens and as it
    // closes (markup's paragraphs and line breaks: "<p>a</p><p>b</p>" is two lines, not "ab"). Both readers
    // of the import leave kCoupure there as they read, which does not count against kTexteMax, then make the
    // text Lignes.
    static bool CoupeLaLigne(QAnyStringView nom);
    static constexpr char16_t kCoupure = 0x1; // a character no XML text holds
    // The text with its marks made line breaks: the blanks around a mark go (the indentation of a file's
    // markup), marks in a row make one break, none stays at either end: "\n  <p>a</p>\n  <p>b</p>\n" reads
    // "a\nb", as "<p>a</p><p>b</p>" does.
    static QString Lignes(QStringView texte);

    // Checks the whole file: `enfants` gets the number of child nodes of its root (elements, comments
    // and processing instructions), `elements` the number of those that are elements named `nom`.
    // `morceau`: the bytes read at a time.
    static constexpr qsizetype kMorceau = 1 << 20;
    static Issue Compter(const QString& chemin, const char* nom, qint64& enfants, qint64& elements,
                         qsizetype morceau = kMorceau);
    // Reads the file for `visiteur`, checking it on the way, the elements named `nom` (ASCII).
    static Issue Lire(const QString& chemin, const char* nom, Visiteur& visiteur, qint64& enfants,
                      qsizetype morceau = kMorceau);
};
