#include "scripts/MoteurLua.h"

#include "core/lsRechercheInternet.h"
#include "scripts/BibliothequeGardee.h"
#include "scripts/EnvListe.h"
#include "scripts/lsScripts.h"

#include <QHash>
#include <QRegularExpression>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct CodeTexte {
    qint64 code;
    const char* texte;
};

constexpr CodeTexte kErreurs[] = {
#include "scripts/ErreursCompilation.inc"
};

constexpr CodeTexte kAvertissements[] = {
    {1, "This item is deprecated."},
    {2, "This item is deprecated, but has a replacement."},
    {3, "Old-style constructor methods are no longer supported.  You should use \"Constructor\" instead."},
    {4, "Unknown pragma name."},
    {5,
     "Converting between types causes a possible loss of precision, which can lead to unexpected results."},
    {6, "Converting between types causes the sign information to be lost, which can lead to unexpected "
        "results."},
    {7,
     "Performing this comparison on floating-point values can yield unexpected results due to their inexact "
     "binary representation."},
    {8, "Custom warning created using \"Warning\" pragma."},
    {9, "This local variable is unused."},
    {10, "This method parameter is unused."},
    {11, "This event parameter is unused."},
    {12, "This property shadows one declared in a superclass."},
    {13, "This property shadows one declared in a superclass."},
};

template <std::size_t N> const QHash<qint64, QString>& Table(const CodeTexte (&entrees)[N]) {
    static const QHash<qint64, QString> table = [&] {
        QHash<qint64, QString> t;
        for (const CodeTexte& e : entrees)
            t.insert(e.code, QString::fromUtf8(e.texte));
        return t;
    }();
    return table;
}

// The operations offered to the programs, in the context's order.
enum Op {
    AfficheMessage,
    DernierTitre,
    EncodagePage,
    EncodeURL,
    HeaderDetail,
    HeaderListe,
    MemoriseDernierTitre,
    MemoriseTitre,
    MemoriseValeur,
    MotsCles,
    NombreLignes,
    ParametreDetail,
    Recherche,
    RequeteDetail,
    RequeteDetailSuite,
    RequeteImage,
    RequeteListe,
    RequetePageSuivanteListe,
    SansAccent,
    Valeur,
    ValeurLigne,
};

struct Operation {
    const char* nom;
    const char* arguments; // s text, i integer, b Boolean; Recherche is told apart by its arguments
};

constexpr Operation kOperations[] = {
    {"mrt_AfficheMessage", "s"},       {"mrt_DernierTitre", ""},
    {"mrt_EncodagePage", "s"},         {"mrt_EncodeURL", "s"},
    {"mrt_HeaderDetail", "ss"},        {"mrt_HeaderListe", "ss"},
    {"mrt_MemoriseDernierTitre", "s"}, {"mrt_MemoriseTitre", "ss"},
    {"mrt_MemoriseValeur", "ss"},      {"mrt_MotsCles", ""},
    {"mrt_NombreLignes", ""},          {"mrt_ParametreDetail", ""},
    {"mrt_Recherche", nullptr},        {"mrt_RequeteDetail", "ss"},
    {"mrt_RequeteDetailSuite", "sss"}, {"mrt_RequeteImage", "ss"},
    {"mrt_RequeteListe", "ss"},        {"mrt_RequetePageSuivanteListe", "sss"},
    {"mrt_SansAccent", "s"},           {"mrt_Valeur", "s"},
    {"mrt_ValeurLigne", "i"},
};

constexpr const char* kProprietes[] = {"Encodage",         "mrt_IdentifiantDetail", "mrt_InclureNotes",
                                       "mrt_InclureRoles", "mrt_IndexRecherche",    "mrt_Radio"};

int Propriete(const char* nom) {
    for (int i = 0; i < int(std::size(kProprietes)); ++i) {
        if (std::strcmp(nom, kProprietes[i]) == 0)
            return i;
    }
    return -1;
}

// Plain-C view of one argument, taken before any C++ object exists in the calling frame.
struct Argument {
    const char* s = nullptr;
    size_t l = 0;
    lua_Integer i = 0;
    int b = 0;
};

QString Texte(const Argument& a) {
    return QString::fromUtf8(a.s, qsizetype(a.l));
}

// Does the operation's work. Results go to `retours` (text as UTF-8 bytes, integers, Booleans); a
// refusal puts its message in `erreur`. Touches no Lua state.
void Realiser(EnvListe& env, int op, const char* forme, const Argument* a, QVariantList& retours,
              QByteArray& erreur) {
    QString refus;
    switch (op) {
    case AfficheMessage:
        env.mrt_AfficheMessage(Texte(a[0]));
        break;
    case DernierTitre:
        retours.append(env.mrt_DernierTitre().toUtf8());
        break;
    case EncodagePage:
        env.mrt_EncodagePage(Texte(a[0]));
        break;
    case EncodeURL:
        retours.append(EnvListe::mrt_EncodeURL(Texte(a[0])).toUtf8());
        break;
    case HeaderDetail:
        refus = env.mrt_HeaderDetail(Texte(a[0]), Texte(a[1]));
        break;
    case HeaderListe:
        refus = env.mrt_HeaderListe(Texte(a[0]), Texte(a[1]));
        break;
    case MemoriseDernierTitre:
        env.mrt_MemoriseDernierTitre(Texte(a[0]));
        break;
    case MemoriseTitre:
        env.mrt_MemoriseTitre(Texte(a[0]), Texte(a[1]));
        break;
    case MemoriseValeur:
        env.mrt_MemoriseValeur(Texte(a[0]), Texte(a[1]));
        break;
    case MotsCles:
        retours.append(env.mrt_MotsCles().toUtf8());
        break;
    case NombreLignes:
        retours.append(env.mrt_NombreLignes());
        break;
    case ParametreDetail:
        retours.append(env.mrt_ParametreDetail().toUtf8());
        break;
    case Recherche:
        if (std::strcmp(forme, "sib") == 0)
            retours.append(env.mrt_Recherche(Texte(a[0]), a[1].i, a[2].b != 0));
        else if (std::strcmp(forme, "siib") == 0)
            retours.append(env.mrt_Recherche(Texte(a[0]), a[1].i, a[2].i, a[3].b != 0));
        else
            retours.append(env.mrt_Recherche(Texte(a[0]), a[1].i, Texte(a[2]), a[3].b != 0));
        break;
    case RequeteDetail:
        refus = env.mrt_RequeteDetail(Texte(a[0]), Texte(a[1]));
        break;
    case RequeteDetailSuite:
        refus = env.mrt_RequeteDetailSuite(Texte(a[0]), Texte(a[1]), Texte(a[2]));
        break;
    case RequeteImage:
        refus = env.mrt_RequeteImage(Texte(a[0]), Texte(a[1]));
        break;
    case RequeteListe:
        refus = env.mrt_RequeteListe(Texte(a[0]), Texte(a[1]));
        break;
    case RequetePageSuivanteListe:
        refus = env.mrt_RequetePageSuivanteListe(Texte(a[0]), Texte(a[1]), Texte(a[2]));
        break;
    case SansAccent: {
        // In pieces, so that a huge text cannot outlast the run: each character folds on its own.
        constexpr qsizetype kMorceau = 64 * 1024;
        const QString texte = Texte(a[0]);
        QString resultat;
        resultat.reserve(texte.size());
        for (qsizetype i = 0; i < texte.size(); i += kMorceau) {
            if (env.Interrompre && env.Interrompre())
                break;
            resultat += EnvListe::mrt_SansAccent(texte.mid(i, kMorceau));
        }
        retours.append(resultat.toUtf8());
        break;
    }
    case Valeur:
        retours.append(env.mrt_Valeur(Texte(a[0])).toUtf8());
        break;
    case ValeurLigne:
        retours.append(env.mrt_ValeurLigne(a[0].i).toUtf8());
        break;
    default:
        break;
    }
    erreur = refus.toUtf8();
}

void LireProprietes(const EnvListe& env, int p, QVariantList& retours) {
    switch (p) {
    case 0:
        retours.append(env.Encodage.toUtf8());
        break;
    case 1:
        retours.append(env.mrt_IdentifiantDetail.toUtf8());
        break;
    case 2:
        retours.append(env.mrt_InclureNotes);
        break;
    case 3:
        retours.append(env.mrt_InclureRoles);
        break;
    case 4:
        retours.append(env.mrt_IndexRecherche);
        break;
    default:
        retours.append(env.mrt_Radio.toUtf8());
        break;
    }
}

void EcrireProprietes(EnvListe& env, int p, const Argument& a) {
    switch (p) {
    case 0:
        env.Encodage = Texte(a);
        break;
    case 1:
        env.mrt_IdentifiantDetail = Texte(a);
        break;
    case 2:
        env.mrt_InclureNotes = a.b != 0;
        break;
    case 3:
        env.mrt_InclureRoles = a.b != 0;
        break;
    case 4:
        env.mrt_IndexRecherche = a.i;
        break;
    default:
        env.mrt_Radio = Texte(a);
        break;
    }
}

// Pushes the results kept by the engine; only references to its members are alive here.
int Pousser(lua_State* L, const QVariantList& retours) {
    for (const QVariant& v : retours) {
        switch (v.typeId()) {
        case QMetaType::Bool:
            lua_pushboolean(L, v.toBool() ? 1 : 0);
            break;
        case QMetaType::LongLong:
            lua_pushinteger(L, v.toLongLong());
            break;
        default: {
            const QByteArray& octets = *static_cast<const QByteArray*>(v.constData());
            lua_pushlstring(L, octets.constData(), size_t(octets.size()));
            break;
        }
        }
    }
    return int(retours.size());
}

MoteurLua* Moteur(lua_State* L) {
    return *static_cast<MoteurLua**>(lua_getextraspace(L));
}

// What an operation that appends adds to what the context keeps, at most; -1 for one that may
// replace what the context kept, after which the context is counted again.
qint64 Ajout(int op, const Argument* a) {
    const auto poids = [](const Argument& x) { return 2 * qint64(x.l) + 32; };
    switch (op) {
    case MemoriseTitre:
        return poids(a[0]) + poids(a[1]);
    case HeaderDetail:
    case HeaderListe:
    case MemoriseDernierTitre:
    case MemoriseValeur:
    case RequeteDetailSuite:
        return -1;
    default:
        return 0;
    }
}

constexpr int kPasCrochet = 1000;
// Blocks from 2^kClasseGrosBloc bytes up change how often the hook comes.
constexpr int kClasseGrosBloc = 15;
// The instructions between two hooks go through 2^26 bytes (64 MB) at most, if each goes through the
// largest block.
constexpr int kClasseOctetsParCrochet = 26;
// Bytes allocated between two looks at the clock.
constexpr qint64 kOctetsEntreControles = 1024 * 1024;

int Classe(size_t taille) {
    return int(std::bit_width(taille)) - 1;
}

} // namespace

QString ErrorCodeToString(qint64 code) {
    return Table(kErreurs).value(code);
}

QString WarningCodeToString(qint64 code) {
    return Table(kAvertissements).value(code);
}

MoteurLua::MoteurLua(EnvListe& env) : MoteurLua(env, Limites{}) {}

MoteurLua::MoteurLua(EnvListe& env, Limites limites) : env_(env), limites_(limites) {}

MoteurLua::~MoteurLua() {
    fermer();
}

void MoteurLua::fermer() {
    if (L_)
        lua_close(L_);
    L_ = nullptr;
    compile_ = false;
}

void* MoteurLua::allouer(void* ud, void* ptr, size_t ancienne, size_t nouvelle) {
    auto* m = static_cast<MoteurLua*>(ud);
    const qint64 avant = ptr ? qint64(ancienne) : 0;
    if (nouvelle == 0) {
        std::free(ptr);
        m->octets_ -= avant;
        if (avant >> kClasseGrosBloc)
            --m->grosBlocs_[Classe(size_t(avant))];
        return nullptr;
    }
    // A refusal is no stop yet: Lua may collect its garbage and ask again. Only the memory error that
    // reaches a guarded call or the run's end stops the program (see arrete).
    if (qint64(nouvelle) > avant && m->octets_ + (qint64(nouvelle) - avant) + m->hote_ > m->limites_.octets)
        return nullptr;
    // One library call can build a long result (string.format, upper, a long concatenation): its
    // growth looks at the clock, so that the call ends soon after the time is spent.
    if (qint64(nouvelle) > avant && m->enCours_) {
        m->octetsDepuisControle_ += qint64(nouvelle) - avant;
        if (m->octetsDepuisControle_ >= kOctetsEntreControles) {
            m->octetsDepuisControle_ = 0;
            if (m->horsDelai()) {
                m->tropLong_ = true;
                if (m->L_)
                    m->changerPas(m->L_, 1);
                return nullptr;
            }
        }
    }
    void* nouveau = std::realloc(ptr, nouvelle);
    if (!nouveau)
        return nullptr;
    m->octets_ += qint64(nouvelle) - avant;
    if (avant >> kClasseGrosBloc)
        --m->grosBlocs_[Classe(size_t(avant))];
    if (nouvelle >> kClasseGrosBloc) {
        ++m->grosBlocs_[Classe(nouvelle)];
        // The instructions that follow may work on this block: the hook comes sooner from now on.
        if (m->enCours_ && m->L_) {
            if (const int pas = m->pasVoulu(); pas < m->pas_)
                m->changerPas(m->L_, pas);
        }
    }
    return nouveau;
}

int MoteurLua::pasVoulu() const {
    for (int c = int(grosBlocs_.size()) - 1; c >= kClasseGrosBloc; --c) {
        if (grosBlocs_[size_t(c)] > 0)
            return c + 1 >= kClasseOctetsParCrochet
                       ? 1
                       : std::min(kPasCrochet, 1 << (kClasseOctetsParCrochet - c - 1));
    }
    return kPasCrochet;
}

// Lua allows this anywhere, a hook or an allocation included: it only sets the count and the traps.
void MoteurLua::changerPas(lua_State* L, int pas) {
    pas_ = pas;
    lua_sethook(L, &MoteurLua::crochet, LUA_MASKCOUNT, pas);
}

bool MoteurLua::horsDelai() const {
    return instructions_ > limites_.instructions || ecoule() > limites_.millisecondes;
}

void MoteurLua::verifierTemps(lua_State* L) {
    if (tropLong_ || horsDelai()) {
        tropLong_ = true;
        // Lua still calls the close methods of the variables left on the way out: from now on each
        // instruction raises the error again, so that each of them stops at its first.
        changerPas(L, 1);
        erreurAppel_ = lsScripts::kScriptTropLong().toUtf8();
        luaL_error(L, "%s", erreurAppel_.constData());
    }
}

void MoteurLua::crochet(lua_State* L, lua_Debug*) {
    MoteurLua* m = Moteur(L);
    m->instructions_ += m->pas_;
    m->verifierTemps(L);
    if (const int pas = m->pasVoulu(); pas != m->pas_)
        m->changerPas(L, pas);
}

void MoteurLua::controler(lua_State* L, std::int64_t pas) {
    MoteurLua* m = Moteur(L);
    m->instructions_ += pas;
    m->verifierTemps(L);
}

int MoteurLua::appel(lua_State* L) {
    MoteurLua* m = Moteur(L);
    const int op = int(lua_tointeger(L, lua_upvalueindex(1)));
    const int n = lua_gettop(L);
    char forme[5] = {0, 0, 0, 0, 0};
    const char* attendu = kOperations[op].arguments;
    if (!attendu) {
        // mrt_Recherche (text, start, exact), (text, start, end line, exact), (text, start, end text, exact)
        if (n <= 3)
            attendu = "sib";
        else
            attendu = lua_type(L, 3) == LUA_TSTRING ? "sisb" : "siib";
    }
    std::strncpy(forme, attendu, 4);
    Argument a[4];
    // The copies an operation makes of its texts (as UTF-16, and its result) count while it runs.
    qint64 copies = 0;
    for (int k = 0; forme[k] != 0; ++k) {
        if (forme[k] == 's') {
            a[k].s = luaL_checklstring(L, k + 1, &a[k].l);
            copies += 6 * qint64(a[k].l) + 64;
        } else if (forme[k] == 'i') {
            a[k].i = luaL_checkinteger(L, k + 1);
        } else {
            a[k].b = lua_toboolean(L, k + 1);
        }
    }
    if (op == AfficheMessage && m->messages_ >= kMessagesParExecution)
        return 0;
    if (m->octets_ + m->hote_ + copies > m->limites_.octets) {
        m->tropGros_ = true;
        m->erreurAppel_ = lsScripts::kScriptTropGros().toUtf8();
        return luaL_error(L, "%s", m->erreurAppel_.constData());
    }
    m->retours_.clear();
    m->erreurAppel_.clear();
    const qint64 debut = TempsProcesseur();
    const qint64 requetes = m->env_.octetsRequetes;
    Realiser(m->env_, op, forme, a, m->retours_, m->erreurAppel_);
    if (op == AfficheMessage) {
        // The user's reading time is not the program's.
        m->pauses_ += TempsProcesseur() - debut;
        ++m->messages_;
    }
    if (const qint64 ajout = Ajout(op, a); ajout < 0)
        m->hote_ = m->env_.Retenus();
    else
        m->hote_ += ajout + qMax<qint64>(0, m->env_.octetsRequetes - requetes);
    if (m->octets_ + m->hote_ > m->limites_.octets) {
        m->tropGros_ = true;
        m->erreurAppel_ = lsScripts::kScriptTropGros().toUtf8();
        return luaL_error(L, "%s", m->erreurAppel_.constData());
    }
    m->verifierTemps(L);
    if (!m->erreurAppel_.isEmpty()) {
        lua_pushlstring(L, m->erreurAppel_.constData(), size_t(m->erreurAppel_.size()));
        return lua_error(L);
    }
    return Pousser(L, m->retours_);
}

namespace {

// What a guarded call gives back: the stop of a runaway program goes on up; otherwise false and the
// error, or true and the results, true taking the place of the message handler at 1 when there is one.
int FinAppelGarde(lua_State* L, int statut, bool arrete, bool gestionnaire) {
    if (arrete)
        return lua_error(L);
    if (statut != LUA_OK) {
        lua_pushboolean(L, 0);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushboolean(L, 1);
    if (gestionnaire)
        lua_replace(L, 1);
    else
        lua_insert(L, 1);
    return lua_gettop(L);
}

} // namespace

// pcall and xpcall that do not catch the stop of a runaway program: past its time, or out of memory.
int MoteurLua::pcallGarde(lua_State* L) {
    MoteurLua* m = Moteur(L);
    luaL_checkany(L, 1);
    const int statut = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
    return FinAppelGarde(L, statut, m->arrete(statut), false);
}

// The program's error handler, skipped once the program is being stopped: Lua runs it with the
// hook off after an error raised by the hook.
int MoteurLua::gestionnaireGarde(lua_State* L) {
    MoteurLua* m = Moteur(L);
    if (m->tropLong_ || m->tropGros_)
        return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int MoteurLua::xpcallGarde(lua_State* L) {
    MoteurLua* m = Moteur(L);
    const int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, &MoteurLua::gestionnaireGarde, 1);
    lua_replace(L, 2);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_replace(L, 1);
    lua_replace(L, 2);
    const int statut = lua_pcall(L, n - 2, LUA_MULTRET, 1);
    return FinAppelGarde(L, statut, m->arrete(statut), true);
}

bool MoteurLua::arrete(int statut) {
    if (statut == LUA_ERRMEM)
        tropGros_ = true;
    return tropLong_ || tropGros_;
}

int MoteurLua::lireGlobal(lua_State* L) {
    MoteurLua* m = Moteur(L);
    const int p = lua_type(L, 2) == LUA_TSTRING ? Propriete(lua_tostring(L, 2)) : -1;
    if (p < 0) {
        lua_pushnil(L);
        return 1;
    }
    m->retours_.clear();
    LireProprietes(m->env_, p, m->retours_);
    return Pousser(L, m->retours_);
}

int MoteurLua::ecrireGlobal(lua_State* L) {
    MoteurLua* m = Moteur(L);
    const int p = lua_type(L, 2) == LUA_TSTRING ? Propriete(lua_tostring(L, 2)) : -1;
    if (p < 0) {
        lua_rawset(L, 1);
        return 0;
    }
    Argument a;
    if (p == 2 || p == 3)
        a.b = lua_toboolean(L, 3);
    else if (p == 4)
        a.i = luaL_checkinteger(L, 3);
    else
        a.s = luaL_checklstring(L, 3, &a.l);
    if (m->octets_ + m->hote_ + 4 * qint64(a.l) > m->limites_.octets) {
        m->tropGros_ = true;
        m->erreurAppel_ = lsScripts::kScriptTropGros().toUtf8();
        return luaL_error(L, "%s", m->erreurAppel_.constData());
    }
    EcrireProprietes(m->env_, p, a);
    if (a.s)
        m->hote_ = m->env_.Retenus();
    return 0;
}

// Finalizers are refused: Lua runs them with the hook off, where no limit could stop them.
int MoteurLua::setmetatableGarde(lua_State* L) {
    MoteurLua* m = Moteur(L);
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL) {
            m->erreurAppel_ = lsScripts::kFinaliseurRefuse().toUtf8();
            return luaL_error(L, "%s", m->erreurAppel_.constData());
        }
        lua_pop(L, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// The metatable of strings is shared by every string: a library function set as one of its metamethods
// would run inside the library's counted calls, uncounted. A script sees a guard that reads through to
// it and refuses every change.
int MoteurLua::refuserMetatableChaines(lua_State* L) {
    MoteurLua* m = Moteur(L);
    m->erreurAppel_ = lsScripts::kMetatableChainesProtegee().toUtf8();
    return luaL_error(L, "%s", m->erreurAppel_.constData());
}

// Opens the libraries and sets the globals; run in protected mode, since each step allocates.
int MoteurLua::ouvrirBibliotheques(lua_State* L) {
    const luaL_Reg bibliotheques[] = {{LUA_GNAME, luaopen_base},
                                      {LUA_STRLIBNAME, luaopen_string},
                                      {LUA_TABLIBNAME, luaopen_table},
                                      {LUA_MATHLIBNAME, luaopen_math},
                                      {LUA_UTF8LIBNAME, luaopen_utf8}};
    for (const luaL_Reg& b : bibliotheques) {
        luaL_requiref(L, b.name, b.func, 1);
        lua_pop(L, 1);
    }
    for (const char* nom : {"dofile", "loadfile", "load", "require", "collectgarbage", "print"}) {
        lua_pushnil(L);
        lua_setglobal(L, nom);
    }
    lua_pushcfunction(L, &MoteurLua::pcallGarde);
    lua_setglobal(L, "pcall");
    lua_pushcfunction(L, &MoteurLua::xpcallGarde);
    lua_setglobal(L, "xpcall");
    lua_getglobal(L, "setmetatable");
    lua_pushcclosure(L, &MoteurLua::setmetatableGarde, 1);
    lua_setglobal(L, "setmetatable");
    RemplacerFonctionsLongues(L, &MoteurLua::controler, &Moteur(L)->pasBibliotheque_);
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &MoteurLua::refuserMetatableChaines);
    lua_setfield(L, -2, "__newindex");
    lua_pushliteral(L, "locked");
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 2);

    for (int op = 0; op < int(std::size(kOperations)); ++op) {
        lua_pushinteger(L, op);
        lua_pushcclosure(L, &MoteurLua::appel, 1);
        lua_setglobal(L, kOperations[op].nom);
    }
    lua_pushglobaltable(L);
    lua_newtable(L);
    lua_pushcfunction(L, &MoteurLua::lireGlobal);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &MoteurLua::ecrireGlobal);
    lua_setfield(L, -2, "__newindex");
    lua_pushliteral(L, "locked");
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    return 0;
}

// No Lua call is made outside protected mode: an allocation refused there would end the process.
// A state that cannot be set up is closed, as too large.
void MoteurLua::preparer() {
    fermer();
    octets_ = 0;
    grosBlocs_.fill(0);
    tropGros_ = false;
    L_ = lua_newstate(&MoteurLua::allouer, this);
    if (!L_)
        return;
    *static_cast<MoteurLua**>(lua_getextraspace(L_)) = this;
    lua_pushcfunction(L_, &MoteurLua::ouvrirBibliotheques);
    if (lua_pcall(L_, 0, 0, 0) != LUA_OK)
        fermer();
}

bool MoteurLua::Compiler(const QString& programme, ErreurCompilation* erreur) {
    if (enCours_) {
        if (erreur)
            *erreur = {0, 1, lsRechercheInternet::kScriptEnCours()};
        return false;
    }
    hote_ = env_.Retenus();
    preparer();
    if (!L_) {
        if (erreur)
            *erreur = {0, 1, lsScripts::kScriptTropGros()};
        return false;
    }
    const QByteArray texte = programme.toUtf8();
    const int r = luaL_loadbufferx(L_, texte.constData(), size_t(texte.size()), "=programme", "t");
    if (r != LUA_OK) {
        const QString message =
            r == LUA_ERRMEM ? lsScripts::kScriptTropGros() : QString::fromUtf8(lua_tostring(L_, -1));
        if (erreur)
            *erreur = TraduireErreur(message);
        fermer();
        return false;
    }
    compile_ = true;
    return true;
}

MoteurLua::Resultat MoteurLua::Executer(QString* message) {
    if (enCours_)
        return Resultat::DejaEnCours;
    if (!compile_ || !L_)
        return Resultat::NonCompile;
    compile_ = false;
    enCours_ = true;
    instructions_ = 0;
    tropLong_ = false;
    tropGros_ = false;
    pauses_ = 0;
    messages_ = 0;
    hote_ = env_.Retenus();
    debut_ = TempsProcesseur();
    octetsDepuisControle_ = 0;
    pasBibliotheque_ = 0;
    env_.Interrompre = [this] { return horsDelai(); };
    changerPas(L_, pasVoulu());
    const int r = lua_pcall(L_, 0, 0, 0);
    env_.Interrompre = {};
    enCours_ = false;
    arrete(r);
    if (r == LUA_OK) {
        fermer();
        return Resultat::Fini;
    }
    QString texte;
    if (tropLong_)
        texte = lsScripts::kScriptTropLong();
    else if (tropGros_)
        texte = lsScripts::kScriptTropGros();
    else if (lua_type(L_, -1) == LUA_TSTRING)
        texte = QString::fromUtf8(lua_tostring(L_, -1));
    else
        texte = QStringLiteral("(error object is not a string)");
    fermer();
    if (message)
        *message = texte;
    return Resultat::ErreurExecution;
}

ErreurCompilation MoteurLua::TraduireErreur(const QString& messageLua) {
    static const QRegularExpression forme(QStringLiteral("^programme:(\\d+): (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    ErreurCompilation e;
    QString texte = messageLua;
    const QRegularExpressionMatch m = forme.match(messageLua);
    if (m.hasMatch()) {
        e.ligne = m.captured(1).toLongLong();
        texte = m.captured(2);
    }
    struct Correspondance {
        const char* motif;
        qint64 code;
    };
    static const Correspondance correspondances[] = {
        {"'then' expected", 86},
        {"'end' expected (to close 'if'", 95},
        {"'end' expected (to close 'for'", 97},
        {"'end' expected (to close 'while'", 98},
        {"'until' expected", 100},
        {"')' expected", 101},
        {"break outside", 103},
        {"attempt to assign to const variable", 115},
        {"no visible label", 168},
    };
    // The code is the table's; the words are Lua's own, which name the language's keywords (the table's
    // speak of "Next" and "Wend") and the line a block opened on.
    e.code = 1;
    for (const Correspondance& c : correspondances) {
        if (texte.contains(QLatin1String(c.motif))) {
            e.code = c.code;
            break;
        }
    }
    e.message = texte;
    return e;
}

qint64 MoteurLua::TempsProcesseur() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}
