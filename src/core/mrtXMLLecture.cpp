// The reading side of mrtXML: opening a file and the path queries.
#include "core/Commun.h"
#include "core/LectureBornee.h"
#include "core/SystemLog.h"
#include "core/XmlBorne.h"
#include "core/XmlPath.h"
#include "core/lsCommuns.h"
#include "core/mrtXML.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {

// The value of an element: its leading text (text and CDATA sections run together); none when the element
// is empty or starts with something else.
std::optional<QString> valeurElement(const QDomElement& e) {
    // Leading text only: "12<b/>34" inside the element reads as "12", and "<b/>34" reads as none.
    // None is not an empty string, since the callers turn it into their default.
    QDomNode n = e.firstChild();
    if (n.isNull() || !n.isText())
        return std::nullopt;
    QString valeur;
    // The loop stops at the first sibling that is not text, so text after a child element is never
    // joined to the value.
    for (; !n.isNull() && n.isText(); n = n.nextSibling())
        valeur += n.nodeValue();
    return valeur;
}

// The decimal number at the start of a text (after spaces), its fraction dropped; 0 when there is none.
qint64 nombreEnTete(const QString& texte) {
    // Only the space character is skipped. A leading tab or line feed ends the scan at once and
    // the number is 0.
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && texte[i] == u' ')
        ++i;
    bool negatif = false;
    // A single sign is consumed, whichever it is. With "--5" the second sign is no digit, so the
    // result is 0.
    if (i < n && (texte[i] == u'-' || texte[i] == u'+'))
        negatif = texte[i++] == u'-';
    // The magnitude is built as a positive number and the sign applied last. Being capped at the
    // largest qint64, it can always be negated; the lowest result is therefore one above the
    // smallest qint64.
    const qint64 limite = std::numeric_limits<qint64>::max();
    qint64 valeur = 0;
    for (; i < n && texte[i] >= u'0' && texte[i] <= u'9'; ++i) {
        const int chiffre = texte[i].unicode() - u'0';
        // The test comes before the multiplication, so nothing overflows. With 922337203685477580
        // read so far, a 7 still gives exactly the maximum 9223372036854775807, while an 8 makes
        // the limit 922337203685477579 and the value sticks at the maximum. Once there, further
        // digits leave it there.
        valeur = valeur > (limite - chiffre) / 10 ? limite : valeur * 10 + chiffre;
    }
    return negatif ? -valeur : valeur;
}

// Any text other than "OUI", in whatever case, is false: "1", "true" and " OUI" with a space
// included.
bool versBooleen(const QString& texte) {
    return texte.compare(QStringLiteral("OUI"), Qt::CaseInsensitive) == 0;
}

QColor versCouleur(const QString& texte) {
    // A malformed colour still gives a valid one. "300,-5" splits into two fields: 300 is clamped
    // to 255, -5 to 0, and the absent third field reads as an empty text, hence 0. Fields past the
    // third are ignored.
    const QStringList champs = texte.split(u',');
    auto composante = [&](qsizetype i) {
        // Clamping is done on the 64-bit number, before the cast, so a huge value cannot wrap when
        // narrowed to int.
        return static_cast<int>(std::clamp<qint64>(nombreEnTete(champs.value(i)), 0, 255));
    };
    return QColor(composante(0), composante(1), composante(2));
}

// The value of the first element found; none when nothing was found.
std::optional<QString> valeurPremier(const QList<QDomElement>& elements) {
    // Only the first match counts: if it is empty, the result is none even when a later match
    // holds text.
    return elements.isEmpty() ? std::nullopt : valeurElement(elements.first());
}

// A found text typed like `defaut`, or `defaut` when nothing was found.
QString ouDefaut(const std::optional<QString>& v, const QString& defaut) {
    // The type of `defaut` selects the overload, which is how the typed getters below share one
    // lookup and differ only in the conversion.
    return v.value_or(defaut);
}
bool ouDefaut(const std::optional<QString>& v, bool defaut) {
    // The default stands in for a missing text, not for an unexpected one: with `defaut` true, a
    // found "abc" still gives false.
    return v ? versBooleen(*v) : defaut;
}
QColor ouDefaut(const std::optional<QString>& v, const QColor& defaut) {
    return v ? versCouleur(*v) : defaut;
}
qint64 ouDefaut(const std::optional<QString>& v, qint64 defaut) {
    // As with Booleans, a found text with no number in it gives 0 and not `defaut`.
    return v ? nombreEnTete(*v) : defaut;
}

[[noreturn]] void horsLimites(const char* quoi, qint64 index, qsizetype nombre) {
    throw mrtXMLException(std::string(quoi) + " number " + std::to_string(index) + " is past the last of " +
                          std::to_string(nombre) + " matches");
}

} // namespace

// The old state is dropped first, then the file is read, parsed into a local document and adopted
// only on success. Each failure path returns false with xDoc still empty.
bool mrtXML::OpenXML(const QString& fichier, qint64 tailleMax, XmlBorne::Blancs blancs) {
    // Whatever happens, nothing of a previous document stays readable.
    xDoc = QDomDocument();
    // Set before the outcome is known, so queries after a failed opening find an empty document
    // instead of throwing as they do before any OpenXML.
    xDocPresent_ = true;
    // The cached elements belong to the previous document; kept, they would answer bloc queries on
    // the new one.
    blocs_.clear();
    texteTropGrand_.clear();
    causeIllisible_.clear();
    if (fichier.isEmpty()) {
        alerte_(QStringLiteral("Fichier XML non spécifié"));
        return false;
    }
    const LectureBornee::Lecture lecture = LectureBornee::Lire(fichier, tailleMax);
    // Parsing goes to a local document so that whatever a failed parse leaves in it never reaches
    // the getters.
    QDomDocument lu;
    QString message;
    int ligneFautive = 0;
    // The parse runs only if the read succeeded, so `message` and `ligneFautive` have a meaning
    // only when lecture.Lu() is true.
    if (lecture.Lu() && XmlBorne::Charger(lu, lecture.octets, &message, &ligneFautive,
                                          XmlBorne::kProfondeurMax, {}, blancs)) {
        xDoc = lu;
        return true;
    }
    // The two explanations exclude each other: an oversized file leaves causeIllisible_ empty and
    // fills texteTropGrand_ below. Otherwise a successful read means the parse failed, and its
    // line and message are kept; a failed read gives its own reason.
    if (!lecture.tropGrand)
        causeIllisible_ = lecture.Lu() ? Commun::LibelleDynamique(lsCommuns::kLigneXML(),
                                                                  QString::number(ligneFautive), message)
                                       : lecture.raison;
    QString ligne = QStringLiteral("Erreur à l'ouverture de ") + QFileInfo(fichier).fileName() + u'(' +
                    QString::number(lecture.erreur) + u')';
    if (lecture.tropGrand) {
        ligne += QStringLiteral(": ") + lecture.raison;
        texteTropGrand_ = LectureBornee::TexteTropGrand(fichier, lecture.tailleMax);
    }
    SystemLog::Erreur(ligne);
    return false;
}

const QDomDocument& mrtXML::document() const {
    // Tells "never opened" from "opened without success"; only the first throws.
    if (!xDocPresent_)
        throw mrtXMLException("query before OpenXML");
    return xDoc;
}

QList<QDomElement> mrtXML::selection(const QDomNode& contexte, const QString& chemin) const {
    return XmlPath::Select(contexte, chemin);
}

// Bloc lists are cached by name, so a loop over indexBloc walks the document once per bloc name.
// This const method can write to blocs_, so concurrent calls on one instance need a lock around
// them.
QDomElement mrtXML::choisirBloc(const QString& bloc, qint64 indexBloc) const {
    auto trouve = blocs_.constFind(bloc);
    // document() is evaluated before the insertion: with nothing opened yet the cache is empty, so
    // this path is taken, throws, and stores nothing. An empty selection is cached like any other.
    if (trouve == blocs_.constEnd())
        trouve = blocs_.insert(bloc, selection(document(), QStringLiteral("//*/") + bloc));
    const QList<QDomElement>& liste_noeud = *trouve;
    // With three blocs, 0 to 2 are accepted; with none, even 0 throws. A getter's `defaut`
    // therefore never covers a missing bloc.
    if (indexBloc < 0 || indexBloc >= liste_noeud.size())
        horsLimites("bloc", indexBloc, liste_noeud.size());
    return liste_noeud.at(indexBloc);
}

QList<QDomElement> mrtXML::selectionDansBloc(const QString& bloc, const QString& sousChemin,
                                             qint64 indexBloc) const {
    // A missing bloc throws, whereas a sub-path that matches nothing inside an existing bloc gives
    // an empty list.
    return selection(choisirBloc(bloc, indexBloc), sousChemin);
}

std::optional<QString> mrtXML::GetNodeValue(const QString& chemin) const {
    // Every match is selected and one is kept. To read several values, GetNodeValues spares a
    // selection per path.
    return valeurPremier(selection(document(), QStringLiteral("//*/") + chemin));
}

std::optional<QString> mrtXML::GetNodeValueIndexed(const QString& nom, qint64 index,
                                                   const QString& parent) const {
    // Parent "film", name "titre" and index 2 give "//film/titre[2]". The index is not checked
    // here: an empty selection gives none, hence the caller's default, unlike the numbers counted
    // from 0, which throw.
    return valeurPremier(selection(document(), QStringLiteral("//") + parent + u'/' + nom + u'[' +
                                                   QString::number(index) + u']'));
}

std::optional<QString> mrtXML::GetSubnodeValue(qint64 indexBloc, const QString& bloc,
                                               const QString& sousChemin) const {
    return valeurPremier(selectionDansBloc(bloc, sousChemin, indexBloc));
}

std::optional<QString> mrtXML::GetSubnodeBlocValue(qint64 indexElement, const QString& bloc,
                                                   const QString& sousChemin, qint64 indexBloc) const {
    const QList<QDomElement> liste_sousnoeud = selectionDansBloc(bloc, sousChemin, indexBloc);
    // An empty selection throws too, even for element 0. Past this check, none can only mean an
    // element without leading text.
    if (indexElement < 0 || indexElement >= liste_sousnoeud.size())
        horsLimites("element", indexElement, liste_sousnoeud.size());
    return valeurElement(liste_sousnoeud.at(indexElement));
}

std::optional<QString> mrtXML::GetSubnodeBlocAttribute(qint64 indexElement, const QString& bloc,
                                                       const QString& sousChemin, const QString& attribut,
                                                       qint64 indexBloc) const {
    const QList<QDomElement> liste_sousnoeud = selectionDansBloc(bloc, sousChemin, indexBloc);
    // This must precede the range check, which would throw on an empty list. So with no match the
    // attribute getter gives its default, where GetSubnodeBlocValue throws.
    if (liste_sousnoeud.isEmpty())
        return std::nullopt;
    if (indexElement < 0 || indexElement >= liste_sousnoeud.size())
        horsLimites("element", indexElement, liste_sousnoeud.size());
    const QDomElement element = liste_sousnoeud.at(indexElement);
    // Keeps an absent attribute apart from one present but empty: the latter is returned as an
    // empty string, not replaced by the default.
    if (!element.hasAttribute(attribut))
        return std::nullopt;
    return element.attribute(attribut);
}

QString mrtXML::premiereValeurIndexee(const QString& chemin) const {
    const QList<QDomElement> liste_noeud = selection(document(), chemin);
    if (liste_noeud.isEmpty())
        throw mrtXMLException("no element matches " + chemin.toStdString());
    // There is no default here: an element found without leading text reads as an empty string,
    // and only the lack of a match throws.
    return valeurElement(liste_noeud.first()).value_or(QString());
}

namespace {

// A null element, standing for a path without a match, still takes its slot, so value number k
// stays that of path number k.
mrtXMLLot::Valeurs valeursDe(const QList<QDomElement>& elements) {
    mrtXMLLot::Valeurs valeurs;
    valeurs.reserve(elements.size());
    for (const QDomElement& e : elements)
        valeurs.append(e.isNull() ? std::nullopt : valeurElement(e));
    return valeurs;
}

QList<bool> videsDe(const QList<QDomElement>& elements) {
    QList<bool> vides;
    vides.reserve(elements.size());
    // "<a/>" is marked true. "<a><b/></a>" is not, though valeurElement gives none for both; this
    // list is what tells them apart.
    for (const QDomElement& e : elements)
        vides.append(!e.isNull() && !e.hasChildNodes());
    return vides;
}

// Adds the prefix GetNodeValue uses, in the same order, so the batch and single lookups agree.
QStringList sousLaRacine(const QStringList& chemins) {
    QStringList complets;
    complets.reserve(chemins.size());
    for (const QString& c : chemins)
        complets << QStringLiteral("//*/") + c;
    return complets;
}

} // namespace

mrtXMLLot mrtXML::GetNodeValues(const QStringList& chemins) const {
    mrtXMLLot lot;
    const QList<QDomElement> elements = XmlPath::SelectFirst(document(), sousLaRacine(chemins));
    // Both lists come from the same elements, which keeps their indexes aligned.
    lot.valeurs_ = valeursDe(elements);
    lot.vides_ = videsDe(elements);
    return lot;
}

mrtXMLLot mrtXML::GetSubnodeValues(qint64 indexBloc, const QString& bloc,
                                   const QStringList& sousChemins) const {
    mrtXMLLot lot;
    // The sub-paths get no prefix, being relative to the bloc, and a bloc number out of range
    // throws before any lookup.
    const QList<QDomElement> elements = XmlPath::SelectFirst(choisirBloc(bloc, indexBloc), sousChemins);
    lot.valeurs_ = valeursDe(elements);
    lot.vides_ = videsDe(elements);
    return lot;
}

QString mrtXMLLot::StringValue(qsizetype k, const QString& defaut) const {
    // value(k) gives none for an index outside the list, so a wrong k yields the default and does
    // not throw.
    return ouDefaut(valeurs_.value(k), defaut);
}

QString mrtXMLLot::StringValueOuVide(qsizetype k, const QString& defaut) const {
    // In a lot built from plain values vides_ is empty, so value(k) is false and this behaves as
    // StringValue.
    return vides_.value(k) ? QString() : StringValue(k, defaut);
}

bool mrtXMLLot::BooleanValue(qsizetype k, bool defaut) const {
    return ouDefaut(valeurs_.value(k), defaut);
}

QColor mrtXMLLot::ColorValue(qsizetype k, const QColor& defaut) const {
    return ouDefaut(valeurs_.value(k), defaut);
}

qint64 mrtXMLLot::IntegerValue(qsizetype k, qint64 defaut) const {
    return ouDefaut(valeurs_.value(k), defaut);
}

// --- Typed getters --------------------------------------------------------------------------------

QString mrtXML::GetNodeStringValue(const QString& chemin, const QString& defaut) const {
    return ouDefaut(GetNodeValue(chemin), defaut);
}

bool mrtXML::GetNodeBooleanValue(const QString& chemin, bool defaut) const {
    return ouDefaut(GetNodeValue(chemin), defaut);
}

QColor mrtXML::GetNodeColorValue(const QString& chemin, const QColor& defaut) const {
    return ouDefaut(GetNodeValue(chemin), defaut);
}

qint64 mrtXML::GetNodeIntegerValue(const QString& chemin, qint64 defaut) const {
    return ouDefaut(GetNodeValue(chemin), defaut);
}

QString mrtXML::GetNodeStringValueIndexed(const QString& nom, qint64 index, const QString& defaut,
                                          const QString& parent) const {
    return ouDefaut(GetNodeValueIndexed(nom, index, parent), defaut);
}

QString mrtXML::GetSubnodeStringValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                      const QString& defaut) const {
    return ouDefaut(GetSubnodeValue(indexBloc, bloc, sousChemin), defaut);
}

bool mrtXML::GetSubnodeBooleanValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                    bool defaut) const {
    return ouDefaut(GetSubnodeValue(indexBloc, bloc, sousChemin), defaut);
}

QColor mrtXML::GetSubnodeColorValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                    const QColor& defaut) const {
    return ouDefaut(GetSubnodeValue(indexBloc, bloc, sousChemin), defaut);
}

qint64 mrtXML::GetSubnodeIntegerValue(qint64 indexBloc, const QString& bloc, const QString& sousChemin,
                                      qint64 defaut) const {
    return ouDefaut(GetSubnodeValue(indexBloc, bloc, sousChemin), defaut);
}

QString mrtXML::GetSubnodeBlocStringValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                          const QString& defaut) const {
    // The fixed 0 is the bloc number. The default serves only for an element found without leading
    // text; a missing bloc or element throws.
    return ouDefaut(GetSubnodeBlocValue(indexElement, bloc, sousChemin, 0), defaut);
}

bool mrtXML::GetSubnodeBlocBooleanValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                        bool defaut) const {
    return ouDefaut(GetSubnodeBlocValue(indexElement, bloc, sousChemin, 0), defaut);
}

QColor mrtXML::GetSubnodeBlocColorValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                        const QColor& defaut) const {
    return ouDefaut(GetSubnodeBlocValue(indexElement, bloc, sousChemin, 0), defaut);
}

qint64 mrtXML::GetSubnodeBlocIntegerValue(qint64 indexElement, const QString& bloc, const QString& sousChemin,
                                          qint64 defaut) const {
    return ouDefaut(GetSubnodeBlocValue(indexElement, bloc, sousChemin, 0), defaut);
}

QString mrtXML::GetSubnodeIndexedBlocStringValue(qint64 indexElement, const QString& bloc,
                                                 const QString& sousChemin, qint64 indexBloc,
                                                 const QString& defaut) const {
    return ouDefaut(GetSubnodeBlocValue(indexElement, bloc, sousChemin, indexBloc), defaut);
}

QString mrtXML::GetSubnodeIndexedBlocStringAttribute(qint64 indexElement, const QString& bloc,
                                                     const QString& sousChemin, qint64 indexBloc,
                                                     const QString& attribut, const QString& defaut) const {
    // Attributes are returned as text, so no typed conversion is needed.
    return GetSubnodeBlocAttribute(indexElement, bloc, sousChemin, attribut, indexBloc).value_or(defaut);
}

QString mrtXML::GetSubnodeStringValueIndexed(const QString& nom, qint64 index) const {
    return premiereValeurIndexee(QStringLiteral("//movie/") + nom + u'[' + QString::number(index) + u']');
}

QString mrtXML::GetSubnodeStringValueIndexed1(const QString& nom, qint64 index) const {
    return premiereValeurIndexee(QStringLiteral("//movies/movie/") + nom + u'[' + QString::number(index) +
                                 u']');
}

qint64 mrtXML::CountSubnode(const QString& nom, const QString& parent) const {
    // With "*" as parent this is the path choisirBloc uses, so the count bounds indexBloc: a
    // result of 3 allows 0 to 2. No match gives 0.
    return selection(document(), QStringLiteral("//") + parent + u'/' + nom).size();
}

qint64 mrtXML::CountSubnodeBloc(const QString& bloc, const QString& sousChemin, qint64 indexBloc) const {
    // The sub-path is evaluated again on each call, so take the count once before a loop. Valid
    // element numbers run from 0 to the count minus one.
    return selectionDansBloc(bloc, sousChemin, indexBloc).size();
}
