// The pattern matcher follows the one of Lua 5.4's string library (lstrlib.c, MIT licence,
// Copyright (C) 1994-2022 Lua.org, PUC-Rio): same patterns, same results, same error texts, with a
// count of its steps so that one call cannot outlast the run's budget. Nothing here owns a C++
// object: a Lua error may leave any of these frames.
#include "scripts/BibliothequeGardee.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstring>
#include <ctime>

namespace {

// One callback for the whole process, shared by every Lua state: the last call of
// RemplacerFonctionsLongues() decides it. It is null until then and is called without a test, so
// the guarded functions must not run before that.
ControleBudget gControle = nullptr;

// 65536 steps pass between two reports, which keeps the cost of the callback small beside the work
// it measures.
constexpr std::int64_t kPasParControle = 1 << 16;
// Bytes copied or compared that count as one step.
constexpr std::size_t kOctetsParPas = 64;
// Bytes of a pattern's set that count as one step: a set is read a byte at a time.
constexpr std::ptrdiff_t kOctetsEnsembleParPas = 16;

// Reports the steps to the budget once enough have been done.
inline void Compter(lua_State* L, std::int64_t& pas, std::int64_t n = 1) {
    pas += n;
    if (pas >= kPasParControle) {
        // The counter is cleared before the callback, which may leave by a Lua error and not come
        // back here; the same steps would otherwise be reported twice. With 65530 steps waiting
        // and 10 more, 65540 are reported and the count restarts at 0.
        const std::int64_t fait = pas;
        pas = 0;
        gControle(L, fait);
    }
}

// Reports the steps at once: what was just done may have been long, whatever its count.
inline void Signaler(lua_State* L, std::int64_t& pas, std::int64_t n = 1) {
    const std::int64_t fait = pas + n;
    pas = 0;
    gControle(L, fait);
}

// The steps done and not yet reported, which the engine keeps from one call to the next (the first
// upvalue of each guarded function): many short calls add up.
std::int64_t& Pas(lua_State* L) {
    // Valid in the functions that Remplacer() registers. GmatchSuivant() has the searched text as
    // its first upvalue, so it must go through EtatMotif::pas instead.
    return *static_cast<std::int64_t*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// --- Patterns ------------------------------------------------------------------------------------

constexpr int kCaptureOuverte = -1;
// Both markers are negative, so they cannot be confused with the length of a closed capture, which
// is zero or more.
constexpr int kCapturePosition = -2;
// Bounds the nested calls of Correspondre(), hence the use of the C stack.
constexpr int kProfondeurMax = 200;
constexpr int kCapturesMax = 32;
constexpr char kEchappe = '%';
// A pattern with none of these characters is plain text, which SansSpeciaux() tests. `]` is not
// among them: outside a set it stands for itself.
constexpr const char* kSpeciaux = "^$*+?.([%-";

// The state of one match. The pointers look into strings that Lua owns, so these must stay
// reachable while the state is in use. Both ends point one past the last byte, where a Lua string
// has a zero that may be read. `niveau` counts the captures opened so far, and `profondeur` the
// nested calls still allowed.
struct EtatMotif {
    const char* debutSource;
    const char* finSource;
    const char* finMotif;
    lua_State* L;
    int profondeur;
    unsigned char niveau;
    struct {
        const char* debut;
        std::ptrdiff_t longueur;
    } captures[kCapturesMax];
    std::int64_t* pas;
};

// Tries the pattern from `p` on the text from `s` and returns where the match ends, or null.
// Declared early because the helpers below call it for the rest of the pattern, which is how
// backtracking works.
const char* Correspondre(EtatMotif* ms, const char* s, const char* p);

// The <cctype> functions are undefined for negative values other than EOF, and ranges must compare
// bytes as 0 to 255: a signed char holding 0xE9 would be -23 instead of 233.
inline int Octet(char c) {
    return static_cast<unsigned char>(c);
}

// `l` is the digit's character: '1' gives index 0, and '0' gives -1, which is refused. A capture
// still open is refused too, as its length is not known yet. luaL_error() does not return.
int VerifierCapture(EtatMotif* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->niveau || ms->captures[l].longueur == kCaptureOuverte)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

// Searches from the last capture down, so the innermost open one is closed first: in `(a(b))` the
// first parenthesis closes index 1, the second index 0.
int CaptureAFermer(EtatMotif* ms) {
    int niveau = ms->niveau;
    for (niveau--; niveau >= 0; niveau--) {
        if (ms->captures[niveau].longueur == kCaptureOuverte)
            return niveau;
    }
    return luaL_error(ms->L, "invalid pattern capture");
}

// The steps of reading the set of the item from `p` to `ep` once; none for another item.
inline std::int64_t PoidsEnsemble(const char* p, const char* ep) {
    // The division rounds down: a 40-byte set weighs 2 steps, one under 16 bytes weighs none
    // beyond its character's own step.
    return *p == '[' ? std::int64_t((ep - p) / kOctetsEnsembleParPas) : 0;
}

// A set is read here and then tried on the character: both readings count.
const char* FinClasse(EtatMotif* ms, const char* p) {
    // Returns the place just after the item, where a quantifier would stand. Nothing is matched
    // here; malformed items raise an error.
    switch (*p++) {
    case kEchappe:
        if (p == ms->finMotif)
            luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[': {
        const char* const debut = p;
        if (*p == '^')
            p++;
        // The first character is consumed before the test for `]`, so `[]]` is a set that contains
        // the bracket. An escaped character is skipped with its `%`, so `[%]]` holds it as well.
        do {
            if (p == ms->finMotif)
                luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == kEchappe && p < ms->finMotif)
                p++;
        } while (*p != ']');
        if (p - debut >= kOctetsEnsembleParPas)
            Compter(ms->L, *ms->pas, 2 * std::int64_t((p - debut) / kOctetsEnsembleParPas));
        return p + 1;
    }
    default:
        return p;
    }
}

// The lower-case letter picks the class and an upper-case one inverts the result, so `%D` is true
// for what is no digit. The result is zero or any other value, not necessarily 1.
int DansClasse(int c, int cl) {
    int r;
    switch (std::tolower(cl)) {
    case 'a':
        r = std::isalpha(c);
        break;
    case 'c':
        r = std::iscntrl(c);
        break;
    case 'd':
        r = std::isdigit(c);
        break;
    case 'g':
        r = std::isgraph(c);
        break;
    case 'l':
        r = std::islower(c);
        break;
    case 'p':
        r = std::ispunct(c);
        break;
    case 's':
        r = std::isspace(c);
        break;
    case 'u':
        r = std::isupper(c);
        break;
    case 'w':
        r = std::isalnum(c);
        break;
    case 'x':
        r = std::isxdigit(c);
        break;
    default:
        // Any other escaped character stands for itself, as in `%.`; returning here keeps it away
        // from the inversion below.
        return cl == c;
    }
    if (std::isupper(cl))
        r = !r;
    return r;
}

// `p` is on the opening bracket and `fin` on the closing one. `signe` is what a hit returns, so
// `^` swaps the two answers without changing the search.
int DansEnsemble(int c, const char* p, const char* fin) {
    int signe = 1;
    if (*(p + 1) == '^') {
        signe = 0;
        p++;
    }
    while (++p < fin) {
        if (*p == kEchappe) {
            p++;
            if (DansClasse(c, Octet(*p)))
                return signe;
        } else if (*(p + 1) == '-' && p + 2 < fin) {
            // Reached only when a character follows the dash inside the set; in `[a-]` the dash is
            // a plain character. For `[a-f]` and 'd', `p` moves from 'a' to 'f' and 97 <= 100 <=
            // 102 holds.
            p += 2;
            if (Octet(*(p - 2)) <= c && c <= Octet(*p))
                return signe;
        } else if (Octet(*p) == c) {
            return signe;
        }
    }
    return !signe;
}

// Tests a single character against the item from `p` to `ep`, leaving quantifiers to the caller.
// At the end of the text nothing matches, not even `.`, so callers may pass that position without
// a test of their own.
int UnSeul(EtatMotif* ms, const char* s, const char* p, const char* ep) {
    if (s >= ms->finSource)
        return 0;
    const int c = Octet(*s);
    switch (*p) {
    case '.':
        return 1;
    case kEchappe:
        return DansClasse(c, Octet(*(p + 1)));
    case '[':
        return DansEnsemble(c, p, ep - 1);
    default:
        return Octet(*p) == c;
    }
}

// `p` is on the two delimiters after `%b`. On `(a(b))` the count goes 1, 2, 1, 0 and the result is
// the place after the last parenthesis. Text that ends before the count reaches 0 is no match.
const char* Equilibre(EtatMotif* ms, const char* s, const char* p) {
    if (p >= ms->finMotif - 1)
        luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms->finSource || *s != *p)
        return nullptr;
    const int b = *p;
    const int e = *(p + 1);
    int ouverts = 1;
    while (++s < ms->finSource) {
        Compter(ms->L, *ms->pas);
        // The closing delimiter is tested first, so when both are the same character the second
        // one closes the pair instead of opening another.
        if (*s == e) {
            if (--ouverts == 0)
                return s + 1;
        } else if (*s == b) {
            ouverts++;
        }
    }
    return nullptr;
}

// Each character tried reads the item's set again.
const char* ExpansionMax(EtatMotif* ms, const char* s, const char* p, const char* ep) {
    const std::int64_t parCaractere = 1 + PoidsEnsemble(p, ep);
    std::ptrdiff_t i = 0;
    // First takes as many characters as the item accepts, without looking at the rest of the
    // pattern.
    while (UnSeul(ms, s + i, p, ep)) {
        i++;
        Compter(ms->L, *ms->pas, parCaractere);
    }
    // Then gives them back one at a time until the rest matches. For `a*ab` on "aaab", three are
    // taken, `ab` fails at the final b, and with two it matches. Zero is tried as well; for `+`
    // the caller has already consumed the one character required.
    while (i >= 0) {
        const char* r = Correspondre(ms, s + i, ep + 1);
        if (r)
            return r;
        i--;
    }
    return nullptr;
}

// The reverse of ExpansionMax(): the rest of the pattern is tried first, and one more character is
// taken only after it fails. Correspondre() counts a step for each attempt, so just the weight of
// a set is added here.
const char* ExpansionMin(EtatMotif* ms, const char* s, const char* p, const char* ep) {
    const std::int64_t parCaractere = PoidsEnsemble(p, ep);
    for (;;) {
        const char* r = Correspondre(ms, s, ep + 1);
        if (r)
            return r;
        if (parCaractere > 0)
            Compter(ms->L, *ms->pas, parCaractere);
        if (!UnSeul(ms, s, p, ep))
            return nullptr;
        s++;
    }
}

// `quoi` is the marker stored as the length: an open capture gets its real length in
// FermerCapture(), while a position capture keeps its marker. The level is raised before the rest
// is tried, because the rest may refer to this capture, and lowered again on failure so that the
// caller backtracks from the state it had.
const char* OuvrirCapture(EtatMotif* ms, const char* s, const char* p, int quoi) {
    const int niveau = ms->niveau;
    if (niveau >= kCapturesMax)
        luaL_error(ms->L, "too many captures");
    ms->captures[niveau].debut = s;
    ms->captures[niveau].longueur = quoi;
    ms->niveau = static_cast<unsigned char>(niveau + 1);
    const char* r = Correspondre(ms, s, p);
    if (!r)
        ms->niveau--;
    return r;
}

// The length is set before the rest of the pattern runs, as a back reference may read it. On
// failure the capture is reopened, since another attempt may close it further on.
const char* FermerCapture(EtatMotif* ms, const char* s, const char* p) {
    const int l = CaptureAFermer(ms);
    ms->captures[l].longueur = s - ms->captures[l].debut;
    const char* r = Correspondre(ms, s, p);
    if (!r)
        ms->captures[l].longueur = kCaptureOuverte;
    return r;
}

const char* RepeterCapture(EtatMotif* ms, const char* s, int l) {
    l = VerifierCapture(ms, l);
    const std::size_t n = std::size_t(ms->captures[l].longueur);
    // The whole length is charged before the comparison, even if the bytes differ at once.
    Compter(ms->L, *ms->pas, std::int64_t(n));
    // The remaining length is tested first, which keeps memcmp() from reading past the end of the
    // text.
    if (std::size_t(ms->finSource - s) >= n && std::memcmp(ms->captures[l].debut, s, n) == 0)
        return s + n;
    return nullptr;
}

// Plain items advance in place through the jump to `debut`; a nested call is made for captures and
// quantifiers, where the outcome of the rest decides what to do next. Null means no match, and
// malformed patterns leave by a Lua error.
const char* Correspondre(EtatMotif* ms, const char* s, const char* p) {
    // The counter starts at 200, so 200 nested calls pass and the next one raises the error.
    // Ordinary returns give the level back at the end of the function.
    if (ms->profondeur-- == 0)
        luaL_error(ms->L, "pattern too complex");
    Compter(ms->L, *ms->pas);
debut:
    // With the pattern used up, the match has succeeded and `s` is its end.
    if (p != ms->finMotif) {
        switch (*p) {
        case '(':
            if (*(p + 1) == ')')
                s = OuvrirCapture(ms, s, p + 2, kCapturePosition);
            else
                s = OuvrirCapture(ms, s, p + 1, kCaptureOuverte);
            break;
        case ')':
            s = FermerCapture(ms, s, p + 1);
            break;
        // An end anchor only as the last character of the pattern; elsewhere it is matched like
        // any ordinary character.
        case '$':
            if (p + 1 != ms->finMotif)
                goto classe;
            s = s == ms->finSource ? s : nullptr;
            break;
        case kEchappe:
            switch (*(p + 1)) {
            case 'b':
                s = Equilibre(ms, s, p + 2);
                if (s) {
                    // Skips `%b` and its two delimiters.
                    p += 4;
                    goto debut;
                }
                break;
            case 'f': {
                p += 2;
                if (*p != '[')
                    luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                const char* ep = FinClasse(ms, p);
                // The set is tried on two characters.
                Compter(ms->L, *ms->pas, PoidsEnsemble(p, ep));
                // Both edges of the text read as a zero byte, so a frontier can be found there.
                // `%f[%w]` on " ab" holds at the a: the space before it is outside the set and the
                // a inside. No text is consumed.
                const char avant = s == ms->debutSource ? '\0' : *(s - 1);
                const char ici = s < ms->finSource ? *s : '\0';
                if (!DansEnsemble(Octet(avant), p, ep - 1) && DansEnsemble(Octet(ici), p, ep - 1)) {
                    p = ep;
                    goto debut;
                }
                s = nullptr;
                break;
            }
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                s = RepeterCapture(ms, s, Octet(*(p + 1)));
                if (s) {
                    p += 2;
                    goto debut;
                }
                break;
            default:
                goto classe;
            }
            break;
        default:
        classe : {
            const char* ep = FinClasse(ms, p);
            // `ep` may be the end of the pattern, where the string's closing zero is read and
            // taken as no quantifier.
            if (!UnSeul(ms, s, p, ep)) {
                // These three accept zero occurrences, so the item is skipped and the match goes
                // on from the same character. `+` is left out because it needs one.
                if (*ep == '*' || *ep == '?' || *ep == '-') {
                    p = ep + 1;
                    goto debut;
                }
                s = nullptr;
            } else {
                switch (*ep) {
                case '?': {
                    // Tried with the character first; if the rest then fails, the match goes on
                    // without it, in the same call.
                    const char* r = Correspondre(ms, s + 1, ep + 1);
                    if (r) {
                        s = r;
                    } else {
                        p = ep + 1;
                        goto debut;
                    }
                    break;
                }
                case '+':
                    s++;
                    s = ExpansionMax(ms, s, p, ep);
                    break;
                case '*':
                    s = ExpansionMax(ms, s, p, ep);
                    break;
                case '-':
                    s = ExpansionMin(ms, s, p, ep);
                    break;
                default:
                    s++;
                    p = ep;
                    // This path makes no nested call, so its step is counted here; a long literal
                    // pattern would otherwise run as one step.
                    Compter(ms->L, *ms->pas);
                    goto debut;
                }
            }
            break;
        }
        }
    }
    // Both success and failure pass here, so the depth is returned whatever the result.
    ms->profondeur++;
    return s;
}

// The plain search, counting the bytes compared.
const char* ChercherTexte(lua_State* L, std::int64_t& pas, const char* s1, std::size_t l1, const char* s2,
                          std::size_t l2) {
    // An empty text is found at once, at the starting position.
    if (l2 == 0)
        return s1;
    if (l2 > l1)
        return nullptr;
    const char* init;
    // memchr() finds the first byte, so `l2` becomes the number of bytes left to compare and `l1`
    // the number of possible starts: 10 bytes searched for 3 leave 8 starts.
    l2--;
    l1 = l1 - l2;
    while (l1 > 0) {
        init = static_cast<const char*>(std::memchr(s1, *s2, l1));
        if (!init) {
            Compter(L, pas, std::int64_t(l1) / 16 + 1);
            return nullptr;
        }
        init++;
        // The scan counts one step per 16 bytes and the comparison one per byte, both before the
        // comparison is made.
        Compter(L, pas, std::int64_t(init - s1) / 16 + std::int64_t(l2) + 1);
        if (std::memcmp(init, s2 + 1, l2) == 0)
            return init - 1;
        l1 -= std::size_t(init - s1);
        s1 = init;
    }
    return nullptr;
}

// Gives the start and length of capture `i`. Without captures, index 0 is the whole match from `s`
// to `e`. A position capture is different: its number is pushed on the Lua stack and the marker
// comes back as the length, so each caller must test for it before using the length.
std::size_t UneCapture(EtatMotif* ms, int i, const char* s, const char* e, const char** cap) {
    if (i >= ms->niveau) {
        if (i != 0)
            luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        *cap = s;
        return std::size_t(e - s);
    }
    const std::ptrdiff_t l = ms->captures[i].longueur;
    *cap = ms->captures[i].debut;
    if (l == kCaptureOuverte)
        luaL_error(ms->L, "unfinished capture");
    else if (l == kCapturePosition)
        lua_pushinteger(ms->L, (ms->captures[i].debut - ms->debutSource) + 1);
    return std::size_t(l);
}

// Leaves exactly one value on the stack; for a position capture UneCapture() has already pushed
// it.
void PousserCapture(EtatMotif* ms, int i, const char* s, const char* e) {
    const char* cap;
    const std::size_t l = UneCapture(ms, i, s, e, &cap);
    if (std::ptrdiff_t(l) != kCapturePosition)
        lua_pushlstring(ms->L, cap, l);
}

// Returns the number of values pushed. A pattern without captures yields the whole match, unless
// `s` is null: string.find passes null because it returns the two positions itself.
int PousserCaptures(EtatMotif* ms, const char* s, const char* e) {
    const int n = (ms->niveau == 0 && s) ? 1 : ms->niveau;
    luaL_checkstack(ms->L, n, "too many captures");
    for (int i = 0; i < n; i++)
        PousserCapture(ms, i, s, e);
    return n;
}

// strpbrk() stops at a zero byte, which a Lua string may contain, so the search resumes after each
// one. In "a", zero, "b." the first pass sees "a" and the second finds the dot.
bool SansSpeciaux(const char* p, std::size_t l) {
    std::size_t fait = 0;
    do {
        if (std::strpbrk(p + fait, kSpeciaux))
            return false;
        fait += std::strlen(p + fait) + 1;
    } while (fait <= l);
    return true;
}

// Must be called from a function that has the step counter as its first upvalue, since Pas() reads
// it there. The pattern is passed without its leading `^` when the caller treats it as an anchor.
void Preparer(EtatMotif* ms, lua_State* L, const char* s, std::size_t ls, const char* p, std::size_t lp) {
    ms->L = L;
    ms->pas = &Pas(L);
    ms->profondeur = kProfondeurMax;
    ms->debutSource = s;
    ms->finSource = s + ls;
    ms->finMotif = p + lp;
    ms->niveau = 0;
}

// Each attempt starts with the whole depth: an attempt stopped by an error leaves it spent, and
// gmatch keeps its state from one call to the next.
void Repreparer(EtatMotif* ms) {
    ms->niveau = 0;
    ms->profondeur = kProfondeurMax;
}

// Turns a Lua position into one counted from 1. For a length of 5, -1 gives 5, and -9 or 0 gives
// 1. A position past the end is returned as it is, so callers compare it with the length.
std::size_t PositionRelative(lua_Integer pos, std::size_t l) {
    if (pos > 0)
        return std::size_t(pos);
    if (pos == 0)
        return 1;
    if (pos < -lua_Integer(l))
        return 1;
    return l + std::size_t(pos) + 1;
}

int ChercherAux(lua_State* L, bool chercher) {
    std::size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const std::size_t init = PositionRelative(luaL_optinteger(L, 3, 1), ls) - 1;
    // A start just after the last character is accepted, as an empty match is possible there.
    if (init > ls) {
        lua_pushnil(L);
        return 1;
    }
    // Only string.find may take the plain search, either on request or because the pattern has
    // nothing special in it.
    if (chercher && (lua_toboolean(L, 4) || SansSpeciaux(p, lp))) {
        const char* s2 = ChercherTexte(L, Pas(L), s + init, ls - init, p, lp);
        if (s2) {
            lua_pushinteger(L, (s2 - s) + 1);
            // Positions count from 1 and the end is included: "cd" in "abcd" has offset 2 and
            // gives 3 and 4.
            lua_pushinteger(L, lua_Integer((s2 - s) + std::ptrdiff_t(lp)));
            return 2;
        }
    } else {
        EtatMotif ms;
        const char* s1 = s + init;
        const bool ancre = *p == '^';
        if (ancre) {
            p++;
            lp--;
        }
        Preparer(&ms, L, s, ls, p, lp);
        // The end of the text is tried too, for patterns that match nothing there. An anchored
        // pattern gets one attempt.
        do {
            Repreparer(&ms);
            const char* r = Correspondre(&ms, s1, p);
            if (r) {
                if (chercher) {
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, r - s);
                    return PousserCaptures(&ms, nullptr, nullptr) + 2;
                }
                return PousserCaptures(&ms, s1, r);
            }
        } while (s1++ < ms.finSource && !ancre);
    }
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L) {
    return ChercherAux(L, true);
}

int Match(lua_State* L) {
    return ChercherAux(L, false);
}

// Lives in a Lua userdata, so the collector frees it. `src` is where the next search starts and
// `derniere` where the last match ended.
struct EtatGmatch {
    const char* src;
    const char* p;
    const char* derniere;
    EtatMotif ms;
};

int GmatchSuivant(lua_State* L) {
    auto* gm = static_cast<EtatGmatch*>(lua_touserdata(L, lua_upvalueindex(3)));
    // The iterator may be called from another coroutine than the one that made it; errors and
    // captures must go to the current one.
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.finSource; src++) {
        Repreparer(&gm->ms);
        const char* e = Correspondre(&gm->ms, src, gm->p);
        // An empty match where the previous one ended is refused. With `a*` on "ab", "a" ends at
        // offset 1, the empty match there is passed over, and the next one is at offset 2.
        if (e && e != gm->derniere) {
            gm->src = gm->derniere = e;
            return PousserCaptures(&gm->ms, src, e);
        }
    }
    return 0;
}

int Gmatch(lua_State* L) {
    std::size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    std::size_t init = PositionRelative(luaL_optinteger(L, 3, 1), ls) - 1;
    lua_settop(L, 2);
    auto* gm = static_cast<EtatGmatch*>(lua_newuserdatauv(L, sizeof(EtatGmatch), 0));
    // Places the start beyond the end, so the iterator's loop makes no attempt.
    if (init > ls)
        init = ls + 1;
    Preparer(&gm->ms, L, s, ls, p, lp);
    gm->src = s + init;
    // A leading `^` is not removed here, so it is matched as an ordinary character.
    gm->p = p;
    gm->derniere = nullptr;
    // The text, the pattern and the state become the three upvalues. The first two are what keep
    // the state's pointers valid after this function returns, which is why the stack was cut to
    // two values before.
    lua_pushcclosure(L, &GmatchSuivant, 3);
    return 1;
}

// Each escape of the replacement is a step, and the bytes it adds count: a long replacement costs
// its length at every match.
void AjouterRemplacement(EtatMotif* ms, luaL_Buffer* b, const char* s, const char* e) {
    std::size_t l;
    lua_State* L = ms->L;
    const char* texte = lua_tolstring(L, 3, &l);
    const char* p;
    while ((p = static_cast<const char*>(std::memchr(texte, kEchappe, l))) != nullptr) {
        std::size_t ajout = std::size_t(p - texte);
        luaL_addlstring(b, texte, ajout);
        // If the `%` ends the replacement, this reaches the string's closing zero, which falls to
        // the error branch below.
        p++;
        if (*p == kEchappe) {
            luaL_addchar(b, *p);
        } else if (*p == '0') {
            ajout += std::size_t(e - s);
            luaL_addlstring(b, s, std::size_t(e - s));
        } else if (std::isdigit(Octet(*p))) {
            const char* cap;
            const std::size_t n = UneCapture(ms, *p - '1', s, e, &cap);
            if (std::ptrdiff_t(n) == kCapturePosition) {
                // UneCapture() has pushed the position as a number; luaL_addvalue() takes it off
                // the stack and adds its text.
                luaL_addvalue(b);
            } else {
                ajout += n;
                luaL_addlstring(b, cap, n);
            }
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEchappe);
        }
        Compter(L, *ms->pas, 1 + std::int64_t(ajout / kOctetsParPas));
        l -= std::size_t(p + 1 - texte);
        texte = p + 1;
    }
    Compter(L, *ms->pas, std::int64_t(l / kOctetsParPas));
    luaL_addlstring(b, texte, l);
}

// Returns 1 when a replacement was added and 0 when the original text was kept. A function
// receives all the captures, whereas a table is looked up with the first one, or with the whole
// match if there is none.
int AjouterValeur(EtatMotif* ms, luaL_Buffer* b, const char* s, const char* e, int genre) {
    lua_State* L = ms->L;
    switch (genre) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int n = PousserCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        PousserCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        AjouterRemplacement(ms, b, s, e);
        return 1;
    }
    // False or nil keeps the matched text as it was.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(b, s, std::size_t(e - s));
        return 0;
    }
    if (!lua_isstring(L, -1))
        return luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
    return 1;
}

int Gsub(lua_State* L) {
    std::size_t ls, lp;
    const char* src = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* derniere = nullptr;
    const int genre = lua_type(L, 3);
    // The default limit is the largest number of matches possible: an empty pattern matches 4
    // times in "abc", once before each character and once at the end.
    const lua_Integer max = luaL_optinteger(L, 4, lua_Integer(ls) + 1);
    const bool ancre = *p == '^';
    lua_Integer n = 0;
    int change = 0;
    EtatMotif ms;
    luaL_Buffer b;
    luaL_argexpected(
        L, genre == LUA_TNUMBER || genre == LUA_TSTRING || genre == LUA_TFUNCTION || genre == LUA_TTABLE, 3,
        "string/function/table");
    // From here on the buffer may keep a value of its own on the stack, so arguments are reached
    // by their positive index.
    luaL_buffinit(L, &b);
    if (ancre) {
        p++;
        lp--;
    }
    Preparer(&ms, L, src, ls, p, lp);
    while (n < max) {
        Repreparer(&ms);
        const char* e = Correspondre(&ms, src, p);
        // Refusing an empty match at the end of the last one is what moves the loop forward. With
        // `x*` replaced by "-" in "abc", a match and a copied character alternate and give
        // "-a-b-c-" with a count of 4.
        if (e && e != derniere) {
            n++;
            change = AjouterValeur(&ms, &b, src, e, genre) | change;
            src = derniere = e;
        } else if (src < ms.finSource) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (ancre)
            break;
    }
    // With no replacement made, the original string is returned and the buffer is left aside.
    if (!change) {
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, std::size_t(ms.finSource - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, n);
    return 2;
}

// string.rep as Lua's, in copies that double, each counted: no repeat count, however large, outlasts
// the budget.
int Rep(lua_State* L) {
    std::size_t l, lsep;
    const char* s = luaL_checklstring(L, 1, &l);
    const lua_Integer n = luaL_checkinteger(L, 2);
    const char* sep = luaL_optlstring(L, 3, "", &lsep);
    // Copies of nothing make nothing, whatever their number.
    if (n <= 0 || l + lsep == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    // The first test catches the sum wrapping round; the second divides instead of multiplying, so
    // the check itself cannot overflow.
    if (l + lsep < l || l + lsep > std::size_t(INT_MAX) / std::size_t(n))
        return luaL_error(L, "resulting string too large");
    // One separator fewer than copies: "ab" three times with "," takes 3 * 2 + 2 * 1 = 8 bytes.
    const std::size_t total = std::size_t(n) * l + std::size_t(n - 1) * lsep;
    std::int64_t& pas = Pas(L);
    luaL_Buffer b;
    char* debut = luaL_buffinitsize(L, &b, total);
    // The result repeats the text and its separator; once a whole number of them is written, what
    // is written is copied after itself.
    std::memcpy(debut, s, l);
    std::size_t fait = l;
    if (n > 1) {
        std::memcpy(debut + l, sep, lsep);
        fait += lsep;
    }
    while (fait < total) {
        // The last piece is cut to what is missing, which drops the final separator. For "ab," and
        // a total of 8, pieces of 3 and then 2 bytes follow. A piece is no longer than what is
        // written, so source and destination do not overlap.
        const std::size_t morceau = fait < total - fait ? fait : total - fait;
        std::memcpy(debut + fait, debut, morceau);
        fait += morceau;
        Compter(L, pas, 1 + std::int64_t(morceau / kOctetsParPas));
    }
    luaL_pushresultsize(&b, total);
    return 1;
}

// --- Tables --------------------------------------------------------------------------------------

constexpr int kLire = 1;
// Separate bits, combined to say which operations VerifierTable() must find supported.
constexpr int kEcrire = 2;
constexpr int kLongueur = 4;

// `n` is the distance from the top down to the metatable once the key is pushed. The value found
// stays on the stack, so the next call needs a distance one larger.
bool Champ(lua_State* L, const char* cle, int n) {
    lua_pushstring(L, cle);
    return lua_rawget(L, -n) != LUA_TNIL;
}

// A value that is no table passes if its metatable has a metamethod for each operation asked for.
// `n` counts what has been pushed, metatable included, so that a success removes it all; a failure
// ends in the type error.
void VerifierTable(lua_State* L, int arg, int quoi) {
    if (lua_type(L, arg) == LUA_TTABLE)
        return;
    int n = 1;
    if (lua_getmetatable(L, arg) && (!(quoi & kLire) || Champ(L, "__index", ++n)) &&
        (!(quoi & kEcrire) || Champ(L, "__newindex", ++n)) && (!(quoi & kLongueur) || Champ(L, "__len", ++n)))
        lua_pop(L, n);
    else
        luaL_checktype(L, arg, LUA_TTABLE);
}

lua_Integer Longueur(lua_State* L, int arg, int quoi) {
    VerifierTable(L, arg, quoi | kLongueur);
    return luaL_len(L, arg);
}

int Insert(lua_State* L) {
    std::int64_t& pas = Pas(L);
    lua_Integer e = Longueur(L, 1, kLire | kEcrire);
    // Unsigned arithmetic, defined even if a `__len` metamethod returns the largest integer. The
    // result is the first free place.
    e = luaL_intop(+, e, 1);
    lua_Integer pos;
    switch (lua_gettop(L)) {
    case 2:
        pos = e;
        break;
    case 3:
        pos = luaL_checkinteger(L, 2);
        // One unsigned comparison covers both bounds: position 0 wraps to the largest value and
        // fails.
        luaL_argcheck(L, lua_Unsigned(pos) - 1u < lua_Unsigned(e), 2, "position out of bounds");
        // Moves from the top down so that nothing is overwritten before it is copied. Inserting at
        // 2 among three items copies 3 to 4, then 2 to 3.
        for (lua_Integer i = e; i > pos; i--) {
            Compter(L, pas);
            lua_geti(L, 1, i - 1);
            lua_seti(L, 1, i);
        }
        break;
    default:
        return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, pos);
    return 0;
}

int Remove(lua_State* L) {
    std::int64_t& pas = Pas(L);
    const lua_Integer taille = Longueur(L, 1, kLire | kEcrire);
    lua_Integer pos = luaL_optinteger(L, 2, taille);
    // The place just after the last item is accepted too. A position equal to the size skips the
    // test, so an empty table takes its default position 0.
    if (pos != taille)
        luaL_argcheck(L, lua_Unsigned(pos) - 1u <= lua_Unsigned(taille), 2, "position out of bounds");
    // The removed value stays at the bottom of what follows and is the one returned.
    lua_geti(L, 1, pos);
    for (; pos < taille; pos++) {
        Compter(L, pas);
        lua_geti(L, 1, pos + 1);
        lua_seti(L, 1, pos);
    }
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

int Move(lua_State* L) {
    std::int64_t& pas = Pas(L);
    const lua_Integer f = luaL_checkinteger(L, 2);
    const lua_Integer e = luaL_checkinteger(L, 3);
    const lua_Integer t = luaL_checkinteger(L, 4);
    const int tt = !lua_isnoneornil(L, 5) ? 5 : 1;
    VerifierTable(L, 1, kLire);
    VerifierTable(L, tt, kEcrire);
    if (e >= f) {
        // These two tests come before the arithmetic they protect: the number of items and the
        // last destination must both fit in a Lua integer.
        luaL_argcheck(L, f > 0 || e < LUA_MAXINTEGER + f, 3, "too many elements to move");
        const lua_Integer n = e - f + 1;
        luaL_argcheck(L, t <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
        // Ascending order is right unless the destination starts inside the source range of the
        // same table. Moving 1 to 3 onto 2 must go down, copying 3 to 4, 2 to 3 and 1 to 2, or the
        // first item would fill them all.
        if (t > e || t <= f || (tt != 1 && !lua_compare(L, 1, tt, LUA_OPEQ))) {
            for (lua_Integer i = 0; i < n; i++) {
                Compter(L, pas);
                lua_geti(L, 1, f + i);
                lua_seti(L, tt, t + i);
            }
        } else {
            for (lua_Integer i = n - 1; i >= 0; i--) {
                Compter(L, pas);
                lua_geti(L, 1, f + i);
                lua_seti(L, tt, t + i);
            }
        }
    }
    lua_pushvalue(L, tt);
    return 1;
}

void AjouterChamp(lua_State* L, luaL_Buffer* b, lua_Integer k, std::size_t lsep, std::int64_t& pas) {
    lua_geti(L, 1, k);
    // Numbers are accepted as well, and luaL_addvalue() writes them as text.
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid value (at index %I) in table for 'concat'", static_cast<LUAI_UACINT>(k));
    Compter(L, pas, 1 + std::int64_t((lua_rawlen(L, -1) + lsep) / kOctetsParPas));
    luaL_addvalue(b);
}

// table.concat as Lua's, counting each item and its bytes: an item that a metamethod makes empty
// still counts.
int Concat(lua_State* L) {
    std::int64_t& pas = Pas(L);
    lua_Integer dernier = Longueur(L, 1, kLire);
    std::size_t lsep;
    const char* sep = luaL_optlstring(L, 2, "", &lsep);
    lua_Integer i = luaL_optinteger(L, 3, 1);
    dernier = luaL_optinteger(L, 4, dernier);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    // Stops before the last item, which gets no separator. Treating it apart also keeps `i` from
    // being raised beyond the largest integer. A range that is empty from the start gives an empty
    // string.
    for (; i < dernier; i++) {
        AjouterChamp(L, &b, i, lsep, pas);
        luaL_addlstring(&b, sep, lsep);
    }
    if (i == dernier)
        AjouterChamp(L, &b, i, lsep, pas);
    luaL_pushresult(&b);
    return 1;
}

// table.sort as Lua's: quicksort with a pivot drawn at random for large ranges, each comparison
// counted.
using Indice = unsigned int;
// Ranges shorter than this take their middle item as pivot.
constexpr Indice kLimiteHasard = 100u;

unsigned int Hasard() {
    const std::clock_t c = std::clock();
    const std::time_t t = std::time(nullptr);
    return unsigned(c) + unsigned(t);
}

// Stores the top value at `i` and the one below it at `j`, removing both. Values read in the order
// `i`, `j` are thus exchanged.
void Poser2(lua_State* L, Indice i, Indice j) {
    lua_seti(L, 1, i);
    lua_seti(L, 1, j);
}

// Two long strings cost their bytes to compare, on the collation's slow path too.
std::int64_t PoidsComparaison(lua_State* L, int a, int b) {
    // Two strings of 640 bytes cost 1 + 1280 / 64 = 21 steps; other pairs cost one.
    if (lua_type(L, a) != LUA_TSTRING || lua_type(L, b) != LUA_TSTRING)
        return 1;
    return 1 + std::int64_t((lua_rawlen(L, a) + lua_rawlen(L, b)) / kOctetsParPas);
}

int Comparer(lua_State* L, std::int64_t& pas, int a, int b) {
    Compter(L, pas, PoidsComparaison(L, a, b));
    if (lua_isnil(L, 2))
        return lua_compare(L, a, b, LUA_OPLT);
    lua_pushvalue(L, 2);
    // Both indices must be negative, counted from the top. Each push moves the values one further
    // down: the function shifts `a` by one, and the function with the first argument shifts `b` by
    // two.
    lua_pushvalue(L, a - 1);
    lua_pushvalue(L, b - 2);
    lua_call(L, 2, 1);
    const int r = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return r;
}

// Expects the pivot on top of the stack and also stored at `haut - 1`, with the items at `bas` and
// `haut` already on their right sides. Returns the pivot's final place, with no value left on the
// stack.
Indice Partager(lua_State* L, std::int64_t& pas, Indice bas, Indice haut) {
    Indice i = bas;
    Indice j = haut - 1;
    for (;;) {
        while (lua_geti(L, 1, ++i), Comparer(L, pas, -1, -2)) {
            // A consistent order stops at the pivot at the latest, since it is not less than
            // itself. Going on would mean reading outside the range, so the comparison function is
            // blamed.
            if (i == haut - 1)
                luaL_error(L, "invalid order function for sorting");
            lua_pop(L, 1);
        }
        while (lua_geti(L, 1, --j), Comparer(L, pas, -3, -1)) {
            if (j < i)
                luaL_error(L, "invalid order function for sorting");
            lua_pop(L, 1);
        }
        // Once the two scans have crossed, the item at `i` goes to `haut - 1` and the pivot takes
        // its place.
        if (j < i) {
            lua_pop(L, 1);
            Poser2(L, haut - 1, i);
            return i;
        }
        Poser2(L, i, j);
    }
}

// Picks from the middle half of the range: for 1 to 201 the quarter is 50 and the result lies
// between 51 and 150. The range must span at least 4, or the remainder would divide by zero; the
// caller's limit of 100 sees to it.
Indice ChoisirPivot(Indice bas, Indice haut, unsigned int hasard) {
    const Indice quart = (haut - bas) / 4;
    return hasard % (quart * 2) + (bas + quart);
}

void TrierAux(lua_State* L, std::int64_t& pas, Indice bas, Indice haut, unsigned int hasard) {
    while (bas < haut) {
        lua_geti(L, 1, bas);
        lua_geti(L, 1, haut);
        // The first, middle and last items are put in order before partitioning. This makes the
        // middle one a fair pivot and gives Partager() a stop at each end; ranges of two or three
        // items are finished by it.
        if (Comparer(L, pas, -1, -2))
            Poser2(L, bas, haut);
        else
            lua_pop(L, 2);
        if (haut - bas == 1)
            break;
        Indice p =
            (haut - bas < kLimiteHasard || hasard == 0) ? (bas + haut) / 2 : ChoisirPivot(bas, haut, hasard);
        lua_geti(L, 1, p);
        lua_geti(L, 1, bas);
        if (Comparer(L, pas, -2, -1)) {
            Poser2(L, p, bas);
        } else {
            lua_pop(L, 1);
            lua_geti(L, 1, haut);
            if (Comparer(L, pas, -1, -2))
                Poser2(L, p, haut);
            else
                lua_pop(L, 2);
        }
        if (haut - bas == 2)
            break;
        // One copy of the pivot is exchanged with the item at `haut - 1`; the other stays on the
        // stack for Partager().
        lua_geti(L, 1, p);
        lua_pushvalue(L, -1);
        lua_geti(L, 1, haut - 1);
        Poser2(L, p, haut - 1);
        p = Partager(L, pas, bas, haut);
        Indice n;
        // The smaller part is sorted by a nested call and the larger one by the loop, so the depth
        // grows with the logarithm of the size even when the parts are uneven.
        if (p - bas < haut - p) {
            TrierAux(L, pas, bas, p - 1, hasard);
            n = p - bas;
            bas = p + 1;
        } else {
            TrierAux(L, pas, p + 1, haut, hasard);
            n = haut - p;
            haut = p - 1;
        }
        // When the part left is more than 128 times larger than the other, the pivots are poor for
        // this data and later ones are drawn at random.
        if ((haut - bas) / 128 > n)
            hasard = Hasard();
    }
}

// table.unpack as Lua's, each item counted. An item that the table lacks is read through its
// metatable, which may take long (a chain of __index tables, a function): the clock is looked at then.
void LireElement(lua_State* L, std::int64_t& pas, bool table, lua_Integer i) {
    if (table) {
        // A value present, or a nil in a table without a metatable, is final and stays on the
        // stack as the result.
        if (lua_rawgeti(L, 1, i) != LUA_TNIL || !lua_getmetatable(L, 1)) {
            Compter(L, pas);
            return;
        }
        // Removes the nil and the metatable before the item is read again, this time through its
        // metamethods.
        lua_pop(L, 2);
    }
    lua_geti(L, 1, i);
    Signaler(L, pas);
}

int Unpack(lua_State* L) {
    std::int64_t& pas = Pas(L);
    lua_Integer i = luaL_optinteger(L, 2, 1);
    // The length is asked for only when no end is given, so a `__len` metamethod is not called
    // needlessly.
    const lua_Integer e = luaL_opt(L, luaL_checkinteger, 3, luaL_len(L, 1));
    if (i > e)
        return 0;
    // One less than the number of items, in unsigned arithmetic so that the widest range does not
    // overflow.
    lua_Unsigned n = lua_Unsigned(e) - lua_Unsigned(i);
    // One more slot than the items: the metatable looked at for an item the table lacks.
    if (n >= unsigned(INT_MAX) - 1u || !lua_checkstack(L, int(++n) + 1))
        return luaL_error(L, "too many results to unpack");
    const bool table = lua_type(L, 1) == LUA_TTABLE;
    // The last item is read apart, which keeps `i` from going past the largest integer.
    for (; i < e; i++)
        LireElement(L, pas, table, i);
    LireElement(L, pas, table, e);
    return int(n);
}

int Sort(lua_State* L) {
    std::int64_t& pas = Pas(L);
    const lua_Integer n = Longueur(L, 1, kLire | kEcrire);
    if (n > 1) {
        luaL_argcheck(L, n < INT_MAX, 1, "array too big");
        if (!lua_isnoneornil(L, 2))
            luaL_checktype(L, 2, LUA_TFUNCTION);
        // Leaves the table at index 1 and the function, or nil, at index 2, the places Comparer()
        // and TrierAux() read.
        lua_settop(L, 2);
        // With 0 the pivots start from the middle; TrierAux() turns to random ones if the parts
        // become uneven.
        TrierAux(L, pas, 1, Indice(n), 0);
    }
    return 0;
}

// The library must already be open. Entries with the same names are overwritten and the others
// stay; each new function gets the counter's address as its one upvalue.
void Remplacer(lua_State* L, const char* bibliotheque, const luaL_Reg* fonctions, std::int64_t* pas) {
    lua_getglobal(L, bibliotheque);
    lua_pushlightuserdata(L, pas);
    luaL_setfuncs(L, fonctions, 1);
    lua_pop(L, 1);
}

} // namespace

// Call this after the standard libraries are opened. `pas` is kept as a bare address, so the
// counter must outlive the state's use of these functions.
void RemplacerFonctionsLongues(lua_State* L, ControleBudget controle, std::int64_t* pas) {
    gControle = controle;
    const luaL_Reg chaines[] = {{"find", &Find}, {"match", &Match}, {"gmatch", &Gmatch},
                                {"gsub", &Gsub}, {"rep", &Rep},     {nullptr, nullptr}};
    const luaL_Reg tables[] = {{"insert", &Insert}, {"remove", &Remove}, {"move", &Move},   {"sort", &Sort},
                               {"concat", &Concat}, {"unpack", &Unpack}, {nullptr, nullptr}};
    Remplacer(L, LUA_STRLIBNAME, chaines, pas);
    Remplacer(L, LUA_TABLIBNAME, tables, pas);
}
