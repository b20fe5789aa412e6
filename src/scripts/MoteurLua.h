#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>

struct lua_State;
class EnvListe;

// A compile error as the search window shows it: the line, the code of the error table and its text.
struct ErreurCompilation {
    qint64 ligne = 0;
    qint64 code = 1;
    QString message;
};

// The English message of a compile-error code (167 codes from 1 to 170); empty for a code the table
// lacks.
QString ErrorCodeToString(qint64 code);
// The English text of a compile-warning code (1 to 13); empty for another code.
QString WarningCodeToString(qint64 code);

// Runs one search program at a time in a sandboxed Lua 5.4 state: base (without dofile, loadfile,
// load, require), string (without dump), table, math and utf8; text chunks only; a memory cap and an
// instruction and time limit. The context's properties and mrt_ operations are globals.
// The limits hold everywhere a program can reach: the string and table functions that can run long
// inside one call count their steps and bytes, the clock is looked at more often while a long string
// or table lives, the metatable of strings cannot be changed, finalizers (__gc) are refused, neither an error
// handler nor a close method (__close) runs once the program is being stopped, and the cap counts what the
// context keeps for the program and the copies an operation makes. The clock stands still while a message box
// waits for the user, for a few boxes a run: the boxes after those are not shown.
class MoteurLua {
public:
    struct Limites {
        qint64 octets = 64 * 1024 * 1024;
        qint64 instructions = 500'000'000;
        qint64 millisecondes = 3000;
    };
    static constexpr int kMessagesParExecution = 5;
    enum class Resultat { Fini, ErreurExecution, DejaEnCours, NonCompile };

    explicit MoteurLua(EnvListe& env);
    MoteurLua(EnvListe& env, Limites limites);
    ~MoteurLua();
    MoteurLua(const MoteurLua&) = delete;
    MoteurLua& operator=(const MoteurLua&) = delete;

    // Replaces the program and compiles it in a fresh state. False with the error when it does not.
    bool Compiler(const QString& programme, ErreurCompilation* erreur = nullptr);
    // Runs the compiled program to its end; the run-time error's message in `message`.
    Resultat Executer(QString* message = nullptr);
    bool EnCours() const { return enCours_; }
    // The last run was stopped by the time or memory limit.
    bool ArreteParLimite() const { return tropLong_ || tropGros_; }

    // Lua's own compile message mapped onto the table: code and line.
    static ErreurCompilation TraduireErreur(const QString& messageLua);

private:
    static void* allouer(void* ud, void* ptr, size_t ancienne, size_t nouvelle);
    static void crochet(lua_State* L, struct lua_Debug* ar);
    static int appel(lua_State* L);
    static int lireGlobal(lua_State* L);
    static int pcallGarde(lua_State* L);
    static int xpcallGarde(lua_State* L);
    static int ecrireGlobal(lua_State* L);
    static int setmetatableGarde(lua_State* L);
    static int refuserMetatableChaines(lua_State* L);
    static int ouvrirBibliotheques(lua_State* L);
    static int gestionnaireGarde(lua_State* L);
    static void controler(lua_State* L, std::int64_t pas);
    // Instructions between two looks at the clock: fewer while a large block lives, since one
    // instruction on a long string (a comparison, a concatenation) takes time in proportion.
    int pasVoulu() const;
    void changerPas(lua_State* L, int pas);
    // The time or the instructions are spent.
    bool horsDelai() const;
    // True when the program is being stopped, a guarded call or the run having ended with `statut`: a
    // memory error stops it.
    bool arrete(int statut);
    // Raises the runaway error when the time or the instructions are spent.
    void verifierTemps(lua_State* L);
    // The run's time, in milliseconds of the processor's work for it: a busy machine does not stop a program
    // that other programs slow down.
    qint64 ecoule() const { return TempsProcesseur() - debut_ - pauses_; }
    static qint64 TempsProcesseur();
    void fermer();
    void preparer();

    EnvListe& env_;
    Limites limites_;
    lua_State* L_ = nullptr;
    bool compile_ = false;
    bool enCours_ = false;
    qint64 octets_ = 0;
    qint64 instructions_ = 0;
    bool tropLong_ = false;
    bool tropGros_ = false;
    qint64 debut_ = 0;
    qint64 pauses_ = 0;                // time spent waiting for the user
    int messages_ = 0;                 // boxes shown in this run
    qint64 hote_ = 0;                  // what the context keeps for the program, counted into the cap
    std::array<int, 64> grosBlocs_{};  // live blocks of 32 KB or more, by power of two of their size
    int pas_ = 1000;                   // the hook's current count
    qint64 octetsDepuisControle_ = 0;  // allocated since the allocator last looked at the clock
    std::int64_t pasBibliotheque_ = 0; // steps of the guarded library functions not yet reported
    // Results of an operation, pushed once the C++ work is over (a Lua error must never skip a
    // destructor).
    QVariantList retours_;
    QByteArray erreurAppel_;
};
