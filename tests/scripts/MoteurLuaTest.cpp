#include "scripts/MoteurLua.h"
#include "db/mrtDBRecord.h"
#include "scripts/EnvListe.h"
#include "scripts/lsScripts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <limits>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

// The time limit of a run that only the memory cap or the instruction count may stop: however slow the
// build or loaded the machine, the clock never ends it first.
constexpr qint64 kSansLimiteDeTemps = std::numeric_limits<qint64>::max();

// The CPU time of the calling thread, in milliseconds: what a run costs, whatever else the machine
// is doing.
qint64 TempsProcesseurMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

struct Essai {
    EnvListe env;
    mrtDBRecord record;
    QList<RequeteScript> envoyees;
    MoteurLua moteur;
    explicit Essai(MoteurLua::Limites limites = {}) : moteur(env, limites) {
        env.record = &record;
        env.Envoi = [this](const RequeteScript& r) {
            envoyees.append(r);
            return QString();
        };
    }
    // Compiles and runs; the run-time error's message, or empty text after a normal end.
    QString Lancer(const QString& programme) {
        ErreurCompilation e;
        if (!moteur.Compiler(programme, &e))
            return QStringLiteral("compile: ") + e.message;
        QString message;
        moteur.Executer(&message);
        return message;
    }
};

// The message is Lua's own, which speaks of Lua's keywords and of the line the open block began on.
TEST(MoteurLua, CompileErrorsGiveTheirLineAndTheTableCodeWhereOneMatches) {
    struct Cas {
        const char* programme;
        qint64 ligne;
        qint64 code;
        const char* message; // part of the message
    };
    const Cas cas[] = {
        {"a = 1\nb = 2\nc = = 3", 3, 1, "unexpected symbol"},
        {"a = 1\rb = 2\rc = = 3", 3, 1, "unexpected symbol"}, // programs are held with CR line ends
        {"if a b", 1, 86, "'then' expected"},
        {"if a then\nb = 1\n", 3, 95, "'end' expected (to close 'if' at line 1)"},
        {"a = 1\nfor i = 1, 2 do\n", 3, 97, "'end' expected (to close 'for' at line 2)"},
        {"while true do\na = 1", 2, 98, "'end' expected (to close 'while' at line 1)"},
        {"repeat a = 1", 1, 100, "'until' expected"},
        {"a = ((1)", 1, 101, "')' expected"},
        {"goto nulle", 1, 168, "no visible label 'nulle'"},
        {"a = 1\nbreak", 2, 103, "break outside"},
        {"local x <const> = 1\nx = 2", 2, 115, "attempt to assign to const variable 'x'"},
        {"s = \"open", 1, 1, "unfinished string"},
    };
    for (const Cas& c : cas) {
        Essai e;
        ErreurCompilation erreur;
        EXPECT_FALSE(e.moteur.Compiler(QString::fromUtf8(c.programme), &erreur)) << c.programme;
        EXPECT_EQ(erreur.ligne, c.ligne) << c.programme;
        EXPECT_EQ(erreur.code, c.code) << c.programme;
        EXPECT_TRUE(erreur.message.contains(QString::fromUtf8(c.message))) << erreur.message.toStdString();
    }
}

TEST(MoteurLua, TheErrorTableHolds167CodesAndTheWarningTable13) {
    int erreurs = 0;
    for (qint64 code = 0; code <= 171; ++code)
        erreurs += ErrorCodeToString(code).isEmpty() ? 0 : 1;
    EXPECT_EQ(erreurs, 167);
    for (qint64 absent : {0, 3, 4, 87, 171})
        EXPECT_TRUE(ErrorCodeToString(absent).isEmpty()) << absent;
    EXPECT_EQ(ErrorCodeToString(2), "Type mismatch.");
    EXPECT_EQ(ErrorCodeToString(45), ErrorCodeToString(46));
    EXPECT_EQ(ErrorCodeToString(104), "There is no (%1) block to (%2) here.");
    EXPECT_EQ(WarningCodeToString(12), WarningCodeToString(13));
    EXPECT_TRUE(WarningCodeToString(3).contains("supported.  You"));
    EXPECT_TRUE(WarningCodeToString(0).isEmpty());
    EXPECT_TRUE(WarningCodeToString(14).isEmpty());
}

TEST(MoteurLua, EverySandboxEscapeIsRefused) {
    struct Cas {
        const char* nom;
        const char* programme;
        QString attendu; // part of the error
    };
    const Cas cas[] = {
        {"io", "io.open('/etc/passwd')", "io"},
        {"os", "os.execute('true')", "os"},
        {"load", "load('return 1')()", "load"},
        {"loadstring", "loadstring('return 1')", "loadstring"},
        {"require", "require('os')", "require"},
        {"dofile", "dofile('/etc/passwd')", "dofile"},
        {"loadfile", "loadfile('/etc/passwd')", "loadfile"},
        {"string.dump", "string.dump(function() end)", "dump"},
        {"debug", "debug.getregistry()", "debug"},
        {"package", "package.loadlib('x', 'y')", "package"},
        {"the globals' metatable", "setmetatable(_G, nil)", "protected metatable"},
        {"file request", "mrt_RequeteListe('GET', 'file:///etc/passwd')", "Only http and https"},
        {"file detail request", "mrt_RequeteDetail('GET', 'FILE:///etc/passwd')", "Only http and https"},
        {"ftp image request", "mrt_RequeteImage('GET', 'ftp://127.0.0.1/x')", "Only http and https"},
        {"header with a line break", "mrt_HeaderListe('X-A', 'b\\r\\nHost: ailleurs')", "line break"},
        {"header name with a line break", "mrt_HeaderDetail('X-A\\nB', 'c')", "line break"},
        {"method with a line break", "mrt_RequeteListe('GET / HTTP/1.1\\r\\nX: y', 'http://127.0.0.1/')",
         "The method GET / HTTP/1.1 X: y cannot be used"},
    };
    for (const Cas& c : cas) {
        Essai e;
        const QString message = e.Lancer(QString::fromUtf8(c.programme));
        EXPECT_TRUE(message.contains(c.attendu)) << c.nom << ": " << message.toStdString();
        EXPECT_TRUE(e.envoyees.isEmpty()) << c.nom;
        EXPECT_TRUE(e.env.entetesListe.isEmpty() && e.env.entetesDetail.isEmpty()) << c.nom;
    }
}

TEST(MoteurLua, BytecodeIsRefused) {
    Essai e;
    ErreurCompilation erreur;
    EXPECT_FALSE(e.moteur.Compiler(QString::fromLatin1("\x1bLuaT\x00\x19\x93\r\n\x1a\n", 12), &erreur));
    EXPECT_TRUE(erreur.message.contains("binary")) << erreur.message.toStdString();
}

TEST(MoteurLua, ARunawayProgramIsStoppedWithAClearError) {
    struct Cas {
        const char* nom;
        const char* programme;
        QString attendu;
    };
    const Cas cas[] = {
        {"endless loop", "while true do end", lsScripts::kScriptTropLong()},
        {"endless recursion through pcall", "local function f() pcall(f) f() end f()", QString()},
        {"loop caught by pcall", "while true do pcall(function() while true do end end) end",
         lsScripts::kScriptTropLong()},
        {"loop caught by xpcall",
         "while true do xpcall(function() while true do end end, function(e) return e end) end",
         lsScripts::kScriptTropLong()},
        {"allocation caught by pcall", "while true do pcall(string.rep, 'x', 1e9) end",
         lsScripts::kScriptTropGros()},
        {"growing table", "local t = {} for i = 1, 1e9 do t[i] = i end", lsScripts::kScriptTropGros()},
        {"huge string", "local s = string.rep('x', 1e9)", lsScripts::kScriptTropGros()},
        {"doubling strings", "local s = 'x' while true do s = s .. s end", lsScripts::kScriptTropGros()},
    };
    for (const Cas& c : cas) {
        // A case that the cap must stop gets time enough that a loaded machine cannot stop it first.
        Essai e(MoteurLua::Limites{8 * 1024 * 1024, 50'000'000,
                                   c.attendu == lsScripts::kScriptTropGros() ? kSansLimiteDeTemps : 2000});
        const QString message = e.Lancer(QString::fromUtf8(c.programme));
        EXPECT_FALSE(message.isEmpty()) << c.nom;
        if (!c.attendu.isEmpty()) {
            EXPECT_EQ(message, c.attendu) << c.nom << ": " << message.toStdString();
        }
        // The engine is usable again afterwards.
        EXPECT_EQ(e.Lancer(QStringLiteral("mrt_MemoriseTitre('1', 'apres')")), QString()) << c.nom;
        EXPECT_EQ(e.env.mrt_DernierTitre(), "apres") << c.nom;
    }
}

// The limit holds where Lua's instruction hook does not reach: finalizers, error handlers run
// after a stop, one long call into the string or table library or into an operation.
TEST(MoteurLua, EveryHangingOrOvershootingProgramEndsWithinTheLimit) {
    struct Cas {
        const char* nom;
        const char* programme;
        QString attendu; // empty: either limit
    };
    const QString long_ = lsScripts::kScriptTropLong();
    const QString gros = lsScripts::kScriptTropGros();
    const QString finaliseur = lsScripts::kFinaliseurRefuse();
    const QString metatableChaines = lsScripts::kMetatableChainesProtegee();
    const Cas cas[] = {
        {"loop in a finalizer during the run",
         "setmetatable({}, {__gc = function() while true do end end}) for i = 1, 1e7 do local t = {} end",
         finaliseur},
        {"loop in a finalizer at the close",
         "x = setmetatable({}, {__gc = function() while true do end end})", finaliseur},
        {"finalizer set after the metatable",
         "local mt = {__gc = false} x = setmetatable({}, mt) mt.__gc = function() while true do end end",
         finaliseur},
        // Each close method leaves two variables to close, which Lua closes however the method ended.
        {"close methods that declare closable variables",
         "local obj obj = setmetatable({}, {__close = function() local a <close> = obj local b <close> = obj "
         "end}) local x <close> = obj",
         long_},
        {"close methods that loop",
         "local obj obj = setmetatable({}, {__close = function() local a <close> = obj local b <close> = obj "
         "while true do end end}) local x <close> = obj",
         long_},
        {"close method set after the metatable",
         "local mt = {} local obj = setmetatable({}, mt) "
         "mt.__close = function() local a <close> = obj local b <close> = obj end local x <close> = obj",
         long_},
        {"close methods under pcall",
         "local obj obj = setmetatable({}, {__close = function() local a <close> = obj local b <close> = obj "
         "end}) while true do pcall(function() local x <close> = obj end) end",
         long_},
        {"loop in an xpcall handler", "xpcall(function() error('x') end, function(m) while true do end end)",
         long_},
        {"long handler of a stopped program",
         "xpcall(function() while true do end end, function(m) for i = 1, 1e10 do end return m end)", long_},
        {"handler in a loop",
         "while true do xpcall(function() while true do end end, function(m) for i = 1, 1e10 do end end) end",
         long_},
        {"backtracking find", "string.find(('a'):rep(30), ('a*'):rep(30) .. 'b')", long_},
        {"lazy find", "string.find(string.rep('a', 2000), 'a-a-b')", long_},
        {"three lazy items", "string.find(string.rep('a', 3000), 'a-a-a-b')", long_},
        {"match", "string.match(('a'):rep(3000), '(a-)(a-)a-b')", long_},
        {"gmatch", "for m in string.gmatch(('a'):rep(3000), 'a-a-a-b') do end", long_},
        {"gsub", "string.gsub(('a'):rep(3000), 'a-a-a-b', '')", long_},
        {"method call on a string", "local s = ('a'):rep(3000) s:find('a-a-a-b')", long_},
        {"balanced match", "string.find(('('):rep(3e6), '%b()')", long_},
        {"plain find", "string.find(string.rep('a', 4e6), string.rep('a', 1e5) .. 'b', 1, true)", long_},
        {"find without specials", "string.find(string.rep('a', 4e6), string.rep('a', 1e5) .. 'b')", long_},
        {"table.move", "table.move({}, 1, math.maxinteger - 1, 2)", long_},
        {"table.insert", "table.insert(setmetatable({}, {__len = function() return 1e15 end}), 1, 'x')",
         long_},
        {"table.remove", "table.remove(setmetatable({}, {__len = function() return 1e15 end}), 1)", long_},
        // A metamethod of strings set to a library function would run inside another library call,
        // where no instruction is counted.
        {"unpack through a string find",
         "local hay = ('a'):rep(3e7) getmetatable('').__index = string.find table.unpack(hay, 1, 200000)",
         metatableChaines},
        {"unpack through a string match",
         "local hay = ('a'):rep(65000) getmetatable('').__index = string.match table.unpack(hay, 1, 200000)",
         metatableChaines},
        {"string comparisons through a library function",
         "getmetatable('').__lt = utf8.len local s = ('a'):rep(3e7) local t = {} "
         "for i = 1, 1e5 do t[i] = i % 2 == 0 and s or i end table.sort(t)",
         metatableChaines},
        {"unpack through an index chain",
         "local t = {} for i = 1, 1998 do t = setmetatable({}, {__index = t}) end table.unpack(t, 1, 990000)",
         long_},
        {"table.sort",
         "local t = {} for i = 1, 1e6 do t[i] = (i * 7919) % 1000003 end while true do table.sort(t) end",
         long_},
        {"accent folding of a huge text",
         "local s = string.rep('a', 15e6) while true do mrt_SansAccent(s) end", gros},
        {"accent folding in a loop",
         "local s = string.rep('\xc3\xa9', 1e6) while true do mrt_SansAccent(s) end", long_},
        {"accent folding of the largest text",
         "local s = string.rep('\\xc3\\xa9', 3e6) while true do mrt_SansAccent(s) end", QString()},
        {"searches through a long page", "while true do mrt_Recherche('absent', 1, false) end", long_},
        {"huge titles", "local s = string.rep('x', 8e6) for i = 1, 1000 do mrt_MemoriseTitre(s, s) end",
         gros},
        {"many titles", "local s = string.rep('x', 1e5) for i = 1, 1e6 do mrt_MemoriseTitre(s .. i, s) end",
         gros},
        {"a million headers", "for i = 1, 1e6 do mrt_HeaderListe('X-' .. i, 'v') end", QString()},
        {"huge properties", "local s = string.rep('x', 2e7) while true do mrt_Radio = s end", QString()},
        {"debug messages", "while true do mrt_ValeurLigne(0) end", long_},
    };
    QStringList page;
    for (int i = 0; i < 4'000'000; ++i)
        page << QStringLiteral("<td>");
    for (const Cas& c : cas) {
        // A case that the cap must stop gets time enough that a loaded machine cannot stop it first.
        const qint64 limite = c.attendu == gros ? kSansLimiteDeTemps : 500;
        Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, limite});
        e.env.lignes = page;
        const qint64 debut = TempsProcesseurMs();
        const QString message = e.Lancer(QString::fromUtf8(c.programme));
        EXPECT_LT(TempsProcesseurMs() - debut, (c.attendu == gros ? 500 : limite) + 2500) << c.nom;
        if (c.attendu.isEmpty()) {
            EXPECT_TRUE(message == long_ || message == gros) << c.nom << ": " << message.toStdString();
        } else {
            EXPECT_TRUE(message.contains(c.attendu)) << c.nom << ": " << message.toStdString();
        }
        // What the context kept stays near the cap.
        EXPECT_LT(e.env.Retenus(), 80 * 1024 * 1024) << c.nom;
        EXPECT_LE(e.env.debug.size(), EnvListe::kMessagesDebug) << c.nom;
        // The host answers and the engine runs again.
        bool tour = false;
        QTimer::singleShot(0, [&] { tour = true; });
        QCoreApplication::processEvents();
        EXPECT_TRUE(tour) << c.nom;
        e.env.titres.clear();
        e.env.entetesListe.clear();
        EXPECT_EQ(e.Lancer(QStringLiteral("mrt_MemoriseTitre('1', 'apres')")), QString()) << c.nom;
    }
}

// Looking for a long text in a long line costs the line, not the line times the text: a program that
// searches without end is stopped by its time limit. Searched as Qt searches, each call would take an hour.
TEST(MoteurLua, ALongTextLookedForInALongLineLeavesTheTimeLimitToStopTheProgram) {
    Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, 500});
    e.env.lignes = QStringList{QStringLiteral("<td>"), QString(8'000'000, u'a'), QStringLiteral("</td>")};
    EXPECT_EQ(e.Lancer(QStringLiteral("local s = 'b' .. string.rep('a', 1e5) "
                                      "while true do mrt_Recherche(s, 1, false) end")),
              lsScripts::kScriptTropLong());
    EXPECT_EQ(e.env.mrt_IndexRecherche, -1);
}

// A short loop around one slow library call, or one instruction on a long string, is stopped as soon
// as the time is spent: the clock is not left for a thousand such calls. The cap is large, so that
// only the time limit can stop these programs.
TEST(MoteurLua, ASlowCallInALoopIsStoppedWithinHalfASecondOfTheLimit) {
    struct Cas {
        const char* nom;
        const char* programme;
        QString attendu;
    };
    const QString long_ = lsScripts::kScriptTropLong();
    const Cas cas[] = {
        {"nothing repeated without end", "s = (''):rep(math.maxinteger) assert(s == '')", QString()},
        {"nothing repeated with a separator of nothing", "s = (''):rep(math.maxinteger, '') assert(s == '')",
         QString()},
        {"nothing repeated in a loop", "while true do local t = (''):rep(1e8) end", long_},
        {"text repeated in a loop", "while true do local t = ('ab'):rep(1e7, ',') end", long_},
        {"quoting a long text in a loop",
         "local s = ('x\\n'):rep(5e6) while true do local q = string.format('%q', s) end", long_},
        {"upper case of a long text", "local s = ('x'):rep(2e7) while true do local u = s:upper() end",
         long_},
        {"reversing a long text", "local s = ('x'):rep(2e7) while true do local r = s:reverse() end", long_},
        {"concatenating long texts", "local s = ('x'):rep(1e7) while true do local t = s .. s end", long_},
        {"comparing long texts",
         "local a, b = ('x'):rep(3e7), ('x'):rep(3e7) local n = 0 while not (a < b) do n = n + 1 end", long_},
        {"measuring a long text", "local s = ('x'):rep(3e7) while true do utf8.len(s) end", long_},
        {"sorting long texts",
         "local s = ('x'):rep(1e7) local t = {} for i = 1, 200 do t[i] = s end while true do table.sort(t) "
         "end",
         long_},
        {"joining items a metamethod makes empty",
         "local t = setmetatable({}, {__index = table.concat, __len = rawlen}) "
         "table.concat(t, '', 1, math.maxinteger)",
         long_},
        {"calls with many arguments",
         "local t = {} for i = 1, 5e5 do t[i] = 65 end while true do local s = string.char(table.unpack(t)) "
         "end",
         long_},
    };
    const qint64 limite = 1000;
    for (const Cas& c : cas) {
        Essai e(MoteurLua::Limites{256 * 1024 * 1024, 500'000'000, limite});
        const qint64 debut = TempsProcesseurMs();
        const QString message = e.Lancer(QString::fromUtf8(c.programme));
        EXPECT_LT(TempsProcesseurMs() - debut, limite + 500) << c.nom;
        EXPECT_EQ(message, c.attendu) << c.nom << ": " << message.toStdString();
    }
}

// Scanning a set, expanding a replacement and scanning a text for a character it lacks cost their bytes:
// one call over long ones spends the step budget, and so do many calls that each do less than a report's
// worth, while ordinary patterns over a long text stay far within it. No clock can stop these.
TEST(MoteurLua, LibraryWorkOnLongTextsSpendsTheStepBudget) {
    struct Cas {
        const char* nom;
        const char* programme;
        QString attendu;
    };
    const QString long_ = lsScripts::kScriptTropLong();
    const Cas cas[] = {
        {"long set at each position", "string.find(string.rep('a', 300), '[' .. string.rep('b', 2e6) .. ']')",
         long_},
        {"long set tried on each character",
         "string.find(string.rep('b', 300), '[' .. string.rep('a', 2e6) .. 'b]+')", long_},
        {"long frontier", "string.find(string.rep('a', 300), '%f[' .. string.rep('b', 2e6) .. ']')", long_},
        {"long replacement", "string.gsub(string.rep('a', 300), '', string.rep('%0', 5e5))", long_},
        {"plain finds that never meet the first character",
         "local s = ('a'):rep(1e6) for i = 1, 2000 do s:find('b', 1, true) end", long_},
        {"short matches in a loop", "local s = ('a'):rep(60000) for i = 1, 1000 do s:match('b') end", long_},
        {"ordinary patterns over a long text",
         "local s = string.rep('word, ', 2e4) "
         "assert(select(2, s:gsub('[%w_]+', '<%0>')) == 2e4) "
         "assert(select(2, s:gsub('%f[%w](%w)(%w*)', '%2%1')) == 2e4) "
         "local n = 0 for w in s:gmatch('[^,%s]+') do n = n + 1 end assert(n == 2e4)",
         QString()},
    };
    for (const Cas& c : cas) {
        Essai e(MoteurLua::Limites{64 * 1024 * 1024, 5'000'000, kSansLimiteDeTemps});
        EXPECT_EQ(e.Lancer(QString::fromUtf8(c.programme)), c.attendu) << c.nom;
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define MRT_ADRESSES_SURVEILLEES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MRT_ADRESSES_SURVEILLEES 1
#endif
#endif

#ifdef MRT_ADRESSES_SURVEILLEES
} // namespace

extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                              void (*)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void*);
size_t __sanitizer_get_current_allocated_bytes();
}

namespace {

std::atomic<qint64> gVivants{0};
std::atomic<qint64> gPicVivants{0};

void NoterAllocation(const volatile void*, size_t taille) {
    const qint64 vivants = gVivants.fetch_add(qint64(taille)) + qint64(taille);
    qint64 pic = gPicVivants.load();
    while (vivants > pic && !gPicVivants.compare_exchange_weak(pic, vivants)) {
    }
}

void NoterLiberation(const volatile void* p) {
    gVivants.fetch_sub(qint64(__sanitizer_get_allocated_size(p)));
}
#endif

// The peak of the memory that the process holds, in bytes, from the last call of DebutPic: its peak
// resident size; under the address sanitizer the peak of what is allocated and not yet freed, since
// its allocator keeps freed blocks aside for a while.
qint64 Pic() {
#ifdef MRT_ADRESSES_SURVEILLEES
    return gPicVivants.load();
#else
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
#endif
}

qint64 DebutPic() {
#ifdef MRT_ADRESSES_SURVEILLEES
    static const bool installe =
        __sanitizer_install_malloc_and_free_hooks(&NoterAllocation, &NoterLiberation);
    EXPECT_TRUE(installe);
    gVivants = qint64(__sanitizer_get_current_allocated_bytes());
    gPicVivants = gVivants.load();
#endif
    return Pic();
}

TEST(MoteurLua, WhatTheContextKeepsCountsIntoTheMemoryCap) {
    const qint64 avant = DebutPic();
    ASSERT_GT(avant, 0);
    const qint64 plafond = 64 * 1024 * 1024;
    const char* programmes[] = {
        "local s = string.rep('x', 8e6) for i = 1, 1000 do mrt_MemoriseTitre(s, s .. i) end",
        "local s = string.rep('x', 4e6) for i = 1, 1000 do mrt_MemoriseTitre(s .. i, 'x') end",
        "local s = string.rep('x', 3e6) for i = 1, 1000 do mrt_HeaderDetail('X-' .. i, s) end",
        "local s = string.rep('x', 1e7) for i = 1, 1000 do mrt_MemoriseValeur('Synopsis', s .. i) end",
        "local s = string.rep('\xc3\xa9', 7e6) for i = 1, 100 do mrt_SansAccent(s) end",
    };
    for (const char* p : programmes) {
        // Time enough that only the cap can stop these programs, on a loaded machine too.
        Essai e(MoteurLua::Limites{plafond, 500'000'000, kSansLimiteDeTemps});
        EXPECT_EQ(e.Lancer(QString::fromUtf8(p)), lsScripts::kScriptTropGros()) << p;
        EXPECT_LT(e.env.Retenus(), plafond + 16 * 1024 * 1024) << p;
    }
    EXPECT_LT(Pic() - avant, 3 * plafond) << "peak growth of the process";
}

// An allocation refused at the cap is asked again once Lua has collected its garbage: when that frees
// room, the program goes on as if nothing had been refused, in a guarded call too.
TEST(MoteurLua, AnAllocationThatTheCollectorMakesRoomForStopsNothing) {
    // 45 MB of garbage: the repeat's buffer of 15 MB fits beside it, the text made from the buffer does not
    // until the garbage is collected.
    const QString dechets =
        QStringLiteral("local t = {} for i = 1, 15 do t[i] = string.rep('x', 3e6 + i) end t = nil ");
    const QString grande = QStringLiteral("local s = string.rep('y', 15e6) ");
    struct Cas {
        const char* nom;
        QString programme;
    };
    const Cas cas[] = {
        {"in the program", dechets + grande},
        {"in pcall", QStringLiteral("assert(pcall(function() ") + dechets + grande + QStringLiteral("end))")},
        {"in xpcall", QStringLiteral("assert(xpcall(function() ") + dechets + grande +
                          QStringLiteral("end, function(m) return m end))")},
        {"before an error caught by xpcall",
         dechets + grande +
             QStringLiteral(
                 "assert(select(2, xpcall(error, function(m) return 'vu ' .. m end, 'x', 0)) == 'vu x')")},
    };
    for (const Cas& c : cas) {
        // Time enough that only the cap could stop these programs.
        Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, kSansLimiteDeTemps});
        EXPECT_EQ(e.Lancer(c.programme + QStringLiteral(" mrt_MemoriseTitre('1', 'fini')")), QString())
            << c.nom;
        EXPECT_FALSE(e.moteur.ArreteParLimite()) << c.nom;
        EXPECT_EQ(e.env.mrt_DernierTitre(), "fini") << c.nom;
    }
    // Past what collecting frees, the program is stopped as before.
    Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, kSansLimiteDeTemps});
    EXPECT_EQ(e.Lancer(QStringLiteral("local t = {} for i = 1, 15 do t[i] = string.rep('x', 3e6 + i) end ") +
                       grande + QStringLiteral("mrt_MemoriseTitre('1', 'fini')")),
              lsScripts::kScriptTropGros());
    EXPECT_TRUE(e.moteur.ArreteParLimite());
    EXPECT_TRUE(e.env.titres.isEmpty());
}

// What the context keeps may leave the state too little room to open its libraries, at any byte
// of the way: the program is then refused for its memory, and the host goes on.
TEST(MoteurLua, AContextThatLeavesTooLittleRoomRefusesTheProgramForItsMemory) {
    EnvListe env;
    mrtDBRecord record;
    env.record = &record;
    env.mrt_IdentifiantDetail = QString(100'000, u'i');
    const qint64 retenus = env.Retenus();
    const QString gros = lsScripts::kScriptTropGros();
    bool refuse = false;
    bool fini = false;
    for (qint64 marge = 0; marge <= 40'000; marge += 4) {
        MoteurLua moteur(env, MoteurLua::Limites{retenus + marge, 500'000'000, kSansLimiteDeTemps});
        ErreurCompilation erreur;
        QString message;
        if (!moteur.Compiler(QStringLiteral("mrt_Radio = 'x'"), &erreur))
            message = erreur.message;
        else
            moteur.Executer(&message);
        EXPECT_TRUE(message.isEmpty() || message == gros) << marge << ": " << message.toStdString();
        refuse = refuse || message == gros;
        fini = fini || message.isEmpty();
    }
    EXPECT_TRUE(refuse);
    EXPECT_TRUE(fini);
}

TEST(MoteurLua, ValuesReplacedInALoopCountOnce) {
    // Time is not what this counts: a loaded machine must not stop the loop.
    Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, kSansLimiteDeTemps});
    e.record.SetValue(QStringLiteral("Synopsis"), QString());
    EXPECT_EQ(
        e.Lancer(QStringLiteral("local s = string.rep('x', 1e4) mrt_MemoriseTitre('1', 'a') "
                                "for i = 1, 20000 do mrt_MemoriseValeur('Synopsis', s) "
                                "mrt_MemoriseDernierTitre(s) mrt_HeaderListe('X-A', s) mrt_Radio = s end")),
        QString());
    EXPECT_LT(e.env.Retenus(), 1024 * 1024);
}

// The time limit counts the processor's work for the program: a program that ends well within it on its own
// ends as well while other threads take most of the processor it runs on.
TEST(MoteurLua, AProgramSlowedByABusyMachineIsNotStopped) {
    const QString programme = QStringLiteral("local s = '' for i = 1, 3e5 do s = tostring(i) .. 'x' end "
                                             "mrt_MemoriseTitre('1', 'fini')");
    qint64 seul = 0;
    {
        Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, kSansLimiteDeTemps});
        const qint64 debut = TempsProcesseurMs();
        ASSERT_EQ(e.Lancer(programme), QString());
        seul = std::max<qint64>(TempsProcesseurMs() - debut, 50);
    }
    // One processor for the program and for three threads that keep it busy.
    cpu_set_t un;
    CPU_ZERO(&un);
    CPU_SET(0, &un);
    std::atomic<bool> fin{false};
    std::vector<std::thread> occupes;
    for (int i = 0; i < 3; ++i)
        occupes.emplace_back([&] {
            pthread_setaffinity_np(pthread_self(), sizeof un, &un);
            while (!fin) {
            }
        });
    QString message, titre;
    qint64 duree = 0;
    std::thread programmeSeul([&] {
        pthread_setaffinity_np(pthread_self(), sizeof un, &un);
        Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, seul * 2});
        QElapsedTimer chrono;
        chrono.start();
        message = e.Lancer(programme);
        duree = chrono.elapsed();
        titre = e.env.mrt_DernierTitre();
    });
    programmeSeul.join();
    fin = true;
    for (std::thread& t : occupes)
        t.join();
    EXPECT_EQ(message, QString()) << "alone " << seul << " ms, slowed " << duree << " ms";
    EXPECT_EQ(titre, QStringLiteral("fini"));
}

TEST(MoteurLua, TheClockStandsStillWhileAMessageBoxWaitsForTheUser) {
    Essai e(MoteurLua::Limites{64 * 1024 * 1024, 500'000'000, 500});
    int boites = 0;
    e.env.Message = [&](const QString&) {
        ++boites;
        QThread::msleep(700);
    };
    // Reading one box longer than the limit leaves the program its time.
    EXPECT_EQ(e.Lancer(QStringLiteral("mrt_AfficheMessage('a') local x = 0 for i = 1, 1e5 do x = x + i end "
                                      "mrt_AfficheMessage('b') mrt_MemoriseTitre('1', 'fini')")),
              QString());
    EXPECT_EQ(boites, 2);
    EXPECT_EQ(e.env.mrt_DernierTitre(), "fini");

    // Boxes are no way around the limit: after a few, none is shown and the clock runs.
    boites = 0;
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_EQ(e.Lancer(QStringLiteral("while true do mrt_AfficheMessage('encore') end")),
              lsScripts::kScriptTropLong());
    EXPECT_EQ(boites, MoteurLua::kMessagesParExecution);
    EXPECT_LT(chrono.elapsed(), MoteurLua::kMessagesParExecution * 700 + 500 + 1500);

    // A huge text is cut before the box lays it out.
    QString vu;
    e.env.Message = [&](const QString& m) { vu = m; };
    EXPECT_EQ(e.Lancer(QStringLiteral("mrt_AfficheMessage(string.rep('x', 1e6))")), QString());
    EXPECT_EQ(vu.size(), EnvListe::kLongueurMessage + 1);
}

TEST(MoteurLua, TheDebugChannelKeepsOnlyItsLastShortMessages) {
    Essai e;
    EXPECT_EQ(e.Lancer(QStringLiteral("for i = 1, 1e4 do mrt_ValeurLigne(-i) end "
                                      "mrt_Valeur(string.rep('z', 1e6))")),
              QString());
    ASSERT_EQ(e.env.debug.size(), EnvListe::kMessagesDebug);
    EXPECT_EQ(e.env.debug.at(EnvListe::kMessagesDebug - 2),
              "mrt_ValeurLigne - Index -10000 out of bounds (1-0)");
    EXPECT_EQ(e.env.debug.last().size(), EnvListe::kLongueurDebug);
    EXPECT_TRUE(e.env.debug.last().startsWith("mrt_Valeur - Field 'zzz"));
}

TEST(MoteurLua, TheGuardedStringAndTableFunctionsGiveLuasResults) {
    // Each program fails with its results joined, so the message shows what the calls gave back.
    struct Cas {
        const char* programme;
        const char* attendu;
    };
    const Cas cas[] = {
        {"error(table.concat({string.find('hello world', 'o w')}, ','), 0)", "5,7"},
        {"error(table.concat({string.find('hello', 'l+')}, ','), 0)", "3,4"},
        {"error(table.concat({string.find('a.b', '.', 1, true)}, ','), 0)", "2,2"},
        {"error(table.concat({string.find('key = value', '(%w+)%s*=%s*(%w+)')}, ','), 0)", "1,11,key,value"},
        {"error(tostring(string.find('abc', 'x')), 0)", "nil"},
        {"error(table.concat({string.find('abc', '()b()')}, ','), 0)", "2,2,2,3"},
        {"error(table.concat({string.find('', '')}, ','), 0)", "1,0"},
        {"error(table.concat({string.find('abc', 'c', -1)}, ','), 0)", "3,3"},
        {"error(string.match('  trim  ', '^%s*(.-)%s*$'), 0)", "trim"},
        {"error(string.match('f(a(b)c)d', '%b()'), 0)", "(a(b)c)"},
        {"error(string.match('THE (quick) fox', '%f[%a]%a+', 5), 0)", "quick"},
        {"error(string.match('abcabc', '(abc)%1'), 0)", "abc"},
        {"local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
         "error(table.concat(t, ','), 0)",
         "a1,b2"},
        {"local t = {} for w in ('one two'):gmatch('%a+', 4) do t[#t + 1] = w end error(table.concat(t, "
         "','), 0)",
         "two"},
        {"error(table.concat({string.gsub('hello world', 'o', '0')}, ','), 0)", "hell0 w0rld,2"},
        {"error(string.gsub('abc', '%w', '%0%0'), 0)", "aabbcc"},
        {"error(string.gsub('hello world', '(%w+)', '<%1>'), 0)", "<hello> <world>"},
        {"error(string.gsub('abc', '', '-'), 0)", "-a-b-c-"},
        {"error(string.gsub('$name is $age', '%$(%w+)', {name = 'Ann', age = 3}), 0)", "Ann is 3"},
        {"error(string.gsub('abc', '%w', function(c) if c == 'b' then return 'B' end end), 0)", "aBc"},
        {"error(table.concat({string.gsub('aaa', 'a', 'b', 2)}, ','), 0)", "bba,2"},
        {"error(string.gsub('hello', '^h', 'H'), 0)", "Hello"},
        {"local _, m = pcall(string.find, 'a', '[a') error(m, 0)", "malformed pattern (missing ']')"},
        {"local _, m = pcall(string.gsub, 'a', 'a', '%2') error(m, 0)", "invalid capture index %2"},
        {"local _, m = pcall(string.find, 'a', string.rep('(', 40)) error(m, 0)", "too many captures"},
        // gmatch keeps its state between calls: a call stopped too deep leaves the next one its depth.
        {"local it = string.gmatch('x', string.rep('x-', 3e6)) pcall(it) local _, m = pcall(it) error(m, 0)",
         "pattern too complex"},
        {"local it = string.gmatch('x', string.rep('x-', 3e6)) pcall(it) pcall(it) it()",
         "programme:1: pattern too complex"},
        {"local t = {1, 2, 3} table.insert(t, 1, 0) table.insert(t, 9) error(table.concat(t, ','), 0)",
         "0,1,2,3,9"},
        {"local t = {1, 2, 3} local r = table.remove(t, 1) error(r .. ':' .. table.concat(t, ','), 0)",
         "1:2,3"},
        {"local t = {1, 2, 3} local r = table.remove(t) error(r .. ':' .. table.concat(t, ','), 0)", "3:1,2"},
        {"local t = table.move({1, 2, 3}, 1, 3, 2) error(table.concat(t, ','), 0)", "1,1,2,3"},
        {"local t = table.move({1, 2, 3}, 2, 3, 1) error(table.concat(t, ','), 0)", "2,3,3"},
        {"local t = table.move({1, 2}, 1, 2, 1, {9}) error(table.concat(t, ','), 0)", "1,2"},
        {"local t = {5, 3, 9, 1, 7} table.sort(t) error(table.concat(t, ','), 0)", "1,3,5,7,9"},
        {"local t = {'b', 'c', 'a'} table.sort(t, function(x, y) return x > y end) error(table.concat(t, "
         "','), 0)",
         "c,b,a"},
        {"local t = {} for i = 1, 500 do t[i] = (i * 37) % 501 end table.sort(t) "
         "for i = 2, 500 do assert(t[i - 1] <= t[i]) end error(t[1] .. ',' .. t[500], 0)",
         "1,500"},
        {"local _, m = pcall(table.insert, {}, 5, 1) error(tostring(m:find('position out of bounds', 1, "
         "true) ~= nil), 0)",
         "true"},
        {"error(('ab'):rep(3, ',') .. '|' .. ('x'):rep(1) .. '|' .. ('ab'):rep(2), 0)", "ab,ab,ab|x|abab"},
        {"error('[' .. ('ab'):rep(0) .. ('ab'):rep(-1) .. (''):rep(5, '') .. ('ab'):rep(1, ',') .. ']', 0)",
         "[ab]"},
        {"error(('a'):rep(3, ''), 0)", "aaa"},
        {"error((''):rep(3, '-'), 0)", "--"},
        {"local _, m = pcall(string.rep, 'x', math.maxinteger) error(m, 0)", "resulting string too large"},
        {"error(table.concat({1, 2, 'a'}, '-', 2), 0)", "2-a"},
        {"error('[' .. table.concat({}, ',') .. table.concat({'a'}, ',', 2) .. ']', 0)", "[]"},
        {"error(table.concat({'a', 'b', 'c'}, ', ', 2, 3), 0)", "b, c"},
        {"local _, m = pcall(table.concat, {1, {}, 3}) error(m, 0)",
         "invalid value (at index 2) in table for 'concat'"},
        {"local t = setmetatable({}, {__index = function(_, i) return 'v' .. i end, __len = function() "
         "return 3 "
         "end}) error(table.concat(t, ','), 0)",
         "v1,v2,v3"},
    };
    for (const Cas& c : cas) {
        Essai e;
        EXPECT_EQ(e.Lancer(QString::fromUtf8(c.programme)).toStdString(), c.attendu) << c.programme;
    }
}

TEST(MoteurLua, GuardedCallsGiveWhatLuasOwnGive) {
    // Each program fails with its results joined, so the message shows what the call gave back.
    struct Cas {
        const char* programme;
        const char* attendu;
    };
    const Cas cas[] = {
        {"error(table.concat({tostring(pcall(function(a, b) return a + b, 'x' end, 1, 2))}, ','), 0)",
         "true"},
        {"local r = {pcall(function(a, b) return a + b, 'x' end, 1, 2)} error(#r .. ':' .. tostring(r[2]) .. "
         "r[3], 0)",
         "3:3x"},
        {"local ok, e = pcall(error, 'non', 0) error(tostring(ok) .. ':' .. e, 0)", "false:non"},
        {"local r = {pcall(function() end)} error(#r .. ':' .. tostring(r[1]), 0)", "1:true"},
        {"local r = {xpcall(function(a) return a, 'y' end, function(m) return m end, 'x')} error(#r .. ':' "
         ".. tostring(r[1]) .. "
         "r[2] .. r[3], 0)",
         "3:truexy"},
        {"local ok, e = xpcall(function() error('non', 0) end, function(m) return 'vu ' .. m end) "
         "error(tostring(ok) .. ':' .. e, 0)",
         "false:vu non"},
    };
    for (const Cas& c : cas) {
        Essai e;
        EXPECT_EQ(e.Lancer(QString::fromUtf8(c.programme)).toStdString(), c.attendu) << c.programme;
    }
}

TEST(MoteurLua, PropertiesAreReadAndAssignedAsGlobals) {
    Essai e;
    e.env.mrt_Radio = QStringLiteral("Séries");
    e.env.mrt_InclureRoles = true;
    e.env.lignes = QStringList{"<td>", "Titre", "</td>"};
    const QString message = e.Lancer(QStringLiteral(
        "assert(Encodage == 'UTF-8')\r"
        "assert(mrt_Radio == 'Séries' and mrt_InclureRoles == true and mrt_InclureNotes == false)\r"
        "assert(mrt_IndexRecherche == -1)\r"
        "assert(mrt_Recherche('titre', 1, true) == 2 and mrt_IndexRecherche == 2)\r"
        "assert(mrt_Recherche('td', 1, 3, false) == 1)\r"
        "assert(mrt_Recherche('titre', 2, '</td>', true) == 2)\r"
        "Encodage = 'ISO-8859-1'\r"
        "mrt_IdentifiantDetail = 'x9'\r"
        "autre = 5\r"
        "assert(autre == 5)\r"
        "assert(mrt_Valeur('inclureroles') == 'OUI' and mrt_Valeur('RadioBouton') == 'Séries')\r"));
    EXPECT_EQ(message, QString());
    EXPECT_EQ(e.env.Encodage, "ISO-8859-1");
    EXPECT_EQ(e.env.mrt_IdentifiantDetail, "x9");
}

TEST(MoteurLua, AProgramStartedWhileAnotherRunsIsRefused) {
    Essai e;
    MoteurLua::Resultat interieur = MoteurLua::Resultat::Fini;
    bool compile = true;
    e.env.Message = [&](const QString&) {
        compile = e.moteur.Compiler(QStringLiteral("a = 1"));
        interieur = e.moteur.Executer();
    };
    EXPECT_EQ(e.Lancer(QStringLiteral("mrt_AfficheMessage('x')")), QString());
    EXPECT_FALSE(compile);
    EXPECT_EQ(interieur, MoteurLua::Resultat::DejaEnCours);
}

TEST(MoteurLua, WrongArgumentsAreRunTimeErrorsNotCrashes) {
    const char* programmes[] = {"mrt_ValeurLigne('abc')", "mrt_MemoriseTitre()",
                                "mrt_Recherche()",        "mrt_RequeteListe(nil, nil)",
                                "mrt_ValeurLigne(2.5)",   "mrt_IndexRecherche = 'x'"};
    for (const char* p : programmes) {
        Essai e;
        EXPECT_FALSE(e.Lancer(QString::fromUtf8(p)).isEmpty()) << p;
    }
}

} // namespace
