#include "scripts/MoteurLua.h"
#include "db/mrtDBRecord.h"
#include "scripts/EnvListe.h"
#include "scripts/lsScripts.h"

#include <gtest/gtest.h>

namespace {

struct Essai {
    EnvListe env;
    mrtDBRecord record;
    QList<RequeteScript> envoyees;
    MoteurLua moteur;
    explicit Essai(MoteurLua::Limites limites = {}) : moteur(env, limites) {
        env.record = &record;
        env.Envoi = [this](const RequeteScript& r) { envoyees.append(r); };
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
        {"if a b", 1, 86, "The keyword \"Then\" is expected after this If statement's condition."},
        {"if a then\nb = 1\n", 3, 95, "This If statement is missing an End If statement."},
        {"for i = 1, 2 do\n", 2, 97, "This For loop is missing its Next statement."},
        {"while true do\na = 1", 2, 98, "This While loop is missing its Wend statement."},
        {"repeat a = 1", 1, 100, "This Do loop is missing its Loop statement."},
        {"a = ((1)", 1, 101, "Too few parentheses."},
        {"goto nulle", 1, 168, "A GoTo statement is trying to jump to a non-existent label."},
        {"a = 1\nbreak", 2, 103, "The Continue statement only works inside a loop."},
        {"local x <const> = 1\nx = 2", 2, 115, "This is a constant; its value can't be changed."},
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
         "line break"},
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
        Essai e(MoteurLua::Limites{8 * 1024 * 1024, 50'000'000, 2000});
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
