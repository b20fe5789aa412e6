/*
 * Reads a simple XML file in one pass into a flat list of elements in document order, then answers
 * path queries from that list. Lire checks the bytes and drives analyser, which appends each
 * recorded element with its parent's index and the index past its last descendant; text stays as
 * offsets into octets_ and is decoded only when a query asks for it. Blocks named by Differe keep
 * just their byte range and a few text offsets, and developper reads one again on demand. Names
 * are views into octets_, so those bytes must not change once analyser has started.
 */
#include "prefs/DocumentSimple.h"

#include "core/XmlBorne.h"

#include <QHash>
#include <QVarLengthArray>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <array>
#include <cstring>
#include <limits>

namespace {

// A carriage return does not count, so one inside a tag or around the root makes Lire give up and
// return null.
bool blanc(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

constexpr bool debutNom(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Colons and bytes above 0x7F are false, so a prefixed or accented name stops early and its tag is
// then refused by analyser.
constexpr std::array<bool, 256> kSuiteNom = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = debutNom(static_cast<char>(c)) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    return t;
}();

bool suiteNom(char c) {
    return kSuiteNom[static_cast<unsigned char>(c)];
}

bool caractereXml(char32_t u) {
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) ||
           (u >= 0x10000 && u <= 0x10FFFF);
}

// The entity at `p` (just past the '&'): its character, and `p` moved past the ';'. None when it is not
// one of the predefined entities or a character reference to a character XML allows.
std::optional<char32_t> entite(const char*& p, const char* fin) {
    const char* q = p;
    // The search gives up after 12 bytes, so a stray '&' in a long text costs little; the highest
    // character, #x10FFFF, takes 8.
    while (q < fin && *q != ';' && q - p < 12)
        ++q;
    if (q >= fin || *q != ';')
        return std::nullopt;
    const QByteArrayView nom(p, q - p);
    std::optional<char32_t> c;
    if (nom == "lt")
        c = U'<';
    else if (nom == "gt")
        c = U'>';
    else if (nom == "amp")
        c = U'&';
    else if (nom == "quot")
        c = U'"';
    else if (nom == "apos")
        c = U'\'';
    else if (nom.size() > 1 && nom[0] == '#') {
        // For &#x41; nom is "#x41", the digits are "41" and base 16 gives 'A'. The digits are
        // checked one by one because toULongLong alone would also accept a sign or leading spaces.
        const bool hexa = nom[1] == 'x';
        const QByteArrayView chiffres = nom.sliced(hexa ? 2 : 1);
        if (chiffres.isEmpty())
            return std::nullopt;
        for (const char d : chiffres) {
            const bool chiffre =
                (d >= '0' && d <= '9') || (hexa && ((d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F')));
            if (!chiffre)
                return std::nullopt;
        }
        bool ok = false;
        const qulonglong v = chiffres.toULongLong(&ok, hexa ? 16 : 10);
        if (!ok || v > 0x10FFFF || !caractereXml(static_cast<char32_t>(v)))
            return std::nullopt;
        c = static_cast<char32_t>(v);
    }
    if (c)
        p = q + 1;
    return c;
}

// Bytes a run of text cannot take as they stand: controls but tab and line feed, '&', ']' (for "]]>"),
// and 0xEF (for U+FFFE and U+FFFF).
constexpr std::array<bool, 256> kOctetsAVoir = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = c != '\t' && c != '\n';
    t['&'] = t[']'] = t[0xEF] = true;
    return t;
}();

// The same, and '<', which ends a run.
constexpr std::array<bool, 256> kFinOuAVoir = [] {
    std::array<bool, 256> t = kOctetsAVoir;
    t['<'] = true;
    return t;
}();

// The first byte from `p` that cannot continue a name, or `fin`.
const char* finNom(const char* p, const char* fin) {
#ifdef __SSE2__
    // OR with 0x20 folds capitals onto small letters, so one range test serves both: 'G' (0x47)
    // becomes 0x67, minus 'a' gives 6, within 25, while '[' (0x5B) gives 26 and fails.
    const __m128i minuscule = _mm_set1_epi8(0x20);
    const __m128i a = _mm_set1_epi8('a');
    const __m128i z = _mm_set1_epi8(25);
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i neuf = _mm_set1_epi8(9);
    const __m128i souligne = _mm_set1_epi8('_');
    const __m128i tiret = _mm_set1_epi8('-');
    const __m128i point = _mm_set1_epi8('.');
    // A block is loaded only when 16 bytes remain, so the load stays before fin; the loop after it
    // finishes the tail, and its table must accept the same bytes as these tests.
    while (fin - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Unsigned ranges: x <= n when min(x, n) == x.
        const __m128i l = _mm_sub_epi8(_mm_or_si128(v, minuscule), a);
        const __m128i c = _mm_sub_epi8(v, zero);
        const __m128i nomme = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(l, z), l), _mm_cmpeq_epi8(_mm_min_epu8(c, neuf), c)),
            _mm_or_si128(_mm_cmpeq_epi8(v, souligne),
                         _mm_or_si128(_mm_cmpeq_epi8(v, tiret), _mm_cmpeq_epi8(v, point))));
        // One bit per byte that cannot be in a name, the lowest for the first byte: with "nom>" at
        // p, bits 0 to 2 are clear, bit 3 is set and the result is p + 3.
        const int masque = ~_mm_movemask_epi8(nomme) & 0xFFFF;
        if (masque)
            return p + __builtin_ctz(static_cast<unsigned>(masque));
        p += 16;
    }
#endif
    while (p < fin && suiteNom(*p))
        ++p;
    return p;
}

// The first byte from `p` that ends a run of text or needs a look, or `fin`.
const char* finOuAVoir(const char* p, const char* fin) {
#ifdef __SSE2__
    const __m128i chevron = _mm_set1_epi8('<');
    const __m128i esperluette = _mm_set1_epi8('&');
    const __m128i crochet = _mm_set1_epi8(']');
    const __m128i ef = _mm_set1_epi8(static_cast<char>(0xEF));
    const __m128i tabulation = _mm_set1_epi8('\t');
    const __m128i saut = _mm_set1_epi8('\n');
    const __m128i hauts = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i zero = _mm_setzero_si128();
    while (fin - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Controls (the three high bits clear) but tab and line feed.
        const __m128i controle =
            _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tabulation), _mm_cmpeq_epi8(v, saut)),
                             _mm_cmpeq_epi8(_mm_and_si128(v, hauts), zero));
        const __m128i vus = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, chevron), _mm_cmpeq_epi8(v, esperluette)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, crochet), _mm_cmpeq_epi8(v, ef)), controle));
        if (const int masque = _mm_movemask_epi8(vus))
            return p + __builtin_ctz(static_cast<unsigned>(masque));
        p += 16;
    }
#endif
    while (p < fin && !kFinOuAVoir[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// Checks a run of text: raw characters XML allows (no "\r", no "]]>"), whole entities. With `sortie`,
// appends the text with its entities replaced.
bool texteSimple(const char* p, const char* fin, QString* sortie) {
    const char* morceau = p;
    const auto vider = [&](const char* jusque) {
        if (sortie && jusque > morceau)
            sortie->append(QString::fromUtf8(morceau, jusque - morceau));
    };
    while (p < fin) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!kOctetsAVoir[c]) {
            ++p;
            continue;
        }
        if (c == '&') {
            // For "a&amp;b" this appends "a", the entity adds "&", and morceau restarts after the
            // ';' so that the end of the run adds "b".
            vider(p);
            ++p;
            const std::optional<char32_t> u = entite(p, fin);
            if (!u)
                return false;
            if (sortie) {
                const char32_t v = *u;
                sortie->append(QString::fromUcs4(&v, 1));
            }
            morceau = p;
            continue;
        }
        if (c < 0x20 && c != '\t' && c != '\n')
            return false; // "\r" included: the full reader changes line ends
        if (c == ']' && fin - p >= 3 && p[1] == ']' && p[2] == '>')
            return false;
        // U+FFFE and U+FFFF are not XML characters.
        if (c == 0xEF && fin - p >= 3 && static_cast<unsigned char>(p[1]) == 0xBF &&
            (static_cast<unsigned char>(p[2]) == 0xBE || static_cast<unsigned char>(p[2]) == 0xBF))
            return false;
        ++p;
    }
    vider(p);
    return true;
}

// A carriage return can still get here through &#13;, which entite accepts. An empty text counts
// as blank too.
bool seulementBlanc(const QString& texte) {
    for (const QChar c : texte) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

QList<QByteArray> etapes(const QString& chemin) {
    QList<QByteArray> e;
    for (const QString& s : chemin.split(u'/'))
        e << s.toUtf8();
    return e;
}

} // namespace

void DocumentSimple::Empreinte::Ajouter(QByteArrayView nom) {
    // Two bits of the 4096 are set, from bits 0 to 11 and 12 to 23 of the hash: h = 69 sets bit 5
    // of word 1 and bit 0 of word 0.
    const std::size_t h = qHash(nom);
    bits[(h >> 6) & 63] |= quint64(1) << (h & 63);
    bits[(h >> 18) & 63] |= quint64(1) << ((h >> 12) & 63);
}

bool DocumentSimple::Empreinte::PeutContenir(QByteArrayView nom) const {
    // Both bits of an added name are set, so false is certain; true may come from other names that
    // share the bits.
    const std::size_t h = qHash(nom);
    return (bits[(h >> 6) & 63] & (quint64(1) << (h & 63))) &&
           (bits[(h >> 18) & 63] & (quint64(1) << ((h >> 12) & 63)));
}

std::shared_ptr<const DocumentSimple> DocumentSimple::Lire(QByteArray octets, const Differe& differe) {
    // Offsets are kept in 32 bits.
    if (octets.size() >= std::numeric_limits<qint32>::max() || !QByteArrayView(octets).isValidUtf8())
        return nullptr;
    auto doc = std::make_shared<DocumentSimple>();
    doc->octets_ = std::move(octets);
    const char* const debut = doc->octets_.constData();
    const char* const fin = debut + doc->octets_.size();
    const char* p = debut;
    static constexpr QByteArrayView kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (QByteArrayView(p, fin - p).startsWith(kDeclaration))
        p += kDeclaration.size();

    const bool differer = !differe.bloc.isEmpty();
    doc->enfantNote_ = differe.enfant;
    doc->elements_.reserve(differer ? 256 : doc->octets_.size() / 40);
    QList<qsizetype> pile; // open elements
    bool imbrique = false;
    const bool lu = doc->analyser(p, fin, pile, differer ? &differe : nullptr, &imbrique);
    if (imbrique) // a block inside a block: nothing is left unread
        return Lire(std::move(doc->octets_));
    if (!lu || doc->elements_.isEmpty() || !pile.isEmpty())
        return nullptr;
    return doc;
}

// Walks runs of text and tags in turn, with the indexes of open elements in pile. Lire starts with
// an empty pile; developper starts with the block already open, so the tags that follow count as
// its children and not as a second root. p must point into octets_, as offsets are taken from its
// start.
bool DocumentSimple::analyser(const char* p, const char* const fin, QList<qsizetype>& pile,
                              const Differe* differe, bool* imbrique) {
    const char* const debut = octets_.constData();
    QList<Element>& elements = elements_;
    bool racineLue = !pile.isEmpty();
    // Inside an unread block: its index, the names of the elements open in it, whether it has had a
    // child, whether its noted child was met and whether that child is the element just opened.
    qsizetype saut = -1;
    QVarLengthArray<QByteArrayView, 16> noms;
    bool blocAEnfant = false;
    bool enfantVu = false;
    bool enfantOuvert = false;
    while (p < fin) {
        if (*p != '<') {
            // Most runs hold no byte to look at: one scan finds their end.
            const char* q = finOuAVoir(p, fin);
            bool verifie = true;
            // The scan stopped on a byte that needs care, so the run is extended to the next '<'
            // and texteSimple checks all of it.
            if (q < fin && *q != '<') {
                const void* lt = std::memchr(q, '<', static_cast<std::size_t>(fin - q));
                q = lt ? static_cast<const char*>(lt) : fin;
                verifie = false;
            }
            if (pile.isEmpty()) {
                for (const char* c = p; c < q; ++c) {
                    if (!blanc(*c))
                        return false;
                }
            } else {
                if (!verifie && !texteSimple(p, q, nullptr))
                    return false;
                if (saut >= 0) {
                    Element& bloc = elements[saut];
                    // True only straight after the noted child's opening tag, as the next tag
                    // resets it; a child that starts with an element therefore has no text.
                    if (enfantOuvert) {
                        bloc.texteEnfant = static_cast<qint32>(p - debut);
                        bloc.finTexteEnfant = static_cast<qint32>(q - debut);
                    } else if (!blocAEnfant && noms.isEmpty()) {
                        bloc.texte = static_cast<qint32>(p - debut);
                        bloc.finTexte = static_cast<qint32>(q - debut);
                    }
                } else {
                    // With "x", a child, then "y" in a root at index 0, "x" is kept because the
                    // list size is 1, and "y" is passed over because it is 2.
                    Element& parent = elements[pile.last()];
                    // The leading text: the parent has no child yet.
                    if (parent.fin == -1 && elements.size() == pile.last() + 1) {
                        parent.texte = static_cast<qint32>(p - debut);
                        parent.finTexte = static_cast<qint32>(q - debut);
                    }
                }
            }
            p = q;
            continue;
        }
        const char* const balise = p;
        ++p;
        const bool fermeture = p < fin && *p == '/';
        if (fermeture)
            ++p;
        if (p >= fin || !debutNom(*p))
            return false; // a comment, a processing instruction, CDATA, a DOCTYPE, or a fault
        const char* nom = p;
        p = finNom(p, fin);
        const QByteArrayView vue(nom, p - nom);
        while (p < fin && blanc(*p))
            ++p;
        enfantOuvert = false;
        if (fermeture) {
            if (p >= fin || *p != '>' || pile.isEmpty())
                return false;
            ++p;
            // A closing tag inside an unread block is matched against noms; when noms is empty the
            // tag must close the block itself, which is on pile.
            if (saut >= 0 && !noms.isEmpty()) {
                if (noms.last() != vue)
                    return false;
                noms.removeLast();
                continue;
            }
            Element& ferme = elements[pile.last()];
            if (ferme.nom != vue)
                return false;
            if (saut >= 0) {
                ferme.finContenu = static_cast<qint32>(balise - debut);
                saut = -1;
            }
            pile.removeLast();
            // Descendants directly follow their ancestor in the list, so the current size is the
            // index past the last one; a leaf at index 4 gets 5.
            ferme.fin = static_cast<qint32>(elements.size());
            continue;
        }
        const bool vide = p < fin && *p == '/';
        if (vide)
            ++p;
        if (p >= fin || *p != '>')
            return false; // attributes
        ++p;
        // No deeper than the full reader takes: it refuses such a file.
        if (pile.size() + noms.size() >= XmlBorne::kProfondeurMax)
            return false;
        if (saut >= 0) {
            // Blocs would miss a block hidden in another, so the pass stops and Lire starts again
            // with nothing deferred.
            if (vue == QByteArrayView(differe->bloc)) {
                *imbrique = true;
                return false;
            }
            empreinte_.Ajouter(vue);
            if (noms.isEmpty()) {
                blocAEnfant = true;
                // Only the first child of that name counts; if it is empty, texteEnfant stays -1
                // and a later one is not used.
                if (!enfantVu && vue == QByteArrayView(differe->enfant)) {
                    enfantVu = true;
                    enfantOuvert = !vide;
                }
            }
            if (!vide)
                noms.append(vue);
            continue;
        }
        if (pile.isEmpty()) {
            if (racineLue)
                return false;
            racineLue = true;
        }
        elements.append(Element{vue, static_cast<qint32>(pile.isEmpty() ? -1 : pile.last()), -1, -1, 0});
        if (vide) {
            elements.last().fin = static_cast<qint32>(elements.size());
            continue;
        }
        pile.append(elements.size() - 1);
        // Size 2 means a direct child of the root. An empty block was handled above and stays an
        // ordinary element.
        if (differe && pile.size() == 2 && vue == QByteArrayView(differe->bloc)) {
            saut = elements.size() - 1;
            elements.last().contenu = static_cast<qint32>(p - debut);
            differes_ = true;
            blocAEnfant = enfantVu = false;
        }
    }
    // Open elements left on pile are for the caller to judge: Lire refuses them, while developper
    // expects the block to be still open.
    return saut < 0 && (racineLue || !elements.isEmpty());
}

std::shared_ptr<const DocumentSimple> DocumentSimple::developper(qsizetype bloc) const {
    auto doc = std::make_shared<DocumentSimple>();
    // The copy shares the same buffer, so the stored offsets and the view in b.nom stay valid in
    // the new document.
    doc->octets_ = octets_;
    const Element& b = elements_[bloc];
    doc->elements_.append(Element{b.nom, -1, -1, -1, 0});
    QList<qsizetype> pile{0};
    bool imbrique = false;
    const char* const debut = octets_.constData();
    // The bytes were checked by the first pass.
    doc->analyser(debut + b.contenu, debut + b.finContenu, pile, nullptr, &imbrique);
    // The closing tag lies outside the range read, so the block's end is set by hand.
    doc->elements_[0].fin = static_cast<qint32>(doc->elements_.size());
    return doc;
}

std::optional<QString> DocumentSimple::texte(qint32 debut, qint32 fin) const {
    if (debut < 0)
        return std::nullopt;
    QString texte;
    const char* p = octets_.constData();
    texteSimple(p + debut, p + fin, &texte);
    // The full reader drops a text of white space alone.
    if (seulementBlanc(texte))
        return std::nullopt;
    return texte;
}

std::optional<QString> DocumentSimple::valeur(const Element& e) const {
    return texte(e.texte, e.finTexte);
}

bool DocumentSimple::correspond(qsizetype i, const QList<QByteArray>& etapes, qsizetype limite) const {
    // Climbs from the last step to the first. For a/b, i must be b and its parent a; then a's own
    // parent must be limite, or with -1 just exist, so the root cannot match the first step.
    for (qsizetype k = etapes.size() - 1; k >= 0; --k) {
        if (i < 0 || elements_[i].nom != QByteArrayView(etapes[k]))
            return false;
        i = elements_[i].parent;
    }
    return limite < 0 ? i >= 0 : i == limite;
}

DocumentSimple::Chemins DocumentSimple::Preparer(const QStringList& chemins) {
    Chemins decoupes;
    decoupes.reserve(chemins.size());
    for (const QString& chemin : chemins)
        decoupes << etapes(chemin);
    return decoupes;
}

// Groups the paths by last step, so an element whose name ends no path costs one lookup. The first
// match in document order settles a path even when it has no value. The keys are views into
// decoupes, which must outlive the search.
DocumentSimple::Valeurs DocumentSimple::chercher(qsizetype debut, qsizetype fin, qsizetype limite,
                                                 const Chemins& decoupes) const {
    QHash<QByteArrayView, QList<qsizetype>> attente; // by the name of the last step
    for (qsizetype k = 0; k < decoupes.size(); ++k)
        attente[QByteArrayView(decoupes[k].last())].append(k);
    Valeurs valeurs(decoupes.size());
    qsizetype restants = decoupes.size();
    for (qsizetype i = debut; i < fin && restants > 0; ++i) {
        const auto nomme = attente.find(elements_[i].nom);
        if (nomme == attente.end())
            continue;
        for (qsizetype j = 0; j < nomme->size();) {
            const qsizetype k = nomme->at(j);
            if (correspond(i, decoupes[k], limite)) {
                valeurs[k] = valeur(elements_[i]);
                nomme->removeAt(j);
                --restants;
            } else {
                ++j;
            }
        }
    }
    return valeurs;
}

DocumentSimple::Valeurs DocumentSimple::ValeursGlobales(const QStringList& chemins) const {
    const Chemins decoupes = Preparer(chemins);
    if (differes_) {
        // A name an unread block may hold: the first match could lie there, so all is read.
        for (const QList<QByteArray>& etapes : decoupes) {
            // Testing the last step is enough, since a match is the element with that name. A
            // wrong yes costs a full read but gives the same answer.
            if (empreinte_.PeutContenir(etapes.last()))
                return Lire(octets_)->ValeursGlobales(chemins);
        }
    }
    return chercher(0, elements_.size(), -1, decoupes);
}

QList<qsizetype> DocumentSimple::Blocs(const QString& nom) const {
    const QByteArray n = nom.toUtf8();
    QList<qsizetype> blocs;
    for (qsizetype i = 0; i < elements_.size(); ++i) {
        if (elements_[i].parent >= 0 && elements_[i].nom == QByteArrayView(n))
            blocs << i;
    }
    return blocs;
}

std::optional<QString> DocumentSimple::ValeurEnfant(qsizetype bloc, QByteArrayView nom) const {
    const Element& b = elements_[bloc];
    // The noted child is answered from its offsets alone; another name has the block read into a
    // document where it has index 0 and contenu -1, so the call does not recurse further.
    if (b.contenu >= 0)
        return nom == QByteArrayView(enfantNote_) ? texte(b.texteEnfant, b.finTexteEnfant)
                                                  : developper(bloc)->ValeurEnfant(0, nom);
    // Jumping to fin skips grandchildren: a child at 1 with fin 3 leads to its sibling at 3.
    for (qsizetype i = bloc + 1; i < elements_[bloc].fin; i = elements_[i].fin) {
        if (elements_[i].nom == nom)
            return valeur(elements_[i]);
    }
    return std::nullopt;
}

DocumentSimple::Valeurs DocumentSimple::ValeursDansBloc(qsizetype bloc, const Chemins& sousChemins) const {
    if (elements_[bloc].contenu >= 0)
        return developper(bloc)->ValeursDansBloc(0, sousChemins);
    // Passing bloc as limite makes the first step a direct child of the block, though deeper
    // elements are scanned as well.
    return chercher(bloc + 1, elements_[bloc].fin, bloc, sousChemins);
}
