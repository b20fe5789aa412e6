#include "prefs/DocumentSimple.h"

#include <QHash>

#include <array>
#include <cstring>
#include <limits>

namespace {

bool blanc(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

constexpr bool debutNom(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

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

std::shared_ptr<const DocumentSimple> DocumentSimple::Lire(QByteArray octets) {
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

    QList<Element>& elements = doc->elements_;
    elements.reserve(doc->octets_.size() / 40);
    QList<qsizetype> pile; // open elements
    bool racineLue = false;
    while (p < fin) {
        if (*p != '<') {
            const void* lt = std::memchr(p, '<', static_cast<std::size_t>(fin - p));
            const char* q = lt ? static_cast<const char*>(lt) : fin;
            if (pile.isEmpty()) {
                for (const char* c = p; c < q; ++c) {
                    if (!blanc(*c))
                        return nullptr;
                }
            } else {
                if (!texteSimple(p, q, nullptr))
                    return nullptr;
                Element& parent = elements[pile.last()];
                // The leading text: the parent has no child yet.
                if (parent.fin == -1 && elements.size() == pile.last() + 1) {
                    parent.texte = static_cast<qint32>(p - debut);
                    parent.finTexte = static_cast<qint32>(q - debut);
                }
            }
            p = q;
            continue;
        }
        ++p;
        const bool fermeture = p < fin && *p == '/';
        if (fermeture)
            ++p;
        if (p >= fin || !debutNom(*p))
            return nullptr; // a comment, a processing instruction, CDATA, a DOCTYPE, or a fault
        const char* nom = p;
        while (p < fin && suiteNom(*p))
            ++p;
        const QByteArrayView vue(nom, p - nom);
        while (p < fin && blanc(*p))
            ++p;
        if (fermeture) {
            if (p >= fin || *p != '>' || pile.isEmpty() || elements[pile.last()].nom != vue)
                return nullptr;
            ++p;
            elements[pile.takeLast()].fin = static_cast<qint32>(elements.size());
            continue;
        }
        const bool vide = p < fin && *p == '/';
        if (vide)
            ++p;
        if (p >= fin || *p != '>')
            return nullptr; // attributes
        ++p;
        if (pile.isEmpty()) {
            if (racineLue)
                return nullptr;
            racineLue = true;
        }
        elements.append(Element{vue, static_cast<qint32>(pile.isEmpty() ? -1 : pile.last()), -1, -1, 0});
        if (vide)
            elements.last().fin = static_cast<qint32>(elements.size());
        else
            pile.append(elements.size() - 1);
    }
    if (!racineLue || !pile.isEmpty())
        return nullptr;
    return doc;
}

std::optional<QString> DocumentSimple::valeur(const Element& e) const {
    if (e.texte < 0)
        return std::nullopt;
    QString texte;
    const char* p = octets_.constData();
    texteSimple(p + e.texte, p + e.finTexte, &texte);
    // The full reader drops a text of white space alone.
    if (seulementBlanc(texte))
        return std::nullopt;
    return texte;
}

bool DocumentSimple::correspond(qsizetype i, const QList<QByteArray>& etapes, qsizetype limite) const {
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
    return chercher(0, elements_.size(), -1, Preparer(chemins));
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
    for (qsizetype i = bloc + 1; i < elements_[bloc].fin; i = elements_[i].fin) {
        if (elements_[i].nom == nom)
            return valeur(elements_[i]);
    }
    return std::nullopt;
}

DocumentSimple::Valeurs DocumentSimple::ValeursDansBloc(qsizetype bloc, const Chemins& sousChemins) const {
    return chercher(bloc + 1, elements_[bloc].fin, bloc, sousChemins);
}
