#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

// An XML document read in one quick pass, for the form the program writes: an optional
// `<?xml version="1.0" encoding="UTF-8"?>`, elements with ASCII names and no attributes, text with the
// predefined entities and character references, in valid UTF-8 with "\n" line ends. Anything else
// (comments, CDATA, attributes, a DOCTYPE, "\r", elements nested deeper than XmlBorne reads, a fault)
// is not read here: the caller falls back to the full reader (mrtXML), which gives the same values and
// reports the faults.
//
// The queries give what mrtXML gives for the same paths: an element's value is its leading text, none
// when it is empty or only white space or when the element starts with a child element.
//
// A large file of many like blocks can leave them unread: the pass checks their bytes but records only
// where each lies (and one child's text), and a block is read when a query reaches into it.
class DocumentSimple {
public:
    // The children of the root named `bloc` are left unread; their first child named `enfant` is noted.
    struct Differe {
        QByteArray bloc;
        QByteArray enfant;
    };

    using Valeurs = QList<std::optional<QString>>;
    // Paths split into their steps, for a query made many times.
    using Chemins = QList<QList<QByteArray>>;
    static Chemins Preparer(const QStringList& chemins);

    // Null when `octets` leave the simple form.
    static std::shared_ptr<const DocumentSimple> Lire(QByteArray octets, const Differe& differe = {});

    // The first match of each "//*/" + path, as mrtXML::GetNodeValues.
    Valeurs ValeursGlobales(const QStringList& chemins) const;
    // The elements "//*/" + `nom` selects, in document order. With unread blocks, `nom` is their name or
    // one they cannot hold.
    QList<qsizetype> Blocs(const QString& nom) const;
    // The first child of element `bloc` named `nom`, as mrtXML::GetSubnodeValues for the path `nom`.
    std::optional<QString> ValeurEnfant(qsizetype bloc, QByteArrayView nom) const;
    // The first match of each path inside element `bloc`, as mrtXML::GetSubnodeValues.
    Valeurs ValeursDansBloc(qsizetype bloc, const Chemins& sousChemins) const;

private:
    struct Element {
        QByteArrayView nom;
        qint32 parent;       // -1 for the root
        qint32 fin;          // index past the element's last descendant
        qint32 texte = -1;   // start of the leading text in the bytes; -1: none
        qint32 finTexte = 0; // end of that text
        // An unread block: its content's bytes, and the leading text of its noted child (-1: none).
        qint32 contenu = -1;
        qint32 finContenu = 0;
        qint32 texteEnfant = -1;
        qint32 finTexteEnfant = 0;
    };
    // Names met inside the unread blocks, as bits: a query for a name none of them holds skips them.
    struct Empreinte {
        std::array<quint64, 64> bits{};
        void Ajouter(QByteArrayView nom);
        bool PeutContenir(QByteArrayView nom) const;
    };

    // Reads the elements from `p` to `fin` under the open elements `pile`, leaving the blocks `differe`
    // names unread; false on a fault, or with `imbrique` set when such a block holds another.
    bool analyser(const char* p, const char* fin, QList<qsizetype>& pile, const Differe* differe,
                  bool* imbrique);
    // Element `bloc` read: a document of it alone, the block at index 0.
    std::shared_ptr<const DocumentSimple> developper(qsizetype bloc) const;
    std::optional<QString> texte(qint32 debut, qint32 fin) const;
    std::optional<QString> valeur(const Element& e) const;
    // Whether element `i` ends the steps `etapes` (its ancestors the steps before), the first step's
    // element being a child of `limite` (any element when `limite` is -1).
    bool correspond(qsizetype i, const QList<QByteArray>& etapes, qsizetype limite) const;
    Valeurs chercher(qsizetype debut, qsizetype fin, qsizetype limite, const Chemins& decoupes) const;

    QByteArray octets_;
    QList<Element> elements_;
    QByteArray enfantNote_;
    bool differes_ = false;
    Empreinte empreinte_;
};
