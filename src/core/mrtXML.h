#pragma once

#include "core/EcritureAtomique.h"
#include "core/XmlBorne.h"
#include "core/mrtXMLException.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The text without the characters that XML 1.0 cannot hold (control characters other than tab, line
// feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF), so a file stays well-formed.
QString TexteXML(const QString& texte);

// The values of several paths found in one walk (mrtXML::GetNodeValues, GetSubnodeValues): value number
// k is that of path number k, typed like the single getters; `defaut` when that path matched nothing.
class mrtXMLLot {
public:
    using Valeurs = QList<std::optional<QString>>;

    mrtXMLLot() = default;
    explicit mrtXMLLot(Valeurs valeurs) : valeurs_(std::move(valeurs)) {}

    QString StringValue(qsizetype k, const QString& defaut) const;
    // As StringValue, but an element found with nothing in it reads as empty: `defaut` only when the path
    // matched nothing. A lot built from plain values tells no such element apart.
    QString StringValueOuVide(qsizetype k, const QString& defaut) const;
    bool BooleanValue(qsizetype k, bool defaut) const;
    QColor ColorValue(qsizetype k, const QColor& defaut) const;
    qint64 IntegerValue(qsizetype k, qint64 defaut) const;

private:
    friend class mrtXML;
    Valeurs valeurs_;
    QList<bool> vides_; // per path: an element found with no child
};

// Builds, writes, opens and queries the program's XML files. Values are stored as text: Booleans as
// "OUI"/"NON", colours as "r,g,b", integers in decimal.
//
// Writing: CreateXML, then AddNode...Value / BeginSubnode / EndSubnode in document order, then WriteXML.
// Reading: OpenXML, then the getters. Paths are element names joined by "/" ("scripts_internet/DVDfr");
// GetNode... looks them up below any element ("//*/" + path), so a path never starts with the root's name.
// Blocs are the repeated groups matched by "//*/" + bloc, chosen by number from 0.
//
// Misuse throws mrtXMLException: any getter or count before OpenXML, a bloc or element number past the
// last match, adding before CreateXML or with no open element, an eleventh nested element.
class mrtXML {
public:
    // Shows the alert of OpenXML when it is given no file; by default Commun::AlerteApplication.
    using AlertHandler = std::function<void(const QString&)>;

    // Error code stored when WriteXML refuses a document holding an element name that is not valid XML.
    static constexpr qint64 kNomElementInvalide = -1;
    // Error code stored when WriteXML refuses a document larger than its reader reads.
    static constexpr qint64 kTropGrand = -2;
    // The cap of OpenXML when its caller gives none: far above any file the program writes.
    static constexpr qint64 kTailleMaxDefaut = 16 * 1024 * 1024;

    explicit mrtXML(AlertHandler alerte = {});

    // --- Building and writing ------------------------------------------------------------------
    void CreateXML(const QString& nomRacine);
    void BeginSubnode(const QString& nom);
    void EndSubnode();
    void AddNodeStringValue(const QString& nom, const QString& valeur);
    void AddNodeBooleanValue(const QString& nom, bool valeur);
    void AddNodeColorValue(const QString& nom, const QColor& valeur);
    void AddNodeIntegerValue(const QString& nom, qint64 valeur);
    // Saves the built document atomically, replacing `fichier`; an empty path is no file. A document of
    // more than `tailleMax` bytes, the cap its reader opens the file with, is not written (kTropGrand):
    // the program could never read it back. On failure the old file is left as it was, lastErrorCode()
    // is set and false returned. Nothing is logged.
    bool WriteXML(const QString& fichier, qint64 tailleMax = kTailleMaxDefaut,
                  EcritureAtomique::Lien lien = EcritureAtomique::Lien::Suivre);
    // Code of the last failed WriteXML (a QFileDevice::FileError, or kNomElementInvalide); 0 until one fails.
    qint64 lastErrorCode() const { return lastErrorCode_; }
    // Why the last WriteXML failed (EcritureAtomique::Fichier::Cause()).
    QString lastErrorString() const { return lastErrorString_; }

    // --- Opening and queries -------------------------------------------------------------------
    // Reads and parses `fichier`. An empty path shows the alert "Fichier XML non spécifié". A missing,
    // unreadable, malformed or too deeply nested file (XmlBorne), or one of more than `tailleMax` bytes
    // (LectureBornee), writes "Erreur à l'ouverture de <name>(<code>)" to the system log.
    // After a failure the instance holds an empty document: getters give their defaults, counts 0.
    // `blancs` says whether a value made of white space alone is read as it stands or as an empty one.
    bool OpenXML(const QString& fichier, qint64 tailleMax = kTailleMaxDefaut,
                 XmlBorne::Blancs blancs = XmlBorne::Blancs::Ecartes);
    // After an OpenXML that refused its file for holding more than its cap, what the user reads of it
    // (LectureBornee::TexteTropGrand); empty after any other.
    QString TexteTropGrand() const { return texteTropGrand_; }
    // Why the last OpenXML failed other than by the file's size: the read's failure, or the line and the
    // fault of a document that is not well formed or too deep ("line 3: ...").
    QString CauseIllisible() const { return causeIllisible_; }

    QString GetNodeStringValue(const QString& chemin, const QString& defaut) const;
    bool GetNodeBooleanValue(const QString& chemin, bool defaut) const;
    QColor GetNodeColorValue(const QString& chemin, const QColor& defaut) const;
    qint64 GetNodeIntegerValue(const QString& chemin, qint64 defaut) const;
    // "//" + parent + "/" + nom + "[" + index + "]"; `index` counts from 1.
    QString GetNodeStringValueIndexed(const QString& nom, qint64 index, const QString& defaut,
                                      const QString& parent) const;

    // First match of `sousChemin` inside bloc number `indexBloc`.
    QString GetSubnodeStringValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                  const QString& defaut) const;
    bool GetSubnodeBooleanValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                bool defaut) const;
    QColor GetSubnodeColorValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                const QColor& defaut) const;
    qint64 GetSubnodeIntegerValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                  qint64 defaut) const;

    // The first match of each path, as GetNode...Value gives it, in one walk of the document.
    mrtXMLLot GetNodeValues(const QStringList& chemins) const;
    // The first match of each path inside bloc number `indexBloc`, as GetSubnode...Value gives it, in
    // one walk of the bloc.
    mrtXMLLot GetSubnodeValues(qint64 indexBloc, const QString& bloc, const QStringList& sousChemins) const;

    // Match number `indexElement` of `sousChemin` inside bloc number 0.
    QString GetSubnodeBlocStringValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                      const QString& defaut) const;
    bool GetSubnodeBlocBooleanValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                    bool defaut) const;
    QColor GetSubnodeBlocColorValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                    const QColor& defaut) const;
    qint64 GetSubnodeBlocIntegerValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                      qint64 defaut) const;

    // Match number `indexElement` of `sousChemin` inside bloc number `indexBloc`.
    QString GetSubnodeIndexedBlocStringValue(qint64 indexElement, const QString& bloc,
                                             const QString& sousChemin, qint64 indexBloc,
                                             const QString& defaut) const;
    // Attribute `attribut` of that element; `defaut` when nothing matches or the attribute is absent.
    QString GetSubnodeIndexedBlocStringAttribute(qint64 indexElement, const QString& bloc,
                                                 const QString& sousChemin, qint64 indexBloc,
                                                 const QString& attribut, const QString& defaut) const;

    // First match of "//movie/" + nom + "[index]" (resp. "//movies/movie/..."); throws when none.
    QString GetSubnodeStringValueIndexed(const QString& nom, qint64 index) const;
    QString GetSubnodeStringValueIndexed1(const QString& nom, qint64 index) const;

    // Matches of "//" + parent + "/" + nom ("*" as parent: every `nom` that has a parent element).
    qint64 CountSubnode(const QString& nom, const QString& parent) const;
    // Matches of `sousChemin` inside bloc number `indexBloc`.
    qint64 CountSubnodeBloc(const QString& bloc, const QString& sousChemin, qint64 indexBloc) const;

private:
    static constexpr qint64 kNiveauMax = 10;

    void AddNodeValue(const QString& nom, const QString& texte);
    QDomElement& noeudCourant(const char* operation);

    const QDomDocument& document() const;
    QList<QDomElement> selection(const QDomNode& contexte, const QString& chemin) const;
    QDomElement choisirBloc(const QString& bloc, qint64 indexBloc) const;
    QList<QDomElement> selectionDansBloc(const QString& bloc, const QString& sousChemin,
                                         qint64 indexBloc) const;
    std::optional<QString> GetNodeValue(const QString& chemin) const;
    std::optional<QString> GetNodeValueIndexed(const QString& nom, qint64 index, const QString& parent) const;
    std::optional<QString> GetSubnodeValue(qint64 indexBloc, const QString& bloc,
                                           const QString& sousChemin) const;
    std::optional<QString> GetSubnodeBlocValue(qint64 indexElement, const QString& bloc,
                                               const QString& sousChemin, qint64 indexBloc) const;
    std::optional<QString> GetSubnodeBlocAttribute(qint64 indexElement, const QString& bloc,
                                                   const QString& sousChemin, const QString& attribut,
                                                   qint64 indexBloc) const;
    QString premiereValeurIndexee(const QString& chemin) const;

    AlertHandler alerte_;
    qint64 lastErrorCode_ = 0;
    QString texteTropGrand_;
    QString causeIllisible_;
    QString lastErrorString_;
    // Building side.
    QDomDocument ledoc;
    bool nomInvalide_ = false;
    qint64 niveau_noeud = 0;
    std::array<QDomElement, kNiveauMax + 1> noeuds;
    // Reading side.
    QDomDocument xDoc;
    bool xDocPresent_ = false;
    // The blocs found by name: the document does not change once open, so each bloc path is walked once.
    mutable QHash<QString, QList<QDomElement>> blocs_;
};
